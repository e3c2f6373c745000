#pragma once
// A bus master on an in-memory serial control with target units, for the tests of the
// telegrams, the start-up and the polling cycle. The lane's monotonic clock is the test's
// own (jetzt, in ms), so reply times pass only when a test moves it.
#include "hitlink/LinkFakePort.h"
#include "support/TestUhr.h"
#include "support/KernZuruecksetzen.h"
#include "targetbus/clsComObject.h"
#include "targetbus/clsTargetObject.h"
#include "targetbus/dZormGlobal.h"

#include <QByteArray>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ruxtest {

// A device telegram with its check byte: 3C, address, status, payload.
inline QByteArray Antwort(uint8_t Adresse, uint8_t Status, const QByteArray& Nutzdaten = {})
{
    QByteArray r;
    r.append(char(0x3C)).append(char(Adresse)).append(char(Status)).append(Nutzdaten);
    r.append(char(rux::ZormPruefbyte(reinterpret_cast<const uint8_t*>(r.constData()), size_t(r.size()))));
    return r;
}

inline QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// A target unit at the address on the bus, kept in liste and added to sammlung under its
// Index (its number in liste).
inline rux::clsTargetObject& ZielAnlegen(rux::clsComObject& bus, rux::Sammlung<rux::ComGeraet>& sammlung,
                                         std::vector<std::unique_ptr<rux::clsTargetObject>>& liste, int Adresse,
                                         bool Zuzod)
{
    auto t = std::make_unique<rux::clsTargetObject>();
    const int index = int(liste.size()) + 1;
    t->Create(int16_t(index), 1);
    t->setComAddr(Adresse);
    t->setComIndex(1);
    t->setComControl(1);
    t->setZuzodFlag(Zuzod);
    t->setComObject(&bus);
    sammlung.Add(t.get(), QString::number(index));
    liste.push_back(std::move(t));
    return *liste.back();
}

class BusFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        KernZuruecksetzen();
        Uhr().MsQuelle([this] { return jetzt; });
        bus.Create(1, 1);
        port.setCommPort(1);
        bus.setComPort(&port);
        timer.setInterval(10);
        bus.setComTimer(&timer);
        bus.setControlMode(3);
        bus.setBaudrate(9600);
    }
    void TearDown() override { KernZuruecksetzen(); }

    // A target unit at the address, on this bus.
    rux::clsTargetObject& geraet(int Adresse, bool Zuzod = false)
    {
        return ZielAnlegen(bus, sammlung, geraete_, Adresse, Zuzod);
    }

    // The bus started and polling: every device answered, every device at level 3.
    void laufenLassen()
    {
        ASSERT_TRUE(bus.Initialise(sammlung));
        for (auto& g : geraete_) {
            g->setComState(1);
            g->setComInitState(true);
            g->setCfgState(true);
            g->setComFlags(0);
        }
        bus.setComInitState(31);
        bus.ActivateComTimer();
        port.clearOutput();
    }

    // One step of the polling cycle after the clock moved on by ms.
    void schritt(int ms = 10)
    {
        jetzt += ms;
        bus.HandleCommunication();
    }

    int64_t jetzt = 1000;
    FakePort port;
    QTimer timer;
    rux::clsComObject bus;
    rux::Sammlung<rux::ComGeraet> sammlung;
    std::vector<std::unique_ptr<rux::clsTargetObject>> geraete_;
};

} // namespace ruxtest
