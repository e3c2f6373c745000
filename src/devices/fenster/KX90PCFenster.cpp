/*
 * Shows the turning-target controller's state as a drawn target, lamps and buttons, and passes
 * operator input back to the controller module. Control runs in a circle: the module emits
 * signals, verbinden turns them into calls on the widgets, and clicks, double clicks and function
 * keys call the module's handlers. A module-wide pointer, angebunden(), holds the window attached
 * now; the constructor sets it, and unloading or destruction clears it. KX90PCFensterBereitstellen
 * has to run before a load request, because its connection is what builds the window here.
 */
#include "devices/fenster/KX90PCFenster.h"

#include "config/Einstellungen.h"
#include "devices/fenster/KX90PCSettings.h"
#include "devices/fenster/frmSerialIn.h"
#include "lang/fenster/TexteSetzen.h"
#include "panel/Bedienfeld.h"
#include "platform/Paths.h"
#include "shots/Tabellen.h"
#include "target/Farbe.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace rux {

namespace {

// ---- layout (twips) -----------------------------------------------------------------------

constexpr double FensterBreite = 5040;
// Positions and sizes here are in twips; TwRect and Tw convert them where a widget is placed
// directly.
constexpr double FensterHoehe = 4560;
// The target face: light yellow, 1455 wide at left 240; turned away a strip of 135.
constexpr double ScheibeLinks = 240;
constexpr double ScheibeOben = 960;
constexpr double ScheibeBreite = 1455;
constexpr double ScheibeHoehe = 2400;
constexpr double StreifenBreite = 135;
constexpr double SpiegelDurchmesser = 735;
constexpr double KnopfLinks = 3480, KnopfBreite = 1320;
const QColor Hellgelb(255, 255, 192);  // window colour &H00C0FFFF

// The three turn steps, in the order of the outputs table.
enum Schritt { Init = 0, Sichtbar = 1, Weggedreht = 2 };

// The window attached to the controller now.
QPointer<KX90PCFenster>& angebunden()
{
    // A QPointer turns null by itself when the window is deleted, so a stale address is not handed
    // out. It does not own the window.
    static QPointer<KX90PCFenster> f;
    return f;
}

} // namespace

// ---- shapes ---------------------------------------------------------------------------------

KX90PCFigur::KX90PCFigur(Umriss umriss, QColor farbe, QWidget* parent)
    : QWidget(parent)
    , umriss_(umriss)
    , farbe_(farbe)
{
}

void KX90PCFigur::setFarbe(const QColor& farbe)
{
    // An unchanged colour returns early and saves a repaint, since ScheibeZeigen sets all three
    // lamps on each state change.
    if (farbe == farbe_)
        return;
    farbe_ = farbe;
    update();
}

void KX90PCFigur::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(farbe_);
    // Qt draws a one pixel outline of a rectangle one pixel beyond its right and bottom edge.
    // Without the reduction those two sides would fall outside the widget.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    if (umriss_ == Umriss::Kreis) {
        p.setRenderHint(QPainter::Antialiasing);
        p.drawEllipse(r);
    } else {
        p.drawRect(r);
    }
}

// ---- the window -----------------------------------------------------------------------------

KX90PCFenster::KX90PCFenster(KX90PCForm& modul)
    : Form(QString::fromLatin1(FormName))
    , modul_(modul)
{
    // The order matters: the signal handlers use the widgets, so these must exist before
    // connecting, and the module is told of the window last, when a signal it might send in reply
    // would find everything ready.
    aufbauen();
    verbinden();
    angebunden() = this;
    modul_.FensterAnbinden(true);
    move(Tw(240), Tw(2160));
}

KX90PCFenster::~KX90PCFenster()
{
    // Form_Unload may have detached this window already, and a newer one may be attached by the
    // time this one is deleted. The comparison keeps a late deletion from reporting the newer
    // window as gone.
    if (angebunden() == this) {
        angebunden() = nullptr;
        modul_.FensterAnbinden(false);
    }
}

