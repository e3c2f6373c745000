// The programme selection's start timer, which completes the start-up once: never before
// Main has run every step, and then in the order the lane relies on.
#include "support/Geraetefenster.h"
#include "support/Platzhalter.h"
#include "config/StartTestHilfe.h"

#include "app/frmSplash.h"
#include "devices/fenster/frmBarcodeScanner.h"
#include "extras/fenster/frmCamera.h"
#include "extras/fenster/frmPreisSchiessen.h"
#include "extras/fenster/frmSchuetzeEingabe.h"
#include "lang/Sprache.h"
#include "config/Netzwerk.h"
#include "network/NetzwerkAbfrage.h"
#include "platform/Paths.h"
#include "shots/SchussVerarbeiten.h"

using namespace rux;

namespace {

class StartZeitgeberTest : public ruxtest::StartOrdner {};

TEST_F(StartZeitgeberTest, SchliesstDenStartNachZehnSekundenAb)
{
    Main();
    ASSERT_FALSE(StartAbgeschlossen());
    // Each apply of the programme ends with the status file.
    const int schliessenVorher = ruxtest::Platzhalter().Anzahl("StatusLogSchreiben");
    // The ten seconds are the timer's; its tick is what completes the start-up.
    tmrInitProg_Timer();
    ASSERT_TRUE(StartAbgeschlossen());

    EXPECT_EQ(NeueSpeicherNummer, 0);
    for (const char* name : {"Titelleiste", "Anzeige", "Scheibe", "Bedienfeld"})
        EXPECT_TRUE(Fenster::Suchen(QString::fromLatin1(name))->isEnabled()) << name;
    // The programme was applied once, and its window closed.
    EXPECT_EQ(ruxtest::Platzhalter().Anzahl("StatusLogSchreiben"), schliessenVorher + 1);
    EXPECT_FALSE(Fenster::IsLoaded(QStringLiteral("Programm")));
    EXPECT_FALSE(Programm().tmrInitProg.isActive());
    EXPECT_EQ(Programm().tmrInitProg.interval(), 0);
    EXPECT_FALSE(Fenster::IsLoaded(QStringLiteral("frmSplash")));
    // The network polling runs; the reconnect timer is for group slaves only.
    EXPECT_TRUE(Menu().ServerAbfrage.isActive());
    EXPECT_FALSE(Menu().Neuabfrage.isActive());
    EXPECT_EQ(StartPhase, 1);
    // Only the call after StartPhase became 1 acts: the title bar shows the lane's state.
    EXPECT_TRUE(Titelleiste().Linie.Caption.startsWith(Sprache.Titelleiste.Linie + QStringLiteral(" 1")));
    EXPECT_EQ(Titelleiste().Schuetze.Caption, Sprache.Titelleiste.Linie + QStringLiteral(" 1"));
    EXPECT_EQ(AktuellerSchuetze, Titelleiste().Schuetze.Caption);
    // The camera window is off in the demo settings.
    EXPECT_FALSE(ruxtest::KameraGeladen());

    // Once only.
    Titelleiste().Linie.Caption.clear();
    tmrInitProg_Timer();
    EXPECT_EQ(ruxtest::Platzhalter().Anzahl("StatusLogSchreiben"), schliessenVorher + 1);
    EXPECT_TRUE(Titelleiste().Linie.Caption.isEmpty());
}

TEST_F(StartZeitgeberTest, FaelltErVorDemEndeDesStartsFaelligWartetErAufMain)
{
    // The timer falls due while the start-up still runs (here: before it began).
    tmrInitProg_Timer();
    EXPECT_FALSE(StartAbgeschlossen());
    EXPECT_EQ(StartPhase, 0);

    StartPhase = 0;
    Main();
    // Main itself never completes the start-up ...
    EXPECT_FALSE(StartAbgeschlossen());
    EXPECT_TRUE(frmSplash().isVisible());
    // ... the event loop does, right after it, without waiting another ten seconds.
    EXPECT_TRUE(ruxtest::WartenBis([] { return StartAbgeschlossen(); }, 8000));
    EXPECT_FALSE(Fenster::IsLoaded(QStringLiteral("frmSplash")));
    EXPECT_TRUE(Menu().ServerAbfrage.isActive());
    EXPECT_EQ(StartPhase, 1);
}

TEST_F(StartZeitgeberTest, EinKurzerZeitgeberSchliesstErstNachMainAb)
{
    // A start that takes longer than the timer: it falls due in the queue runs of the
    // start-up, yet the splash is not closed early and brought back for good, and the
    // polling starts on a configured menu.
    StartZeitgeberIntervall = 1;
    Main();
    EXPECT_FALSE(StartAbgeschlossen());
    EXPECT_TRUE(ruxtest::WartenBis([] { return StartAbgeschlossen(); }, 8000));
    EXPECT_FALSE(Fenster::IsLoaded(QStringLiteral("frmSplash")));
    EXPECT_TRUE(Menu().ServerAbfrage.isActive());
    EXPECT_EQ(Menu().ServerAbfrage.interval(), 1000);
    EXPECT_FALSE(Menu().isVisible());
    EXPECT_EQ(StartPhase, 1);
}

TEST_F(StartZeitgeberTest, GruppenSlaveStartetDenNeuabfrageZeitgeber)
{
    LinieX(QStringLiteral("Rechnerfunktion"), QStringLiteral("1"));
    LinieX(QStringLiteral("NetzwerkPfad"), platform::ProgramFolder());
    Main();
    tmrInitProg_Timer();
    // The slave's reconnect timer gets its ten seconds; the network check that ends the
    // start-up then finds the server folder, stops it and starts the polling.
    EXPECT_EQ(Menu().Neuabfrage.interval(), 10000);
    EXPECT_FALSE(Menu().Neuabfrage.isActive());
    EXPECT_TRUE(Menu().ServerAbfrage.isActive());
}

TEST_F(StartZeitgeberTest, GruppenSlaveAufDemErsatzordnerSuchtWeiterNachDemServer)
{
    // The configured server folder is missing: the lane works on its program folder, and
    // the reconnect timer keeps looking for the server folder beside the polling.
    LinieX(QStringLiteral("Rechnerfunktion"), QStringLiteral("1"));
    Main();
    tmrInitProg_Timer();
    ASSERT_TRUE(AufErsatzOrdner());
    EXPECT_EQ(Menu().Neuabfrage.interval(), 10000);
    EXPECT_TRUE(Menu().Neuabfrage.isActive());
    EXPECT_TRUE(Menu().ServerAbfrage.isActive());
}

TEST_F(StartZeitgeberTest, OhneAbfragePauseLaeuftKeinLeererZeitgeber)
{
    LinieX(QStringLiteral("AbfragePause"), QStringLiteral("0"));
    Main();
    tmrInitProg_Timer();
    // An interval of 0 is a disabled timer, not one that fires without pause.
    EXPECT_FALSE(Menu().ServerAbfrage.isActive());
    EXPECT_EQ(StartPhase, 1);
}

TEST_F(StartZeitgeberTest, KameraPreisSchiessenUndScanner)
{
    LinieX(QStringLiteral("CamWin"), QStringLiteral("1"));
    LinieX(QStringLiteral("Modus"), QStringLiteral("3"));
    LinieX(QStringLiteral("BarCodeScanner"), QStringLiteral("1"));
    Main();
    EXPECT_FALSE(frmSchuetzeEingabe().isEnabled());
    frmBarcodeScanner().BCSStoppen();
    frmPreisSchiessen().Show();
    tmrInitProg_Timer();
    EXPECT_TRUE(ruxtest::KameraSichtbar());
    EXPECT_TRUE(frmSchuetzeEingabe().isEnabled());
    // The splash window's unload starts the scanner and hides the prize-shooting window.
    EXPECT_TRUE(ruxtest::BarcodeLaeuft());
    EXPECT_FALSE(frmPreisSchiessen().isVisible());
    ruxtest::KameraEntladen();
    ruxtest::BarcodeEntladen();
}

TEST_F(StartZeitgeberTest, ProgrammFensterSchliessenUndEntladenNurWennGeladen)
{
    const int vorher = ruxtest::Platzhalter().Anzahl("StatusLogSchreiben");
    ProgrammFensterSchliessen();
    EXPECT_EQ(ruxtest::Platzhalter().Anzahl("StatusLogSchreiben"), vorher);
    EXPECT_FALSE(Fenster::IsLoaded(QStringLiteral("Programm")));
    ProgrammFensterEntladen();
    EXPECT_FALSE(Fenster::IsLoaded(QStringLiteral("Programm")));

    Programm().Fenster();
    ProgrammFensterEntladen();
    EXPECT_FALSE(Fenster::IsLoaded(QStringLiteral("Programm")));
    EXPECT_EQ(ruxtest::Platzhalter().Anzahl("StatusLogSchreiben"), vorher);

    Programm().Fenster();
    ProgrammFensterSchliessen();
    EXPECT_EQ(ruxtest::Platzhalter().Anzahl("StatusLogSchreiben"), vorher + 1);
    EXPECT_FALSE(Fenster::IsLoaded(QStringLiteral("Programm")));
}

} // namespace
