#include "app/Start.h"

#include "app/FensterAnschluss.h"
#include "config/fenster/DiagnoseProtokollFenster.h"
#include "config/Einstellungen.h"
#include "config/fenster/Fenster.h"
#include "start/KernStart.h"
#include "app/Tastatur.h"
#include "app/frmSplash.h"
#include "devices/fenster/frmBarcodeScanner.h"
#include "extras/fenster/frmCamera.h"
#include "extras/fenster/frmKartenLeser.h"
#include "extras/fenster/frmPreisSchiessen.h"
#include "programme/fenster/SchussSimulator.h"
#include "extras/fenster/frmSchuetzeEingabe.h"
#include "extras/fenster/frmWerbung.h"
#include "lang/Sprache.h"
#include "lang/fenster/TexteSetzen.h"
#include "config/Netzwerk.h"
#include "panel/Anzeige.h"
#include "panel/Bedienfeld.h"
#include "panel/Titelleiste.h"
#include "panel/fenster/AnzeigeFenster.h"
#include "panel/fenster/BedienfeldFenster.h"
#include "panel/fenster/TitelleisteFenster.h"
#include "platform/Paths.h"
#include "platform/Speicher.h"
#include "print/fenster/Ausdruck.h"
#include "programme/fenster/Programm.h"
#include "config/Layout.h"
#include "shots/fenster/MenuFenster.h"
#include "shots/SchussMeldungen.h"
#include "devices/fenster/KST.h"
#include "devices/fenster/KX90PCFenster.h"
#include "devices/fenster/frmDZORM.h"
#include "target/fenster/ScheibeFenster.h"

#include <QPushButton>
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

// Runs one step of the start-up (start/KernStart.h).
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

} // namespace

// ---- the windows' side ---------------------------------------------------------------------

void StartFensterAnschliessen()
{
    StartMeldungen& m = StartMelder();
    QObject::connect(&m, &StartMeldungen::SchuetzeEingabeSperren, &m, [] { frmSchuetzeEingabe().setEnabled(false); });
    QObject::connect(&m, &StartMeldungen::MenuFensterBauen, &m, [] { MenuAnsicht(); });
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

    // 1, 2
    KernStartBeginnen();
    // 3
    Schritt("3", [] { Kx90EinzelTraining = 0; });
    // 3b to 7: code page, settings, counters, language hand-over, work area
    KernStartEinstellungen();
    // 8: the splash window is created here, placed in the work area and not yet shown.
    Schritt("8", [] {
        frmSplashFenster& s = frmSplash();
        const int32_t tx = TwipsProPixelX > 0 ? TwipsProPixelX : 15;
        const int32_t ty = TwipsProPixelY > 0 ? TwipsProPixelY : 15;
        const int32_t hoehe = s.height() * ty;
        const int32_t breite = s.width() * tx;
        const int32_t oben = ArbeitsOben + ArbeitsHoehe / 2 - hoehe / 2;
        const int32_t links = ArbeitsLinks + ArbeitsBreite / 2 - breite / 2;
        s.move(links / tx, oben / ty);
    });
    // 9 to 21: working folders, records, built-in target, result slot, definitions, layout
    KernStartDaten();
    // 22: the four lane windows are created without being shown.
    Schritt("22a", [] {
        ScheibeFensterAnbinden();
        ScheibeFensterLaden();
    });
    Schritt("22b", [] { BedienfeldFensterLaden(); });
    // 22c: the print button of the control panel takes its face.
    KernStartDruckKnopf();
    Schritt("22d", [] { AnzeigeFensterLaden(); });
    Schritt("22e", [] { TitelleisteFensterLaden(); });
    // 23 to 26: network state, layout applied, zoom, target buttons, serial link, panning
    KernStartAnsicht();
    // 27
    Schritt("27", [] {
        WaffenartIndexStart = 0;
        WaffenartIndex = WaffenartIndexStart;
        WaffenartNrStart = 11;
        WaffenartNr = WaffenartNrStart;
    });
    // 28
    KernStartTabellen();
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
    // 30
    KernStartProbe();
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
    // 32 to 38: prize shooting, language, microphone, turning-target controller, flags,
    // the target's picture, the main menu and its timers
    KernStartSprache();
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
    // 41c
    KernStartNetzwerkStatus();
    // 42
    Schritt("42", [&] {
        if (E.BarCodeScanner == 1)
            frmBarcodeScanner().Show();
        else
            frmBarcodeScannerEntladen();
    });
    // 43
    KernStartBuchung();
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
        KernStartwerte();
        ProgrammAuswahlAktiv = 0;
        AusdruckAktiv = 0;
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

    KernStartSlotWaehlen();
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
        if (Form* s = Fenster::Suchen(QString::fromLatin1(frmSplashFenster::FormName))) {
            s->hide();
            Fenster::Unload(s);
        }
    });
    platform::LetQueueRun();
    Schritt("Ende 9", [] { ProgrammFensterSchliessen(); });
    platform::LetQueueRun();
    KernStartAbschliessen();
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
    KernStartZuruecksetzen();
}

} // namespace rux
