#pragma once
// Common base of the tests that run the lane against the measuring-unit simulator: a
// temporary program folder in which the simulator publishes its pseudo-terminal as
// COM<n> (RUX_SERIAL_DIR), the station settings of a single unit at address 5, and
// helpers that let the event loop run until something holds.
#include "support/TestUhr.h"
#include "support/TempFolder.h"
#include "support/Warten.h"

#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "hitlink/Link.h"
#include "hitlink/SyncClock.h"
#include "platform/Paths.h"
#include "unitsim/UnitSim.h"
#include "support/KernZuruecksetzen.h"

#include <QRegularExpression>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace ruxtest {

class SimulatorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        rux::platform::SetProgramFolder(tmp.path());
        // The test program's own folder comes back afterwards: a later test must never find
        // the variable unset and reach the machine's serial devices.
        alterSerialOrdner_ = qgetenv("RUX_SERIAL_DIR");
        qputenv("RUX_SERIAL_DIR", tmp.path().toLocal8Bit());
        KernZuruecksetzen();
        auto& E = rux::LinienEinstellungen;
        E.ComPort = 1;
        E.Zieladresse = 5;
        E.BaseAdress = 2;
        E.BerechnungsArt = 0;  // KK50m: sensor spacing 5990, as the simulator's units
        E.Papiervorschub_Aktiv = 1;
    }

    // A derived fixture closes the lane's side first, then calls this.
    void TearDown() override
    {
        sim.stop();
        if (alterSerialOrdner_.isNull())
            qunsetenv("RUX_SERIAL_DIR");
        else
            qputenv("RUX_SERIAL_DIR", alterSerialOrdner_);
        KernZuruecksetzen();
    }

    // The simulator with the given settings, published as COM<com> in the program folder.
    void simulatorStarten(unitsim::Simulator& s, unitsim::Config c, int com = 1)
    {
        c.dir = tmp.path();
        c.comNumber = com;
        ASSERT_TRUE(s.start(c)) << s.lastError().toStdString();
    }

    // The poll telegram of the protocol generation in the settings.
    static QString pollName()
    {
        return rux::LinienEinstellungen.Protokoll == 1 ? QStringLiteral("NOP_ID_PII") : QStringLiteral("NOP-Telegram");
    }

    // Lets the event loop run (the link's timers, the simulator's notifier) until the
    // condition holds; false after a deadline that only a broken link reaches.
    static bool bis(const std::function<bool()>& bedingung, int ms = 30000)
    {
        return WartenBis(bedingung, ms);
    }

    // Names of the telegrams the simulator received since its log was last cleared, in order.
    QStringList simEmpfangen() const
    {
        static const QRegularExpression rx(QStringLiteral("\\bRX (\\S+) a="));
        QStringList namen;
        for (const QString& z : sim.log()) {
            const auto m = rx.match(z);
            if (m.hasMatch())
                namen << m.captured(1);
        }
        return namen;
    }

    // How many lines of the diagnosis log contain the text.
    static int logZeilen(const QString& teil)
    {
        int n = 0;
        for (const QString& z : rux::Diagnose().Zeilen)
            n += z.contains(teil);
        return n;
    }

    TempFolder tmp;
    QByteArray alterSerialOrdner_;
    unitsim::Simulator sim;
};

} // namespace ruxtest