void KX90PCFenster::verbinden()
{
    // Passing this as the context object ends the connections when the window is destroyed, so the
    // lambdas cannot run on a deleted window.
    KX90PCForm& m = modul_;
    connect(&m, &KX90PCForm::EntladenAngefordert, this, [this] { ::rux::Fenster::Unload(this); });
    connect(&m, &KX90PCForm::SichtbarkeitAngefordert, this, [this](bool sichtbar) {
        if (sichtbar) {
            show();
            raise();
        } else {
            hide();
        }
    });
    connect(&m, &KX90PCForm::TexteAngefordert, this, [] { Texte_Setzen_KX90PC(); });
    // KnopfMatchRemoteLaden changes the height of the picture alone. This request copies the
    // picture's rectangle to the caption, which also receives the clicks, so it belongs after a
    // change of height.
    connect(&m, &KX90PCForm::KnopfBeschriftungLegen, this,
            [this] { Knopf_Match_Remote->setGeometry(imgKnopf_Match_Remote->geometry()); });
    // Raising keeps the caption above the picture; underneath it would be hidden and would no
    // longer get the mouse events the event filter waits for.
    connect(&m, &KX90PCForm::KnopfSchriftSetzen, this, [this] {
        QFont schrift = Knopf_Match_Remote->font();
        schrift.setPointSize(14);
        Knopf_Match_Remote->setFont(schrift);
        Knopf_Match_Remote->raise();
    });
    connect(&m, &KX90PCForm::ProgrammAnzeigen, this, [this](const QString& b) { ProgrammZeigen(b); });
    connect(&m, &KX90PCForm::StartStopAnzeigen, this, [this](bool frei) { StartStopFreigeben(frei); });
    connect(&m, &KX90PCForm::ScheibeAnzeigen, this, [this](int z) { ScheibeZeigen(z); });
    connect(&m, &KX90PCForm::ImpulsLampeGruen, this, [this] { ImpulsLED->setFarbe(QColor(Qt::green)); });
    connect(&m, &KX90PCForm::KnopfLaden, this, [this](double v) { KnopfMatchRemoteLaden(v); });
    connect(&m, &KX90PCForm::KnopfGesichtAnzeigen, this,
            [this](bool aktiv, const QString& caption) { KnopfGesicht(aktiv, caption); });
    connect(&m, &KX90PCForm::EinstellungZeigen, this, [] { KX90PCSettings().Show(); });
    connect(&m, &KX90PCForm::EinstellungEntladen, this, [] { KX90PCSettings().Unload(); });
    connect(&m, &KX90PCForm::SerialInZeigen, this, [] { frmSerialIn().Show(); });
}

void KX90PCFenster::setVisible(bool visible)
{
    // Qt's show() and hide() both end in this virtual method, so one place reports every change
    // made through them. The base call comes first because isVisible() is read afterwards; a
    // detached window reports nothing.
    Form::setVisible(visible);
    if (angebunden() == this)
        modul_.SichtbarkeitMelden(isVisible());
}

void KX90PCFenster::gesichtMelden()
{
    // The colour is packed with red in the lowest byte, then green, then blue. Red 255, green 128,
    // blue 0 gives 255 + 128 * 256 = 33023.
    const QColor c = Knopf_Match_Remote->palette().color(QPalette::WindowText);
    modul_.KnopfGesichtMelden({bildDatei_, Knopf_Match_Remote->text(),
                               uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16)});
}

KX90PCFenster* KX90PCAnsicht()
{
    // Both tests are needed: the pointer may be empty, and a window that still exists may no
    // longer be the one found under its form name. In either case the caller gets nullptr.
    KX90PCFenster* f = angebunden().data();
    return f && ::rux::Fenster::Suchen(QString::fromLatin1(KX90PCFenster::FormName)) == f ? f : nullptr;
}

void KX90PCFensterBereitstellen()
{
    static bool verbunden = false;
    if (verbunden)
        return;
    // Calling this again does nothing; a second connection would build two windows for one load
    // request. The new window is not stored here, since its constructor registers it in
    // angebunden().
    verbunden = true;
    QObject::connect(&KX90PC(), &KX90PCForm::LadenAngefordert, &KX90PC(), [] { new KX90PCFenster(KX90PC()); });
}

