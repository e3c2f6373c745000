// The start-up of the lane on a real program folder (a copy of demo/) with the
// measuring-unit simulator on its COM1: start values, the built-in target and the working
// definitions that replace it, the working folders, the turning-target programme copy,
// the windows the start-up leaves, and the files it writes.
#include "support/Elemente.h"
#include "support/Geraetefenster.h"
#include "shots/fenster/MenuFenster.h"
#include "support/Platzhalter.h"
#include "support/Hinweise.h"
#include "config/StartTestHilfe.h"

#include "config/fenster/DiagnoseProtokollFenster.h"
#include "app/Tastatur.h"
#include "app/frmSplash.h"
#include "devices/KX90PC.h"
#include "devices/KX90Programm.h"
#include "devices/fenster/frmBarcodeScanner.h"
#include "extras/fenster/frmCamera.h"
#include "extras/fenster/frmKartenLeser.h"
#include "extras/fenster/frmPreisSchiessen.h"
#include "extras/fenster/frmSchuetzeEingabe.h"
#include "extras/fenster/frmWerbung.h"
#include "hitlink/Konfiguration.h"
#include "hitlink/Link.h"
#include "hitlink/Loeser.h"
#include "hitlink/TrefferDekodierung.h"
#include "lang/Sprache.h"
#include "lang/SpracheLaden.h"
#include "lang/fenster/TexteSetzen.h"
#include "config/Netzwerk.h"
#include "config/Layout.h"
#include "shots/SchussVerarbeiten.h"

#include <QImage>
#include <QLabel>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QSet>

using namespace rux;

namespace {

// Runs the lane's start-up on a temporary program folder and compares what it leaves behind with
// fixed expectations. Most tests first shape the folder, by removing files, writing entries of
// rux.ini through LinieX or adding files, then call Main and look at process-wide values, windows
// and files. That order matters, because Main reads the folder and sets the values during the
// call. The values outlive a single start, so some tests spoil them beforehand, and a test that
// starts twice calls Aufraeumen in between. Two table tests leave Main out and call the folder
// check or the programme copy directly.
class StartTest : public ruxtest::StartOrdner {
protected:
    // Gives every start value a value the start-up must replace.
    static void StartwerteVerfaelschen()
    {
        // The values checked after Main are set here to something other than their expected start
        // value, for example ZaehlerTakt 0 against 1 and SchussSperre -1 against 0. An assignment
        // dropped from the start-up then shows as a failure instead of passing on a leftover. A
        // new start value needs a differing entry here as well.
        RUXCharset = 7;
        HinweisOffen = 0;
        ProgrammAuswahlAktiv = 1;
        StartPhase = 5;
        KarteAktiv = 0;
        WNANAnforderung = 1;
        LetzterTrefferX = LetzterTrefferY = 1;
        Kx90EinzelTraining = 1;
        ZaehlerTakt = 0;
        ZeitSpalteAnzeigen = 1;
        WertungsBlockAktiv = 1;
        WertungsBlockStart = 3;
        AktDaten.StartTimer = 1;
        AktDaten.StartUhrzeit = QStringLiteral("12:00:00");
        NeueSpeicherNummer = 0;
        NetzTrefferX = NetzTrefferY = 5;
        AktDaten.Index = 4;
        AktDaten.Anzahl = 5;
        AktDaten.SerienIndex = 2;
        SchussSperre = -1;
        DatenbankModus = 1;
        StartDatenOK = WettkampfLaeuft = WettkampfBeendet = LinieAngemeldet = 1;
        ProgrammGesperrt = -1;
        WaffenartIndexStart = WaffenartIndex = 3;
        WaffenartNrStart = WaffenartNr = 4;
        NetzFehlerZaehler = 9;
        ProjektorBildAktiv = 1;
        Guthaben = GuthabenAnfang = BuchungsPreis = 2.5;
        BuchungsArt = 2;
        BuchungsSchuesse = 8;
        // 9 lies outside the -1 to 1 of the expected direction tables, so even a single entry the
        // start-up leaves out is noticed.
        PanRichtungX.fill(9);
        PanRichtungY.fill(9);
    }

