// New target and new shooter: the guards, the restart question, the result slot (advance,
// wrap, saved at once), the companion windows, the reloaded definitions, the switch to
// sighting and the announcements; the new shooter's competition file found by its rule
// number whatever its letter case, only inside the result-server folder, the slot's
// result file, the restarted serial link and the four main windows.
#include "support/Aufzeichnungen.h"
#include "support/Platzhalter.h"
#include "target/fenster/ScheibeFenster.h"
#include "support/Hinweise.h"
#include "support/Zielbilder.h"
#include "shots/MenuTestHilfe.h"
#include "support/Neuzeichnungen.h"

#include "config/SeqDefDateien.h"
#include "devices/fenster/KST.h"
#include "devices/fenster/frmDZORM.h"
#include "support/Doppelscheibe.h"
#include "hitlink/Konfiguration.h"
#include "network/ErgebnisDatei.h"
#include "panel/Bedienfeld.h"
#include "support/BedienfeldFake.h"
#include "platform/Profile.h"
#include "programme/fenster/Programm.h"
#include "shots/NeueScheibe.h"
#include "shots/ProbeMatch.h"
#include "panel/fenster/BedienfeldFenster.h"
#include "panel/fenster/TitelleisteFenster.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QPushButton>

using namespace rux;
using namespace ruxtest;

namespace {

// Writes each pair as two CRLF lines, key then value, both in double quotes and in the order
// given: {"KennNummer", "7"} becomes "KennNummer" on one line and "7" on the next. Nothing is
// escaped, so a value must not contain a quote itself, and text outside Latin-1 would be lost.
QByteArray seqDatei(const QList<QPair<QString, QString>>& paare)
{
    QByteArray b;
    for (const auto& p : paare)
        b += "\"" + p.first.toLatin1() + "\"\r\n\"" + p.second.toLatin1() + "\"\r\n";
    return b;
}

// Only the name and the two file references vary. The diameters 4550 and 50 are read back by the
// new shooter test. The rule number inside is 1.10 whatever the file is called, which lets a test
// show that the file name decides the lookup and not this field.
QByteArray wettbewerb(const QString& name, const QString& scheibe, const QString& waffe)
{
    return seqDatei({
        {"Bezeichnung", name}, {"KennNummer", "7"}, {"RegelNummer", "1.10"}, {"WertungsRadius", "225"},
        {"MaxDurchmesser", "4550"}, {"MinDurchmesser", "50"}, {"SchussZahl", "40"}, {"ProbeSchuesse", "99"},
        {"SchiessZeit", "75"}, {"ProbeZeit", "15"}, {"Wertung", "0"}, {"SchiessPosition", "1"},
        {"Serienlaenge", "10"}, {"DateiWaffe", waffe}, {"DateiScheibe", scheibe},
    });
}

// The band advance of 3 is the value the new shooter test expects as the active paper feed, so
// changing it here breaks that check.
QByteArray scheibe(const QString& name)
{
    return seqDatei({
        {"Bezeichnung", name}, {"ScheibenArt", "0"}, {"KennNummer", "1"}, {"AussenRadius", "2275"},
        {"SpiegelRadius", "1525"}, {"ZehnerRadius", "25"}, {"ZehnerRingStyle", "0"},
        {"InnenZehnerRadius", "0"}, {"InnenZehnerRingStyle", "0"}, {"InnenKreuzRadius", "0"},
        {"InnenKreuzWinkel", "0"}, {"VorhalteSpiegelRadius", "0"}, {"VorhalteAbstand", "0"},
        {"Ringbreite", "250"}, {"RingMin", "1"}, {"RingMax", "8"}, {"RingAnzahl", "10"},
        {"RingNummerWinkel", "0"}, {"KartonBreite", "17000"}, {"KartonHoehe", "17000"}, {"Probe", "0"},
        {"BandVorschub", "3"}, {"DateiName", ""},
    });
}

// The microphone setting of 42 must come back as SensorEinstellung once a new shooter has loaded
// this weapon with AutoSensor on.
QByteArray waffe(const QString& name)
{
    return seqDatei({{"Bezeichnung", name}, {"KennNummer", "1"}, {"AnzeigeRadius", "225"},
                     {"Durchmesser", "450"}, {"Kaliber", "177"}, {"MikrofonEinstellung", "42"}});
}

// Puts the global settings into one known state before each test: slot 4 with 9 as the highest,
// new targets allowed, an empty announcement queue and no shot lock. A test then changes just the
// values it is about.
class NeueScheibeTest : public MenuFixture {
protected:
    // The codes of the announcements (definitions 47 to 49, shooter 4) queued for the
    // first result display.
    static QStringList meldungen()
    {
        QStringList codes;
        for (const QString& z : DutyList(1).Zeilen()) {
            // Takes what follows the first "b#" up to the next semicolon, so a row containing
            // "b#48;" gives "48". A row without the marker gives an empty string and is dropped by
            // the comparison below.
            const QString code = z.section(QStringLiteral("b#"), 1).section(QLatin1Char(';'), 0, 0);
            if (code == QLatin1String("4") || code == QLatin1String("47") || code == QLatin1String("48")
                || code == QLatin1String("49"))
                codes << code;
        }
        // The codes keep the order of the queue, so callers can check the sequence as well as the
        // number.
        return codes;
    }
    void SetUp() override
    {
        MenuFixture::SetUp();
        Menu();
        // The announcements to the result display show as its queue's items.
        LinienEinstellungen.AnzeigeAktivieren = 1;
        LinienEinstellungen.AnzeigeNetzwerkPfad_Aktiv = tmp.file(QStringLiteral("anz"));
        QDir().mkpath(LinienEinstellungen.AnzeigeNetzwerkPfad_Aktiv);
        // Emptied here so that meldungen() later sees only what the test itself has triggered.
        DutyList(1).Clear();
        // With 4 as the current slot and 9 as the limit, one start leads to slot 5 without
        // wrapping.
        LinienEinstellungen.ErgMax = 9;
        LinienEinstellungen.SpeicherNummer = 4;
        LinienEinstellungen.HDAktNeuStart = 1;
        // Must be set before the working set is stored below, because a new target reloads that
        // set and would otherwise bring back another number of sighting shots.
        AktWettbewerb.ProbeSchuesse = 10;
        // A working set to reload (a missing one would add its own notices).
        AktiveDefinitionenSpeichern();
        SchussSperre = 0;
    }

