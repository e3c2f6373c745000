/*
 * Drives the shot counter, demo and service windows through their controls and checks what reaches
 * the settings and rux.ini. The counter and service windows copy rux::LinienEinstellungen into
 * their controls when they load, so the tests fill the settings before they first call the access
 * function. Closing differs: the counter and demo windows only hide, and the demo window's choices
 * are still there when it is shown again. The service window is unloaded, and its choices are
 * saved through cmdSchliessen alone; the other two ways out drop them.
 */
#include "programme/BedienDialogeTestHilfe.h"

#include "config/Einstellungen.h"
#include "programme/fenster/frmDemoAnzeigen.h"
#include "programme/fenster/frmGeheimesMenu.h"
#include "programme/fenster/frmSchussZaehler.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <string>

namespace {

using ruxtest::Element;

// ---- shot counter ----------------------------------------------------------------------------

struct Erhoehen {
    const char* fall;
    // The count and the limit that applies now; the button acts once the count is equal to the
    // limit or above it.
    double stand, grenzeAkt;
    const char* schritt;  // the limit step as the box holds it
    int16_t vielfaches;
    const char* neueGrenze;
    // The number of the multiple the window holds after the click.
    int16_t neuesVielfaches;
};

class SchussZaehlerErhoehenTest : public ruxtest::BedienDialogTest, public ::testing::WithParamInterface<Erhoehen> {};

// The new limit is read from the window and not from the settings, because the button changes the
// window's own values.
TEST_P(SchussZaehlerErhoehenTest, HebtDieGrenzeErstWennDerZaehlerSieErreicht)
{
    const Erhoehen& e = GetParam();
    auto& E = rux::LinienEinstellungen;
    E.SchussZaehler = 1;
    E.SchussZStand = e.stand;
    E.SchussZGrenzeakt = e.grenzeAkt;
    E.SchussZGrenze = 1000;
    E.SchussZVielfachesNr = e.vielfaches;
    rux::frmSchussZaehlerFenster& f = rux::frmSchussZaehler();
    // Replaces the 1000 that the window took from the settings. The cases with "0" and "tausend"
    // show that the button reads the box and not the stored step.
    Element<QLineEdit>(&f, "tbxSchussZGrenze")->setText(QString::fromLatin1(e.schritt));
    Element<QPushButton>(&f, "cmdErhoehen")->click();
    EXPECT_EQ(Element<QLineEdit>(&f, "tbxSchussZGrenzeAkt")->text(), QString::fromLatin1(e.neueGrenze));
    EXPECT_EQ(f.pSchussZVielfachesNr, e.neuesVielfaches);
}

// At 999 of 1000 nothing moves; at 1000 the limit rises to 2000 and the multiple from 1 to 2. A
// count of 2500 over a limit of 2000 gives 3000, one step up. A step of 0 still yields a limit of
// 1, never 0. A step that is no number leaves limit and multiple alone, although the count has
// reached the limit.
INSTANTIATE_TEST_SUITE_P(
    Faelle, SchussZaehlerErhoehenTest,
    ::testing::Values(Erhoehen{"NochNichtErreicht", 999, 1000, "1000", 1, "1000", 1},
                      Erhoehen{"Erreicht", 1000, 1000, "1000", 1, "2000", 2},
                      Erhoehen{"Ueberschritten", 2500, 2000, "1000", 2, "3000", 3},
                      Erhoehen{"SchrittNull", 0, 0, "0", 1, "1", 2},
                      Erhoehen{"SchrittKeineZahl", 1000, 1000, "tausend", 1, "1000", 1}),
    [](const ::testing::TestParamInfo<Erhoehen>& i) { return std::string(i.param.fall); });

class SchussZaehlerTest : public ruxtest::BedienDialogTest {};

TEST_F(SchussZaehlerTest, OeffnetMitDenEinstellungenUndSperrtDieFelderOhneHaken)
{
    auto& E = rux::LinienEinstellungen;
    // Opens with the counter switched off, so the frames and the raise button must start disabled.
    E.SchussZaehler = 0;
    E.SchussZStand = 73;
    E.SchussZGrenze = 50;
    E.SchussZGrenzeakt = 100;
    E.SchussZVielfachesNr = 2;
    E.SchussZMeldung = QStringLiteral("Scheibe wechseln");
    rux::frmSchussZaehlerFenster& f = rux::frmSchussZaehler();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("SchussZaehler"));
    EXPECT_EQ(Element<QLineEdit>(&f, "tbxZaehlerStand")->text(), QStringLiteral("73"));
    EXPECT_EQ(Element<QLineEdit>(&f, "tbxSchussZGrenze")->text(), QStringLiteral("50"));
    EXPECT_EQ(Element<QLineEdit>(&f, "tbxSchussZGrenzeAkt")->text(), QStringLiteral("100"));
    EXPECT_EQ(Element<QPlainTextEdit>(&f, "tbxSchussZMeldung")->toPlainText(), QStringLiteral("Scheibe wechseln"));
    EXPECT_EQ(f.pSchussZVielfachesNr, 2);
    // The current limit and the count are displays: even with the frames enabled they cannot be
    // typed over.
    EXPECT_TRUE(Element<QLineEdit>(&f, "tbxSchussZGrenzeAkt")->isReadOnly());
    EXPECT_TRUE(Element<QLineEdit>(&f, "tbxZaehlerStand")->isReadOnly());
    const char* const felder[] = {"fraSchussZGrenze", "fraSchussZMeldung", "fraSchussZStand", "cmdErhoehen"};
    for (const char* n : felder)
        EXPECT_FALSE(Element<QWidget>(&f, n)->isEnabled()) << n;
    // click() toggles the box as a user would, and the same four elements must follow it.
    Element<QCheckBox>(&f, "chkSchussZaehler")->click();
    for (const char* n : felder)
        EXPECT_TRUE(Element<QWidget>(&f, n)->isEnabled()) << n;

