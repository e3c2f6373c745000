#include "start/KernStart.h"

#include "config/Ablauf.h"
#include "config/ArbeitsSatz.h"
#include "config/DateiLaenge.h"
#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "config/Layout.h"
#include "config/Netzwerk.h"
#include "config/SchussDaten.h"
#include "devices/KX90PC.h"
#include "devices/KX90Programm.h"
#include "extras/KartenBuchung.h"
#include "extras/PreisSchiessen.h"
#include "hitlink/BahnLink.h"
#include "hitlink/Konfiguration.h"
#include "hitlink/Link.h"
#include "hitlink/Loeser.h"
#include "hitlink/TrefferDekodierung.h"
#include "lang/Sprache.h"
#include "lang/SpracheLaden.h"
#include "network/ErgebnisDatei.h"
#include "network/ErgebnisAlarm.h"
#include "panel/Anzeige.h"
#include "panel/Titelleiste.h"
#include "platform/FileIo.h"
#include "platform/Paths.h"
#include "platform/vb.h"
#include "print/DruckKnopf.h"
#include "shots/AutoZoom.h"
#include "shots/Menu.h"
#include "shots/ProbeMatch.h"
#include "shots/SchussVerarbeiten.h"
#include "shots/Tabellen.h"
#include "shots/Zuruecksetzen.h"
#include "target/Ansicht.h"
#include "target/Scheibe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <cerrno>

