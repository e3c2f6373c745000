/*
 * Builds the window with thirty competition buttons and carries out what its buttons ask for.
 * Other code sets captions, enabled state and visibility through the Knopf setters, which work on
 * the array butW_, counted from 1. A picked competition is either sent to the partner system as a
 * text line or started here, after which the window hides. Activation enables buttons that were
 * released in PreisWettbewerbFreigabe; losing the focus hides the window unless the barcode
 * scanner is on. Ending the turn locks the hits first and then leads to the code lock or straight
 * to the restart.
 */
#include "extras/fenster/frmPreisSchiessen.h"

#include "config/fenster/Aktivierung.h"
#include "config/ArbeitsSatz.h"
#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "devices/fenster/frmBarcodeScanner.h"
#include "lang/Sprache.h"
#include "lang/fenster/TexteSetzen.h"
#include "network/DutyList.h"
#include "platform/Paths.h"
#include "platform/vb.h"
#include "programme/fenster/Options.h"
#include "shots/fenster/CodeSperre.h"
#include "shots/MeldungZeigen.h"
#include "shots/SchussVerarbeiten.h"
#include "target/Scheibe.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>

namespace rux {

namespace {

// Layout in twips: three columns of ten competition buttons, the message line below them
// and the three buttons at the bottom.
constexpr int kKnopfBreite = 3000, kKnopfHoehe = 525, kRand = 120, kSpalte = 3120, kZeile = 585;
// Ten rows of 585 below the margin of 120, plus 60 of air: the message line starts at 6030 and the
// bottom buttons at 6630.
constexpr int kMeldungOben = kRand + 10 * kZeile + 60;
constexpr int kKnoepfeOben = kMeldungOben + 600;
// No gap follows the last column, so one gap of 120 comes off again: 240 + 9360 - 120 = 9480.
constexpr int kBreite = 2 * kRand + 3 * kSpalte - 120;
constexpr int kHoehe = kKnoepfeOben + 615 + kRand;

void codeSchlossZeigen()
{
    CodeSchlossFenster& c = CodeSchloss();
    c.show();
    c.raise();
    c.activateWindow();
    Texte_Setzen_CodeSchloss();
}

} // namespace

frmPreisSchiessenFenster* frmPreisSchiessenWennGeladen()
{
    return dynamic_cast<frmPreisSchiessenFenster*>(Fenster::Suchen(QString::fromLatin1(frmPreisSchiessenFenster::FormName)));
}

frmPreisSchiessenFenster::frmPreisSchiessenFenster()
    : Form(QString::fromLatin1(FormName))
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Preisschießen"));
    FensterBauer b(this);
    b.Groesse(kBreite, kHoehe);
    for (int i = 1; i <= 30; ++i) {
        // The buttons run down the columns: button 11 has spalte 1 and zeile 0 and so stands at
        // 3240, 120, right beside button 1.
        const int spalte = (i - 1) / 10, zeile = (i - 1) % 10;
        QPushButton* k = b.Knopf(QStringLiteral("butW%1").arg(i), kRand + spalte * kSpalte, kRand + zeile * kZeile,
                                 kKnopfBreite, kKnopfHoehe, QString());
        k->setFont(ArialSchrift(9.75, true));
        connect(k, &QPushButton::clicked, this, [this, i] { butW_Click(i); });
        // Entry 0 stays nullptr, so that the index is the competition number itself.
        butW_[static_cast<std::size_t>(i)] = k;
    }
    lblMeldung = b.Beschriftung(QStringLiteral("lblMeldung"), kRand, kMeldungOben, kBreite - 2 * kRand, 495);
    lblMeldung->setFont(ArialSchrift(15.75, true));
    lblMeldung->setAlignment(Qt::AlignCenter);

    auto* ende = b.Knopf(QStringLiteral("butPEnde"), kRand, kKnoepfeOben, kKnopfBreite, 615,
                         QStringLiteral("Preisschießen beenden"));
    auto* optionen = b.Knopf(QStringLiteral("butOptionen"), kRand + kSpalte, kKnoepfeOben, kKnopfBreite, 615,
                             QStringLiteral("Optionen"));
    auto* sysop = b.Knopf(QStringLiteral("butSysOp"), kRand + 2 * kSpalte, kKnoepfeOben, kKnopfBreite, 615,
                          QStringLiteral("System-Operator"));
    connect(ende, &QPushButton::clicked, this, [this] { KnopfPEnde(-1); });
    connect(optionen, &QPushButton::clicked, this, [this] { butOptionen_Click(); });
    connect(sysop, &QPushButton::clicked, this, [this] { butSysOp_Click(); });

    tmrVerstecken.setParent(this);
    tmrVerstecken.setObjectName(QStringLiteral("tmrVerstecken"));
    tmrVerstecken.setInterval(2000);
    connect(&tmrVerstecken, &QTimer::timeout, this, [this] {
        Hide();
        // A QTimer repeats until it is stopped; without this the window would vanish every 2 s,
        // even after the control panel has shown it.
        tmrVerstecken.stop();
    });

    // Load: centred, texts, hidden; the timer hides it once more after 2 s.
    ImArbeitsbereichZentrieren();
    Texte_Setzen_frmPreisSchiessen();
    Hide();
    tmrVerstecken.start();
}

void frmPreisSchiessenFenster::Show()
{
    show();
    raise();
    activateWindow();
}

void frmPreisSchiessenFenster::Hide()
{
    hide();
}

// The range check for the Knopf methods and butW_Click, which only have to test the pointer they
// get.
QPushButton* frmPreisSchiessenFenster::butW(int i) const
{
    return i >= 1 && i <= 30 ? butW_[static_cast<std::size_t>(i)] : nullptr;
}