    // The language texts at activation are checked with the other windows' texts.
    f.show();
    Aktivieren(f);
    Element<QPushButton>(&f, "cmdSchussZaehlerOk")->click();
    EXPECT_TRUE(f.isHidden());
    // OK hides the window without unloading it, so it is still counted as loaded.
    EXPECT_TRUE(Geladen("frmSchussZaehler"));
}

TEST_F(SchussZaehlerTest, DasDemofensterHaeltSeineWahl)
{
    rux::frmDemoAnzeigenFenster& f = rux::frmDemoAnzeigen();
    // The caption contains an umlaut, so this also checks that the text survives the source
    // encoding.
    EXPECT_EQ(Element<QRadioButton>(&f, "Position0")->text(), QStringLiteral("Platzierung im Finale löschen"));
    f.show();
    Element<QRadioButton>(&f, "Position2")->click();
    Element<QCheckBox>(&f, "cbxWerbung")->click();
    Element<QPushButton>(&f, "cmdOK")->click();
    EXPECT_TRUE(f.isHidden());
    // The same window is shown again. The choice survives because OK did not unload it; nothing is
    // read back from the settings.
    f.show();
    EXPECT_TRUE(Element<QRadioButton>(&f, "Position2")->isChecked());
    EXPECT_TRUE(Element<QCheckBox>(&f, "cbxWerbung")->isChecked());
}

// ---- service window ----------------------------------------------------------------------------

class DienstFensterTest : public ruxtest::BedienDialogTest {
protected:
    // The base set-up runs first so that it cannot overwrite these values. They mix 0 and 1, and
    // the tests turn the controls away from them, so a value that was not carried over shows up.
    void SetUp() override
    {
        BedienDialogTest::SetUp();
        auto& E = rux::LinienEinstellungen;
        E.Protokoll = 0;
        E.Ballistics = 1;
        E.DoppelerUnterdrueckung = 1;
        E.HitCounter = 0;
    }
};

TEST_F(DienstFensterTest, OkSpeichertDieWahlInRuxIni)
{
    rux::frmGeheimesMenuFenster& f = rux::frmGeheimesMenu();
    f.Show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Versteckte Einstellungen"));
    EXPECT_TRUE(Element<QRadioButton>(&f, "optProtokoll0")->isChecked());
    EXPECT_TRUE(Element<QCheckBox>(&f, "chkBallistikPatch")->isChecked());
    EXPECT_TRUE(Element<QCheckBox>(&f, "chkDoppelerUnterdueckung")->isChecked());
    EXPECT_FALSE(Element<QCheckBox>(&f, "chkSchussZaehler")->isChecked());

    // All four controls are turned to the opposite of their start, so each expected value below
    // differs from the one set in SetUp.
    Element<QRadioButton>(&f, "optProtokoll1")->click();
    Element<QCheckBox>(&f, "chkBallistikPatch")->click();
    Element<QCheckBox>(&f, "chkDoppelerUnterdueckung")->click();
    Element<QCheckBox>(&f, "chkSchussZaehler")->click();
    Element<QPushButton>(&f, "cmdSchliessen")->click();

    const auto& E = rux::LinienEinstellungen;
    EXPECT_EQ(E.Protokoll, 1);
    EXPECT_EQ(E.Ballistics, 0);
    EXPECT_EQ(E.DoppelerUnterdrueckung, 0);
    EXPECT_EQ(E.HitCounter, 1);
    // Saving has to reach the file as well as the settings in memory, so both are checked.
    const QByteArray ini = tmp.read("rux.ini");
    for (const char* zeile : {"Protokoll=1", "Ballistics=0", "DoppelerUnterdrueckung=0", "HitCounter=1"})
        EXPECT_TRUE(ini.contains(zeile)) << zeile;
    // Unlike the counter, this window is unloaded on OK, so f is not used after this point.
    EXPECT_FALSE(Geladen("frmGeheimesMenu"));
}

class DienstFensterVerwerfenTest : public DienstFensterTest, public ::testing::WithParamInterface<const char*> {};

// Two controls are changed before leaving, so a window that saved on the way out would change both
// settings and create rux.ini.
TEST_P(DienstFensterVerwerfenTest, LaesstDieEinstellungenUnveraendert)
{
    rux::frmGeheimesMenuFenster& f = rux::frmGeheimesMenu();
    f.Show();
    Element<QRadioButton>(&f, "optProtokoll1")->click();
    Element<QCheckBox>(&f, "chkSchussZaehler")->click();
    // Compared as std::string because comparing the const char* values would compare addresses and
    // not text.
    if (std::string(GetParam()) == "Schliessfeld")
        f.close();
    else
        Element<QPushButton>(&f, "cmdAbbruch")->click();
    EXPECT_FALSE(Geladen("frmGeheimesMenu"));
    EXPECT_EQ(rux::LinienEinstellungen.Protokoll, 0);
    EXPECT_EQ(rux::LinienEinstellungen.HitCounter, 0);
    EXPECT_FALSE(tmp.exists("rux.ini"));

    // The next opening starts from the settings again.
    rux::frmGeheimesMenuFenster& neu = rux::frmGeheimesMenu();
    // The window is loaded anew after the unload, so it shows the settings and not the dropped
    // choice. That is why it is fetched again and f is left alone.
    EXPECT_TRUE(Element<QRadioButton>(&neu, "optProtokoll0")->isChecked());
    EXPECT_FALSE(Element<QCheckBox>(&neu, "chkSchussZaehler")->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Wege, DienstFensterVerwerfenTest, ::testing::Values("Schliessfeld", "Abbruch"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

} // namespace
