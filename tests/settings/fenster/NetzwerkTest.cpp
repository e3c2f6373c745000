// The settings window offscreen on rux.ini files of the tests: what the opening shows, the
// keypad per tab, cancelling, Reset, and the dialogs the tabs open.
#include "settings/NetzwerkTestHilfe.h"

#include "extras/fenster/frmPreisschiessenEinstellung.h"
#include "config/Netzwerk.h"
#include "platform/Secret.h"
#include "programme/fenster/frmDemoAnzeigen.h"
#include "programme/fenster/frmSchussZaehler.h"
#include "programme/fenster/frmTrefferDarstellung.h"
#include "settings/fenster/Steuerelemente.h"
#include "shots/Menu.h"
#include "shots/fenster/MenuFenster.h"
#include "support/Geraetefenster.h"
#include "support/Sprachtexte.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QPlainTextEdit>
#include <functional>

namespace {

using ruxtest::NetzwerkFensterTest;
using rux::LinienEinstellungen;

class NetzwerkOeffnenTest : public NetzwerkFensterTest {};

// Reads a value whether it is shown in a label or in an input line. The lookup as a plain QWidget
// comes first, so the type can be tested before one is asked for. The name must belong to one of
// the two kinds, as the second lookup is used unchecked.
QString Text(const char* name)
{
    if (auto* l = NetzwerkFensterTest::E<QWidget>(name); auto* label = qobject_cast<QLabel*>(l))
        return label->text();
    return NetzwerkFensterTest::E<QLineEdit>(name)->text();
}

bool Gewaehlt(const char* name)
{
    return NetzwerkFensterTest::E<QRadioButton>(name)->isChecked();
}

// Gives the full state instead of a bool, because a forced quick menu shows as partially checked,
// which isChecked could not tell from checked.
Qt::CheckState Haken(const char* name)
{
    return NetzwerkFensterTest::E<QCheckBox>(name)->checkState();
}

// One set of settings and what the window must show for it. The name also becomes part of the
// test's name, so it has to be unique and made of letters and digits.
struct OeffnenFall {
    const char* name;
    // Setting lines handed to Ini as its first argument, with drucker as the second; each line
    // ends in \r\n.
    QByteArray linieX;
    QByteArray drucker;
    // Runs after the opening. It is a plain function without the fixture object, so it reaches the
    // controls through the static E and the settings through the global record.
    std::function<void()> pruefen;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages;
// without it the struct would appear as raw bytes.
void PrintTo(const OeffnenFall& f, std::ostream* os)
{
    *os << f.name;
}

// WithParamInterface adds the parameter to the existing fixture. TestWithParam would not do here,
// as it brings a second ::testing::Test base.
class NetzwerkOeffnenFall : public NetzwerkFensterTest, public ::testing::WithParamInterface<OeffnenFall> {};

TEST_P(NetzwerkOeffnenFall, ZeigtDieEinstellung)
{
    // The settings have to be in the record before the opening, since the window fills its
    // controls from there.
    Ini(GetParam().linieX, GetParam().drucker);
    Oeffnen();
    GetParam().pruefen();
}

// Where several settings decide one control, the cases fix which wins: Druckmenu=1 selects
// optDruckKnopfFunktion0 even with NeueScheibe=1, NeueScheibe alone selects number 1, and with
// both at 0 number 2 is selected. The last argument names each test after its case instead of a
// running number.
INSTANTIATE_TEST_SUITE_P(
    Faelle, NetzwerkOeffnenFall,
    ::testing::Values(
        OeffnenFall{"HitCounter0", "HitCounter=0\r\n", {},
                    [] { EXPECT_TRUE(NetzwerkFensterTest::E<QPushButton>("cmdSchussZaehler")->isHidden()); }},
        OeffnenFall{"HitCounter1", "HitCounter=1\r\n", {},
                    [] { EXPECT_FALSE(NetzwerkFensterTest::E<QPushButton>("cmdSchussZaehler")->isHidden()); }},
        OeffnenFall{"CamWin1", "CamWin=1\r\n", {},
                    [] {
                        // One setting drives two boxes: 1 ticks only chkRuxCamEin, 2 ticks
                        // chkRuxCamAutomatik as well.
                        EXPECT_EQ(Haken("chkRuxCamEin"), Qt::Checked);
                        EXPECT_EQ(Haken("chkRuxCamAutomatik"), Qt::Unchecked);
                    }},
        OeffnenFall{"CamWin2", "CamWin=2\r\n", {},
                    [] {
                        EXPECT_EQ(Haken("chkRuxCamEin"), Qt::Checked);
                        EXPECT_EQ(Haken("chkRuxCamAutomatik"), Qt::Checked);
                    }},
        OeffnenFall{"CamWin5", "CamWin=5\r\n", {},
                    [] {
                        // A value outside those two, here 5, ticks neither box.
                        EXPECT_EQ(Haken("chkRuxCamEin"), Qt::Unchecked);
                        EXPECT_EQ(Haken("chkRuxCamAutomatik"), Qt::Unchecked);
                    }},
        OeffnenFall{"BerechnungsArt3MitEinerStelle", "BerechnungsArt=3\r\nNachKommaStellen=1\r\n", {},
                    [] {
                        EXPECT_EQ(Text("BArt"), QStringLiteral("RUXK4V"));
                        EXPECT_EQ(Text("NKStellen"), QStringLiteral("1"));
                        rux::NetzwerkFenster& f = rux::Netzwerk();
                        // The opening takes the stored single decimal place into Kopie unchanged.
                        EXPECT_EQ(f.Kopie.NachKommaStellen, 1.0);
                        // Choosing kind 0 afterwards resets the decimal places to 3, in the label
                        // and in Kopie alike, so the 1 from the file is gone from both.
                        f.BerechnungsArtZeigen(0);
                        EXPECT_EQ(Text("BArt"), QStringLiteral("RUX10,25,50,100"));
                        EXPECT_EQ(Text("NKStellen"), QStringLiteral("3"));
                        EXPECT_EQ(f.Kopie.NachKommaStellen, 3.0);
                    }},
        OeffnenFall{"BerechnungsArtUnbekannt", "BerechnungsArt=9\r\nNachKommaStellen=2\r\n", {},
                    [] {
                        // The unknown kind 9 is shown with the text of kind 0, but the opening
                        // leaves the decimal places at the stored 2 and does not put in the 3 that
                        // BerechnungsArtZeigen(0) sets above.
                        EXPECT_EQ(Text("BArt"), QStringLiteral("RUX10,25,50,100"));
                        EXPECT_EQ(Text("NKStellen"), QStringLiteral("2"));
                    }},
        OeffnenFall{"DruckmenuVorNeueScheibe", "Druckmenu=1\r\nNeueScheibe=1\r\n", {},
                    [] { EXPECT_TRUE(Gewaehlt("optDruckKnopfFunktion0")); }},
        OeffnenFall{"NeueScheibe", "Druckmenu=0\r\nNeueScheibe=1\r\n", {},
                    [] { EXPECT_TRUE(Gewaehlt("optDruckKnopfFunktion1")); }},
        OeffnenFall{"Sofortdruck", "Druckmenu=0\r\nNeueScheibe=0\r\n", {},
                    [] { EXPECT_TRUE(Gewaehlt("optDruckKnopfFunktion2")); }},
        OeffnenFall{"Standnummer0AlsEins", "Standnummer=0\r\n", {},
                    [] {
                        // Lane number 0 is lifted to 1 for display only; the record still holds 0.
                        EXPECT_EQ(Text("Standnummer"), QStringLiteral("1"));
                        EXPECT_EQ(LinienEinstellungen.Standnummer, 0);
                    }},
        OeffnenFall{"VerbindungsArt5WirdEins", "VerbindungsArt=5\r\n", {},
                    [] {
                        // Shown as 1; the record keeps its value until an accept.
                        EXPECT_EQ(LinienEinstellungen.VerbindungsArt, 5);
                        EXPECT_TRUE(Gewaehlt("optVerbindungsArt1"));
                    }},
        OeffnenFall{"SchnellmenueErzwungen", "ModeProgrammAuswahl=2\r\n", {},
                    [] {
                        // Mode 2 means the operator has no choice: the box is partially checked
                        // and disabled. Mode 1 in the next case is an ordinary tick that can be
                        // taken out.
                        EXPECT_EQ(Haken("chkQuickMenu"), Qt::PartiallyChecked);
                        EXPECT_FALSE(NetzwerkFensterTest::E<QCheckBox>("chkQuickMenu")->isEnabled());
                    }},
        OeffnenFall{"SchnellmenueAn", "ModeProgrammAuswahl=1\r\n", {},
                    [] {
                        EXPECT_EQ(Haken("chkQuickMenu"), Qt::Checked);
                        EXPECT_TRUE(NetzwerkFensterTest::E<QCheckBox>("chkQuickMenu")->isEnabled());
                    }},
        OeffnenFall{"SpeicherstellenUndAusgabeport", "ErgMax=9\r\nAusgabePort=0\r\n", {},
                    [] {
                        // Both labels count from one while the settings count from zero: ErgMax 9
                        // shows as 10 and AusgabePort 0 as 1.
                        EXPECT_EQ(Text("lblSlots"), QStringLiteral("10"));
                        EXPECT_EQ(Text("lblAusgabePort"), QStringLiteral("1"));
                    }},
        OeffnenFall{"DruckWerte", {}, "DruckZoom=80\r\nDruckXPos=12\r\nDruckYPos=7\r\nPlusPfad=2\r\n",
                    [] {
                        // These come from the printer settings, so the case fills the second
                        // argument of Ini and leaves the first empty.
                        EXPECT_EQ(Text("lblDruckZoom"), QStringLiteral("80"));
                        EXPECT_EQ(Text("lblDruckXPos"), QStringLiteral("12"));
                        EXPECT_EQ(Text("lblDruckYPos"), QStringLiteral("7"));
                        EXPECT_TRUE(Gewaehlt("optPrint2"));
                    }},
        OeffnenFall{"Sprache3", "Sprache=3\r\nModus=4\r\nTastaturModulTyp=2\r\n", {},
                    [] {
                        EXPECT_TRUE(Gewaehlt("optSprache3"));
                        EXPECT_TRUE(Gewaehlt("Modus4"));
                        EXPECT_TRUE(Gewaehlt("optTastaturModul2"));
                    }}),
    [](const ::testing::TestParamInfo<OeffnenFall>& i) { return std::string(i.param.name); });

// A code stored in clear shows one star per character, so 4711 gives four and 123456 six. A hashed
// one shows four stars whatever the code's length, here for the two characters of "12".
TEST_F(NetzwerkOeffnenTest, DerBedienercodeErscheintNurMaskiert)
{
    struct Fall { QString gespeichert; QString gezeigt; };
    for (const Fall& f : {Fall{QStringLiteral("4711"), QStringLiteral("****")},
                          Fall{QStringLiteral("123456"), QStringLiteral("******")},
                          Fall{rux::platform::HashSecret(QStringLiteral("12")), QStringLiteral("****")}}) {
        // Written straight into the record, without a file; the opening reads it from there.
        LinienEinstellungen.SysOpCode = f.gespeichert;
        Oeffnen();
        EXPECT_EQ(Text("lblSysOpCode"), f.gezeigt) << f.gespeichert.toStdString();
        // Kopie has to carry the stored text, not the stars, which exist in the label only.
        EXPECT_EQ(rux::Netzwerk().Kopie.SysOpCode, f.gespeichert);
        rux::Netzwerk().Abbrechen_Click();
        // Deferred deletions wait for an event loop, which the test does not run. Sending them
        // here removes the cancelled window before the next round opens a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Three folders, three situations: NetzwerkPfad names one that does not exist, AnzeigeNetzwerkPfad
// one that does, and QVGruppenVerz is empty. The first and the last fall back to the program
// folder, the second is shown as stored.
TEST_F(NetzwerkOeffnenTest, EinFehlenderOrdnerErscheintAlsProgrammordner)
{
    QDir(tmp.path()).mkpath(QStringLiteral("anzeige"));
    // Never created, so the path stays missing for the whole test.
    const QString fehlt = tmp.file(QStringLiteral("fehlt/erg"));
    const QString anzeige = tmp.file(QStringLiteral("anzeige"));
    Ini(("NetzwerkPfad=" + fehlt + "\r\nAnzeigeNetzwerkPfad=" + anzeige + "\r\nQVGruppenVerz=\r\n").toUtf8());
    // Read after Ini has written the file, so that the comparison at the end sees only what
    // opening and cancelling did.
    const QByteArray vorher = tmp.read(QStringLiteral("rux.ini"));
    Oeffnen();

    EXPECT_EQ(E<rux::OrdnerListe>("Verzeichnis")->Path(), tmp.path());
    EXPECT_EQ(Text("NetzStatus"), tmp.path());
    // The drive list has to follow the folder shown in its place, not the missing one.
    EXPECT_EQ(E<rux::LaufwerkListe>("Laufwerk")->Drive(), rux::LaufwerkListe::LaufwerkVon(tmp.path()));
    EXPECT_EQ(E<rux::OrdnerListe>("fbxAnzeigeVerzeichnis")->Path(), anzeige);
    EXPECT_EQ(Text("tbxAnzeigeStatus"), anzeige);
    EXPECT_EQ(E<rux::OrdnerListe>("dlbQVVerzeichnis")->Path(), tmp.path());
    EXPECT_EQ(Text("lblStatus"), tmp.path());

    E<QPushButton>("Abbrechen")->click();
    // The fallback was for display only: after the cancel the record still names the missing
    // folder, which may just be out of reach for the moment.
    EXPECT_EQ(LinienEinstellungen.NetzwerkPfad, fehlt);
    EXPECT_EQ(LinienEinstellungen.NetzwerkPfad_Aktiv, fehlt);
    EXPECT_EQ(tmp.read(QStringLiteral("rux.ini")), vorher);
}

// ---- keypad per tab -------------------------------------------------------------------------

struct TastenfeldFall {
    int tab;
    // Position and size in the units that Form::Tw converts to pixels. The order here is top,
    // left, height, width, whereas TwRect takes left, top, width, height.
    double oben, links, hoehe, breite;
    // Heights of the selectors inside the keypad, counted from its top. The fourth is not looked
    // at when anwahl3 is false.
    std::array<double, 4> anwahl;
    // Whether the tab has a fourth value to edit; otherwise Anwahl3 must be hidden.
    bool anwahl3;
};

TEST_F(NetzwerkOeffnenTest, DasTastenfeldSitztProTabNebenSeinenWerten)
{
    Oeffnen();
    auto* kartei = E<rux::SystemKarteiWidget>("SystemKartei");
    auto* feld = E<QGroupBox>("fraEingabe");
    EXPECT_TRUE(feld->isHidden()) << "tab 0 at opening";
    // Tab 2's keypad stands level with the rotation frame, ending above the page's edge.
    for (const TastenfeldFall& f : {TastenfeldFall{2, 2880, 6000, 3015, 3135, {480, 1680, 2520, 0}, false},
                                    TastenfeldFall{5, 1440, 6120, 2775, 2895, {360, 1320, 2280, 0}, false},
                                    TastenfeldFall{6, 1440, 6000, 3375, 3135, {480, 1200, 2040, 2880}, true}}) {
        kartei->setTab(f.tab);
        EXPECT_FALSE(feld->isHidden()) << f.tab;
        EXPECT_EQ(feld->geometry(), rux::Form::TwRect(f.links, f.oben, f.breite, f.hoehe)) << f.tab;
        // With three selectors, the position of the hidden fourth does not matter and is not
        // compared.
        for (int i = 0; i < (f.anwahl3 ? 4 : 3); ++i)
            EXPECT_EQ(E<QRadioButton>(QStringLiteral("Anwahl%1").arg(i).toLatin1().constData())->y(), rux::Form::Tw(f.anwahl[size_t(i)]))
                << f.tab << " " << i;
        EXPECT_EQ(E<QRadioButton>("Anwahl3")->isHidden(), !f.anwahl3) << f.tab;
        // No selector has been picked since the opening, so each of the three tabs starts with its
        // first.
        EXPECT_TRUE(E<QRadioButton>("Anwahl0")->isChecked()) << f.tab;
    }
    // Together with 2, 5 and 6 this covers tabs 0 to 14. Coming after tab 6 it also shows that a
    // keypad once visible goes away again.
    for (int tab : {0, 1, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14}) {
        kartei->setTab(tab);
        EXPECT_TRUE(feld->isHidden()) << tab;
    }
}

// Each keypad tab has its own remembered selector, written here through the pointer from
// AnwahlVonTab, as if picked earlier.
TEST_F(NetzwerkOeffnenTest, JederTabZeigtSeinenGemerktenWaehlerUndDieOeffnungSetztSieZurueck)
{
    rux::NetzwerkFenster& f = Oeffnen();
    auto* kartei = E<rux::SystemKarteiWidget>("SystemKartei");
    *f.AnwahlVonTab(5) = 2;
    *f.AnwahlVonTab(6) = 3;
    // Tab 6 goes first on purpose: its selector 3 does not exist on tab 5, so the change to tab 5
    // must hide Anwahl3 and check tab 5's own number 2 instead of carrying the 3 over.
    kartei->setTab(6);
    EXPECT_TRUE(E<QRadioButton>("Anwahl3")->isChecked());
    kartei->setTab(5);
    EXPECT_TRUE(E<QRadioButton>("Anwahl3")->isHidden());
    EXPECT_TRUE(E<QRadioButton>("Anwahl2")->isChecked());
    E<QPushButton>("Abbrechen")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    rux::NetzwerkFenster& neu = Oeffnen();
    // A new window starts with the three remembered selectors at 0 and on tab 0, although the last
    // one was left on tab 5 with 2 and 3 remembered.
    EXPECT_EQ(neu.Anwahl, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(E<rux::SystemKarteiWidget>("SystemKartei")->Tab(), 0);
    E<rux::SystemKarteiWidget>("SystemKartei")->setTab(6);
    EXPECT_TRUE(E<QRadioButton>("Anwahl0")->isChecked());
}

// ---- cancelling and Reset ----------------------------------------------------------------------

TEST_F(NetzwerkOeffnenTest, AbbrechenLaesstDateiUndSatzWieSieWaren)
{
    // Values beyond their lists are shown corrected, but only an accept stores them: a lane
    // whose NTShutDown keeps it out of the power actions stays so after a cancel.
    Ini("NTShutDown=7\r\nOnlineAnzeige=4\r\nVerbindungsArt=9\r\nLinienNummer=3\r\nCamWin=0\r\nModus=2\r\n"
        "XOffset=1.5\r\nBedienfeldFarbe=3\r\n",
        "DruckZoom=50\r\n");
    // Both states are taken before the opening: the bytes of the file and a copy of the record. A
    // change in either one shows up at the end.
    const QByteArray datei = tmp.read(QStringLiteral("rux.ini"));
    const rux::LinienEinstellungenTyp erwartet = LinienEinstellungen;

    Oeffnen();
    // The stored 7 lies beyond the list and is shown as entry 0. This is the correction that must
    // not reach the record.
    EXPECT_EQ(E<QComboBox>("cbxShutdown")->currentIndex(), 0);
    // What the operator changes goes with the window.
    E<QCheckBox>("chkRuxCamEin")->setChecked(true);
    E<QComboBox>("cbxShutdown")->setCurrentIndex(4);
    E<rux::SystemKarteiWidget>("SystemKartei")->setTab(6);
    // QPointer turns null when its button is destroyed. The click closes the window that owns both
    // buttons, so plain pointers could dangle afterwards.
    QPointer<QPushButton> abbrechen = E<QPushButton>("Abbrechen");
    QPointer<QPushButton> schliessen = E<QPushButton>("Schliessen");
    abbrechen->click();

    EXPECT_FALSE(Offen());
    // Only looked at if the buttons outlive the click; then they must be disabled, so that a
    // second click cannot run the closing again.
    if (abbrechen && schliessen) {
        EXPECT_FALSE(abbrechen->isEnabled());
        EXPECT_FALSE(schliessen->isEnabled());
    }
    EXPECT_EQ(tmp.read(QStringLiteral("rux.ini")), datei);
    EXPECT_EQ(Satz(LinienEinstellungen), Satz(erwartet));
    EXPECT_FALSE(ruxtest::KameraGeladen()) << "CamWin 0 stays: the ticked box is not taken";
    // The dialogs are loaded along with the settings window and have to go with it, or the next
    // opening would find them with old contents.
    for (const char* d : {"frmTrefferDarstellung", "frmDemoAnzeigen", "frmPreisschiessenEinstellung", "frmSchussZaehler"})
        EXPECT_FALSE(rux::Fenster::IsLoaded(QLatin1String(d))) << d;
}

// The demo lane's settings, opened and cancelled as an operator does (Start, code,
// Systemeinstellungen, Abbrechen), then saved by the next window that saves them: rux.ini
// is byte for byte what a save without the window writes, and its NTShutDown of 9 (no
// power action) stays. The demo's power backend is none besides.
TEST_F(NetzwerkOeffnenTest, DieDemoEinstellungenUeberstehenOeffnenUndAbbrechenByteFuerByte)
{
    for (const char* name : {"rux.ini", "platform.ini"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(RUX_SOURCE_DIR "/demo/") + QLatin1String(name), tmp.file(QLatin1String(name))))
            << name;
    // QFile::copy takes over the permissions of its source. From a read-only source folder the
    // copy could not be saved to below.
    QFile::setPermissions(tmp.file(QStringLiteral("rux.ini")), QFile::ReadOwner | QFile::WriteOwner);
    QString pfad = tmp.file(QStringLiteral("rux.ini"));
    rux::EinstellungenLesen(pfad);
    // The test stands on this value, so it stops here if the demo file ever holds another one.
    ASSERT_EQ(LinienEinstellungen.NTShutDown, 9);
    // Saved once before the comparison, because the program's own writing may differ from the demo
    // file in layout or order. From here on a difference can only come from the window.
    rux::EinstellungenSpeichern();
    const QByteArray vorher = tmp.read(QStringLiteral("rux.ini"));
    ASSERT_TRUE(vorher.contains("NTShutDown=9"));

    Oeffnen();
    E<QPushButton>("Abbrechen")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(Offen());
    EXPECT_EQ(tmp.read(QStringLiteral("rux.ini")), vorher) << "a cancel writes nothing";
    // The first comparison catches a cancel that writes the file. This save catches one that
    // changed only the record, which would otherwise come to light with some later save.
    rux::EinstellungenSpeichern();
    EXPECT_EQ(tmp.read(QStringLiteral("rux.ini")), vorher);
    EXPECT_EQ(LinienEinstellungen.NTShutDown, 9);

    // The last argument differs from the expected "none", so the check cannot pass by simply
    // getting that argument back.
    EXPECT_EQ(rux::platform::PlatformSetting(QStringLiteral("Power"), QStringLiteral("Backend"), QStringLiteral("logind")),
              QStringLiteral("none"));
}

// With CamWin 1 the camera window gives way while the settings are open and returns on cancel.
TEST_F(NetzwerkOeffnenTest, DasKamerafensterWeichtBeiJederOeffnungUndKommtBeimAbbrechenWieder)
{
    LinienEinstellungen.CamWin = 1;
    rux::frmCamera().Show();
    // The second round starts from the camera window that the first cancel brought back, not from
    // the one shown by the test.
    for (int i = 0; i < 2; ++i) {
        Oeffnen();
        EXPECT_FALSE(ruxtest::KameraGeladen()) << i;
        E<QPushButton>("Abbrechen")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(ruxtest::KameraSichtbar()) << i;
    }
}

// Closing the window by its frame takes the same way as the cancel button. The test does not show
// the camera itself; with CamWin 2 the cancel has to bring it up.
TEST_F(NetzwerkOeffnenTest, DasSchliessfeldBrichtAb)
{
    LinienEinstellungen.CamWin = 2;
    rux::NetzwerkFenster& f = Oeffnen();
    f.close();
    EXPECT_FALSE(Offen());
    EXPECT_TRUE(ruxtest::KameraSichtbar());
}

TEST_F(NetzwerkOeffnenTest, ResetWirktSofortUndBleibtNachDemAbbrechen)
{
    rux::MenuForm& menu = rux::Menu();
    rux::MenuAnsicht();  // loaded, as the lane's start-up loads it
    // Both entries are disabled and the flags below set to 1, so that everything Reset must change
    // starts from the opposite value.
    menu.LadeAlteDaten->setEnabled(false);
    menu.ProgrammAuswahl->setEnabled(false);
    rux::StartDatenOK = 1;
    rux::WettkampfLaeuft = 1;
    rux::WettkampfBeendet = 1;
    rux::LinieAngemeldet = 1;
    rux::ProgrammGesperrt = 1;
    Oeffnen();
    E<QPushButton>("Reset")->click();
    // Checked before the cancel: Reset acts at once and does not wait for an accept.
    EXPECT_EQ(rux::WettkampfLaeuft, 0);
    E<QPushButton>("Abbrechen")->click();

    // After the cancel the five flags are still 0 and both menu entries enabled, so the cancel
    // takes back nothing of what Reset did.
    EXPECT_EQ(rux::StartDatenOK, 0);
    EXPECT_EQ(rux::WettkampfLaeuft, 0);
    EXPECT_EQ(rux::WettkampfBeendet, 0);
    EXPECT_EQ(rux::LinieAngemeldet, 0);
    EXPECT_EQ(rux::ProgrammGesperrt, 0);
    EXPECT_TRUE(menu.LadeAlteDaten->isEnabled());
    EXPECT_TRUE(menu.ProgrammAuswahl->isEnabled());
    // The menu view was loaded by this test, so it is unloaded here and does not remain for the
    // tests that follow.
    rux::Fenster::Unload(&rux::MenuAnsicht());
}

// ---- the dialogs of the tabs ---------------------------------------------------------------------

TEST_F(NetzwerkOeffnenTest, DieDialogeLadenVerstecktMitDenEinstellungen)
{
    // Named with an underscore because E is already the fixture's lookup of controls.
    auto& E_ = LinienEinstellungen;
    E_.PreisCode = 1;
    E_.QOR3100Verbindung = 2;
    E_.SchussZaehler = 1;
    E_.SchussZGrenze = 50;
    E_.SchussZGrenzeakt = 100;
    E_.SchussZStand = 73;
    E_.SchussZMeldung = QStringLiteral("Scheibe wechseln");
    E_.SchussZVielfachesNr = 2;
    E_.FarbeAktTreffer = 255;
    // The index is part of the control's name: entry 12 is shown by shpErgebnisWert12.
    E_.FarbeErgMarke[12] = 65280;
    E_.ErgMarkeZeigen = 1;
    E_.AktTrefferAlsErgMarke = 1;
    Oeffnen();

    auto& preis = rux::frmPreisschiessenEinstellung();
    EXPECT_TRUE(preis.isHidden());
    EXPECT_TRUE(ruxtest::Element<QCheckBox>(&preis, "chkPreisCode")->isChecked());
    EXPECT_TRUE(ruxtest::Element<QRadioButton>(&preis, "optVerbinden2")->isChecked());
    // The dialog keeps the choice in mVerbindung beside the radio buttons; both have to agree
    // after loading and after a click.
    EXPECT_EQ(preis.mVerbindung, 2);
    ruxtest::Element<QRadioButton>(&preis, "optVerbinden1")->click();
    EXPECT_EQ(preis.mVerbindung, 1);

    auto& zaehler = rux::frmSchussZaehler();
    EXPECT_TRUE(zaehler.isHidden());
    EXPECT_TRUE(ruxtest::Element<QCheckBox>(&zaehler, "chkSchussZaehler")->isChecked());
    EXPECT_EQ(ruxtest::Element<QLineEdit>(&zaehler, "tbxSchussZGrenze")->text(), QStringLiteral("50"));
    EXPECT_EQ(ruxtest::Element<QLineEdit>(&zaehler, "tbxSchussZGrenzeAkt")->text(), QStringLiteral("100"));
    EXPECT_EQ(ruxtest::Element<QLineEdit>(&zaehler, "tbxZaehlerStand")->text(), QStringLiteral("73"));
    EXPECT_EQ(ruxtest::Element<QPlainTextEdit>(&zaehler, "tbxSchussZMeldung")->toPlainText(), QStringLiteral("Scheibe wechseln"));
    EXPECT_EQ(zaehler.pSchussZVielfachesNr, 2);
    // The box was ticked from SchussZaehler 1, so this click unticks it, and the frame with the
    // limits must be disabled along with it.
    ruxtest::Element<QCheckBox>(&zaehler, "chkSchussZaehler")->click();
    EXPECT_FALSE(ruxtest::Element<QGroupBox>(&zaehler, "fraSchussZGrenze")->isEnabled());

    auto& treffer = rux::frmTrefferDarstellung();
    EXPECT_TRUE(treffer.isHidden());
    EXPECT_EQ(ruxtest::Element<rux::Farbfeld>(&treffer, "shpAktuellerTreffer")->BackColor(), 255);
    EXPECT_EQ(ruxtest::Element<rux::Farbfeld>(&treffer, "shpErgebnisWert12")->BackColor(), 65280);
    EXPECT_TRUE(ruxtest::Element<QCheckBox>(&treffer, "chkFarbeErgebniswerte")->isChecked());
    EXPECT_TRUE(ruxtest::Element<QCheckBox>(&treffer, "chkNurAktuellenTreffer")->isChecked());
    // Not set by this test, so it shows that the flags set above tick their own boxes and not this
    // one.
    EXPECT_FALSE(ruxtest::Element<QCheckBox>(&treffer, "chkVollausgefuellterPunkt")->isChecked());
    EXPECT_TRUE(rux::frmDemoAnzeigen().isHidden());

    // Cancelled edits in the dialogs are gone at the next opening.
    E<QPushButton>("Abbrechen")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Oeffnen();
    // The clicks had changed this to 1 and unticked the counter. Loading again from the untouched
    // record brings back 2 and the tick.
    EXPECT_EQ(rux::frmPreisschiessenEinstellung().mVerbindung, 2);
    EXPECT_TRUE(ruxtest::Element<QCheckBox>(&rux::frmSchussZaehler(), "chkSchussZaehler")->isChecked());
}

TEST_F(NetzwerkOeffnenTest, DieDialogeVerbergenSichMitIhremKnopf)
{
    Oeffnen();
    for (const char* d : {"frmTrefferDarstellung", "frmPreisschiessenEinstellung", "frmSchussZaehler", "frmDemoAnzeigen"}) {
        // Opening the settings has already loaded the four dialogs, so the search must find them;
        // a null pointer ends the test before it is used.
        rux::Form* f = rux::Fenster::Suchen(QLatin1String(d));
        ASSERT_NE(f, nullptr) << d;
        f->show();
        // The counter dialog's button has a name of its own. qstrcmp compares the characters,
        // where == would compare two pointers.
        const char* knopf = qstrcmp(d, "frmSchussZaehler") == 0 ? "cmdSchussZaehlerOk" : "cmdOK";
        ruxtest::Element<QPushButton>(f, knopf)->click();
        EXPECT_TRUE(f->isHidden()) << d;
        // The button hides the dialog without unloading it, so what was entered stays available
        // while the settings window is open.
        EXPECT_TRUE(rux::Fenster::IsLoaded(QLatin1String(d))) << d;
    }
}

} // namespace
