// Bad input: every decoder of the link (hits and replies) is fed random payloads of its own
// length, shorter and longer, under random settings, and random framed telegrams go
// through the receiver. Nothing may crash, and whatever is handed to the hit processing is
// a finite position and time.
#include "support/SchussUebergaben.h"
#include "hitlink/LinkTestHilfe.h"
#include "hitlink/TrefferZustand.h"

#include "config/Definitionen.h"
#include "hitlink/Loeser.h"
#include "hitlink/TrefferDekodierung.h"
#include "config/SchussDaten.h"
#include "shots/SchussVerarbeiten.h"

#include <cmath>
#include <random>

namespace {

class DekodierungZufall : public ruxtest::LinkFixture, protected ruxtest::TrefferZustand {
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        sperrenUndLeeren();
    }
    void TearDown() override
    {
        wiederherstellen();
        link->tmrVorschubVerzoegerung.stop();
        LinkFixture::TearDown();
    }

    // Settings and state a hit can meet, chosen at random.
    void zufallsEinstellungen(std::mt19937& rnd)
    {
        auto wahl = [&](std::initializer_list<int> werte) {
            return *(werte.begin() + std::uniform_int_distribution<size_t>(0, werte.size() - 1)(rnd));
        };
        auto& E = rux::LinienEinstellungen;
        E.NachKommaStellen = uint8_t(wahl({0, 1, 2, 3, 5}));
        rux::AktWettbewerb.NachKommaVorgabe = uint8_t(wahl({0, 0, 1, 3, 9}));
        E.DoppelRadero = uint8_t(wahl({0, 0, 1}));
        E.ZeitSync = uint8_t(wahl({0, 1}));
        E.ZeitSyncMode = uint8_t(wahl({0, 1}));
        E.SchussSensor = uint8_t(wahl({0, 1}));
        E.DoppelerUnterdrueckung = uint8_t(wahl({0, 1}));
        E.DLZOffset = wahl({0, 50000, -3});
        E.DLXOffset = wahl({0, 120});
        link->CfgData.DSensor = int16_t(wahl({0, -5, 140, 2127, 5990, 32767}));
        link->CfgData.FirstAddress = 5;
        link->CfgData.SecondAddress = 6;
        link->CfgData.UnitAddress = uint8_t(wahl({5, 6}));
        rux::ZaehlerTakt = uint8_t(wahl({0, 1}));
        rux::AktDaten.Index = float(wahl({-1, 0, 7, 149}));
        rux::AktDaten.RelativeZeit.fill(float(wahl({0, 100000, -1})));
        rux::AktDaten.SyncBasis = float(wahl({0, 36000, 86399}));
        rux::NetzTrefferX = float(wahl({0, 0, 1234}));
        rux::NetzTrefferY = float(wahl({0, -99, 0}));
    }

    void pruefeUebergaben()
    {
        for (const rux::SchussUebergabe& u : ruxtest::SchussUebergaben()) {
            ASSERT_TRUE(std::isfinite(u.XEingabe)) << u.XEingabe;
            ASSERT_TRUE(std::isfinite(u.YEingabe)) << u.YEingabe;
            ASSERT_TRUE(std::isfinite(u.TrefferZeit)) << u.TrefferZeit;
        }
        ruxtest::SchussUebergaben().clear();
        ASSERT_GE(link->CfgData.Temperatur, -128);
        ASSERT_LE(link->CfgData.Temperatur, 128);
    }

};

TEST_F(DekodierungZufall, RandomPayloadsOfEveryLengthIntoEveryDecoder)
{
    std::mt19937 rnd(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    const int ids[] = {29, 26, 31, 163, 164, 8, 25, 27, 161, 162};
    for (int id : ids) {
        SCOPED_TRACE(id);
        const int laenge = rux::Telegramm::EmpfangsLaenge(id);
        ASSERT_GT(laenge, 0);
        for (int runde = 0; runde < 300; ++runde) {
            zufallsEinstellungen(rnd);
            // Its own length, shorter, or longer (up to the whole buffer).
            int n = laenge;
            if (runde % 3 == 1)
                n = std::uniform_int_distribution<int>(0, laenge - 1)(rnd);
            else if (runde % 3 == 2)
                n = std::uniform_int_distribution<int>(laenge + 1, int(link->RxBuffer.size()))(rnd);
            // What lies behind a short telegram is whatever the buffer held.
            if (runde % 2 == 0)
                link->RxBuffer.fill(0);
            for (int i = 0; i < n; ++i)
                link->RxBuffer[i] = byte(rnd);
            link->RxBuffer[0] = 0x55;
            link->RxBuffer[1] = 5;
            link->RxBuffer[2] = id;
            // Mostly the unit's no-reading and no-position values, or the extremes.
            if (runde % 7 == 0)
                for (int i = 3; i < n; ++i)
                    link->RxBuffer[i] = runde % 2 ? 0xFF : 0x00;
            rux::LinienEinstellungen.Protokoll = id >= 161 ? 1 : 0;
            link->IdMask = id >= 161 ? 0xFF : 0x3F;
            link->EvaluateTelegram();
            pruefeUebergaben();
        }
    }
}

TEST_F(DekodierungZufall, RandomFramedTelegramsThroughTheReceiver)
{
    std::mt19937 rnd(7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int protokoll : {0, 1}) {
        rux::LinienEinstellungen.Protokoll = uint8_t(protokoll);
        laden();
        int ausgewertet = 0;
        link->NachAuswertung = [&](const rux::SerialLink&) { ++ausgewertet; };
        const int ids[] = {29, 26, 31, 163, 164, 8, 25, 27, 161, 162, 0x80 | 29, 0x40 | 26};
        for (int runde = 0; runde < 400; ++runde) {
            zufallsEinstellungen(rnd);
            link->LinkAddress = 5;
            const int id = ids[runde % std::size(ids)];
            const int laenge = rux::Telegramm::EmpfangsLaenge(id & link->IdMask);
            // Random payloads with a correct frame; now and then one of a wrong length.
            int n = laenge > 0 ? laenge - 5 : 10;
            if (runde % 5 == 4)
                n = std::uniform_int_distribution<int>(0, 240)(rnd);
            QByteArray daten;
            for (int i = 0; i < n; ++i)
                daten.append(char(byte(rnd)));
            port->feed(ruxtest::einheitTelegramm(5, uint8_t(id), daten));
            while (port->InBufferCount() > 0)
                link->HandleReception();
            pruefeUebergaben();
        }
        // The telegrams of the right length were dispatched (the first generation knows
        // no id of the second).
        EXPECT_GT(ausgewertet, protokoll == 0 ? 150 : 250);
        link->Entladen();
    }
}

} // namespace
