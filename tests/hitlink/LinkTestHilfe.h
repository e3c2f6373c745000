#pragma once
// Fixture of the link tests: a SerialLink over the in-memory port, settings of a plain
// first-generation lane with one unit at address 5, a temporary program folder, a
// synchronisation clock the test sets, and helpers that run the poll tick.
#include "support/TestUhr.h"
#include "LinkFakePort.h"
#include "support/TempFolder.h"

#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "hitlink/Link.h"
#include "hitlink/SyncClock.h"
#include "platform/Paths.h"
#include "support/KernZuruecksetzen.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable QString values in test failure messages.
static inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace ruxtest {

inline QByteArray hexBytes(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex));
}

inline QString hexText(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

// A unit telegram: start byte, address, id, payload, XOR check byte, end byte.
inline QByteArray einheitTelegramm(uint8_t adresse, uint8_t id, const QByteArray& daten)
{
    QByteArray t;
    t.append(char(0x55));
    t.append(char(adresse));
    t.append(char(id));
    t += daten;
    uint8_t c = 0;
    for (char b : t)
        c ^= static_cast<uint8_t>(b);
    t.append(char(c));
    t.append(char(0xAA));
    return t;
}

// A link without a window that counts the requests to show the window.
class TestLink : public rux::SerialLink {
public:
    explicit TestLink(std::unique_ptr<rux::platform::SerialControl> port)
        : rux::SerialLink(std::move(port))
    {
        connect(this, &rux::SerialLink::FensterZeigenGewuenscht, this, [this] { ++fensterGezeigt; });
    }
    int fensterGezeigt = 0;
};

class LinkFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        rux::platform::SetProgramFolder(tmp.path());
        KernZuruecksetzen();
        auto& E = rux::LinienEinstellungen;
        E.ComPort = 1;
        E.RS485 = 1;
        E.VerzoegSer = 0;
        E.Funk = 0;
        E.VerzoegUSB = 1;
        E.Zieladresse = 5;
        E.BaseAdress = 2;
        E.BerechnungsArt = 1;
        E.Papiervorschub = 1;
        E.Papiervorschub_Aktiv = 1;
        E.DoppelerUnterdrueckung = 1;
        syncMs = 0;
        ruxtest::Uhr().MsQuelle([this] { return syncMs; });
        rux::InitSyncTime();

        auto p = std::make_unique<FakePort>();
        port = p.get();
        link = std::make_unique<TestLink>(std::move(p));
    }

    void TearDown() override
    {
        link.reset();
        KernZuruecksetzen();
    }

    // Loads the link as its window does, with the timers stopped: the tests run the
    // ticks themselves.
    void laden()
    {
        link->Laden();
        link->tmrCom.stop();
        link->tmrSyncTimer.stop();
        link->tmrHitTimer.stop();
        port->clearOutput();
    }

    // One poll tick; the bytes it wrote.
    QByteArray tick()
    {
        port->clearOutput();
        link->tmrCom_Timer();
        return port->written();
    }

    // Runs ticks up to and including the next tick that starts a poll cycle. Returns what
    // that cycle wrote (empty when it sent nothing); *ticks gets the number of ticks run.
    QByteArray naechsterZyklus(int* ticks = nullptr)
    {
        for (int n = 1; n <= 100; ++n) {
            const bool startet = link->AwaitingReply == 0 || link->ReplyWait == 1;
            const QByteArray out = tick();
            if (startet) {
                if (ticks)
                    *ticks = n;
                return out;
            }
        }
        ADD_FAILURE() << "no poll cycle started within 100 ticks";
        return {};
    }

    // The dispatcher with the telegram in RxBuffer, as the receiver hands it over; the
    // protocol generation follows from the id.
    void dekodieren(const QByteArray& t)
    {
        const int id = static_cast<uint8_t>(t.at(2));
        rux::LinienEinstellungen.Protokoll = id >= 161 ? 1 : 0;
        link->IdMask = id >= 161 ? 0xFF : 0x3F;
        link->RxBuffer.fill(0);
        for (int i = 0; i < t.size(); ++i)
            link->RxBuffer[i] = static_cast<uint8_t>(t.at(i));
        link->EvaluateTelegram();
    }
    void dekodieren(const char* hex) { dekodieren(hexBytes(hex)); }

    bool logEnthaelt(const QString& teil) const
    {
        for (const QString& z : rux::Diagnose().Zeilen)
            if (z.contains(teil))
                return true;
        return false;
    }

    TempFolder tmp;
    int64_t syncMs = 0;
    FakePort* port = nullptr;
    std::unique_ptr<TestLink> link;
};

} // namespace ruxtest
