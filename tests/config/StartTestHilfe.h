#pragma once
// A lane program folder for start-up tests: a copy of demo/ in a temporary folder with
// the measuring-unit simulator on its COM1, and the clean-up that leaves the process as a
// fresh program would be (windows unloaded or hidden, link stopped, timers stopped,
// records reset).
#include "support/TempFolder.h"
#include "support/Warten.h"
#include "config/BeendenSchutz.h"

#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "config/Fenster.h"
#include "config/Hinweis.h"
#include "config/Start.h"
#include "config/Tastatur.h"
#include "devices/KX90PC.h"
#include "devices/frmBarcodeScanner.h"
#include "extras/frmCamera.h"
#include "extras/frmKartenLeser.h"
#include "extras/frmPreisSchiessen.h"
#include "extras/frmSchuetzeEingabe.h"
#include "extras/frmWerbung.h"
#include "hitlink/Konfiguration.h"
#include "hitlink/Loeser.h"
#include "hitlink/TrefferDekodierung.h"
#include "lang/SpracheLaden.h"
#include "shots/Layout.h"
#include "shots/SchussVerarbeiten.h"
#include "hitlink/frmMain.h"
#include "network/Netzwerk.h"
#include "panel/Anzeige.h"
#include "panel/Bedienfeld.h"
#include "panel/Titelleiste.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "programme/Programm.h"
#include "shots/Menu.h"
#include "shots/SchussDaten.h"
#include "target/Scheibe.h"
#include "unitsim/UnitSim.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace ruxtest {

// Copies every file of the project's demo/ folder into folder.
inline void DemoKopieren(const QString& folder)
{
    const QDir demo(QStringLiteral(RUX_SOURCE_DIR "/demo"));
    for (const QString& name : demo.entryList(QDir::Files))
        QFile::copy(demo.filePath(name), folder + QLatin1Char('/') + name);
}

// Every process-wide value the start-up sets, taken before a test and put back after it,
// so a start-up in one test leaves the next test the process it found (an open hit lock,
// a finished start phase or a zoomed view would change what later tests see).
struct StartWerte {
    uint8_t RUXCharset = rux::RUXCharset, HinweisOffen = rux::HinweisOffen,
            ProgrammAuswahlAktiv = rux::ProgrammAuswahlAktiv, StartPhase = rux::StartPhase,
            KarteAktiv = rux::KarteAktiv, WNANAnforderung = rux::WNANAnforderung,
            Kx90EinzelTraining = rux::Kx90EinzelTraining, ZaehlerTakt = rux::ZaehlerTakt,
            ZeitSpalteAnzeigen = rux::ZeitSpalteAnzeigen, WertungsBlockAktiv = rux::WertungsBlockAktiv,
            NeueSpeicherNummer = rux::NeueSpeicherNummer, StartDatenOK = rux::StartDatenOK,
            WettkampfLaeuft = rux::WettkampfLaeuft, WettkampfBeendet = rux::WettkampfBeendet,
            LinieAngemeldet = rux::LinieAngemeldet, SensorEinstellung = rux::SensorEinstellung,
            NetzFehlerZaehler = rux::NetzFehlerZaehler, ProjektorBildAktiv = rux::ProjektorBildAktiv;
    int16_t WertungsBlockStart = rux::WertungsBlockStart, DatenbankModus = rux::DatenbankModus,
            ProgrammGesperrt = rux::ProgrammGesperrt, WaffenartIndexStart = rux::WaffenartIndexStart,
            WaffenartIndex = rux::WaffenartIndex, WaffenartNrStart = rux::WaffenartNrStart,
            WaffenartNr = rux::WaffenartNr, BuchungsArt = rux::BuchungsArt,
            BuchungsSchuesse = rux::BuchungsSchuesse, ZoomIndex = rux::ZoomIndex,
            FlaecheProzent = rux::FlaecheProzent, RandProzent = rux::RandProzent;
    double LetzterTrefferX = rux::LetzterTrefferX, LetzterTrefferY = rux::LetzterTrefferY,
           Restzeit = rux::Restzeit, Guthaben = rux::Guthaben, GuthabenAnfang = rux::GuthabenAnfang,
           BuchungsPreis = rux::BuchungsPreis, SichtBreite = rux::SichtBreite,
           SichtBreiteBasis = rux::SichtBreiteBasis, BezugsRingFaktor = rux::BezugsRingFaktor;
    float NetzTrefferX = rux::NetzTrefferX, NetzTrefferY = rux::NetzTrefferY;
    rux::SchussSperreTyp SchussSperre = rux::SchussSperre;
    std::array<int16_t, 9> PanRichtungX = rux::PanRichtungX, PanRichtungY = rux::PanRichtungY;
    int32_t ArbeitsOben = rux::ArbeitsOben, ArbeitsLinks = rux::ArbeitsLinks,
            ArbeitsHoehe = rux::ArbeitsHoehe, ArbeitsBreite = rux::ArbeitsBreite;
    QString AktuellerSchuetze = rux::AktuellerSchuetze;