void frmPreisSchiessenFenster::KnopfTextSetzen(int i, const QString& Text)
{
    if (QPushButton* k = butW(i))
        k->setText(Text);
}

void frmPreisSchiessenFenster::KnopfFreiSetzen(int i, bool Frei)
{
    if (QPushButton* k = butW(i))
        k->setEnabled(Frei);
}

void frmPreisSchiessenFenster::KnopfSichtbarSetzen(int i, bool Sichtbar)
{
    if (QPushButton* k = butW(i))
        k->setVisible(Sichtbar);
}

bool frmPreisSchiessenFenster::KnopfFrei(int i) const
{
    const QPushButton* k = butW(i);
    return k && k->isEnabled();
}

QString frmPreisSchiessenFenster::KnopfText(int i) const
{
    const QPushButton* k = butW(i);
    return k ? k->text() : QString();
}

void frmPreisSchiessenFenster::MeldungSetzen(const QString& Text)
{
    lblMeldung->setText(Text);
}

bool frmPreisSchiessenFenster::Form_Unload()
{
    Hide();
    return false;
}

bool frmPreisSchiessenFenster::event(QEvent* e)
{
    AktivierungVerfolgen(*this, e, aktiv_, [this] { Form_Activate(); }, [this] {
        if (LinienEinstellungen.BarCodeScanner == 0)
            Hide();
    });
    return Form::event(e);
}

void frmPreisSchiessenFenster::Form_Activate()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    Texte_Setzen_frmPreisSchiessen();
    // BCSGestoppt other than 0 keeps a stopped scanner from being started again just because the
    // window comes to the front.
    if (e.Modus == 3 && e.BarCodeScanner == 1 && BCSGestoppt == 0)
        frmBarcodeScanner().BCSStarten();
    for (std::size_t i = 1; i <= 30; ++i) {
        // A release works once: the 1 is cleared as soon as it has enabled the button, so a later
        // activation cannot enable a button that was disabled in between.
        if (PreisWettbewerbFreigabe[i] == 1) {
            butW_[i]->setEnabled(true);
            PreisWettbewerbFreigabe[i] = 0;
        }
    }
}

void frmPreisSchiessenFenster::butW_Click(int i)
{
    QPushButton* k = butW(i);
    if (!k)
        return;
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    // After a remote start the pick is only queued as a line made of 78, the caption as a field,
    // PreisStartModus[1] and FernStartNummer, separated by semicolons. The return leaves the
    // window open and starts nothing on this side.
    if (!FernStartKennung.isEmpty() && e.QOR3100Verbindung == 1) {
        // The partner system starts the competition with its command 78.
        DutyListAnfuegen(0, QStringLiteral("78") + PreisFeldText(k->text()) + QStringLiteral(" ; ")
                                + vb::CStr(PreisStartModus[1]) + QStringLiteral(" ; ") + vb::CStr(FernStartNummer));
        return;
    }
    lblMeldung->clear();
    // The start has to come first: the saving, the redrawing of the target and the shot count read
    // below are meant for the competition just picked.
    PreisWettbewerbStarten(static_cast<int16_t>(i));
    AktiveDefinitionenSpeichern();
    Scheibe().Scheiben_Aufbau();
    if (LinienEinstellungen.QOR3100Verbindung == 2) {
        auto& zeile = PreisTabelle.Wert[static_cast<std::size_t>(i)];
        // Entry 3 takes the competition's total number of shots and entry 0 the sum of entries 3
        // and 2: with 40 shots and 5 in entry 2, entry 0 becomes 45. Entry 3 must be written first
        // because the sum reads it.
        zeile[3] = static_cast<int16_t>(DefGanz(AktWettbewerb.GesamtSchussZahl));
        zeile[0] = static_cast<int16_t>(zeile[3] + zeile[2]);
    }
    Hide();
}

void frmPreisSchiessenFenster::KnopfPEnde(int16_t Warnung)
{
    // 1 is the answer that goes on with the end, so it also stands when no question is asked: for
    // a Warnung other than -1, or when, say, 3 of 3 ticked competitions are finished.
    int antwort = 1;
    if (Warnung == -1 && PreisWettbewerbeFertig < PreisWettbewerbeGewaehlt) {
        const Texte_Hinweis& t = Sprache.Hinweis;
        Hinweis().HinweisFenster(t.HinweisText_PS_butPEnde1 + QLatin1Char('\r') + t.HinweisText_PS_butPEnde2, 1,
                                 t.HinweisText_PS_butPEndeTitel, 2, 0);
        // Set after the notice is filled and before MeldungZeigen, which shows it and returns the
        // answer.
        Hinweis().HinweisMeldung = 9;
        antwort = MeldungZeigen();
    }
    if (antwort != 1)
        return;
    // The code lock serves two purposes, and this flag tells them apart: -1 for the end of prize
    // shooting, 0 when butSysOp_Click opened it. It must be set before the lock is shown.
    PreisEndeCodeAbfrage = -1;
    // Locks on both paths, so no hit counts for the old shooter while the code is being typed or
    // the restart runs.
    SchussSperre.Setzen(Sperrgrund::PreisEnde);
    if (LinienEinstellungen.PreisCode == 1) {
        codeSchlossZeigen();
    } else {
        PreisSchiessenNeustart();
    }
}

void frmPreisSchiessenFenster::butSysOp_Click()
{
    PreisEndeCodeAbfrage = 0;
    codeSchlossZeigen();
}

void frmPreisSchiessenFenster::butOptionen_Click()
{
    OptionsFenster& o = Options();
    o.show();
    o.raise();
    o.activateWindow();
}

} // namespace rux
