#pragma once
// Resets every process-wide record the scoring reads, so each test starts from the
// state of a freshly started lane.
#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "devices/KX90PC.h"
#include "config/Netzwerk.h"
#include "platform/vb.h"
#include "shots/Ringwert.h"
#include "config/SchussDaten.h"
#include "support/KernZuruecksetzen.h"

#include <gtest/gtest.h>

namespace ruxtest {

class SchussTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KernZuruecksetzen();
        rux::KX90PC().AusgefuehrteWiederholungen = 0;
        // The scoring logs in group 3, which has a selector in the diagnosis window.
        rux::Diagnose().Auswaehlen(3, true);
        alterTrenner_ = rux::vb::DecimalSeparator();
        rux::vb::SetDecimalSeparator(QLatin1Char('.'));
    }
    void TearDown() override
    {
        rux::vb::SetDecimalSeparator(alterTrenner_);
        KernZuruecksetzen();
    }

    // The built-in 10 m ring target: ten radius 25, ring width 250, 10 rings, lowest 1,
    // and a scoring radius of 225.
    static void StandardScheibe()
    {
        rux::AktScheibe.ScheibenArt = 0;
        rux::AktScheibe.ZehnerRadius = 25;
        rux::AktScheibe.Ringbreite = 250;
        rux::AktScheibe.RingAnzahl = 10;
        rux::AktScheibe.RingMin = 1;
        rux::AktWettbewerb.WertungsRadius = 225;
    }

    // Stores one shot at element Index + 1 with the given value and position.
    static void Schuss(float wert, float x = 0, float y = 0, const QString& kennung = QString())
    {
        rux::SchussDaten& d = rux::AktDaten;
        ASSERT_TRUE(d.NaechsterSchuss());
        const int i = d.LetzterIndex();
        d.Ringwert[i] = wert;
        d.X_Pos[i] = x;
        d.Y_Pos[i] = y;
        d.Kennung[i] = kennung;
    }

private:
    QChar alterTrenner_;
};

} // namespace ruxtest
