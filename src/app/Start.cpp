#include "app/Start.h"

#include "app/FensterAnschluss.h"
#include "config/ArbeitsSatz.h"
#include "config/DateiLaenge.h"
#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/fenster/DiagnoseForm.h"
#include "config/Einstellungen.h"
#include "config/fenster/Fenster.h"
#include "config/Hinweis.h"
#include "config/KernStart.h"
#include "app/Tastatur.h"
#include "app/frmSplash.h"
#include "devices/KX90PC.h"
#include "devices/fenster/frmBarcodeScanner.h"
#include "extras/fenster/frmCamera.h"
#include "extras/fenster/frmKartenLeser.h"
#include "extras/fenster/frmPreisSchiessen.h"
#include "programme/fenster/SchussSimulator.h"
#include "extras/fenster/frmSchuetzeEingabe.h"
#include "extras/fenster/frmWerbung.h"
#include "hitlink/Konfiguration.h"
#include "hitlink/Link.h"
#include "hitlink/Loeser.h"
#include "hitlink/TrefferDekodierung.h"
#include "hitlink/fenster/frmMain.h"
#include "lang/Sprache.h"
#include "lang/SpracheLaden.h"
#include "lang/fenster/TexteSetzen.h"
#include "network/ErgebnisDatei.h"
#include "config/Netzwerk.h"
#include "panel/Anzeige.h"
#include "panel/Bedienfeld.h"
#include "panel/Titelleiste.h"
#include "panel/fenster/AnzeigeFenster.h"
#include "panel/fenster/BedienfeldFenster.h"
#include "panel/fenster/TitelleisteFenster.h"
#include "platform/Paths.h"
#include "platform/Speicher.h"
#include "platform/vb.h"
#include "print/fenster/Ausdruck.h"
#include "programme/fenster/Programm.h"
#include "shots/AutoZoom.h"
#include "config/Layout.h"
#include "shots/Menu.h"
#include "shots/fenster/MenuFenster.h"
#include "shots/SchussMeldungen.h"
#include "devices/fenster/KST.h"
#include "devices/fenster/KX90PCFenster.h"
#include "devices/fenster/frmDZORM.h"
#include "shots/ProbeMatch.h"
#include "config/SchussDaten.h"
#include "shots/SchussVerarbeiten.h"
#include "shots/Tabellen.h"
#include "shots/Zuruecksetzen.h"
#include "target/Scheibe.h"
#include "target/fenster/ScheibeFenster.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>
#include <utility>

