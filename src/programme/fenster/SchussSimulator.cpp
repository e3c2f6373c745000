/*
 * Lets a shot be entered by hand or produced at random, and works out the sensor offset from a
 * measured value and an input value. Two position fields feed the current shot record, which is
 * then handed on for processing, while the readout labels are filled from a shared record and also
 * serve as input to the copy and offset buttons. The number pad types into whichever position
 * field was last clicked. Losing activation only hides the window and keeps its contents, whereas
 * unloading also resets the shared readout record.
 */
#include "programme/fenster/SchussSimulator.h"

#include "config/Einstellungen.h"
#include "config/fenster/Anwendung.h"
#include "devices/KX90PC.h"
#include "hitlink/Berechnung.h"
#include "hitlink/DoppelZuzod.h"
#include "hitlink/fenster/frmMain.h"
#include "lang/Sprache.h"
#include "lang/fenster/TexteSetzen.h"
#include "platform/vb.h"
#include "programme/fenster/Dialoge.h"
#include "config/SchussDaten.h"
#include "shots/SchussVerarbeiten.h"
#include "shots/SerienWerkzeuge.h"
#include "target/Scheibe.h"

#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <exception>

namespace rux {

namespace {

// The number a field holds: its leading number, 0 when it starts with none.
double zahl(const QLineEdit* f)
{
    return vb::Val(f->text());
}
double zahl(const QLabel* l)
{
    return vb::Val(l->text());
}

// The lane's turning-target roles in which the confirm button takes the scoring key: a
// slave, or a master synchronised from outside.
bool wertungsTasteAmKnopf()
{
    const auto& E = LinienEinstellungen;
    // MasterSync counts only together with Rechnerfunktion 0; with any value other than 0 or 1 the
    // result is false, whatever MasterSync holds.
    return E.Rechnerfunktion == 1 || (E.MasterSync == 1 && E.Rechnerfunktion == 0);
}

} // namespace

// The widgets must exist before the labels are filled and before ziel_ can point at a field, so
// aufbauen comes first. Setting ziel_ here gives the pad a target even before the first
// activation.
SchussSimulatorFenster::SchussSimulatorFenster()
    : Form(QString::fromLatin1(FormName))
{
    aufbauen();
    SchilderZeigen();
    ImArbeitsbereichZentrieren();
    ziel_ = X_Position;
    Texte_Setzen_SchussSimulator();
}

// Four columns start at 120, 2040, 3960 and 5880, a step of 1920 for frames 1800 wide. The last
// one ends at 7680 and leaves the same margin of 120 to the window width of 7800.
void SchussSimulatorFenster::aufbauen()
{
    setWindowTitle(QString::fromUtf8("Schuß-Editor"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    FensterBauer b(this);
    b.Groesse(7800, 4560);

    // A frame with an entry field or a readout label in it.
    auto feld = [&](const char* rahmen, const char* name, double links, double oben, const char* titel) {
        QGroupBox* r = b.Rahmen(QString::fromLatin1(rahmen), links, oben, 1800, 690, QString::fromUtf8(titel));
        // Positions inside a frame are relative to it, so every field uses the same 120 and 270
        // wherever its frame stands.
        return b.In(r).Feld(QString::fromLatin1(name), 120, 270, 1560, 315, QStringLiteral("0"));
    };
    auto schild = [&](const char* rahmen, const char* name, double links, double oben, const char* titel) {
        QGroupBox* r = b.Rahmen(QString::fromLatin1(rahmen), links, oben, 1800, 690, QString::fromUtf8(titel));
        QLabel* l = b.In(r).Beschriftung(QString::fromLatin1(name), 120, 270, 1560, 315, QStringLiteral("0"));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        return l;
    };
    auto knopf = [&](const char* name, double links, double oben, const char* text) {
        return b.Knopf(QString::fromLatin1(name), links, oben, 1800, 540, QString::fromUtf8(text));
    };

    X_Position = feld("Rahmen_X_Position", "X_Position", 120, 60, "X-Position");
    Y_Position = feld("Rahmen_Y_Position", "Y_Position", 2040, 60, "Y-Position");
    Bestaetigen = knopf("Bestaetigen", 3960, 150, "Bestätigen");
    cmdZufallsSchuss = knopf("cmdZufallsSchuss", 5880, 150, "Zufallsschuss");

    Schild_InputX = schild("InputX_Rahmen", "Schild_InputX", 120, 840, "Eingabe X-Position");
    Schild_InputY = schild("InputY_Rahmen", "Schild_InputY", 2040, 840, "Eingabe Y-Position");
    cmdEingabeInPos = knopf("cmdEingabeInPos", 3960, 930, "Eingabe Uebernehmen");

    Schild_OutputX = schild("OutputX_Rahmen", "Schild_OutputX", 120, 1620, "Ausgabe X-Position");
    Schild_OutputY = schild("OutputY_Rahmen", "Schild_OutputY", 2040, 1620, "Ausgabe Y-Position");
    Schild_Radius = schild("Radius_Rahmen", "Schild_Radius", 3960, 1620, "Ausgabe Radius");
    Schild_Winkel = schild("Winkel_Rahmen", "Schild_Winkel", 5880, 1620, "Ausgabe Winkel");

    tbxXMesswert = feld("fraXMesswert", "tbxXMesswert", 120, 2520, "X-Messwert");
    tbxYMesswert = feld("fraYMesswert", "tbxYMesswert", 2040, 2520, "Y-Messwert");
    cmdOffsetBerechnen = knopf("cmdOffsetBerechnen", 3960, 2610, "Offset berechnen");
    lblXOffset = schild("fraXOffset", "lblXOffset", 120, 3300, "X-Offset");
    lblYOffset = schild("fraYOffset", "lblYOffset", 2040, 3300, "Y-Offset");
    cmdOffsetUebernehmen = knopf("cmdOffsetUebernehmen", 3960, 3390, "Offset  uebernehmen");

    // The number pad: 7 8 9 / 4 5 6 / 1 2 3 / -1 0 L.
    const int raster[4][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}, {10, 0, 11}};
    // The number in the grid is at once the index in Taste and the argument of Taste_Click, where
    // 10 changes the sign and 11 clears. The third column starts at 5880 + 2 * 615 = 7110 and ends
    // at 7680, flush with the buttons above.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            const int i = raster[r][c];
            const QString text = i <= 9 ? QString::number(i) : i == 10 ? QStringLiteral("-1") : QStringLiteral("L");
            Taste[i] = b.Knopf(QStringLiteral("Taste%1").arg(i), 5880 + c * 615, 2520 + r * 495, 570, 450, text);
            // Without focus of their own, the pad keys leave the keyboard focus where it is, for
            // example on Bestaetigen, whose key events eventFilter watches.
            Taste[i]->setFocusPolicy(Qt::NoFocus);
            connect(Taste[i], &QPushButton::clicked, this, [this, i] { Taste_Click(i); });
        }

    connect(Bestaetigen, &QPushButton::clicked, this, [this] { Bestaetigen_Click(); });
    connect(cmdEingabeInPos, &QPushButton::clicked, this, [this] { cmdEingabeInPos_Click(); });
    connect(cmdOffsetBerechnen, &QPushButton::clicked, this, [this] { cmdOffsetBerechnen_Click(); });
    connect(cmdOffsetUebernehmen, &QPushButton::clicked, this, [this] { cmdOffsetUebernehmen_Click(); });
    connect(cmdZufallsSchuss, &QPushButton::clicked, this, [this] { cmdZufallsSchuss_Click(); });
    X_Position->installEventFilter(this);
    Y_Position->installEventFilter(this);
    Bestaetigen->installEventFilter(this);
}

// Copies the record once, so later changes to it appear only after another call. The copy and
// offset buttons read these label texts, not the record.
void SchussSimulatorFenster::SchilderZeigen()
{
    const SchussEditorSchilderTyp& w = SchussEditorSchilder;
    Schild_InputX->setText(w.InputX);
    Schild_InputY->setText(w.InputY);
    Schild_Radius->setText(w.Radius);
    Schild_Winkel->setText(w.Winkel);
    Schild_OutputX->setText(w.OutputX);
    Schild_OutputY->setText(w.OutputY);
}

// SchussUebergeben takes no argument, so the position and times must be in AktDaten before it is
// called.
void SchussSimulatorFenster::Bestaetigen_Click()
{
    SchussDaten& d = AktDaten;
    d.XEingabe = static_cast<float>(zahl(X_Position));
    d.YEingabe = static_cast<float>(zahl(Y_Position));
    // The hit carries the link's tick and time of day, as a measured hit would.
    const int32_t tick = frmMain().GetSynchroniseTime();
    d.TrefferTick = tick;
    // Turns ticks into whole seconds, then adds the base. Were TickMs 10, tick 1250 would give
    // 12.5 and round to 12, while 1350 would give 13.5 and round to 14. The time of day below is
    // derived from this result, so the order matters.
    d.TrefferZeit = static_cast<float>(vb::RoundHalfEven(double(tick) / (1000.0 / TickMs))) + d.SyncBasis;
    d.TrefferUhrzeit = SekundenZuZeit(d.TrefferZeit);
    SchussUebergeben();
}

// Only fills the entry fields; no shot is passed on until Bestaetigen is pressed. A label that
// does not start with a number arrives as 0.
void SchussSimulatorFenster::cmdEingabeInPos_Click()
{
    X_Position->setText(vb::CStr(zahl(Schild_InputX)));
    Y_Position->setText(vb::CStr(zahl(Schild_InputY)));
}

// The offset is measured minus input: 12 measured against 10 gives 2. It stays in the labels until
// cmdOffsetUebernehmen_Click stores it.
void SchussSimulatorFenster::cmdOffsetBerechnen_Click()
{
    lblXOffset->setText(vb::CStr(zahl(tbxXMesswert) - zahl(Schild_InputX)));
    lblYOffset->setText(vb::CStr(zahl(tbxYMesswert) - zahl(Schild_InputY)));
}

void SchussSimulatorFenster::cmdOffsetUebernehmen_Click()
{
    int antwort = vbNo;
    // The message box takes the activation from this window; the flag keeps event() from hiding
    // the editor while the question is open.
    frage_ = true;
    try {
        antwort = MsgBox(Sprache.Hinweis.HW_SE_Offset_Uebernehmen_Text, vbYesNo + vbExclamation,
                         Sprache.Hinweis.HW_SE_Offset_Uebernehmen_Titel, this);
    } catch (...) {
        // Left set, the flag would stop the editor from hiding on any later loss of activation.
        frage_ = false;
        throw;
    }
    frage_ = false;
    if (antwort != vbYes)
        return;
    // Replaces the stored offset rather than adding to it.
    LinienEinstellungen.XOffset = static_cast<float>(zahl(lblXOffset));
    LinienEinstellungen.YOffset = static_cast<float>(zahl(lblYOffset));
    EinstellungenSpeichern();
}

void SchussSimulatorFenster::cmdZufallsSchuss_Click()
{
    ZufallstrefferErzeugen();
}

void SchussSimulatorFenster::Taste_Click(int Index)
{
    if (Index < 0 || Index > 11 || !ziel_)
        return;
    const double v = zahl(ziel_);
    double neu = 0;
    // With -12 in the field, key 5 gives -120 - 5 = -125. A sign change on 0 does not carry over
    // to the next digit, because negative zero also passes v >= 0. Index 11 matches neither branch
    // and leaves neu at 0.
    if (Index <= 9)
        neu = v >= 0 ? v * 10 + Index : v * 10 - Index;  // the digit appended, the sign kept
    else if (Index == 10)
        neu = -v;
    ziel_->setText(vb::CStr(neu));
}

bool SchussSimulatorFenster::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && isVisible())
        Form_Activate();
    else if (e->type() == QEvent::WindowDeactivate && isVisible() && !frage_)
        Form_Deactivate();
    return Form::event(e);
}