    // Saved copies holding shots.
    static void schuesseGespeichert()
    {
        // The index counts from zero and is one below the number of shots: 4 with 5 shots here, 2
        // with 3 for sighting. The tests expect -1 once the shots are cleared.
        MatchDaten.Index = 4;
        MatchDaten.Anzahl = 5;
        MatchDaten.SerienIndex = 1;
        ProbeDaten.Index = 2;
        ProbeDaten.Anzahl = 3;
        // Copies the match data first and then changes the series index, so the current data (3)
        // can be told apart from the saved match data (1).
        AktDaten = MatchDaten;
        AktDaten.SerienIndex = 3;
    }

    // The slot number as written in rux.ini (the settings are saved at once).
    QString gespeicherterSlot() const
    {
        // Reads the file again instead of the global settings, so a slot that was advanced only in
        // memory is noticed. The default text can't equal a number, so a missing key fails the
        // comparison too.
        return platform::ProfileFile(tmp.file(QStringLiteral("rux.ini")))
            .getString(QStringLiteral("LinieX"), QStringLiteral("SpeicherNummer"), QStringLiteral("<fehlt>"));
    }
};

} // namespace

// ---- new target ----------------------------------------------------------------------------

TEST_F(NeueScheibeTest, NothingHappensWithoutNewTargetsOrWithLockedMenuKeys)
{
    struct Fall {
        const char* name;
        uint8_t neuStart;
        bool tasteFrei;
    };
    // The fixture's value 1 lets a start through, while 0 and 2 both stop it. The third case keeps
    // the 1, so the disabled menu entry alone has to stop the start.
    for (const Fall& f : {Fall{"HDAktNeuStart 0", 0, true}, Fall{"HDAktNeuStart 2", 2, true},
                          Fall{"keys locked", 1, false}}) {
        LinienEinstellungen.HDAktNeuStart = f.neuStart;
        Menu().ProgrammAuswahl->setEnabled(f.tasteFrei);
        schuesseGespeichert();
        NeueScheibeStarten();
        EXPECT_EQ(LinienEinstellungen.SpeicherNummer, 4) << f.name;
        EXPECT_EQ(MatchDaten.Index, 4.0f) << f.name;
        EXPECT_TRUE(meldungen().isEmpty()) << f.name;
        // The file is not removed between rounds, so a save in any of the three would show here.
        EXPECT_FALSE(tmp.exists(QStringLiteral("rux.ini"))) << f.name;
    }
}