void KX90PCFenster::aufbauen()
{
    setWindowTitle(QStringLiteral("TOLVAN - KX90PC"));
    FensterBauer b(this);
    b.Groesse(FensterBreite, FensterHoehe);

    fraProgramm = b.Rahmen(QStringLiteral("fraProgramm"), 120, 60, FensterBreite - 240, 780, QStringLiteral("Programm"));
    lblProgramm = b.In(fraProgramm).Beschriftung(QStringLiteral("lblProgramm"), 120, 300, FensterBreite - 480, 360);
    QFont fett = lblProgramm->font();
    fett.setBold(true);
    fett.setPointSize(12);
    lblProgramm->setFont(fett);

    Scheibe = b.Element<KX90PCFigur>(QStringLiteral("Scheibe"), ScheibeLinks, ScheibeOben, ScheibeBreite, ScheibeHoehe,
                                     KX90PCFigur::Umriss::Rechteck, Hellgelb);
    scheibeBreite_ = ScheibeBreite;
    // Centred on the face: left 240 + (1455 - 735) / 2 = 600, top 960 + (2400 - 735) / 2 = 1792.5
    // twips. It is created after Scheibe so that it lies on top of it.
    Spiegel = b.Element<KX90PCFigur>(QStringLiteral("Spiegel"), ScheibeLinks + (ScheibeBreite - SpiegelDurchmesser) / 2,
                                     ScheibeOben + (ScheibeHoehe - SpiegelDurchmesser) / 2, SpiegelDurchmesser,
                                     SpiegelDurchmesser, KX90PCFigur::Umriss::Kreis, QColor(Qt::black));

    LEDRot = b.Element<KX90PCFigur>(QStringLiteral("LEDRot"), 1920, ScheibeOben, 1080, 1080, KX90PCFigur::Umriss::Kreis,
                                    QColor(Qt::black));
    // The top is computed from the lower edge of the face, 960 + 2400 - 1080 = 2280, so lamp and
    // face end at the same height.
    LEDGruen = b.Element<KX90PCFigur>(QStringLiteral("LEDGruen"), 1920, ScheibeOben + ScheibeHoehe - 1080, 1080, 1080,
                                      KX90PCFigur::Umriss::Kreis, QColor(Qt::black));
    ImpulsLED = b.Element<KX90PCFigur>(QStringLiteral("ImpulsLED"), 2310, ScheibeOben + ScheibeHoehe / 2 - 150, 300, 300,
                                       KX90PCFigur::Umriss::Kreis, QColor(Qt::black));

    Start = b.Knopf(QStringLiteral("Start"), KnopfLinks, ScheibeOben, KnopfBreite, 600, QStringLiteral("Start"));
    Stop = b.Knopf(QStringLiteral("Stop"), KnopfLinks, ScheibeOben + 720, KnopfBreite, 600, QStringLiteral("Stop"));
    Einstellung = b.Knopf(QStringLiteral("Einstellung"), KnopfLinks, ScheibeOben + 1440, KnopfBreite, 600,
                          QStringLiteral("Einstellung"));
    // Both stay disabled until the module's StartStopAnzeigen signal releases them.
    Start->setEnabled(false);
    Stop->setEnabled(false);

    // The Match/Probe button: a stretched picture with a caption label lying over it.
    imgKnopf_Match_Remote = b.Beschriftung(QStringLiteral("imgKnopf_Match_Remote"), KnopfLinks, ScheibeOben + 2160,
                                           KnopfBreite, 600);
    imgKnopf_Match_Remote->setScaledContents(true);
    Knopf_Match_Remote = b.Beschriftung(QStringLiteral("Knopf_Match_Remote"), KnopfLinks, ScheibeOben + 2160, KnopfBreite,
                                        600);
    Knopf_Match_Remote->setAlignment(Qt::AlignCenter);
    Knopf_Match_Remote->setAttribute(Qt::WA_TranslucentBackground);
    // A QLabel has no clicked signal, so the click is recognised in eventFilter.
    Knopf_Match_Remote->installEventFilter(this);

    // An empty, transparent field: a double click on it opens the serial status window.
    lblZeigeSerialIn = b.Beschriftung(QStringLiteral("lblZeigeSerialIn"), 0, FensterHoehe - 360, 360, 360);
    lblZeigeSerialIn->installEventFilter(this);

    connect(Start, &QPushButton::clicked, this, [this] { modul_.Start_Click(); });
    connect(Stop, &QPushButton::clicked, this, [this] { modul_.Stop_Click(); });
    connect(Einstellung, &QPushButton::clicked, this, [this] { modul_.Einstellung_Click(); });
}

bool KX90PCFenster::eventFilter(QObject* o, QEvent* e)
{
    // Qt delivers the release to the widget on which the button was pressed, even if the pointer
    // has left it. The position test therefore lets the operator cancel a click by dragging off
    // the button.
    if (o == Knopf_Match_Remote && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton
        && Knopf_Match_Remote->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint())) {
        modul_.Knopf_Match_Remote_Click();
        return true;
    }
    if (o == lblZeigeSerialIn && e->type() == QEvent::MouseButtonDblClick) {
        modul_.lblZeigeSerialIn_DblClick();
        return true;
    }
    return Form::eventFilter(o, e);
}