// Only a mouse press moves the pad's target; reaching a field with the Tab key leaves it
// unchanged.
bool SchussSimulatorFenster::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        if (o == X_Position)
            ziel_ = X_Position;
        else if (o == Y_Position)
            ziel_ = Y_Position;
    } else if (o == Bestaetigen && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // A held key sends repeated press and release events; skipping them keeps the flag steady
        // until the real release.
        if (!k->isAutoRepeat() && wertungsTasteAmKnopf()
            && VirtualKeyCode(k->key(), k->modifiers()) == LinienEinstellungen.KX90PCWertungsKey1) {
            bool& taste = KX90PC().PositionWertungsTaste;
            if (e->type() == QEvent::KeyPress && !taste)
                taste = true;
            else if (e->type() == QEvent::KeyRelease && taste)
                taste = false;
        }
    }
    return Form::eventFilter(o, e);
}

// Each activation points the pad back at the X field, even if Y was chosen before, and sets the
// texts again.
void SchussSimulatorFenster::Form_Activate()
{
    ziel_ = X_Position;
    Texte_Setzen_SchussSimulator();
}

// Separate try blocks let the target be redrawn even when the camera step throws.
void SchussSimulatorFenster::schliessenSchritte()
{
    // Closing must not fail over the camera or the redraw: their errors are ignored.
    try {
        KameraWiederZeigen();
    } catch (const std::exception&) {
    }
    try {
        Scheibe().Scheiben_Aufbau();
    } catch (const std::exception&) {
    }
}

void SchussSimulatorFenster::Form_Deactivate()
{
    // Another window was activated: the editor hides with all its fields and stays loaded.
    hide();
    schliessenSchritte();
}

bool SchussSimulatorFenster::Form_Unload()
{
    // Closed, the editor starts from its design values: "0" until the next hit.
    SchussEditorSchilder = SchussEditorSchilderTyp{};
    // Hiding comes first so that a deactivation arriving afterwards fails the isVisible() test in
    // event() and does not run the closing steps again.
    hide();
    schliessenSchritte();
    return true;
}

} // namespace rux