TEST_F(NeueScheibeTest, RestartQuestionOnlyWhenAskedForAndShotsAreSaved)
{
    struct Fall {
        const char* name;
        uint8_t abfrage;
        bool schuesse;
        int antwort;  // -1 no question expected; 1 OK, 2 cancel, 0 timeout
        bool weiter;
    };
    // Only 0 and 1 can lead to a new target. With 0 there is no question even if shots are saved,
    // with 1 the question depends on saved shots, and 2 neither asks nor goes on, although nothing
    // would be lost.
    const Fall faelle[] = {
        {"never asks", 0, true, -1, true},
        {"no saved shots", 1, false, -1, true},
        {"OK", 1, true, 1, true},
        {"cancel", 1, true, 2, false},
        {"timed out", 1, true, 0, false},
        {"other value", 2, false, -1, false},
    };
    for (const Fall& f : faelle) {
        // A round that goes on leaves slot 5 behind, so each round has to start from 4 again.
        LinienEinstellungen.SpeicherNummer = 4;
        LinienEinstellungen.HDAktNeuStartAbfrage = f.abfrage;
        // Removes the shots of the round before; otherwise the cases without shots would still
        // find some and the question would be due.
        for (SchussDaten* d : {&AktDaten, &ProbeDaten, &MatchDaten})
            *d = SchussDaten{};
        if (f.schuesse)
            schuesseGespeichert();
        DutyList(1).Clear();
        // The counter runs on across rounds, so only the difference to this value says whether a
        // question appeared.
        const int fragen = ruxtest::GezeigteHinweise();
        // The answer has to be set before the start, because the question comes up inside that
        // call.
        if (f.antwort >= 0)
            NaechsteFrageBeantworten(f.antwort);

        NeueScheibeStarten();

        if (f.antwort >= 0) {
            // Stops the test on failure, since the checks below would otherwise look at a notice
            // from an earlier round.
            ASSERT_EQ(ruxtest::GezeigteHinweise(), fragen + 1) << f.name;
            EXPECT_EQ(ruxtest::LetzterHinweis().Text,
                      QStringLiteral("Achtung! Programmauswahl wechselt zur neuen Einstellung!\r"
                                     "Wenn Sie die alte Einstellung beibehalten wollen druecken Sie <Abbruch>!"));
            EXPECT_EQ(ruxtest::LetzterHinweis().Titel, QStringLiteral("Achtung"));
            EXPECT_EQ(ruxtest::LetzterHinweis().Bild, 1);
            EXPECT_EQ(ruxtest::LetzterHinweis().Knopf, 2);
        } else {
            EXPECT_EQ(ruxtest::GezeigteHinweise(), fragen) << f.name;
        }
        EXPECT_EQ(LinienEinstellungen.SpeicherNummer, f.weiter ? 5 : 4) << f.name;
        if (f.weiter) {
            EXPECT_EQ(meldungen().size(), 4) << f.name;
        } else {
            EXPECT_TRUE(meldungen().isEmpty()) << f.name;
            if (f.schuesse) {
                // Checked only where shots were set up; in the "other value" round the data was
                // reset and there is no index 4 to keep.
                EXPECT_EQ(MatchDaten.Index, 4.0f) << "a refused restart changes nothing";
            }
        }
    }
}

TEST_F(NeueScheibeTest, SlotAdvancesWrapsAndIsSavedAtOnce)
{
    struct Fall {
        int16_t vorher;
        int16_t ergMax;
        int16_t nachher;
    };
    // Below the limit the slot moves up by one, 4 to 5. At the limit it wraps, 9 to 0, and a limit
    // of 0 keeps it at 0. A slot beyond the limit, 12 with 9, also goes to 0 and not to 13.
    for (const Fall& f : {Fall{4, 9, 5}, Fall{9, 9, 0}, Fall{0, 0, 0}, Fall{12, 9, 0}}) {
        LinienEinstellungen.SpeicherNummer = f.vorher;
        LinienEinstellungen.ErgMax = f.ergMax;
        NeueScheibeStarten();
        EXPECT_EQ(LinienEinstellungen.SpeicherNummer, f.nachher) << f.vorher;
        // The value is read from the file in each round, so a single save at the end would not be
        // enough.
        EXPECT_EQ(gespeicherterSlot(), QString::number(f.nachher)) << f.vorher;
    }
}