namespace rux {

namespace {

// Start-up state of this process.
bool schritteFertig = false;     // Main has run every step
bool abschlussWartet = false;    // the start timer fell due before Main had finished
bool abgeschlossen = false;      // the start timer completed the start-up
bool zeitgeberVerbunden = false; // the start timer's handler is connected
int startLauf = 0;               // counts resets, so a completion queued before one is dropped
bool slotHatSchuesse = false;    // step 14 found stored shots in the current slot's file

// Runs one step of the start-up (config/KernStart.h).
template <class F>
void Schritt(const char* name, F&& schritt)
{
    StartSchritt(name, std::forward<F>(schritt));
}

void Zeigen(QWidget& w, bool aktiv)
{
    w.show();
    w.setEnabled(aktiv);
}

QString SprachNummer()
{
    return QString::number(LinienEinstellungen.SprachNr);
}

} // namespace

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

bool KX90ProgrammKopieren(const QString& ZielOrdner)
{
    const QString ordner = platform::ProgramFolder();
    const QString quelle = platform::FindNoCase(ordner, SprachNummer() + QStringLiteral("_KX90PC.INI"));
    QFile ein(quelle);
    if (!QFileInfo(quelle).isFile() || !ein.open(QIODevice::ReadOnly))
        return false;
    const QByteArray inhalt = ein.readAll();
    if (ein.error() != QFileDevice::NoError)
        return false;
    // The copy replaces the working copy of that name whatever its letter case, and is
    // written through a temporary file so a crash never leaves half a copy.
    QSaveFile aus(platform::FindNoCase(ZielOrdner, SprachNummer() + QStringLiteral("_KX90PC-AKT.INI")));
    if (!aus.open(QIODevice::WriteOnly))
        return false;
    aus.write(inhalt);
    return aus.commit();
}

bool KX90ProgrammeKopieren()
{
    return KX90ProgrammKopieren(platform::ProgramFolder());
}

void ProgrammFensterSchliessen()
{
    if (Fenster::IsLoaded(QStringLiteral("Programm")))
        Programm().SchliessenKnopf();
}

void ProgrammFensterEntladen()
{
    if (Fenster::IsLoaded(QStringLiteral("Programm")))
        Fenster::Unload(QStringLiteral("Programm"));
}

// ---- the start-up ------------------------------------------------------------------------

void SystemInitialisieren()
{
    FensterAnschliessen();
    auto& E = LinienEinstellungen;
    const QString ordner = platform::ProgramFolder();

    // 1
    Schritt("1", [] { LetzterTrefferX = LetzterTrefferY = 9999876.0; });
    // 2
    Schritt("2", [&] { QDir::setCurrent(ordner); });
    // 3
    Schritt("3", [] { Kx90EinzelTraining = 0; });
    // The texts of the settings and every file after them are in the language's code page.
    Schritt("3b", [] { StationsCodePageVorLaden(); });
    // 4: a missing or empty file reads nothing and leaves every setting zero.
    Schritt("4", [&] {
        QString pfad = platform::InProgramFolder(QStringLiteral("rux.ini"));
        EinstellungenLesen(pfad);
    });
    // 5
    Schritt("5", [] {
        ZaehlerTakt = 1;
        ZeitSpalteAnzeigen = 0;
    });
    // 6
    Schritt("6", [] {
        QString pfad = platform::InProgramFolder(QStringLiteral("InitSprache.ini"));
        SpracheInitLesen(pfad);
    });
    // 7
    Schritt("7", [] { ArbeitsbereichSetzen(); });
    // 8: the splash window is created here, placed in the work area and not yet shown.
    Schritt("8", [] {
        frmSplashForm& s = frmSplash();
        const int32_t tx = TwipsProPixelX > 0 ? TwipsProPixelX : 15;
        const int32_t ty = TwipsProPixelY > 0 ? TwipsProPixelY : 15;
        const int32_t hoehe = s.height() * ty;
        const int32_t breite = s.width() * tx;
        const int32_t oben = ArbeitsOben + ArbeitsHoehe / 2 - hoehe / 2;
        const int32_t links = ArbeitsLinks + ArbeitsBreite / 2 - breite / 2;
        s.move(links / tx, oben / ty);
    });
    // 9: a missing result-server or group folder is replaced for this run only; the
    // stored settings keep the configured folders for the next save.
    Schritt("9a", [&] { E.NetzwerkPfad_Aktiv = ArbeitsOrdner(E.NetzwerkPfad_Aktiv); });
    Schritt("9b", [&] { E.QVGruppenVerz_Aktiv = ArbeitsOrdner(E.QVGruppenVerz_Aktiv); });
    // 10
    Schritt("10", [] {
        WertungsBlockAktiv = 0;
        WertungsBlockStart = -1;
    });
    // 11
    Schritt("11", [] {
        Restzeit = 999999999.0;
        AktDaten.StartUhrzeit = vb::CStr(Restzeit);
        AktDaten.StartTimer = 10000.0f;
    });
    // 12
    Schritt("12", [] { NeueSpeicherNummer = 1; });
    // 13: the built-in 10 m ring target, in force wherever no working target file
    // replaces it. The card width is left unset.
    Schritt("13", [] {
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
    // timer does with the slot (see the start timer).
    slotHatSchuesse = false;
    Schritt("14", [&] {
        ProbeDaten.Index = -1;
        MatchDaten.Index = -1;
        ErgebnisLesen(ErgebnisDateiName(E.SpeicherNummer));
        slotHatSchuesse = ProbeDaten.Index >= 0.0f || MatchDaten.Index >= 0.0f;
    });
    // 15
    Schritt("15", [] { AktiveDefinitionenLaden(); });
    // 16
    Schritt("16", [] { KX90ProgrammeKopieren(); });
    // 17
    Schritt("17", [] { NetzTrefferX = NetzTrefferY = 0; });
    // 18
    Schritt("18", [] {
        GespeicherteSerienLoeschen();
        AktDaten.Index = -1;
        AktDaten.Anzahl = 0;
        AktDaten.SerienIndex = 0;
    });
    // 19
    Schritt("19", [] {
        SchussSperre = 0;
        DatenbankModus = 0;
        StartDatenOK = 0;
    });
    // 20: the dispersion circle and the coordinates come only with the ballistic options.
    Schritt("20", [&] {
        if (E.Ballistics == 0) {
            E.StreuKreis = 0;
            E.Koordinaten = 0;
        }
    });
    // 21
    Schritt("21", [] { LayoutBerechnen(); });
    // 22: the four lane windows are created without being shown.
    Schritt("22a", [] {
        ScheibeFensterAnbinden();
        ScheibeFensterLaden();
    });
    Schritt("22b", [] { BedienfeldFensterLaden(); });
    Schritt("22c", [] { DruckKnopfAktualisieren(); });
    Schritt("22d", [] { AnzeigeFensterLaden(); });
    Schritt("22e", [] { TitelleisteFensterLaden(); });
    // 23: acts only once StartPhase is 1, so it changes nothing here.
    Schritt("23", [] { NetzwerkStatusAnzeigen(); });
    // 24
    Schritt("24a", [] { LayoutAnwenden(); });
    Schritt("24b", [] { AutoZoomBerechnen(0); });
    Schritt("24c", [] { Scheibe().KnoepfeBerrechnen(); });
    // 25: loading the serial-link window opens the port and starts the link.
    Schritt("25", [] { frmMain().Load(); });
    // 26
    Schritt("26", [] {
        PanRichtungX = {1, 0, -1, -1, -1, 0, 1, 1, 0};
        PanRichtungY = {1, 1, 1, 0, -1, -1, -1, 0, 0};
    });
    // 27
    Schritt("27", [] {
        WaffenartIndexStart = 0;
        WaffenartIndex = WaffenartIndexStart;
        WaffenartNrStart = 11;
        WaffenartNr = WaffenartNrStart;
    });
    // 28
    Schritt("28a", [] { AktDaten.Index = -1; });
    Schritt("28b", [] { AnzeigeTabellenLoeschen(); });
    Schritt("28c", [] { TabellenAnordnen(); });
    // 29: the four lane windows are shown disabled until the start timer enables them.
    Schritt("29a", [] {
        Titelleiste().Show();
        Titelleiste().TLInitialisieren();
        Titelleiste().Freigeben(false);
    });
    Schritt("29b", [] { Zeigen(AnzeigeFensterLaden(), false); });
    Schritt("29c", [] { Zeigen(ScheibeFensterLaden(), false); });
    Schritt("29d", [] { frmSplash().show(); });
    Schritt("29e", [] {
        Bedienfeld().Show();
        Bedienfeld().Freigeben(false);
    });
    // 30: the lane starts in sighting.
    Schritt("30", [] {
        ProbeSetzen();
        if (DefGanz(AktScheibe.ScheibenArt) == 4)
            MatchKnopfAktivieren();
    });
    // 31: the programme selection with its start timer.
    Schritt("31", [] {
        ProgrammForm& p = Programm();
        p.Fenster();
        if (!zeitgeberVerbunden) {
            QObject::connect(&p.tmrInitProg, &QTimer::timeout, &p.tmrInitProg, [] { tmrInitProg_Timer(); });
            zeitgeberVerbunden = true;
        }
        p.tmrInitProg.setSingleShot(false);
        p.tmrInitProg.setInterval(StartZeitgeberIntervall);
        TimerEinschalten(p.tmrInitProg);
        platform::LetQueueRun();
        Zeigen(p.Fenster(), false);
    });
    // 32: prize shooting.
    Schritt("32", [&] {
        if (E.Modus != 3)
            return;
        frmSchuetzeEingabe().setEnabled(false);
        PreisDateiNamenBilden();
        PreisSchiessenNeustart();
    });
    // 33
    Schritt("33", [] {
        QString pfad = SprachDateiName();
        Sprache_Laden(pfad);
    });
    // 34: a microphone setting that does not fit a byte leaves SensorEinstellung as it was.
    Schritt("34", [] {
        if (const auto b = vb::CByte(DefZahl(AktWaffe.MikrofonEinstellung)))
            SensorEinstellung = *b;
    });
    // 35: the turning-target controller exists only for the turning-target ring target.
    Schritt("35", [] {
        KX90PC().Unload();
        if (DefGanz(AktScheibe.ScheibenArt) == 4)
            KX90PC().Load();
    });
    // 36
    Schritt("36", [] {
        StartDatenOK = 0;
        WettkampfLaeuft = 0;
        WettkampfBeendet = 0;
        LinieAngemeldet = 0;
        ProgrammGesperrt = 0;
    });
    // 37
    Schritt("37", [] {
        platform::LetQueueRun();
        Scheibe().Capture();
        platform::LetQueueRun();
        // Whoever shows or prints the target takes its picture anew: the start-up's picture
        // of the whole window is not kept.
        Scheibe().CaptureFreigeben();
    });
    // 38: the main menu, created hidden, with the network polling timer stopped.
    Schritt("38a", [&] {
        MenuAnsicht();
        MenuForm& m = Menu();
        NetzFehlerZaehler = 0;
        m.ServerAbfrage.stop();
        m.ServerAbfrage.setInterval(E.AbfragePause > 0 ? E.AbfragePause : 0);
        m.LadeAlteDaten->setEnabled(true);
        m.ProgrammAuswahl->setEnabled(true);
    });
    Schritt("38b", [] { NetzwerkStatusAnzeigen(); });
    Schritt("38c", [] { MenueHoehenBerechnen(); });
    // 39
    Schritt("39", [&] {
        if (E.KartenLeser == 1)
            frmKartenLeser();
        else
            KartenLeserEntladen();
    });
    // 40
    Schritt("40", [] { ProjektorBildAktiv = 0; });
    // 41
    Schritt("41a", [] { Programm().Fenster().show(); });
    Schritt("41b", [] { frmSplash().show(); });
    Schritt("41c", [] { NetzwerkStatusAnzeigen(); });
    // 42
    Schritt("42", [&] {
        if (E.BarCodeScanner == 1)
            frmBarcodeScanner().Show();
        else
            frmBarcodeScannerEntladen();
    });
    // 43
    Schritt("43", [] {
        Guthaben = 0;
        GuthabenAnfang = 0;
        BuchungsPreis = 0;
        BuchungsArt = 0;
        BuchungsSchuesse = 0;
    });
    // 44
    Schritt("44", [&] {
        if (E.Blockieren == 1)
            frmWerbung().NeuesBild(ordner + QStringLiteral("/block.bmp"));
    });
}

void Main()
{
    FensterAnschliessen();
    schritteFertig = false;
    // 1
    Schritt("Main 1", [] {
        RUXCharset = 128;
        HinweisOffen = 0;
        ProgrammAuswahlAktiv = 0;
        StartPhase = 0;
        AusdruckAktiv = 0;
        KarteAktiv = 1;
        WNANAnforderung = 0;
    });
    // 2
    Schritt("Main 2", [] { DiagnoseFenster().hide(); });
    // 3
    SystemInitialisieren();
    // 4, 5
    Schritt("Main 4", [] { Programm().Fenster().show(); });
    Schritt("Main 5", [] { frmSplash().show(); });
    // 6
    Schritt("Main 6", [] { platform::LetQueueRun(); });
    // What the start-up built and dropped again (files read, pictures scaled) is not kept.
    platform::SpeicherZurueckgeben();

    schritteFertig = true;
    // The start timer fell due during one of the queue runs of the start-up: the steps it
    // relies on have run now, so it completes the start-up as soon as the event loop runs.
    if (abschlussWartet && !abgeschlossen) {
        const int lauf = startLauf;
        QTimer::singleShot(0, [lauf] {
            if (lauf == startLauf)
                tmrInitProg_Timer();
        });
    }
}

void tmrInitProg_Timer()
{
    if (abgeschlossen)
        return;
    if (!schritteFertig) {
        // Too early (a slow start): the programme would be applied, the splash closed and
        // the network polling started before the menu and the windows they need exist,
        // and later steps would bring the splash back for good. Main completes it.
        abschlussWartet = true;
        Programm().tmrInitProg.stop();
        return;
    }
    abgeschlossen = true;
    abschlussWartet = false;
    auto& E = LinienEinstellungen;
    QTimer& zeitgeber = Programm().tmrInitProg;

    // The records were emptied at start-up, so nothing else would open a new slot: when the
    // current slot's file holds shots of an earlier run, the first hit must go to the next
    // slot, or its save would overwrite those shots.
    Schritt("Ende 1", [] {
        if (!slotHatSchuesse)
            NeueSpeicherNummer = 0;
    });
    platform::LetQueueRun();
    Schritt("Ende 2", [] {
        Bedienfeld().Freigeben(true);
        ScheibeFensterLaden().setEnabled(true);
        Titelleiste().Freigeben(true);
        Anzeige().setEnabled(true);
    });
    platform::LetQueueRun();
    Schritt("Ende 3", [&] { zeitgeber.stop(); });
    platform::LetQueueRun();
    Schritt("Ende 4", [] { Programm().SchliessenKnopf(); });
    platform::LetQueueRun();
    Schritt("Ende 5", [&] {
        if (E.Modus == 3)
            frmSchuetzeEingabe().setEnabled(true);
    });
    platform::LetQueueRun();
    Schritt("Ende 6", [&] {
        if (E.CamWin != 0)
            frmCamera().Show();
    });
    platform::LetQueueRun();
    Schritt("Ende 7", [&] {
        zeitgeber.setInterval(0);
        zeitgeber.stop();
    });
    // The programme is applied once: a second apply would ask again about the shots fired
    // during the start-up and move them on to yet another slot. The close below finds the
    // selection window closed and does nothing.
    platform::LetQueueRun();
    Schritt("Ende 8", [] {
        if (Form* s = Fenster::Suchen(QString::fromLatin1(frmSplashForm::FormName))) {
            s->hide();
            Fenster::Unload(s);
        }
    });
    platform::LetQueueRun();
    Schritt("Ende 9", [] { ProgrammFensterSchliessen(); });
    platform::LetQueueRun();
    Schritt("Ende 10", [] { NetzwerkStatusAnzeigen(); });
    platform::LetQueueRun();
    Schritt("Ende 11", [&] {
        MenuForm& m = Menu();
        if (E.Rechnerfunktion == 1) {
            m.Neuabfrage.setInterval(10000);
            TimerEinschalten(m.Neuabfrage);
        } else {
            TimerEinschalten(m.ServerAbfrage);
        }
    });
    platform::LetQueueRun();
    Schritt("Ende 12", [] { StartPhase = 1; });
    Schritt("Ende 13", [] { NetzwerkStatusAnzeigen(); });
    platform::LetQueueRun();
    Schritt("Ende 14", [&] {
        Titelleiste().Schuetze.Caption = LinienBeschriftung();
        AktuellerSchuetze = Titelleiste().Schuetze.Caption;
        Titelleiste().Abgleichen();
    });
}

bool StartSchritteFertig()
{
    return schritteFertig;
}

bool StartAbgeschlossen()
{
    return abgeschlossen;
}

void StartZuruecksetzen()
{
    ++startLauf;
    schritteFertig = false;
    abschlussWartet = false;
    abgeschlossen = false;
    Programm().tmrInitProg.stop();
    StartZeitgeberIntervall = 10000;
}

} // namespace rux