    // Takes away the four working definitions, so that a following Main has to fall back on its
    // built-in target. It must run before Main; a file that is already absent does no harm, since
    // the result of the removal is not looked at.
    void OhneArbeitsSatz()
    {
        for (const char* n : {"0_HD-AKT.DEF", "0_HS-AKT.DEF", "0_HW-AKT.DEF", "0_HK-AKT.DEF"})
            QFile::remove(tmp.file(QString::fromLatin1(n)));
    }

    // Collects the paths of the files below the program folder, relative to it. Taking the set
    // before and after Main and subtracting gives the files that were added; the comparison is by
    // name, so a changed content does not appear in it.
    QSet<QString> Dateien() const
    {
        QSet<QString> s;
        // QDir::Files alone would pass over hidden files, and without the Subdirectories flag a
        // file written into a subfolder would go unnoticed.
        QDirIterator it(tmp.path(), QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            s.insert(QDir(tmp.path()).relativeFilePath(it.next()));
        return s;
    }
};

// Removes the working set and spoils the values before Main, so each expectation below is met by
// the start-up itself and not by an earlier test or by a loaded definition.
TEST_F(StartTest, GibtDenProzessweitenWertenIhreStartwerte)
{
    OhneArbeitsSatz();
    StartwerteVerfaelschen();
    Main();

    EXPECT_EQ(RUXCharset, 1) << "the demo language file's own";
    EXPECT_EQ(ProgrammAuswahlAktiv, 0);
    EXPECT_EQ(StartPhase, 0);
    EXPECT_EQ(KarteAktiv, 1);
    EXPECT_EQ(WNANAnforderung, 0);
    EXPECT_EQ(LetzterTrefferX, 9999876.0);
    EXPECT_EQ(LetzterTrefferY, 9999876.0);
    EXPECT_EQ(Kx90EinzelTraining, 0);
    EXPECT_EQ(ZaehlerTakt, 1);
    EXPECT_EQ(ZeitSpalteAnzeigen, 0);
    EXPECT_EQ(WertungsBlockAktiv, 0);
    EXPECT_EQ(WertungsBlockStart, -1);
    EXPECT_EQ(AktDaten.StartUhrzeit, QStringLiteral("999999999"));
    EXPECT_EQ(AktDaten.StartTimer, 10000.0f);
    // Only Main has run here, not the start timer's tick. With a slot that holds no stored shots
    // the tick sets this back to 0, as the restart test expects, so the 1 is the state between the
    // two.
    EXPECT_EQ(NeueSpeicherNummer, 1);
    EXPECT_EQ(NetzTrefferX, 0.0f);
    EXPECT_EQ(NetzTrefferY, 0.0f);
    // The index names the last stored shot and counts from 0, so -1 goes with a count of 0: the
    // first hit moves it to 0.
    EXPECT_EQ(AktDaten.Index, -1.0f);
    EXPECT_EQ(AktDaten.Anzahl, 0.0f);
    EXPECT_EQ(AktDaten.SerienIndex, 0.0f);
    EXPECT_EQ(SchussSperre, 0);
    EXPECT_EQ(DatenbankModus, 0);
    EXPECT_EQ(StartDatenOK, 0);
    EXPECT_EQ(WettkampfLaeuft, 0);
    EXPECT_EQ(WettkampfBeendet, 0);
    EXPECT_EQ(LinieAngemeldet, 0);
    EXPECT_EQ(ProgrammGesperrt, 0);
    EXPECT_EQ(WaffenartIndexStart, 0);
    EXPECT_EQ(WaffenartIndex, 0);
    // Index and number are separate values: the start index 0 goes with the number 11, so neither
    // can stand in for the other.
    EXPECT_EQ(WaffenartNrStart, 11);
    EXPECT_EQ(WaffenartNr, 11);
    EXPECT_EQ(NetzFehlerZaehler, 0);
    EXPECT_EQ(ProjektorBildAktiv, 0);
    EXPECT_EQ(Guthaben, 0.0);
    EXPECT_EQ(GuthabenAnfang, 0.0);
    EXPECT_EQ(BuchungsPreis, 0.0);
    EXPECT_EQ(BuchungsArt, 0);
    EXPECT_EQ(BuchungsSchuesse, 0);
    // Read as pairs, the tables go once round the eight directions, (1,1), (0,1), (-1,1), (-1,0),
    // (-1,-1), (0,-1), (1,-1), (1,0), and end with (0,0), no movement. Both tables must keep the
    // same order, because an entry only has a meaning together with its partner.
    const std::array<int16_t, 9> x = {1, 0, -1, -1, -1, 0, 1, 1, 0};
    const std::array<int16_t, 9> y = {1, 1, 1, 0, -1, -1, -1, 0, 0};
    EXPECT_EQ(PanRichtungX, x);
    EXPECT_EQ(PanRichtungY, y);
}

TEST_F(StartTest, OhneArbeitsSatzGiltDieEingebauteZehnMeterScheibe)
{
    OhneArbeitsSatz();
    // These three fields are expected to be 0 in the built-in target. Starting from 3, 7 and 2
    // shows that the start-up clears them rather than finding them empty.
    AktScheibe.ZehnerRingStyle = 3;
    AktScheibe.InnenZehnerRadius = 7;
    AktScheibe.InnenZehnerRingStyle = 2;
    ZoomIndex = 4;
    Main();

    // The radii fit the ring width of 250 and the ten radius of 25: nine further rings give 25 + 9
    // * 250 = 2275 for the outer radius, and six give 25 + 6 * 250 = 1525 for SpiegelRadius.
    // Changing one of these numbers means checking the others.
    EXPECT_EQ(DefGanz(AktScheibe.AussenRadius), 2275);
    EXPECT_EQ(DefGanz(AktScheibe.SpiegelRadius), 1525);
    EXPECT_EQ(DefGanz(AktScheibe.ZehnerRadius), 25);
    EXPECT_EQ(DefGanz(AktScheibe.ZehnerRingStyle), 0);
    EXPECT_EQ(DefGanz(AktScheibe.InnenZehnerRadius), 0);
    EXPECT_EQ(DefGanz(AktScheibe.InnenZehnerRingStyle), 0);
    EXPECT_EQ(DefGanz(AktScheibe.Ringbreite), 250);
    EXPECT_EQ(DefGanz(AktScheibe.RingMin), 1);
    EXPECT_EQ(DefGanz(AktScheibe.RingMax), 8);
    EXPECT_EQ(DefGanz(AktScheibe.RingAnzahl), 10);
    // The card width is not part of the built-in target.
    EXPECT_TRUE(AktScheibe.KartonBreite.isNull());
    EXPECT_EQ(BezugsRingFaktor, 225.0);
    // This is the view width while no card width is known. With the working set loaded the next
    // test finds 8000 instead, the same number as the card width there.
    EXPECT_EQ(SichtBreiteBasis, 17000.0);
    EXPECT_EQ(FlaecheProzent, 90);
    EXPECT_EQ(RandProzent, 5);
    // The missing working files were reported (competition, then target face) before the
    // language file was loaded: the notice's own text was still empty.
    EXPECT_EQ(ruxtest::LetzterHinweis().Text, QStringLiteral(" "));
}

TEST_F(StartTest, DerArbeitsSatzErsetztDieEingebauteScheibe)
{
    // The notices are counted over the whole process, so only the difference across Main says
    // whether this start showed one.
    const int hinweiseVorher = ruxtest::GezeigteHinweise();
    Main();

    EXPECT_EQ(ruxtest::GezeigteHinweise(), hinweiseVorher) << ruxtest::LetzterHinweis().Text.toStdString();
    EXPECT_EQ(DefText(AktWettbewerb.Bezeichnung), QStringLiteral("Luftgewehr 60 Schuss"));
    EXPECT_EQ(DefGanz(AktWettbewerb.GesamtSchussZahl), 60);
    EXPECT_EQ(DefText(AktScheibe.Bezeichnung), QStringLiteral("Luftgewehr 10 m"));
    EXPECT_EQ(DefGanz(AktScheibe.AussenRadius), 2275);
    EXPECT_EQ(DefGanz(AktScheibe.KartonBreite), 8000);
    EXPECT_EQ(SichtBreiteBasis, 8000.0);
    EXPECT_EQ(DefGanz(AktWaffe.AnzeigeRadius), 225);
    EXPECT_EQ(DefText(AktKlasse.Bezeichnung), QStringLiteral("Herren"));
    // The microphone setting of the weapon becomes the sensor setting (step 34).
    EXPECT_EQ(SensorEinstellung, 10);
    // The lane starts in sighting.
    EXPECT_TRUE(DefWahr(AktScheibe.Probe));
}

TEST_F(StartTest, OhneRuxIniBleibtJedeEinstellungNullUndNurDieKopieWirdGeschrieben)
{
    QFile::remove(tmp.file(QStringLiteral("rux.ini")));
    // The snapshot is taken after rux.ini is gone. If the start-up wrote the file again, it would
    // count as new and break the comparison below.
    const QSet<QString> vorher = Dateien();
    Main();

    EXPECT_EQ(LinienEinstellungen.LinienNummer, 0);
    EXPECT_TRUE(LinienEinstellungen.Bezeichnung.isEmpty());
    EXPECT_EQ(LinienEinstellungen.ComAbfrage, 0);
    EXPECT_EQ(LinienEinstellungen.AbfragePause, 0);
    EXPECT_EQ(LinienEinstellungen.Modus, 0);
    // The start-up writes no file but the working copy of the turning-target programmes.
    QSet<QString> neu = Dateien() - vorher;
    // Without settings the language number stays 0, which is where the prefix of the copy's name
    // comes from.
    EXPECT_EQ(neu, QSet<QString>{QStringLiteral("0_KX90PC-AKT.INI")});
    EXPECT_FALSE(QFile::exists(tmp.file(QStringLiteral("rux.ini"))));
}

// With Ballistics at 0 the configured 2 and 1 are both read as 0. The configured field itself is
// changed, so the next save carries the 0 into rux.ini, unlike the working folders further down,
// whose configured text is kept.
TEST_F(StartTest, BallistikAusSchaltetStreukreisUndKoordinatenFuerDenLaufAus)
{
    LinieX(QStringLiteral("Ballistics"), QStringLiteral("0"));
    LinieX(QStringLiteral("StreuKreis"), QStringLiteral("2"));
    LinieX(QStringLiteral("Koordinaten"), QStringLiteral("1"));
    Main();
    EXPECT_EQ(LinienEinstellungen.StreuKreis, 0);
    EXPECT_EQ(LinienEinstellungen.Koordinaten, 0);
    EinstellungenSpeichern();
    const platform::ProfileFile f(tmp.file(QStringLiteral("rux.ini")));
    EXPECT_EQ(f.getString(QStringLiteral("LinieX"), QStringLiteral("StreuKreis")), QStringLiteral("0"));
}

// The counterpart with the same two entries and only Ballistics changed, which ties the reset to
// that one setting.
TEST_F(StartTest, MitBallistikBleibenStreukreisUndKoordinaten)
{
    LinieX(QStringLiteral("Ballistics"), QStringLiteral("1"));
    LinieX(QStringLiteral("StreuKreis"), QStringLiteral("2"));
    LinieX(QStringLiteral("Koordinaten"), QStringLiteral("1"));
    Main();
    EXPECT_EQ(LinienEinstellungen.StreuKreis, 2);
    EXPECT_EQ(LinienEinstellungen.Koordinaten, 1);
}

// ---- working folders --------------------------------------------------------------------

TEST_F(StartTest, ArbeitsOrdnerNimmtNurEinenVorhandenenOrdner)
{
    // The folders have to exist before the table is run, because existence on disk decides between
    // the configured folder and the fallback.
    QDir(tmp.path()).mkpath(QStringLiteral("erg"));
    QDir(tmp.path()).mkpath(QStringLiteral("share/erg"));
    tmp.write(QStringLiteral("datei.txt"), "x");
    // A Windows share mapped onto a local folder by the installation.
    platform::WriteProfileString(tmp.file(QStringLiteral("platform.ini")), QStringLiteral("Pfade"),
                                 QStringLiteral("S:\\"), tmp.file(QStringLiteral("share")));
    // The program folder is the expected answer for every entry that is turned down: an unmapped
    // share, a missing folder, a plain file, an empty text, a dot and a bare drive.
    const QString ordner = tmp.path();
    struct Fall {
        QString konfiguriert;
        QString erwartet;
    } faelle[] = {
        {tmp.file(QStringLiteral("erg")), tmp.file(QStringLiteral("erg"))},
        {QStringLiteral("S:\\erg"), QStringLiteral("S:\\erg")},
        {QStringLiteral("Q:\\ERG"), ordner},  // a share no mapping names
        {tmp.file(QStringLiteral("fehlt")), ordner},
        {tmp.file(QStringLiteral("datei.txt")), ordner},
        {QString(), ordner},
        {QStringLiteral("."), ordner},
        {QStringLiteral("C:\\"), ordner},
    };
    // An accepted entry comes back as it was configured. S:\erg is found through the mapping as
    // share/erg, yet the result is still S:\erg and not the local path.
    for (const Fall& f : faelle)
        EXPECT_EQ(ArbeitsOrdner(f.konfiguriert), f.erwartet) << f.konfiguriert.toStdString();
}

TEST_F(StartTest, FehlenderServerOrdnerGiltNurFuerDiesenLauf)
{
    // Only the group folder exists; nothing maps drive N:, so one start covers a folder that is
    // kept and one that is replaced.
    QDir(tmp.path()).mkpath(QStringLiteral("qv"));
    LinieX(QStringLiteral("NetzwerkPfad"), QStringLiteral("N:\\ERG"));
    LinieX(QStringLiteral("AnzeigeNetzwerkPfad"), QStringLiteral("N:\\ANZ"));
    LinieX(QStringLiteral("QVGruppenVerz"), tmp.file(QStringLiteral("qv")));
    Main();

    const auto& E = LinienEinstellungen;
    // Each folder has two fields: the configured text and the _Aktiv one used in this run. The
    // fallback goes into _Aktiv only.
    EXPECT_EQ(E.NetzwerkPfad_Aktiv, tmp.path());
    EXPECT_EQ(E.NetzwerkPfad, QStringLiteral("N:\\ERG"));
    EXPECT_EQ(E.QVGruppenVerz_Aktiv, tmp.file(QStringLiteral("qv")));
    // The display folder is not replaced at start-up.
    EXPECT_EQ(E.AnzeigeNetzwerkPfad_Aktiv, QStringLiteral("N:\\ANZ"));

    // The next save keeps the configured folders.
    EinstellungenSpeichern();
    const platform::ProfileFile f(tmp.file(QStringLiteral("rux.ini")));
    // If the save wrote the _Aktiv value, one start without the server would replace the
    // configured path with the program folder for good.
    EXPECT_EQ(f.getString(QStringLiteral("LinieX"), QStringLiteral("NetzwerkPfad")), QStringLiteral("N:\\ERG"));
    EXPECT_EQ(f.getString(QStringLiteral("LinieX"), QStringLiteral("AnzeigeNetzwerkPfad")), QStringLiteral("N:\\ANZ"));
    EXPECT_EQ(f.getString(QStringLiteral("LinieX"), QStringLiteral("QVGruppenVerz")), tmp.file(QStringLiteral("qv")));
}

// The group folder follows the same rule as the server folder; here it is the missing one.
TEST_F(StartTest, FehlenderGruppenOrdnerGiltNurFuerDiesenLauf)
{
    LinieX(QStringLiteral("QVGruppenVerz"), QStringLiteral("N:\\QV"));
    Main();
    EXPECT_EQ(LinienEinstellungen.QVGruppenVerz_Aktiv, tmp.path());
    EXPECT_EQ(LinienEinstellungen.QVGruppenVerz, QStringLiteral("N:\\QV"));
}

// ---- turning-target programmes ----------------------------------------------------------

TEST_F(StartTest, KopiertDieDrehscheibenProgrammeBeimStart)
{
    // An older copy with a different content is put in place first, so equal contents afterwards
    // show that it was replaced and not just left alone.
    tmp.write(QStringLiteral("0_KX90PC-AKT.INI"), "[Main]\r\nAnzahl=0\r\n");
    Main();
    EXPECT_EQ(tmp.read(QStringLiteral("0_KX90PC-AKT.INI")), tmp.read(QStringLiteral("0_KX90PC.INI")));
    // Two empty contents would also compare equal, so the source must be shown to hold something.
    EXPECT_FALSE(tmp.read(QStringLiteral("0_KX90PC.INI")).isEmpty());
}

TEST_F(StartTest, DrehscheibenKopieFaelle)
{
    // The two contents differ in Anzahl, 1 against 0, so the working copy's content tells whether
    // it came from the source or is the old one.
    const QByteArray programme = "[Main]\r\nAnzahl=1\r\n[Programm1]\r\nBezeichnung=Duell\r\n";
    const QByteArray alt = "[Main]\r\nAnzahl=0\r\n";
    struct Fall {
        const char* name;
        int sprache;
        const char* quelle;     // name of the programme file, nullptr for none
        const char* kopie;      // name of an existing working copy, nullptr for none
        bool kopiert;
        const char* ergebnis;   // the working copy afterwards
        QByteArray inhalt;
    } faelle[] = {
        {"neue Kopie", 0, "0_KX90PC.INI", nullptr, true, "0_KX90PC-AKT.INI", programme},
        {"alte Kopie ersetzt", 0, "0_KX90PC.INI", "0_KX90PC-AKT.INI", true, "0_KX90PC-AKT.INI", programme},
        {"ohne Quelle bleibt die alte Kopie", 0, nullptr, "0_KX90PC-AKT.INI", false, "0_KX90PC-AKT.INI", alt},
        {"Gross- und Kleinschreibung", 0, "0_kx90pc.ini", "0_kx90pc-akt.ini", true, "0_kx90pc-akt.ini", programme},
        {"Sprache 3", 3, "3_KX90PC.INI", nullptr, true, "3_KX90PC-AKT.INI", programme},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Clears what the previous case left. QDir name filters ignore case unless told otherwise,
        // so the lower-case files are caught too.
        for (const QString& n : QDir(tmp.path()).entryList({QStringLiteral("*KX90PC*")}, QDir::Files, QDir::NoSort))
            QFile::remove(tmp.file(n));
        // Without a display nothing else of the start-up is needed here.
        LinienEinstellungen.SprachNr = static_cast<uint8_t>(f.sprache);
        // The language number set above selects the prefix of the file names: 3 makes the copy
        // read 3_KX90PC.INI and write 3_KX90PC-AKT.INI.
        if (f.quelle)
            tmp.write(QString::fromLatin1(f.quelle), programme);
        if (f.kopie)
            tmp.write(QString::fromLatin1(f.kopie), alt);
        // The result tells whether a copy was made. Without a source it is false and the old
        // working copy keeps its content.
        EXPECT_EQ(KX90ProgrammeKopieren(), f.kopiert);
        EXPECT_EQ(tmp.read(QString::fromLatin1(f.ergebnis)), f.inhalt);
        // No second copy under another spelling.
        EXPECT_EQ(QDir(tmp.path()).entryList({QStringLiteral("*KX90PC-AKT*")}, QDir::Files).size(), 1);
    }
}

// ---- windows ----------------------------------------------------------------------------

TEST_F(StartTest, LaesstDieLaneFensterGesperrtUndDenSplashVorne)
{
    Main();
    for (const char* name : {"Titelleiste", "Anzeige", "Scheibe", "Bedienfeld"}) {
        Form* f = Fenster::Suchen(QString::fromLatin1(name));
        // Stops the test if the window is missing, since the next lines dereference the pointer.
        ASSERT_NE(f, nullptr) << name;
        EXPECT_TRUE(f->isVisible()) << name;
        EXPECT_FALSE(f->isEnabled()) << name;
    }
    EXPECT_TRUE(frmSplash().isVisible());
    EXPECT_TRUE(Programm().Fenster().isVisible());
    EXPECT_FALSE(Programm().Fenster().isEnabled());
    EXPECT_TRUE(Fenster::IsLoaded(QStringLiteral("Diagnose")));
    EXPECT_FALSE(DiagnoseFenster().isVisible());
    // The menu exists, is never shown during the start-up, and has its short height.
    ASSERT_TRUE(Fenster::IsLoaded(QStringLiteral("Menu")));
    EXPECT_FALSE(Menu().isVisible());
    EXPECT_EQ(Menu().Height(), MenueHoeheKurz);
    EXPECT_GT(MenueHoeheVoll, MenueHoeheKurz);
    EXPECT_FALSE(Menu().ServerAbfrage.isActive());
    EXPECT_EQ(Menu().ServerAbfrage.interval(), 1000);
    // The start timer runs, ten seconds, and has not completed anything yet.
    EXPECT_TRUE(Programm().tmrInitProg.isActive());
    // The test does not wait for the ten seconds; tests that need the completed start call
    // tmrInitProg_Timer themselves.
    EXPECT_EQ(Programm().tmrInitProg.interval(), 10000);
    EXPECT_FALSE(StartAbgeschlossen());
    // The network check has not acted yet: the title bar shows the lane caption of the
    // language load, with no network state.
    EXPECT_EQ(Titelleiste().Linie.Caption, LinienBeschriftung());
    // The serial link runs and polls the unit.
    EXPECT_TRUE(frmMain().IsLoaded());
    // Polling needs time and a running link, so the check waits up to 30 seconds for the simulator
    // to count a first telegram.
    EXPECT_TRUE(ruxtest::WartenBis([&] { return sim.receivedCount(QStringLiteral("NOP-Telegram")) > 0; }, 30000));
    // The language file of the station's language number was loaded: the main menu's
    // captions (set at its load and each activation) are the German ones.
    EXPECT_EQ(Sprache.Menu.Schliessen, QStringLiteral("Zurueck zu Windows"));
    Texte_Setzen_Menu();
    EXPECT_EQ(MenuAnsicht().findChild<QPushButton*>(QStringLiteral("Schliessen"))->text(), QStringLiteral("Zurueck zu Windows"));
    EXPECT_EQ(MenuAnsicht().windowTitle(), QStringLiteral("Menu"));
}

TEST_F(StartTest, OhneSprachdateiBleibenDieTexteLeer)
{
    OhneArbeitsSatz();
    QFile::remove(tmp.file(QStringLiteral("Sprache_0.ini")));
    StartwerteVerfaelschen();
    // The texts are process-wide and may still be filled by an earlier start. Without a language
    // file nothing would overwrite them, so they are emptied first.
    Sprache = SprachAbschnitte{};
    Main();

    // The spoiled 7 has become 128, so the start-up sets a character set even when there is no
    // file to read it from.
    EXPECT_EQ(RUXCharset, 128);
    EXPECT_EQ(Sprache.Menu.Schliessen, QString());
}

TEST_F(StartTest, DrehscheibenSteuerungNurFuerDieDrehscheibe)
{
    // Loaded beforehand, so that the check after Main shows the start-up unloading the control for
    // a target that does not need it.
    KX90PC().Load();
    Main();
    EXPECT_FALSE(KX90PC().IsLoaded());

    Aufraeumen();
    // Changes the target type in the working definition, which is what the second start reads;
    // with type 4 the control is loaded.
    platform::WriteProfileString(tmp.file(QStringLiteral("0_HS-AKT.DEF")), QStringLiteral("Rscheibe"),
                                 QStringLiteral("ScheibenArt"), QStringLiteral("4"));
    Main();
    EXPECT_TRUE(KX90PC().IsLoaded());
    KX90PC().Unload();
}

TEST_F(StartTest, GeraeteFensterNachDenEinstellungen)
{
    // Both device windows are brought up before the first start, whose settings do not ask for
    // them, so the checks show that Main takes them away.
    frmKartenLeser();
    frmBarcodeScanner().Show();
    Main();
    EXPECT_FALSE(KartenLeserGeladen());
    EXPECT_EQ(KarteAktiv, 1);
    EXPECT_FALSE(ruxtest::BarcodeGeladen());

    Aufraeumen();
    LinieX(QStringLiteral("KartenLeser"), QStringLiteral("1"));
    LinieX(QStringLiteral("BarCodeScanner"), QStringLiteral("1"));
    LinieX(QStringLiteral("Blockieren"), QStringLiteral("1"));
    // The unusual size of 64 by 48 serves as a mark: finding it in the label shows that the
    // picture came from block.bmp and was not scaled.
    QImage block(64, 48, QImage::Format_RGB32);
    block.fill(Qt::red);
    block.save(tmp.file(QStringLiteral("block.bmp")), "BMP");
    Main();
    EXPECT_TRUE(KartenLeserGeladen());
    EXPECT_TRUE(ruxtest::BarcodeSichtbar());
    EXPECT_TRUE(frmWerbung().isVisible());
    EXPECT_EQ(ruxtest::Element<QLabel>(&frmWerbung(), "imgWerbung")->pixmap().size(), QSize(64, 48));
    // The windows of the second start are put away here, so that they do not stay loaded for a
    // later test.
    KartenLeserEntladen();
    ruxtest::BarcodeEntladen();
    WerbungZuruecksetzen();
}

TEST_F(StartTest, PreisSchiessenSetztDieErgebnisDateienUndStartetNeu)
{
    LinieX(QStringLiteral("Modus"), QStringLiteral("3"));
    // A result file left by an earlier run, whose text can be recognised again under the backup
    // name.
    tmp.write(QStringLiteral("hp_ergw4.dat"), "voriger Schuetze");
    Main();
    // The keyboard came up disabled, and the restart made the last shooter's file the backup.
    ASSERT_NE(frmSchuetzeEingabeWennGeladen(), nullptr);
    EXPECT_FALSE(frmSchuetzeEingabe().isEnabled());
    EXPECT_EQ(tmp.read(QStringLiteral("hp_ergw4.alt")), QByteArray("voriger Schuetze"));
    EXPECT_FALSE(tmp.exists(QStringLiteral("hp_ergw4.dat")));
    // The index is the number in the file name, counted from 1 and without padding: entry 1 is
    // hp_ergw1.dat and entry 30 is hp_ergw30.dat. The backup table uses the same numbers with the
    // ending .alt.
    EXPECT_EQ(PreisErgebnisDatei[1], tmp.file(QStringLiteral("hp_ergw1.dat")));
    EXPECT_EQ(PreisErgebnisDatei[30], tmp.file(QStringLiteral("hp_ergw30.dat")));
    EXPECT_EQ(PreisErgebnisDateiAlt[17], tmp.file(QStringLiteral("hp_ergw17.alt")));
}

} // namespace