TEST_F(NeueScheibeTest, NewTargetClearsTheShotsReloadsTheWorkingSetAndStartsInSighting)
{
    // The working set holds the programme; the records in memory differ from it.
    AktWettbewerb.Bezeichnung = QStringLiteral("LG 40");
    AktWettbewerb.ProbeSchuesse = 10;
    AktScheibe.ScheibenArt = 0;
    AktScheibe.Bezeichnung = QStringLiteral("LG 10m");
    AktWaffe.Bezeichnung = QStringLiteral("Luftgewehr");
    AktiveDefinitionenSpeichern();
    // Changed after saving, so the names "LG 40" and "Luftgewehr" can return only by way of the
    // stored working set.
    AktWettbewerb.Bezeichnung = QStringLiteral("veraendert");
    AktWaffe.Bezeichnung = QStringLiteral("veraendert");

    schuesseGespeichert();
    // Two different reasons are given for the lock; the check after the start asks for no lock at
    // all, not merely for the end of one reason.
    SchussSperreSetzen(Sperrgrund::MaxSchuss);
    SchussSperreSetzen(Sperrgrund::WertungsBlock);
    ZoomIndex = 3;
    // Leaves old content in the shot table and the total, so that their being empty afterwards
    // proves the display was cleared.
    Anzeige().Tabelle_Nummern.AddItem(QStringLiteral("1."));
    Anzeige().Summe.Caption = QStringLiteral("95");
    const int aufbau = ruxtest::Neuzeichnungen();
    // Gives the print button its disabled face; only setting the faces again brings back the name
    // "Druck_Knopf" checked below.
    Bedienfeld().Druck_Knopf_Deaktiviert();

    NeueScheibeStarten();

    EXPECT_EQ(AktWettbewerb.Bezeichnung, QVariant(QStringLiteral("LG 40")));
    EXPECT_EQ(AktWaffe.Bezeichnung, QVariant(QStringLiteral("Luftgewehr")));
    EXPECT_EQ(AktDaten.Index, -1.0f);
    EXPECT_EQ(MatchDaten.Index, -1.0f);
    EXPECT_EQ(MatchDaten.SerienIndex, 0.0f);
    EXPECT_EQ(ProbeDaten.Index, -1.0f);
    EXPECT_EQ(Anzeige().Tabelle_Nummern.ListCount(), 0);
    EXPECT_TRUE(Anzeige().Summe.Caption.isEmpty());
    EXPECT_FALSE(SchussSperre.Gesperrt());
    EXPECT_EQ(ZoomIndex, 0);
    // Asks only for more redraws than before, as the exact number is no part of the rule.
    EXPECT_GT(ruxtest::Neuzeichnungen(), aufbau);
    EXPECT_EQ(ruxtest::GesichtName(BedienfeldForm::Druck), QStringLiteral("Druck_Knopf")) << "faces set again";
    EXPECT_TRUE(ProbeAktiv()) << "the competition offers sighting";
    // Competition, weapon, target, shooter.
    EXPECT_EQ(meldungen(), (QStringList{QStringLiteral("48"), QStringLiteral("49"), QStringLiteral("47"),
                                        QStringLiteral("4")}));
}

