// Applying a programme through the real window: what becomes the lane's programme, when the
// lane asks first, what a locked programme keeps, what a turning-target group master puts
// into the group folder, and when the serial link is restarted.
#include "support/Platzhalter.h"
#include "support/Hinweise.h"
#include "programme/ProgrammTestHilfe.h"

#include "app/Start.h"
#include "lang/Sprache.h"
#include "lang/fenster/TexteSetzen.h"
#include "hitlink/Konfiguration.h"
#include "hitlink/fenster/frmMain.h"
#include "network/DutyList.h"
#include "platform/Profile.h"
#include "shots/ProbeMatch.h"
#include "target/Scheibe.h"

#include <QTest>

using namespace rux;
using namespace ruxtest;

namespace {

// Drives the real selection window and then reads the global lane state, the settings file, the
// working files and the group folder to see what applying did. Nearly every test sets the globals
// first, opens the window and picks a competition with Waehlen, overrides single choices, and ends
// with Anwenden. That order matters: the window must be loaded before a choice can be found by
// name, and a choice made before the competition's reaction could be overwritten by it. Hint and
// status-file counters are shared and keep counting, so tests compare them with a value read just
// before the click. The serial restart rule is also tested alone, without a window.
class ProgrammAnwenden : public ProgrammFixture {
protected:
    // Opens the window, chooses competition i (its reaction runs) and applies.
    void Waehlen(int i)
    {
        Programm().Show();
        // Qt signals an index change only when the index really differs, so choosing the
        // competition that is already selected triggers nothing new.
        Liste("Wettbewerb")->setCurrentIndex(i);
    }
    // The button is looked up by name at each click, so the window must be loaded at that moment.
    // A successful click unloads it, and a second Anwenden needs another Waehlen or Show before
    // it.
    void Anwenden() { QTest::mouseClick(E<QPushButton>("Schliessen"), Qt::LeftButton); }
};

TEST_F(ProgrammAnwenden, WithoutStoredShotsTheChoiceBecomesTheLanesProgramme)
{
    // Starts at 0 so that the 1 expected below can only come from applying the programme.
    LinienEinstellungen.ZehntelAnzeige = 0;
    Waehlen(1);
    Liste("Serie")->setCurrentText(QStringLiteral("5"));
    Liste("SchussAnzahl")->setCurrentText(QStringLiteral("40"));
    Liste("SchiessZeit")->setCurrentText(QStringLiteral("50"));
    // A numeric position text counts as a number of positions, here two and a half. Line up the
    // later values with it: 40 shots times 2.5 positions give 100 shots in total.
    Liste("Position")->setCurrentText(QStringLiteral("2.5"));
    Liste("Waffenart")->setCurrentIndex(2);
    E<QCheckBox>("Eingeben")->setChecked(true);
    E<QLineEdit>("SchuetzenName")->setText(QStringLiteral("MAX  MUSTER"));
    // Both counters are read after all choices are made, so only what the click itself causes is
    // counted.
    const int status = ruxtest::Platzhalter().Anzahl("StatusLogSchreiben");
    const int fragen = ruxtest::GezeigteHinweise();
    Anwenden();

    EXPECT_EQ(ruxtest::GezeigteHinweise(), fragen) << "no question without stored shots";
    // With no stored shots the record needs no fresh slot, so the number does not move on as it
    // does after an OK in Rueckfrage.
    EXPECT_EQ(LinienEinstellungen.SpeicherNummer, 4);
    EXPECT_EQ(AktWettbewerb.Bezeichnung, QVariant(QStringLiteral("Luftgewehr 60")));
    EXPECT_EQ(DefZahl(AktWettbewerb.Serienlaenge), 5);
    EXPECT_EQ(DefZahl(AktWettbewerb.SchussZahl), 40);
    EXPECT_EQ(DefZahl(AktWettbewerb.SchiessZeit), 50);
    EXPECT_EQ(DefText(AktWettbewerb.SchiessPosition), QStringLiteral("2.5"));
    EXPECT_EQ(DefZahl(AktWettbewerb.StellungsAnzahl), 2.5);
    // 40 chosen shots times 2.5 positions; the competition's own shot count plays no part any more
    // once the list text has replaced it.
    EXPECT_EQ(DefZahl(AktWettbewerb.GesamtSchussZahl), 100);
    EXPECT_EQ(DefZahl(AktWettbewerb.Wertung), 1);
    EXPECT_EQ(LinienEinstellungen.ZehntelAnzeige, 1);
    EXPECT_TRUE(ProbeAktiv()) << "99 sighting shots start in sighting";
    EXPECT_EQ(AktWaffe.Bezeichnung, QVariant(QStringLiteral("Luftpistole")));
    EXPECT_EQ(AktKlasse.Bezeichnung, QVariant(QStringLiteral("Damen")));
    // The target selection read the programme's target file.
    EXPECT_EQ(AktScheibe.Bezeichnung, QVariant(QStringLiteral("LG 10m")));
    EXPECT_EQ(DefZahl(AktScheibe.ScheibenArt), 0);
    // The shooter label, the settings and the working files.
    EXPECT_EQ(Titelleiste().Schuetze.Caption, QStringLiteral("MAX  MUSTER"));
    EXPECT_EQ(AktuellerSchuetze, QStringLiteral("MAX  MUSTER"));
    EXPECT_EQ(LinienEinstellungen.LinieX_Schuetze, 1);
    // Read back from disk, because the name has to survive a restart of the program and not just
    // sit in the globals.
    const platform::ProfileFile ini(tmp.file(QStringLiteral("rux.ini")));
    EXPECT_EQ(ini.getString(QStringLiteral("LinieX"), QStringLiteral("Bezeichnung")), QStringLiteral("MAX  MUSTER"));
    const platform::ProfileFile hd(tmp.file(QStringLiteral("0_HD-AKT.DEF")));
    EXPECT_EQ(hd.getString(QStringLiteral("XWettbewerb"), QStringLiteral("SchussZahl")), QStringLiteral("40"));
    EXPECT_TRUE(tmp.exists(QStringLiteral("0_HW-AKT.DEF")));
    // Closed, and the status file written once.
    EXPECT_EQ(Fenster(), nullptr);
    EXPECT_EQ(ProgrammAuswahlAktiv, 0);
    // Exactly one write per apply; a second one would mean that closing the window ran the apply
    // path again.
    EXPECT_EQ(ruxtest::Platzhalter().Anzahl("StatusLogSchreiben"), status + 1);
    EXPECT_EQ(WertungsBlockStart, -1);
    EXPECT_EQ(SchussSperre, 0);
}

// The counterpart to the 2.5 case: a text that is no number gives one position, so the total
// equals the shot count, 40 times 1. With the name box unticked, the label falls back to the lane
// word and number.
TEST_F(ProgrammAnwenden, APositionNameCountsAsOnePositionAndTheLaneLabelIsTheLane)
{
    Waehlen(2);
    E<QCheckBox>("Eingeben")->setChecked(false);
    Liste("Position")->setCurrentIndex(0);
    Anwenden();
    EXPECT_EQ(DefText(AktWettbewerb.SchiessPosition), QStringLiteral("stehend"));
    EXPECT_EQ(DefZahl(AktWettbewerb.StellungsAnzahl), 1);
    EXPECT_EQ(DefZahl(AktWettbewerb.GesamtSchussZahl), 40);
    EXPECT_EQ(AktKlasse.Bezeichnung, QVariant(QStringLiteral("Junioren"))) << "from the class list";
    EXPECT_EQ(Titelleiste().Schuetze.Caption, QStringLiteral("Linie 3"));
    EXPECT_EQ(LinienEinstellungen.LinieX_Schuetze, 0);
}

// At start-up the selection window loads before the language file: the lane caption it
// put into the name box then has no word yet. Applied later, the shooter is the lane in
// the current language, not " 7"; a typed name stays as typed.
TEST_F(ProgrammAnwenden, TheLaneCaptionLoadedBeforeTheLanguageIsTakenInTheCurrentLanguage)
{
    // One pass of the loop: whether the name box is ticked, what is typed into it, and the shooter
    // expected in all the places that hold the name.
    struct Fall {
        const char* name;
        bool eingeben;
        const char* getippt;  // nullptr: the box is left as loaded
        const char* schuetze;
    };
    const Fall faelle[] = {
        {"name box ticked, left as loaded", true, nullptr, "Linie 7"},
        {"name box not ticked", false, nullptr, "Linie 7"},
        {"name typed", true, "EVA", "EVA"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A window left from the previous pass would keep the caption it was loaded with, so it
        // has to go before the language word is emptied.
        if (::rux::Fenster::IsLoaded(QStringLiteral("Programm")))
            ::rux::Fenster::Unload(QStringLiteral("Programm"));
        LinienEinstellungen.LinienNummer = 7;
        AktuellerSchuetze.clear();
        // The word is kept aside because Sprache is global: the expected captions need it again,
        // and so do later tests.
        const QString wort = Sprache.Titelleiste.Linie;
        Sprache.Titelleiste.Linie.clear();  // no language file read yet
        // Loads the window without showing it, while the word is empty. The name box now holds a
        // caption built without the word, and the Show inside Waehlen meets a window that is
        // already loaded.
        Programm().Fenster();
        Sprache.Titelleiste.Linie = wort;  // the language file is read
        Waehlen(1);
        E<QCheckBox>("Eingeben")->setChecked(f.eingeben);
        if (f.getippt)
            E<QLineEdit>("SchuetzenName")->setText(QString::fromLatin1(f.getippt));
        Anwenden();
        // Title bar, current shooter, lane setting and settings file must agree. Lane 7 gives
        // "Linie 7" in the first two cases, ticked or not, while a typed "EVA" passes through
        // unchanged.
        EXPECT_EQ(Titelleiste().Schuetze.Caption, QString::fromLatin1(f.schuetze));
        EXPECT_EQ(AktuellerSchuetze, QString::fromLatin1(f.schuetze));
        EXPECT_EQ(LinienEinstellungen.Bezeichnung, QString::fromLatin1(f.schuetze));
        const platform::ProfileFile ini(tmp.file(QStringLiteral("rux.ini")));
        EXPECT_EQ(ini.getString(QStringLiteral("LinieX"), QStringLiteral("Bezeichnung")), QString::fromLatin1(f.schuetze));
    }
}

// One answer to the question about stored shots, with the storage slot before and after it.
struct FrageFall {
    const char* name;
    int antwort;  // 1 OK, 2 cancel, 0 timed out
    int16_t slotVorher, slotNachher;
};

// ProgrammAnwenden already brings the gtest base class, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second test base.
class Rueckfrage : public ProgrammAnwenden, public ::testing::WithParamInterface<FrageFall> {};

// Only answer 1 empties the record and takes the new programme. Cancel and timeout take the same
// path: shots, competition and slot stay and no working file appears, yet the window closes and
// the status file is still written once.
TEST_P(Rueckfrage, StoredShotsAskFirstAndOnlyAnEmptiedRecordOpensASavedNewSlot)
{
    const FrageFall& f = GetParam();
    LinienEinstellungen.SpeicherNummer = f.slotVorher;
    // A name that no competition file carries, so afterwards it is plain whether the old or the
    // chosen programme is in force.
    AktWettbewerb.Bezeichnung = QStringLiteral("alt");
    GespeicherteSchuesse();
    Waehlen(1);
    const int status = ruxtest::Platzhalter().Anzahl("StatusLogSchreiben");
    // The answer has to be prepared before the click, because the question comes up and is
    // answered while the click is still being handled.
    FrageBeantworten(f.antwort);
    Anwenden();

    // The two language texts are joined by a single carriage return, character 13, with no line
    // feed.
    EXPECT_EQ(ruxtest::LetzterHinweis().Text, Sprache.Hinweis.HW_ProgWechsel1 + QChar(13) + Sprache.Hinweis.HW_ProgWechsel2);
    EXPECT_EQ(ruxtest::LetzterHinweis().Knopf, 2);
    EXPECT_EQ(LinienEinstellungen.SpeicherNummer, f.slotNachher);
    // The settings file is checked only when the slot moved. The default of -99 can never equal an
    // expected slot, so a missing key fails the test instead of passing by chance.
    if (f.slotNachher != f.slotVorher) {
        const platform::ProfileFile ini(tmp.file(QStringLiteral("rux.ini")));
        EXPECT_EQ(ini.getInt(QStringLiteral("LinieX"), QStringLiteral("SpeicherNummer"), -99), f.slotNachher);
    }
    EXPECT_EQ(Fenster(), nullptr);
    EXPECT_EQ(ruxtest::Platzhalter().Anzahl("StatusLogSchreiben"), status + 1);
    if (f.antwort == 1) {
        EXPECT_EQ(ProbeDaten.Index, -1);
        EXPECT_EQ(AktWettbewerb.Bezeichnung, QVariant(QStringLiteral("Luftgewehr 60")));
    } else {
        EXPECT_EQ(ProbeDaten.Index, 2) << "the stored shots stay";
        EXPECT_EQ(AktWettbewerb.Bezeichnung, QVariant(QStringLiteral("alt")));
        EXPECT_FALSE(tmp.exists(QStringLiteral("0_HD-AKT.DEF")));
    }
}

// OK moves the slot on by one, 4 to 5, and wraps after 9 back to 0. The two refusals keep 4 and 9,
// and starting the timeout at 9 would also expose an unwanted wrap.
INSTANTIATE_TEST_SUITE_P(Antworten, Rueckfrage,
                         ::testing::Values(FrageFall{"Ok", 1, 4, 5}, FrageFall{"OkNachErgMax", 1, 9, 0},
                                           // The kept shots stay in their slot.
                                           FrageFall{"Abbruch", 2, 4, 4}, FrageFall{"Zeitablauf", 0, 9, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

// The lock is the disabled menu entry, not a setting. Stored shots are present on purpose: without
// the lock they would bring up the question and, after an OK, be emptied.
TEST_F(ProgrammAnwenden, ALockedProgrammeChangesOnlyTheLabelAndTheWeapon)
{
    AktWettbewerb.Bezeichnung = QStringLiteral("vom Server");
    GespeicherteSchuesse();
    Waehlen(1);
    Liste("Waffenart")->setCurrentIndex(2);
    E<QLineEdit>("SchuetzenName")->setText(QStringLiteral("EVA"));
    E<QCheckBox>("Eingeben")->setChecked(true);
    // Disabled only after the choices are made, so the lock is judged at the moment of applying
    // and not when the window opens.
    Menu().ProgrammAuswahl->setEnabled(false);
    const int fragen = ruxtest::GezeigteHinweise();
    Anwenden();

    EXPECT_EQ(ruxtest::GezeigteHinweise(), fragen) << "no question";
    EXPECT_EQ(AktWaffe.Bezeichnung, QVariant(QStringLiteral("Luftpistole")));
    EXPECT_EQ(Titelleiste().Schuetze.Caption, QStringLiteral("EVA"));
    EXPECT_EQ(AktWettbewerb.Bezeichnung, QVariant(QStringLiteral("vom Server")));
    EXPECT_EQ(ProbeDaten.Index, 2);
    // No record was emptied, so no new slot may be opened.
    EXPECT_EQ(LinienEinstellungen.SpeicherNummer, 4);
    EXPECT_FALSE(tmp.exists(QStringLiteral("0_HD-AKT.DEF"))) << "nothing saved";
    EXPECT_EQ(Fenster(), nullptr);
}

TEST_F(ProgrammAnwenden, WithoutCompetitionFilesTheRecordsAreEmptiedAndTheCompetitionStays)
{
    // The pattern needs an underscore after HD, so it takes the competition files and would leave
    // a working file such as 0_HD-AKT.DEF alone.
    for (const QString& n : QDir(tmp.path()).entryList({QStringLiteral("0_HD_*")}, QDir::Files))
        QFile::remove(tmp.file(n));
    AktWettbewerb.Bezeichnung = QStringLiteral("alt");
    // Two stored entries, with the index counting from 0. They must be gone afterwards, shown by
    // index -1, although no new competition could be read.
    AktDaten.Index = 1;
    AktDaten.Anzahl = 2;
    // Opened directly, since there is no competition left for Waehlen to choose.
    Programm().Show();
    // Set after the window is open, so that this name is what applying finds and must leave
    // untouched.
    AktScheibe.Bezeichnung = QStringLiteral("alte Scheibe");
    Anwenden();
    EXPECT_EQ(ruxtest::LetzterHinweis().Text, Sprache.Hinweis.HW_ProgFalScheibe);
    EXPECT_EQ(ruxtest::LetzterHinweis().Titel, Sprache.Hinweis.HW_Hinweis);
    EXPECT_EQ(AktDaten.Index, -1);
    EXPECT_EQ(AktWettbewerb.Bezeichnung, QVariant(QStringLiteral("alt")));
    EXPECT_EQ(AktScheibe.Bezeichnung, QVariant(QStringLiteral("alte Scheibe"))) << "no target selected";
    EXPECT_EQ(Fenster(), nullptr);
}

// Three refused entries, one not a number, one too large and one negative. Each falls back to the
// value of the chosen competition, 10, 60 and 75, and does not stop the rest from being applied.
TEST_F(ProgrammAnwenden, BadChoiceTextsKeepTheCompetitionsValuesAndAreNamed)
{
    Waehlen(1);
    Liste("Serie")->setCurrentText(QStringLiteral("abc"));
    Liste("SchussAnzahl")->setCurrentText(QStringLiteral("151"));
    Liste("SchiessZeit")->setCurrentText(QStringLiteral("-5"));
    Anwenden();
    EXPECT_EQ(DefZahl(AktWettbewerb.Serienlaenge), 10);
    EXPECT_EQ(DefZahl(AktWettbewerb.SchussZahl), 60);
    EXPECT_EQ(DefText(AktWettbewerb.SchiessZeit), QStringLiteral("75"));
    // One hint has to name all three fields; if each field raised its own, only the last would be
    // found here.
    const QString text = ruxtest::LetzterHinweis().Text;
    EXPECT_TRUE(text.contains(Sprache.ProgrammAuswahl.Rahmen_SerienGroesse)) << text.toStdString();
    EXPECT_TRUE(text.contains(Sprache.ProgrammAuswahl.Rahmen_SchussAnzahl)) << text.toStdString();
    EXPECT_TRUE(text.contains(Sprache.ProgrammAuswahl.Rahmen_SchiessZeit)) << text.toStdString();
}

TEST_F(ProgrammAnwenden, ASecondTargetFileNameMustStayInTheProgramFolder)
{
    // Builds the bytes of a competition file, so the test can swap the target entry and write the
    // same file again.
    WettbewerbsDatei d;
    // Two universal targets: the selection reads the second file into the second lists.
    tmp.write(QStringLiteral("0_HS_LG10.DEF"), ruxtest::SeqDatei({{"Bezeichnung", "Alpha"}, {"ScheibenArt", "2000"}}) + "T\r\nN;Eins\r\nE\r\n");
    tmp.write(QStringLiteral("0_hs_lp10.def"), ruxtest::SeqDatei({{"Bezeichnung", "Beta"}, {"ScheibenArt", "2000"}}) + "T\r\nN;Zwei\r\nE\r\n");
    tmp.write(QStringLiteral("x.def"), ruxtest::SeqDatei({{"Bezeichnung", "Fremd"}, {"ScheibenArt", "2000"}}) + "T\r\nN;Fremd\r\nE\r\n");
    // A semicolon separates the first target file from the second. The first is valid, so the list
    // check below shows that refusing the second does not cost the first.
    d.scheibe = QStringLiteral("0_HS_LG10.DEF;../x.def");
    tmp.write(QStringLiteral("0_HD_LG60.DEF"), d.bytes());
    // The lists are global, and entries left by an earlier test would hide whether this apply
    // filled them.
    Scheibe().lbxScheibe = {};
    Waehlen(1);
    Anwenden();
    // Only what stands between the T and E lines of the target file arrives in the list, so one N
    // line gives one entry.
    EXPECT_EQ(Scheibe().lbxScheibe[0], QStringList{QStringLiteral("N;Eins")});
    EXPECT_EQ(Scheibe().lbxScheibe[1], QStringList()) << "no second file read";
    EXPECT_TRUE(ruxtest::LetzterHinweis().Text.contains(QStringLiteral("../x.def")));

    // The cross-check with an allowed name. Its extension is in capitals while the file on disk
    // has it in small letters, so the name must be found without regard to case.
    d.scheibe = QStringLiteral("0_HS_LG10.DEF;0_hs_lp10.DEF");
    tmp.write(QStringLiteral("0_HD_LG60.DEF"), d.bytes());
    // The apply above unloaded the window, so this opens it anew and the rewritten competition
    // file takes effect.
    Waehlen(1);
    Anwenden();
    EXPECT_EQ(Scheibe().lbxScheibe[1], QStringList{QStringLiteral("N;Zwei")});
}

// While the question is open, events still run and can reach the window. The apply in progress
// must therefore refuse a second entry, and once the question is answered it must not depend on
// the window any more.
TEST_F(ProgrammAnwenden, ACallDuringTheQuestionIsIgnoredAndAnUnloadDuringItBreaksNothing)
{
    GespeicherteSchuesse();
    Waehlen(2);
    const int status = ruxtest::Platzhalter().Anzahl("StatusLogSchreiben");
    // The callback runs while the question is open: first a second press of the apply button, then
    // the window is unloaded under the running apply.
    FrageBeantworten(1, [] {
        Programm().SchliessenKnopf();
        ProgrammFensterEntladen();
    });
    Anwenden();
    EXPECT_TRUE(Diagnose().Zeilen.join('\n').contains(QStringLiteral("weiterer Aufruf")));
    // Two calls but one write, so the second call left without doing any work.
    EXPECT_EQ(ruxtest::Platzhalter().Anzahl("StatusLogSchreiben"), status + 1);
    // Competition and class are the chosen ones although the window was gone by the time they were
    // applied.
    EXPECT_EQ(AktWettbewerb.Bezeichnung, QVariant(QStringLiteral("Luftpistole 40")));
    EXPECT_EQ(AktKlasse.Bezeichnung, QVariant(QStringLiteral("Junioren")));
    EXPECT_EQ(Fenster(), nullptr);
}

TEST_F(ProgrammAnwenden, ATurningTargetMasterFillsTheGroupFolderAndTellsItsSlavesToReload)
{
    GruppenOrdner(0);
    // Lane 1 of a group from 1 to 2: this lane is the master and lane 2 is its only slave.
    LinienEinstellungen.LinienNummer = 1;
    LinienEinstellungen.ErsteLinie = 1;
    LinienEinstellungen.LetzteLinie = 2;
    tmp.write(QStringLiteral("0_kx90pc.ini"), "[Programm1]\r\nName=Duell\r\n");
    Waehlen(1);
    Anwenden();
    // First the controller's own lines as it starts on the new programme (paper band,
    // programme line), then the selection's: operation, unlock (the controller's unload and
    // the selection each send one), data.
    const QStringList zeilen = DutyList(12).Zeilen();
    // An assertion that ends the test, since the at() calls below must not reach past the end of a
    // shorter list.
    ASSERT_EQ(zeilen.size(), 7);
    EXPECT_EQ(zeilen.at(0), QStringLiteral("5  Bandvorschub"));
    EXPECT_TRUE(zeilen.at(1).startsWith(QStringLiteral("11  # N:"))) << zeilen.at(1).toStdString();
    EXPECT_EQ(zeilen.mid(2), (QStringList{"7  Einzelner Betrieb", "2  Slaves entsperren", "2  Slaves entsperren",
                                          "0  NOP", "1  HD,HS,HK,HW laden"}));
    EXPECT_TRUE(DutyList(11).Leer()) << "the own lane gets no line";
    // The directory listing is sorted by name, so the expected names must stay in this order.
    EXPECT_EQ(QDir(tmp.file(QStringLiteral("qv"))).entryList(QDir::Files, QDir::Name),
              (QStringList{"0_HD-AKT.DEF", "0_HK-AKT.DEF", "0_HS-AKT.DEF", "0_HW-AKT.DEF", "0_KX90PC-AKT.INI"}));
    // The ini file is copied byte for byte, only under its new name in capitals.
    EXPECT_EQ(tmp.read(QStringLiteral("qv/0_KX90PC-AKT.INI")), QByteArray("[Programm1]\r\nName=Duell\r\n"));
    const platform::ProfileFile hd(tmp.file(QStringLiteral("qv/0_HD-AKT.DEF")));
    EXPECT_EQ(hd.getString(QStringLiteral("XWettbewerb"), QStringLiteral("Bezeichnung")), QStringLiteral("Luftgewehr 60"));
}

// Same lanes as for the master, with only the folder setup changed, so lane 1 here is no
// turning-target master and the folder has to stay empty.
TEST_F(ProgrammAnwenden, ASlaveOrAnotherKindWritesNothingIntoTheGroupFolder)
{
    GruppenOrdner(1);
    LinienEinstellungen.LinienNummer = 1;
    LinienEinstellungen.ErsteLinie = 1;
    LinienEinstellungen.LetzteLinie = 2;
    Waehlen(1);
    Anwenden();
    EXPECT_TRUE(QDir(tmp.file(QStringLiteral("qv"))).entryList(QDir::Files).isEmpty());
    // No line of the selection's own goes to the group (the controller may send its own).
    if (DutyList.Vorhanden(12)) {
        // The unlock line is left out on purpose: the controller sends one of its own, so finding
        // it would prove nothing about the selection.
        for (const char* z : {"7  Einzelner Betrieb", "0  NOP", "1  HD,HS,HK,HW laden"}) {
            EXPECT_FALSE(DutyList(12).Zeilen().contains(QLatin1String(z))) << z;
        }
    }
}

// A situation before and after applying, and whether the serial link has to be restarted for it.
struct NeustartFall {
    const char* name;
    NeustartLage lage;
    bool neustart;
};

// Needs no window and no fixture, because the rule is a plain function of the values passed in.
class SeriellNeustart : public ::testing::TestWithParam<NeustartFall> {};

TEST_P(SeriellNeustart, OnlyOnItsThreeConditions)
{
    EXPECT_EQ(SeriellNeustartNoetig(GetParam().lage), GetParam().neustart);
}

// The values are read in groups: the first two are compared directly, the third switches on the
// comparison of the fourth and fifth, the sixth that of the last two. So {0, 0, 1, 3, 4, ...}
// restarts because 3 and 4 differ with the switch at 1, while the same pair with the switch at 0
// does not.
INSTANTIATE_TEST_SUITE_P(
    Bedingungen, SeriellNeustart,
    ::testing::Values(NeustartFall{"Gleich", {0, 0, 1, 3, 3, 1, 2, 2}, false},
                      NeustartFall{"AndereArt", {0, 4, 0, 0, 0, 0, 0, 0}, true},
                      NeustartFall{"AnderesMikrofon", {0, 0, 1, 3, 4, 0, 0, 0}, true},
                      NeustartFall{"MikrofonOhneAutoSensor", {0, 0, 0, 3, 4, 0, 0, 0}, false},
                      NeustartFall{"AndererVorschub", {0, 0, 0, 0, 0, 1, 1, 2}, true},
                      NeustartFall{"VorschubOhneBandvorschub", {0, 0, 0, 0, 0, 0, 1, 2}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgrammAnwenden, TheSerialLinkRestartsForANewMicrophoneSettingAndOtherwiseNot)
{
    // This local name hides the helper E<...> for the rest of the test, so widgets are reached
    // here through Liste, Waehlen and Anwenden.
    auto& E = LinienEinstellungen;
    E.Papiervorschub = 1;
    // 7 is a marker. As long as it stands, no restart has happened; a restart replaces it with the
    // stored value 1.
    E.Papiervorschub_Aktiv = 7;  // only a restart sets it again
    SensorEinstellung = 1;       // the weapon files name microphone setting 1
    E.AutoSensor = 1;
    Waehlen(1);
    Anwenden();
    EXPECT_EQ(E.Papiervorschub_Aktiv, 7) << "nothing changed: no restart";

    // The weapon file now names microphone setting 3 while 1 is in force, which is the difference
    // that calls for a restart.
    tmp.write(QStringLiteral("0_HW_LG.DEF"), WaffenDatei(QStringLiteral("Luftgewehr"), QStringLiteral("3")));
    Waehlen(1);
    Liste("Waffenart")->setCurrentIndex(0);
    Anwenden();
    EXPECT_EQ(SensorEinstellung, 3);
    EXPECT_EQ(E.Papiervorschub_Aktiv, 1) << "the stored band advance, taken at the restart";
    EXPECT_TRUE(frmMain().IsLoaded());
}

// The projector window starts where the work area ends: its left edge and its width are both the
// work width, 12000, and top and height are taken over as 300 and 9000.
TEST_F(ProgrammAnwenden, TheProjectorShowsRightOfTheWorkArea)
{
    LinienEinstellungen.Projektor = 1;
    ArbeitsBreite = 12000;
    ArbeitsOben = 300;
    ArbeitsHoehe = 9000;
    Programm().Show();
    Anwenden();
    EXPECT_TRUE(frmProjektor().isVisible());
    EXPECT_EQ(frmProjektor().geometry(), rux::Form::TwRect(12000, 300, 12000, 9000));
    // The target was captured into it.
    EXPECT_FALSE(frmProjektor().findChild<BildAnzeige*>(QStringLiteral("imgZiel"))->Picture().isNull());
    EXPECT_EQ(ProjektorBildAktiv, 1);
    // The projector is a window of its own and does not close with the selection, so it is
    // unloaded here to keep it out of later tests.
    rux::Fenster::Unload(&frmProjektor());
}

} // namespace
