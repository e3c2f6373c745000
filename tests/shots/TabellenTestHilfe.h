#pragma once
// The state of a freshly started lane for the lane-control tests: the five shot records,
// the definitions, the settings, the view values, the results panel's lists and labels,
// the faces of the Match buttons and the clock, with a temporary program folder. In the
// core's test program there is no window to put back: the modules' reset is all.
#include "support/Platzhalter.h"
#include "support/SchussUebergaben.h"
#include "support/TestUhr.h"
#include "support/KernZuruecksetzen.h"
#include "config/Ablauf.h"
#include "config/Definitionen.h"
#include "support/Neuzeichnungen.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "devices/KX90PC.h"
#include "network/DutyList.h"
#include "support/BedienfeldFake.h"
#include "config/Netzwerk.h"
#include "panel/Anzeige.h"
#include "panel/Bedienfeld.h"
#include "panel/Titelleiste.h"
#include "platform/Paths.h"
#include "platform/vb.h"
#include "shots/AutoZoom.h"
#include "config/Layout.h"
#include "shots/ProbeMatch.h"
#include "config/SchussDaten.h"
#include "shots/SchussVerarbeiten.h"
#include "shots/Tabellen.h"
#include "shots/Zuruecksetzen.h"
#include "support/SprachDateien.h"
#include "support/TempFolder.h"
#include "target/Scheibe.h"
#if RUX_TESTS_WIDGETS
#include <QLabel>
#include "app/Tastatur.h"
#include "devices/fenster/KST.h"
#include "devices/fenster/frmDZORM.h"
#include "support/Doppelscheibe.h"
#include "hitlink/fenster/frmMain.h"
#include "targetbus/fenster/frmDemo.h"
#endif

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <array>
#include <vector>

namespace ruxtest {

class LaneTest : public ::testing::Test {
protected:
    // The texts the lane shows after loading its German language file.
    ruxtest::DeutscheSprache deutsch;
    void SetUp() override
    {
        alterOrdner_ = rux::platform::ProgramFolder();
        rux::platform::SetProgramFolder(tmp.path());
        alterTrenner_ = rux::vb::DecimalSeparator();
        rux::vb::SetDecimalSeparator(QLatin1Char('.'));
        ruxtest::KernZuruecksetzen();

        rux::WertungsVariante = 0;
        rux::ProgrammGesperrt = 0;
        rux::NetzOffline = 0;
        rux::WettkampfLaeuft = 1;
        rux::SchiesszeitMeldung = 0;
        rux::AktuellerSchuetze.clear();
        rux::Betrieb = 0;
        rux::DutyList.Zuruecksetzen();
        rux::SchussSperreAufheben();
        ruxtest::SchussUebergaben().clear();
        rux::KorrekturLaeuft = 0;
        rux::NeueSpeicherNummer = 0;
        rux::HinweisOffen = 0;

        rux::ZoomIndex = 0;
        rux::SichtBreite = 0;
        rux::SichtBreiteBasis = 0;
        rux::BezugsRingFaktor = 225;
        rux::FlaecheProzent = 90;
        rux::RandProzent = 5;
        rux::AktScheibenIndex = 0;
        rux::ScheibenFilter = 0;
        rux::GestarteteSerien = 0;
        rux::ZeitSpalteAnzeigen = 0;
        rux::WertungsBlockStart = -1;
        rux::WertungsBlockAktiv = 0;
        ruxtest::Uhr().Zuruecksetzen();

        rux::ScheibeForm& s = rux::Scheibe();
        ruxtest::NeuzeichnungenZuruecksetzen();
        ruxtest::Platzhalter().Leeren();
        s.ScaleWidth = s.ScaleHeight = 0;
        s.Zielbild = s.Hitzone = {};
        s.ZielBild_Darstellung->hide();
        for (int i = 0; i < 2; ++i)
            s.lbxZoomLevels[i].clear();

        rux::Bedienfeld().Zuruecksetzen();
        ruxtest::Platzhalter().FensterVergessen("Bedienfeld");
        rux::KX90PC().Zuruecksetzen();
#if RUX_TESTS_WIDGETS
        rux::KST().Unload();
        rux::ZielbusZuruecksetzen();
        rux::frmMain().PaperMovement = 0;
#endif
        rux::Titelleiste().Schuetze.Caption.clear();
        AnzeigeLeeren();
    }