TEST_F(NeueScheibeTest, CompanionWindowsAndTargetViewByKind)
{
    // Manual target lift (1), double target unit (6): their windows go.
    AktScheibe.ScheibenArt = 1;
    // The kind has to be in the stored working set, not just in memory, because the start reloads
    // the records before the new kind takes effect. The same holds for each kind below.
    AktiveDefinitionenSpeichern();
    KST().Show();
    NeueScheibeStarten();
    EXPECT_FALSE(KST().IsLoaded());

    AktScheibe.ScheibenArt = 6;
    AktiveDefinitionenSpeichern();
    frmDZORM().show();
    NeueScheibeStarten();
    EXPECT_FALSE(ruxtest::DzormGeladen());

    // Turning target (4): the controller's programme editor goes.
    AktScheibe.ScheibenArt = 4;
    AktiveDefinitionenSpeichern();
    // A plain form under the editor's name is enough, since the check afterwards looks the window
    // up by name. The pointer must not be used after the start, which may have destroyed the form.
    auto* editor = new Form(QStringLiteral("KX90PCSettings"));
    editor->show();
    NeueScheibeStarten();
    EXPECT_EQ(Geladen("KX90PCSettings"), nullptr);

    // Staged hit-zone target (7): back to stage 0 of its zone table, picture reloaded.
    tmp.write(QStringLiteral("0_HA_ZIEL.DEF"), "[0]\r\nTW5=2\r\n");
    ruxtest::ZielbilderSchreiben(tmp.path(), QStringLiteral("ziel.bmp"), QSize(400, 300));
    AktScheibe.ScheibenArt = 7;
    AktScheibe.HinterGrundBildDatei = QStringLiteral("ziel.bmp");
    AktScheibe.KartonBreite = 4000;
    AktScheibe.KartonHoehe = 3000;
    AktScheibe.ZoomLevels = 3;
    AktiveDefinitionenSpeichern();
    TrefferwertDatei = tmp.file(QStringLiteral("0_HA_ZIEL.DEF"));
    TrefferwertAbschnitt = 2;
    // With the stage at 2 and the table filled with -1, entry 5 can become 2 only if section 0 of
    // the file, with its line TW5=2, is read again.
    TrefferwertTabelle.fill(-1);
    // Drops the picture and sets a wrong zoom width, so both must be restored by the start itself.
    Scheibe().Zielbild = {};
    Scheibe().ZoomWidth = 100;
    ZoomIndex = 2;
    NeueScheibeStarten();
    EXPECT_EQ(TrefferwertAbschnitt, 0);
    EXPECT_EQ(TrefferwertTabelle[5], 2);
    // The picture is loaded again from the program folder and shown whole.
    EXPECT_EQ(Scheibe().Zielbild.Picture.size(), QSize(400, 300));
    EXPECT_EQ(Scheibe().Hitzone.Picture.size(), QSize(400, 300));
    // The zoom takes the card size from the target record, 4000 by 3000, and not the picture's 400
    // by 300 pixels.
    EXPECT_EQ(Scheibe().ZoomWidth, 4000);
    EXPECT_EQ(Scheibe().ZoomHeight, 3000);
    EXPECT_FALSE(Scheibe().ZielBild_Darstellung->isHidden());
}

TEST_F(NeueScheibeTest, UniversalTargetKeepsItsListsAndShowsTargetZero)
{
    AktScheibe.ScheibenArt = 2000;
    AktWettbewerb.Bezeichnung = QStringLiteral("Arbeitssatz");
    AktiveDefinitionenSpeichern();
    // The reverse of the reload test above: here the name in memory has to survive, and
    // "Arbeitssatz" would reveal a reload.
    AktWettbewerb.Bezeichnung = QStringLiteral("im Speicher");
    AktScheibenIndex = 1;
    TasteF10Frei = 0;
    Scheibe().resize(400, 400);
    Scheibe().lbxScheibe[0] = {QStringLiteral("N;Null"), QStringLiteral("S;17000;17000")};
    Scheibe().lbxScheibe[1] = {QStringLiteral("N;Eins")};
    // The 123 marks this object. It comes back as the radius of a recorded circle, which is how
    // the test recognises that the list of target 0 was drawn and not that of target 1.
    Scheibe().lbxObjekte[0] = {QStringLiteral("C;0;0;123;255;1;1")};
    // Discards earlier drawing, so a circle found below comes from this start.
    ruxtest::Aufzeichnung(Scheibe().Bild).clear();
    NeueScheibeStarten();
    EXPECT_EQ(AktWettbewerb.Bezeichnung, QVariant(QStringLiteral("im Speicher"))) << "not reloaded";
    EXPECT_EQ(AktScheibenIndex, 0);
    EXPECT_EQ(TasteF10Frei, 1);
    EXPECT_EQ(AktScheibe.Bezeichnung, QVariant(QStringLiteral("Null"))) << "the first target's header";
    const auto& bild = ruxtest::Aufzeichnung(Scheibe().Bild);
    EXPECT_TRUE(std::any_of(bild.begin(), bild.end(), [](const Zeichnung::Primitiv& p) {
        return p.art == Zeichnung::Art::Kreis && p.r == 123;
    })) << "the first target drawn";
}

// ---- new shooter ---------------------------------------------------------------------------