namespace rux {

namespace {

// Step 14 found stored shots in the current slot's file.
bool slotHatSchuesse = false;

// Step 4 found no settings to read: what the lane says about it (empty: it had them).
QString ohneEinstellungen;

} // namespace

StartMeldungen& StartMelder()
{
    static StartMeldungen* m = new StartMeldungen();
    return *m;
}

// ---- helpers of single steps -------------------------------------------------------------

QString ArbeitsOrdner(const QString& konfiguriert)
{
    const QString ordner = konfiguriert.trimmed();
    if (!ordner.isEmpty()) {
        const QFileInfo info(platform::MapPath(ordner));
        // A relative name would depend on the current directory of the moment: only a
        // folder that can be named absolutely counts as found.
        if (info.isAbsolute() && info.isDir())
            return konfiguriert;
    }
    return platform::ProgramFolder();
}

// ---- the runs ------------------------------------------------------------------------------

void KernStartwerte()
{
    RUXCharset = 128;
    HinweisOffen = 0;
    StartPhase = 0;
    KarteAktiv = 1;
    WNANAnforderung = 0;
}

void KernStartBeginnen()
{
    // 1
    StartSchritt("1", [] { LetzterTrefferX = LetzterTrefferY = 9999876.0; });
    // 2
    StartSchritt("2", [] { QDir::setCurrent(platform::ProgramFolder()); });
}

void KernStartEinstellungen()
{
    // The texts of the settings and every file after them are in the language's code page.
    StartSchritt("3b", [] { StationsCodePageVorLaden(); });
    // 4: a missing or empty file reads nothing and leaves every setting zero. The lane then
    // runs as lane 0 and stores no shot: the log says so now, a notice at the start-up's end.
    StartSchritt("4", [] {
        QString pfad = platform::InProgramFolder(QStringLiteral("rux.ini"));
        const QFileInfo info(pfad);
        const char* warum = !info.exists() ? "fehlt"
            : !info.isFile()               ? "ist keine Datei"
            : info.size() == 0             ? "ist leer"
            : !info.isReadable()           ? "ist nicht lesbar"
                                           : nullptr;
        EinstellungenLesen(pfad);
        ohneEinstellungen.clear();
        if (warum) {
            ohneEinstellungen = QStringLiteral("Die Einstellungsdatei rux.ini %1 im Programmordner %2: die Linie "
                                               "laeuft ohne Einstellungen und speichert keine Schuesse.")
                                    .arg(QLatin1String(warum), QDir::toNativeSeparators(platform::ProgramFolder()));
            Diagnose().Eintragen(0, ohneEinstellungen);
        }
    });
    // 5
    StartSchritt("5", [] {
        ZaehlerTakt = 1;
        ZeitSpalteAnzeigen = 0;
    });
    // 6
    StartSchritt("6", [] {
        QString pfad = platform::InProgramFolder(QStringLiteral("InitSprache.ini"));
        SpracheInitLesen(pfad);
    });
    // 7
    StartSchritt("7", [] { ArbeitsbereichSetzen(); });
}

void KernStartDaten()
{
    auto& E = LinienEinstellungen;
    // 9: a missing result-server or group folder is replaced for this run only; the
    // stored settings keep the configured folders for the next save.
    StartSchritt("9a", [&] { E.NetzwerkPfad_Aktiv = ArbeitsOrdner(E.NetzwerkPfad_Aktiv); });
    StartSchritt("9b", [&] { E.QVGruppenVerz_Aktiv = ArbeitsOrdner(E.QVGruppenVerz_Aktiv); });
    // 10
    StartSchritt("10", [] {
        WertungsBlockAktiv = 0;
        WertungsBlockStart = -1;
    });
    // 11
    StartSchritt("11", [] {
        Restzeit = 999999999.0;
        AktDaten.StartUhrzeit = vb::CStr(Restzeit);
        AktDaten.StartTimer = 10000.0f;
    });
    // 12
    StartSchritt("12", [] { NeueSpeicherNummer = 1; });
    // 13: the built-in 10 m ring target, in force wherever no working target file
    // replaces it. The card width is left unset.
    StartSchritt("13", [] {
        ZoomIndex = 0;
        AktScheibe.AussenRadius = 2275;
        AktScheibe.SpiegelRadius = 1525;
        AktScheibe.ZehnerRadius = 25;
        AktScheibe.ZehnerRingStyle = 0;
        AktScheibe.InnenZehnerRadius = 0;
        AktScheibe.InnenZehnerRingStyle = 0;
        AktScheibe.Ringbreite = 250;
        AktScheibe.RingMin = 1;
        AktScheibe.RingMax = 8;
        AktScheibe.RingAnzahl = 10;
        BezugsRingFaktor = 225;
        SichtBreite = 17000;
        SichtBreiteBasis = SichtBreite;
        FlaecheProzent = 90;
        RandProzent = static_cast<int16_t>(vb::Int((100 - FlaecheProzent) / 2.0));
    });
    // 14: whether the slot's file held shots decides what the first hit after the start
    // timer does with the slot (see the start timer's end).
    slotHatSchuesse = false;
    StartSchritt("14", [&] {
        ProbeDaten.Index = -1;
        MatchDaten.Index = -1;
        ErgebnisResteAufnehmen(ErgebnisDateiName(E.SpeicherNummer));
        ErgebnisLesen(ErgebnisDateiName(E.SpeicherNummer));
        SchussZeitenGeladen();
        slotHatSchuesse = ProbeDaten.Index >= 0.0f || MatchDaten.Index >= 0.0f;
    });
    // 15
    StartSchritt("15", [] { AktiveDefinitionenLaden(); });
    // 16
    StartSchritt("16", [] { KX90ProgrammeKopieren(); });
    // 17
    StartSchritt("17", [] { NetzTrefferX = NetzTrefferY = 0; });
    // 18
    StartSchritt("18", [] {
        GespeicherteSerienLoeschen();
        AktDaten.Index = -1;
        AktDaten.Anzahl = 0;
        AktDaten.SerienIndex = 0;
    });
    // 19
    StartSchritt("19", [] {
        SchussSperre = 0;
        DatenbankModus = 0;
        StartDatenOK = 0;
    });
    // 20: the dispersion circle and the coordinates come only with the ballistic options.
    StartSchritt("20", [&] {
        if (E.Ballistics == 0) {
            E.StreuKreis = 0;
            E.Koordinaten = 0;
        }
    });
    // 21
    StartSchritt("21", [] { LayoutBerechnen(); });
}

void KernStartDruckKnopf()
{
    // 22c
    StartSchritt("22c", [] { DruckKnopfAktualisieren(); });
}

void KernStartAnsicht()
{
    // 23: acts only once StartPhase is 1, so it changes nothing here.
    StartSchritt("23", [] { NetzwerkStatusAnzeigen(); });
    // 24
    StartSchritt("24a", [] { LayoutAnwenden(); });
    StartSchritt("24b", [] { AutoZoomBerechnen(0); });
    StartSchritt("24c", [] { Scheibe().KnoepfeBerrechnen(); });
    // 25: loading the serial-link window opens the port and starts the link.
    StartSchritt("25", [] { BahnLink().Load(); });
    // 26
    StartSchritt("26", [] {
        PanRichtungX = {1, 0, -1, -1, -1, 0, 1, 1, 0};
        PanRichtungY = {1, 1, 1, 0, -1, -1, -1, 0, 0};
    });
}

void KernStartTabellen()
{
    // 28
    StartSchritt("28a", [] { AktDaten.Index = -1; });
    StartSchritt("28b", [] { AnzeigeTabellenLoeschen(); });
    StartSchritt("28c", [] { TabellenAnordnen(); });
}

void KernStartProbe()
{
    // 30: the lane starts in sighting.
    StartSchritt("30", [] {
        ProbeSetzen();
        if (DefGanz(AktScheibe.ScheibenArt) == 4)
            MatchKnopfAktivieren();
    });
}

void KernStartSprache()
{
    auto& E = LinienEinstellungen;
    // 32: prize shooting.
    StartSchritt("32", [&] {
        if (E.Modus != 3)
            return;
        emit StartMelder().SchuetzeEingabeSperren();
        PreisDateiNamenBilden();
        PreisSchiessenNeustart();
    });
    // 33
    StartSchritt("33", [] {
        QString pfad = SprachDateiName();
        Sprache_Laden(pfad);
    });
    // 34: a microphone setting that does not fit a byte leaves SensorEinstellung as it was.
    StartSchritt("34", [] {
        if (const auto b = vb::CByte(DefZahl(AktWaffe.MikrofonEinstellung)))
            SensorEinstellung = *b;
    });
    // 35: the turning-target controller exists only for the turning-target ring target.
    StartSchritt("35", [] {
        KX90PC().Unload();
        if (DefGanz(AktScheibe.ScheibenArt) == 4)
            KX90PC().Load();
    });
    // 36
    StartSchritt("36", [] {
        StartDatenOK = 0;
        WettkampfLaeuft = 0;
        WettkampfBeendet = 0;
        LinieAngemeldet = 0;
        ProgrammGesperrt = 0;
    });
    // 37
    StartSchritt("37", [] {
        platform::LetQueueRun();
        Scheibe().Capture();
        platform::LetQueueRun();
        // Whoever shows or prints the target takes its picture anew: the start-up's picture
        // of the whole window is not kept.
        Scheibe().CaptureFreigeben();
    });
    // 38: the main menu, created hidden, with the network polling timer stopped.
    StartSchritt("38a", [&] {
        emit StartMelder().MenuFensterBauen();
        MenuForm& m = Menu();
        NetzFehlerZaehler = 0;
        m.ServerAbfrage.stop();
        m.ServerAbfrage.setInterval(E.AbfragePause > 0 ? E.AbfragePause : 0);
        m.LadeAlteDaten->setEnabled(true);
        m.ProgrammAuswahl->setEnabled(true);
    });
    StartSchritt("38b", [] { NetzwerkStatusAnzeigen(); });
    StartSchritt("38c", [] { MenueHoehenBerechnen(); });
}

void KernStartNetzwerkStatus()
{
    // 41c
    StartSchritt("41c", [] { NetzwerkStatusAnzeigen(); });
}

void KernStartBuchung()
{
    // 43
    StartSchritt("43", [] {
        Guthaben = 0;
        GuthabenAnfang = 0;
        BuchungsPreis = 0;
        BuchungsArt = 0;
        BuchungsSchuesse = 0;
    });
}

// ---- the start timer's end -------------------------------------------------------------

void KernStartSlotWaehlen()
{
    // The records were emptied at start-up, so nothing else would open a new slot: when the
    // current slot's file holds shots of an earlier run, the first hit must go to the next
    // slot, or its save would overwrite those shots.
    StartSchritt("Ende 1", [] {
        if (!slotHatSchuesse)
            NeueSpeicherNummer = 0;
    });
}

void KernStartAbschliessen()
{
    auto& E = LinienEinstellungen;
    StartSchritt("Ende 10", [] { NetzwerkStatusAnzeigen(); });
    platform::LetQueueRun();
    StartSchritt("Ende 11", [&] {
        MenuForm& m = Menu();
        if (E.Rechnerfunktion == 1) {
            m.Neuabfrage.setInterval(10000);
            TimerEinschalten(m.Neuabfrage);
        } else {
            TimerEinschalten(m.ServerAbfrage);
        }
    });
    platform::LetQueueRun();
    StartSchritt("Ende 12", [] { StartPhase = 1; });
    StartSchritt("Ende 13", [] { NetzwerkStatusAnzeigen(); });
    platform::LetQueueRun();
    StartSchritt("Ende 14", [] {
        Titelleiste().Schuetze.Caption = LinienBeschriftung();
        AktuellerSchuetze = Titelleiste().Schuetze.Caption;
        Titelleiste().Abgleichen();
    });
    // Started without its settings: the notice stays until the operator closes it.
    StartSchritt("Ende 15", [] {
        if (ohneEinstellungen.isEmpty())
            return;
        const QString titel = Sprache.Hinweis.HW_Hinweis.isEmpty() ? QStringLiteral("Hinweis") : Sprache.Hinweis.HW_Hinweis;
        Hinweis().HinweisFenster(ohneEinstellungen, 1, titel, 4, 0);
    });
}

void KernStarten()
{
    StartSchritt("Main 1", [] { KernStartwerte(); });
    KernStartBeginnen();
    KernStartEinstellungen();
    KernStartDaten();
    KernStartDruckKnopf();
    KernStartAnsicht();
    KernStartTabellen();
    KernStartProbe();
    KernStartSprache();
    KernStartNetzwerkStatus();
    KernStartBuchung();
    KernStartSlotWaehlen();
    KernStartAbschliessen();
}

void KernStartZuruecksetzen()
{
    slotHatSchuesse = false;
    ohneEinstellungen.clear();
}

} // namespace rux