    void TearDown() override
    {
        HinweisSchliessen();
        // Tests here open the hit lock and set the work area every centring dialog reads:
        // later tests find the process as it started.
        ruxtest::KernZuruecksetzen();
        rux::vb::SetDecimalSeparator(alterTrenner_);
        rux::platform::SetProgramFolder(alterOrdner_);
    }

    // Closes a notice a test left open.
    static void HinweisSchliessen()
    {
        rux::Hinweis().HinweisMeldung = 0;
        rux::Hinweis().Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        rux::Hinweis().HinweisMeldung = 0;
        rux::HinweisOffen = 0;
    }

    // Every list and label of the results panel back to its start state.
    static void AnzeigeLeeren()
    {
        rux::AnzeigeForm& a = rux::Anzeige();
        for (rux::ListenFeld* l : Listen())
            *l = {};
        for (rux::BeschriftungsFeld* b :
             {&a.Schild_Nummern, &a.Schild_Ringe, &a.Schild_Lage, &a.Schild_Zeit, &a.Schild_TabNr,
              &a.Schild_TabRg, &a.Schild_TabLg, &a.Schild_TabZt, &a.Schild_SrNr, &a.Schild_Erg,
              &a.Nummer, &a.Ringe, &a.Anzahl, &a.Summe, &a.Rang, &a.DurchSchnitt, &a.Schild_Gesamt})
            *b = {};
    }

    static std::vector<rux::ListenFeld*> Listen()
    {
        rux::AnzeigeForm& a = rux::Anzeige();
        return {&a.Tabelle_Nummern, &a.Tabelle_Ringe, &a.Tabelle_Lage, &a.Tabelle_Zeit,
                &a.Tab_Nr, &a.Tab_Rg, &a.Tab_Lg, &a.Tab_Zt, &a.Tab_SrNr, &a.Tab_Erg,
                &a.Treffer_Liste, &a.Serien_Liste};
    }

    // The built-in 10 m ring target of 17000 x 17000 with its defaults.
    static void RingScheibe()
    {
        rux::AktScheibe.ScheibenArt = 0;
        rux::AktScheibe.AussenRadius = 2275;
        rux::AktScheibe.ZehnerRadius = 25;
        rux::AktScheibe.Ringbreite = 250;
        rux::AktScheibe.RingAnzahl = 10;
        rux::AktScheibe.RingMin = 1;
        rux::AktScheibe.KartonBreite = 17000;
        rux::AktScheibe.KartonHoehe = 17000;
        rux::SichtBreite = 17000;
        rux::SichtBreiteBasis = 17000;
    }

    // Stores one shot in d without the hit processing.
    static void Schuss(rux::SchussDaten& d, float wert, float x = 0, float y = 0,
                       const QString& lage = QStringLiteral("g"), float zeit = 0,
                       const QString& kennung = QString())
    {
        ASSERT_TRUE(d.NaechsterSchuss());
        const int i = d.LetzterIndex();
        d.SchussNr[i] = static_cast<float>(i + 1);
        d.Ringwert[i] = wert;
        d.X_Pos[i] = x;
        d.Y_Pos[i] = y;
        d.Lage[i] = lage;
        d.RelativeZeit[i] = zeit;
        d.Kennung[i] = kennung;
        d.MarkSchuss = static_cast<float>(i);
    }

    ruxtest::TempFolder tmp;

private:
    QString alterOrdner_;
    QChar alterTrenner_;
};

} // namespace ruxtest