bool KX90PCFenster::Form_Unload()
{
    // The module is told while the window is still attached, and only then is the link cut. The
    // destructor later finds another value in angebunden() and does not report the detachment
    // twice.
    modul_.Form_Unload();
    if (angebunden() == this) {
        angebunden() = nullptr;
        modul_.FensterAnbinden(false);
    }
    return true;
}

bool KX90PCFenster::FunktionsTasteAbfangen(int16_t KeyCode, int16_t Shift)
{
    // The module's return value decides whether the key counts as handled.
    return modul_.Form_KeyDown(KeyCode, Shift);
}

void KX90PCFenster::ProgrammZeigen(const QString& Bezeichnung)
{
    lblProgramm->setText(Bezeichnung);
}

void KX90PCFenster::StartStopFreigeben(bool frei)
{
    Start->setEnabled(frei);
    Stop->setEnabled(frei);
}

bool KX90PCFenster::StartFrei() const
{
    // isEnabled() is also false while the whole window is disabled, not just after
    // StartStopFreigeben(false).
    return Start->isEnabled();
}

bool KX90PCFenster::StopFrei() const
{
    return Stop->isEnabled();
}

void KX90PCFenster::ScheibeZeigen(int Zustand)
{
    const QColor schwarz(Qt::black), rot(Qt::red), gruen(Qt::green);
    // Init leaves all lamps black. The other two steps turn the pulse lamp red, and it stays so
    // until ImpulsLampeGruen or the next state changes it.
    ImpulsLED->setFarbe(Zustand == Init ? schwarz : rot);
    LEDGruen->setFarbe(Zustand == Sichtbar ? gruen : schwarz);
    LEDRot->setFarbe(Zustand == Weggedreht ? rot : schwarz);
    if (Zustand == Weggedreht) {
        // A narrow strip centred on the face as it was before the turn.
        const double links = ScheibeLinks + (scheibeBreite_ - StreifenBreite) / 2;
        // Turning from the full face puts the strip at 240 + (1455 - 135) / 2 = 900 twips, with
        // the same height as the face.
        Scheibe->setGeometry(TwRect(links, ScheibeOben, StreifenBreite, ScheibeHoehe));
        scheibeBreite_ = StreifenBreite;
        // The aiming mark is 735 wide and would stick out on both sides of the 135 wide strip.
        Spiegel->hide();
    } else {
        Scheibe->setGeometry(TwRect(ScheibeLinks, ScheibeOben, ScheibeBreite, ScheibeHoehe));
        scheibeBreite_ = ScheibeBreite;
        Spiegel->show();
    }
}

void KX90PCFenster::KnopfGesicht(bool aktiv, const QString& caption)
{
    // Each step on its own: a picture that cannot be read leaves the one there.
    const QString datei =
        platform::FindNoCase(platform::ProgramFolder(), aktiv ? QStringLiteral("QNameAkt.bmp") : QStringLiteral("QName.bmp"));
    // bildDatei_ changes together with the pixmap, so the file name reported to the module is that
    // of the picture really shown.
    if (!datei.isEmpty()) {
        const QPixmap bild = FlaechenBild(datei);
        if (!bild.isNull()) {
            imgKnopf_Match_Remote->setPixmap(bild);
            bildDatei_ = datei;
        }
    }
    Knopf_Match_Remote->setText(caption);
    QPalette p = Knopf_Match_Remote->palette();
    p.setColor(QPalette::WindowText, FarbeAusNummer(FarbCode(LinienEinstellungen.BedienfeldFarbe)));
    Knopf_Match_Remote->setPalette(p);
    // Comes last because gesichtMelden reads caption and colour back from the label and would
    // otherwise report the old face.
    gesichtMelden();
}

void KX90PCFenster::KnopfMatchRemoteLaden(double Seitenverhaeltnis)
{
    // The proportions of the control panel's buttons; a panel not laid out yet gives none.
    if (Seitenverhaeltnis > 0) {
        // The factor is height divided by width: 0.5 with a picture 88 pixels wide gives a height
        // of 44. The lower bound of 1 keeps a very small factor from rounding to a height of 0.
        const QRect r = imgKnopf_Match_Remote->geometry();
        imgKnopf_Match_Remote->setFixedHeight(std::max(1, int(std::lround(Seitenverhaeltnis * r.width()))));
    }
}


} // namespace rux