    void Zurueck() const
    {
        rux::RUXCharset = RUXCharset;
        rux::HinweisOffen = HinweisOffen;
        rux::ProgrammAuswahlAktiv = ProgrammAuswahlAktiv;
        rux::StartPhase = StartPhase;
        rux::KarteAktiv = KarteAktiv;
        rux::WNANAnforderung = WNANAnforderung;
        rux::Kx90EinzelTraining = Kx90EinzelTraining;
        rux::ZaehlerTakt = ZaehlerTakt;
        rux::ZeitSpalteAnzeigen = ZeitSpalteAnzeigen;
        rux::WertungsBlockAktiv = WertungsBlockAktiv;
        rux::NeueSpeicherNummer = NeueSpeicherNummer;
        rux::StartDatenOK = StartDatenOK;
        rux::WettkampfLaeuft = WettkampfLaeuft;
        rux::WettkampfBeendet = WettkampfBeendet;
        rux::LinieAngemeldet = LinieAngemeldet;
        rux::SensorEinstellung = SensorEinstellung;
        rux::NetzFehlerZaehler = NetzFehlerZaehler;
        rux::ProjektorBildAktiv = ProjektorBildAktiv;
        rux::WertungsBlockStart = WertungsBlockStart;
        rux::DatenbankModus = DatenbankModus;
        rux::ProgrammGesperrt = ProgrammGesperrt;
        rux::WaffenartIndexStart = WaffenartIndexStart;
        rux::WaffenartIndex = WaffenartIndex;
        rux::WaffenartNrStart = WaffenartNrStart;
        rux::WaffenartNr = WaffenartNr;
        rux::BuchungsArt = BuchungsArt;
        rux::BuchungsSchuesse = BuchungsSchuesse;
        rux::ZoomIndex = ZoomIndex;
        rux::FlaecheProzent = FlaecheProzent;
        rux::RandProzent = RandProzent;
        rux::LetzterTrefferX = LetzterTrefferX;
        rux::LetzterTrefferY = LetzterTrefferY;
        rux::Restzeit = Restzeit;
        rux::Guthaben = Guthaben;
        rux::GuthabenAnfang = GuthabenAnfang;
        rux::BuchungsPreis = BuchungsPreis;
        rux::SichtBreite = SichtBreite;
        rux::SichtBreiteBasis = SichtBreiteBasis;
        rux::BezugsRingFaktor = BezugsRingFaktor;
        rux::NetzTrefferX = NetzTrefferX;
        rux::NetzTrefferY = NetzTrefferY;
        rux::SchussSperre = SchussSperre;
        rux::PanRichtungX = PanRichtungX;
        rux::PanRichtungY = PanRichtungY;
        rux::ArbeitsOben = ArbeitsOben;
        rux::ArbeitsLinks = ArbeitsLinks;
        rux::ArbeitsHoehe = ArbeitsHoehe;
        rux::ArbeitsBreite = ArbeitsBreite;
        rux::AktuellerSchuetze = AktuellerSchuetze;
    }
};

class StartOrdner : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProzessEndeSchuetzen();
        vorherOrdner_ = QDir::currentPath();
        vorherProgramm_ = rux::platform::ProgramFolder();
        rux::platform::SetProgramFolder(tmp.path());
        DemoKopieren(tmp.path());
        QDir(tmp.path()).mkpath(QStringLiteral("serial"));
        unitsim::Config c;
        c.dir = tmp.file(QStringLiteral("serial"));
        c.comNumber = 1;
        ASSERT_TRUE(sim.start(c)) << sim.lastError().toStdString();
        RecordsZuruecksetzen();
        rux::StartZeitgeberIntervall = 10000;
    }

    void TearDown() override
    {
        Aufraeumen();
        sim.stop();
        QDir::setCurrent(vorherOrdner_);
        rux::platform::SetProgramFolder(vorherProgramm_);
        RecordsZuruecksetzen();
        werte_.Zurueck();
    }

    // Sets a key of the copy's rux.ini.
    void Setzen(const QString& section, const QString& key, const QString& value)
    {
        rux::platform::WriteProfileString(tmp.file(QStringLiteral("rux.ini")), section, key, value);
    }
    void LinieX(const QString& key, const QString& value) { Setzen(QStringLiteral("LinieX"), key, value); }

    static void RecordsZuruecksetzen()
    {
        rux::LinienEinstellungen = {};
        rux::AktWettbewerb = {};
        rux::AktScheibe = {};
        rux::AktWaffe = {};
        rux::AktKlasse = {};
        rux::AktDaten = {};
        rux::ProbeDaten = {};
        rux::MatchDaten = {};
        rux::ProbeDaten2 = {};
        rux::MatchDaten2 = {};
        rux::Diagnose().Zuruecksetzen();
        rux::NetzwerkStatusAnzeigenWirksam = 0;
    }

    // Everything a start-up leaves behind, taken down again.
    static void Aufraeumen()
    {
        rux::frmMain().Unload();
        rux::Programm().tmrInitProg.stop();
        rux::ProgrammFensterEntladen();
        rux::Fenster::Unload(QStringLiteral("frmSplash"));
        if (rux::Fenster::IsLoaded(QStringLiteral("Menu"))) {
            rux::Menu().ServerAbfrage.stop();
            rux::Menu().Neuabfrage.stop();
            rux::Menu().hide();
        }
        if (rux::Hinweis().IsLoaded()) {
            rux::Hinweis().HinweisMeldung = 0;
            rux::Hinweis().Unload();
        }
        rux::Hinweis().HinweisMeldung = 0;
        rux::HinweisOffen = 0;
        for (const char* name : {"Titelleiste", "Anzeige", "Scheibe", "Bedienfeld", "Diagnose"}) {
            if (rux::Form* f = rux::Fenster::Suchen(QString::fromLatin1(name))) {
                f->hide();
                f->setEnabled(true);
            }
        }
        rux::StartZustandZuruecksetzen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    TempFolder tmp;
    unitsim::Simulator sim;

private:
    StartWerte werte_;
    QString vorherOrdner_;
    QString vorherProgramm_;
};

} // namespace ruxtest