class NeuerSchuetzeTest : public NeueScheibeTest {
protected:
    // The base class has already stored the working set, so the values set here exist only in
    // memory. "bleibt" and "alt.def" are markers that show which fields a new shooter replaces and
    // which stay.
    void SetUp() override
    {
        NeueScheibeTest::SetUp();
        QDir(tmp.path()).mkpath(QStringLiteral("netz"));
        netz = tmp.file(QStringLiteral("netz"));
        LinienEinstellungenTyp& e = LinienEinstellungen;
        e.NetzwerkPfad_Aktiv = netz;
        e.LinienNummer = 3;
        e.SprachNr = 0;
        e.Papiervorschub = 1;
        AktWettbewerb.Bezeichnung = QStringLiteral("bleibt");
        // Together with language number 0 this leads to file names beginning with 0_hd_1-10: the
        // point becomes a hyphen.
        AktWettbewerb.RegelNummer = QStringLiteral("1.10");
        AktWettbewerb.DateiScheibe = QStringLiteral("alt.def");
        AktWettbewerb.ProbeSchuesse = 10;
        AktuellerSchuetze = QStringLiteral("Meier, Anna");
    }

    // Returns nothing because ASSERT_TRUE needs a void function. A failed open leaves only this
    // helper; the calling test records the failure and runs on. An existing file of the same name
    // is overwritten.
    void netzDatei(const QString& name, const QByteArray& inhalt) const
    {
        QFile f(netz + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }

    QString netz;
};

TEST_F(NeuerSchuetzeTest, NothingHappensWhileStoredResultsAreLocked)
{
    // The disabled entry is the guard. A successful start disables it itself, so a second start
    // does nothing until the entry is enabled again.
    Menu().LadeAlteDaten->setEnabled(false);
    NeuerSchuetzeStart();
    EXPECT_EQ(LinienEinstellungen.SpeicherNummer, 4);
    EXPECT_EQ(ProgrammGesperrt, 0);
}

TEST_F(NeuerSchuetzeTest, TakesTargetAndWeaponOfTheRuleNumbersCompetitionFromTheServerFolder)
{
    // Written on another machine: other letter case than the lane asks for.
    netzDatei(QStringLiteral("0_HD_1-10 Luftgewehr.DEF"), wettbewerb("LG Server", "LS10.DEF", "lg.def"));
    // Also begins with the wanted rule number, so two files fit. By name the one with the space
    // sorts before "zz", and the x.def entries of this one must not turn up below.
    netzDatei(QStringLiteral("0_hd_1-10zz.def"), wettbewerb("zweite", "x.def", "x.def"));
    netzDatei(QStringLiteral("LS10.DEF"), scheibe("Scheibe vom Server"));
    netzDatei(QStringLiteral("lg.def"), waffe("Waffe vom Server"));
    // With these two settings on, the test expects the weapon's sensor value and the target's band
    // advance to be taken over.
    LinienEinstellungen.AutoSensor = 1;
    LinienEinstellungen.Bandvorschub = 1;
    WettkampfBeendet = 1;
    schuesseGespeichert();
    GestarteteSerien = 2;
    auto* programm = &Programm().Fenster();
    programm->show();

    NeuerSchuetzeStart();

    EXPECT_EQ(WettkampfBeendet, 0);
    EXPECT_EQ(ProgrammGesperrt, -1);
    EXPECT_FALSE(Menu().LadeAlteDaten->isEnabled());
    // With this entry disabled a following NeueScheibeStarten() is refused as well, as the case
    // with locked keys shows.
    EXPECT_FALSE(Menu().ProgrammAuswahl->isEnabled());
    EXPECT_EQ(Titelleiste().Schuetze.Caption, QStringLiteral("Meier, Anna"));
    EXPECT_EQ(GestarteteSerien, 0);
    EXPECT_EQ(MatchDaten.Index, -1.0f);

    // Only six fields of the competition come from the file.
    EXPECT_EQ(DefText(AktWettbewerb.DateiScheibe), QStringLiteral("LS10.DEF"));
    // The file has no key for a first or second extra target. The first is expected to repeat
    // DateiScheibe, while the second ends up empty.
    EXPECT_EQ(DefText(AktWettbewerb.DateiScheibe1), QStringLiteral("LS10.DEF"));
    EXPECT_EQ(DefText(AktWettbewerb.DateiScheibe2), QString());
    EXPECT_EQ(DefText(AktWettbewerb.DateiWaffe), QStringLiteral("lg.def"));
    EXPECT_EQ(DefZahl(AktWettbewerb.MaximalerDurchmesser), 4550);
    EXPECT_EQ(DefZahl(AktWettbewerb.MinimalerDurchmesser), 50);
    // The file says "LG Server", so the old name shows that the competition record is not replaced
    // as a whole.
    EXPECT_EQ(AktWettbewerb.Bezeichnung, QVariant(QStringLiteral("bleibt")));
    EXPECT_EQ(AktScheibe.Bezeichnung, QVariant(QStringLiteral("Scheibe vom Server")));
    EXPECT_EQ(AktWaffe.Bezeichnung, QVariant(QStringLiteral("Waffe vom Server")));
    EXPECT_EQ(SensorEinstellung, 42);
    EXPECT_EQ(LinienEinstellungen.Papiervorschub_Aktiv, 3) << "the target's band advance";
    EXPECT_EQ(meldungen().size(), 4);

    // The next slot, saved at once, and its result file on the server.
    EXPECT_EQ(LinienEinstellungen.SpeicherNummer, 5);
    EXPECT_EQ(gespeicherterSlot(), QStringLiteral("5"));
    EXPECT_TRUE(QFile::exists(netz + QStringLiteral("/h3e5.dat")));
    EXPECT_EQ(NetzErgebnisDateiName(3, 5), netz + QStringLiteral("/h3e5.dat"));

    EXPECT_TRUE(ProbeAktiv());
    EXPECT_EQ(Geladen("Programm"), nullptr);
    EXPECT_TRUE(frmMain().IsLoaded()) << "the serial link is up again";
    EXPECT_TRUE(Anzeige().isVisible());
    EXPECT_TRUE(TitelleisteFensterLaden().isVisible());
    EXPECT_TRUE(ScheibeFensterLaden().isVisible());
    EXPECT_TRUE(BedienfeldFensterLaden().isVisible());
}

TEST_F(NeuerSchuetzeTest, ThePresetAddressGoesToTheSerialLink)
{
    AktWettbewerb.AdresseVorgabe = 5;
    // Set to a different address first, so that the 5 can come only from the competition's preset.
    frmMain().Adresse = 0;
    NeuerSchuetzeStart();
    // The restarted link takes the requested address over while it comes up.
    EXPECT_EQ(LinienEinstellungen.Zieladresse, 5);
}

TEST_F(NeuerSchuetzeTest, WithoutAMatchingFileTheSixFieldsBecomeEmpty)
{
    // The content still says rule 1.10, which is the rule wanted; only the file name says 2-10. A
    // lookup by content would wrongly find this file.
    netzDatei(QStringLiteral("0_hd_2-10x.def"), wettbewerb("andere Regel", "a.def", "b.def"));
    // An old weapon name is set to show that the field is emptied and not left as it was.
    AktWettbewerb.DateiWaffe = QStringLiteral("alt_hw.def");
    AktScheibe.Bezeichnung = QStringLiteral("bleibt");
    NeuerSchuetzeStart();
    EXPECT_EQ(DefText(AktWettbewerb.DateiScheibe), QString());
    EXPECT_EQ(DefText(AktWettbewerb.DateiWaffe), QString());
    // An empty file name loads nothing, so the target record in memory stays, and the start still
    // goes on to the next slot.
    EXPECT_EQ(AktScheibe.Bezeichnung, QVariant(QStringLiteral("bleibt")));
    EXPECT_EQ(LinienEinstellungen.SpeicherNummer, 5);
}

TEST_F(NeuerSchuetzeTest, NamesFromTheFileReachNothingOutsideTheServerFolder)
{
    // The target file names a path: refused, nothing outside the folder is read.
    QDir(tmp.path()).mkpath(QStringLiteral("draussen"));
    // The file exists and is valid, and "../draussen/ls.def" leads to it from the server folder.
    // If the path were followed, the name would become "von draussen".
    tmp.write(QStringLiteral("draussen/ls.def"), scheibe("von draussen"));
    netzDatei(QStringLiteral("0_hd_1-10.def"), wettbewerb("LG", "../draussen/ls.def", "..\\draussen\\lg.def"));
    AktScheibe.Bezeichnung = QStringLiteral("bleibt");
    NeuerSchuetzeStart();
    EXPECT_EQ(AktScheibe.Bezeichnung, QVariant(QStringLiteral("bleibt")));
}

TEST_F(NeuerSchuetzeTest, LeagueModeOrOtherNetworkKindOnlyMovesOnToTheNextSlot)
{
    struct Fall {
        uint8_t modus;
        uint8_t art;
    };
    // Either condition is enough by itself: modes 1 to 3 with connection kind 0, or mode 0 with
    // kind 1.
    for (const Fall& f : {Fall{1, 0}, Fall{2, 0}, Fall{3, 0}, Fall{0, 1}}) {
        LinienEinstellungen.Modus = f.modus;
        LinienEinstellungen.VerbindungsArt = f.art;
        LinienEinstellungen.SpeicherNummer = 4;
        // The start of the round before has disabled this entry, and without enabling it the guard
        // would end the call at once.
        Menu().LadeAlteDaten->setEnabled(true);
        // A fitting file is there on purpose, so keeping "alt.def" shows that it was ignored and
        // not merely missing.
        netzDatei(QStringLiteral("0_hd_1-10.def"), wettbewerb("LG", "ls.def", "lg.def"));
        schuesseGespeichert();
        AktScheibe.Probe = -1;
        DutyList(1).Clear();
        // Removed so that finding the file afterwards proves this round created it.
        QFile::remove(netz + QStringLiteral("/h3e5.dat"));

        NeuerSchuetzeStart();

        // The shots are kept here, unlike in a full start. The casts make the two values print as
        // numbers, since a uint8_t would be written as a character.
        EXPECT_EQ(MatchDaten.Index, 4.0f) << int(f.modus) << int(f.art);
        EXPECT_EQ(DefText(AktWettbewerb.DateiScheibe), QStringLiteral("alt.def"));
        EXPECT_TRUE(meldungen().isEmpty());
        EXPECT_EQ(LinienEinstellungen.SpeicherNummer, 5);
        EXPECT_TRUE(QFile::exists(netz + QStringLiteral("/h3e5.dat")));
        EXPECT_EQ(ProgrammGesperrt, -1);
    }
}

TEST_F(NeuerSchuetzeTest, RuleNumberFileLookup)
{
    // The content does not matter, as only names are compared. The .txt file and the one beginning
    // with 1 would fit rule 1.10 except for their extension or language number.
    for (const char* name : {"0_HD_1-10 LG.DEF", "0_hd_110.def", "1_hd_1-10.def", "0_hd_1-10.txt",
                             "0_hd_X.def", "0_hd_a-b-c.def", "0_HD_25M.DEF"})
        netzDatei(QString::fromLatin1(name), "x");
    struct Fall {
        const char* regel;
        int sprache;
        const char* datei;  // expected file name, empty for none
    };
    // Rule "1.10" becomes 1-10 and finds the file with that part, while "110" finds 0_hd_110.def,
    // so the point is replaced and not dropped. Spaces around the number are ignored. The path
    // "../netz/0_hd_X" finds nothing although 0_hd_X.def exists in that folder.
    const Fall faelle[] = {
        {"1.10", 0, "0_HD_1-10 LG.DEF"},
        {" 1.10 ", 0, "0_HD_1-10 LG.DEF"},
        {"110", 0, "0_hd_110.def"},
        {"1.10", 1, "1_hd_1-10.def"},
        {"a.b-c", 0, "0_hd_a-b-c.def"},  // only the first point becomes "-"
        {"25m", 0, "0_HD_25M.DEF"},
        {"1.11", 0, ""},
        {"*", 0, ""},                    // a wildcard is a plain character
        {"../netz/0_hd_X", 0, ""},
        {"..\\x", 0, ""},
        {"/etc/passwd", 0, ""},
    };
    for (const Fall& f : faelle) {
        const QString gefunden = RegelDateiSuchen(netz, QString::fromLatin1(f.regel), f.sprache);
        // The expected path carries the name as it is spelled in the folder, not as it was built
        // from the rule number; on a file system that distinguishes letter case only that spelling
        // can be opened.
        const QString erwartet = *f.datei ? netz + QLatin1Char('/') + QString::fromLatin1(f.datei) : QString();
        EXPECT_EQ(gefunden, erwartet) << f.regel;
    }
    // A missing folder is treated like one without a match and gives an empty name.
    EXPECT_EQ(RegelDateiSuchen(tmp.file(QStringLiteral("fehlt")), QStringLiteral("1.10"), 0), QString());
}
