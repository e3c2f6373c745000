#pragma once
// One lane as a user runs it: the lane program built from src/app, started offscreen on a
// copy of demo/ in a folder of the test, and the measuring-unit simulator (rux-unitsim)
// serving that copy's COM1 on a pseudo-terminal. Both are stopped by their process ids.
#include "support/Warten.h"

#include "network/ErgebnisDatei.h"
#include "platform/Paths.h"
#include "platform/Profile.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <gtest/gtest.h>
#include <signal.h>

namespace ruxtest {

class LaneProzess {
public:
    explicit LaneProzess(const QString& ordner) : ordner_(ordner) {}
    ~LaneProzess()
    {
        Beenden(lane);
        Beenden(sim);
    }
    LaneProzess(const LaneProzess&) = delete;
    LaneProzess& operator=(const LaneProzess&) = delete;

    QString Datei(const QString& name) const { return ordner_ + QLatin1Char('/') + name; }

    // The demo program folder copied into the lane's folder (its platform.ini maps COM1 to
    // serial/COM1, its result-server folder to erg/). Settings and mappings can be changed
    // before the start.
    void Einrichten()
    {
        QDir().mkpath(ordner_);
        const QDir demo(QStringLiteral(RUX_SOURCE_DIR "/demo"));
        for (const QString& name : demo.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(demo.filePath(name), Datei(name))) << name.toStdString();
        ASSERT_TRUE(QDir(ordner_).mkpath(QStringLiteral("serial")));
        // The result-server folder, as scripts/demo makes it.
        ASSERT_TRUE(QDir(ordner_).mkpath(QStringLiteral("erg")));
    }

    // The simulator serving serial/COM1 (a new pseudo-terminal each time); its output since
    // then is in simAusgabe.
    void SimStarten()
    {
        const QString programm = QStringLiteral(RUX_BINARY_DIR "/rux-unitsim");
        ASSERT_TRUE(QFile::exists(programm)) << "build the simulator first";
        const QString com1 = Datei(QStringLiteral("serial/COM1"));
        QFile::remove(com1);
        simAusgabe.clear();
        if (!simVerbunden_) {
            sim.setProcessChannelMode(QProcess::MergedChannels);
            QObject::connect(&sim, &QProcess::readyRead, &sim, [this] { simAusgabe += sim.readAll(); });
            simVerbunden_ = true;
        }
        sim.start(programm, {QStringLiteral("--dir"), Datei(QStringLiteral("serial")), QStringLiteral("--com"),
                             QStringLiteral("1")});
        ASSERT_TRUE(sim.waitForStarted(30000));
        ASSERT_TRUE(WartenBis([&] { return QFile::exists(com1); }, 30000, 50)) << simAusgabe.toStdString();
    }

    void LaneStarten(QProcess::ProcessChannelMode kanaele = QProcess::ForwardedErrorChannel)
    {
        const QString programm = QStringLiteral(RUX_BINARY_DIR "/rux");
        ASSERT_TRUE(QFile::exists(programm)) << "build the lane program first";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("RUX_SERIAL_DIR"));
        lane.setProcessEnvironment(env);
        lane.setProcessChannelMode(kanaele);
        lane.start(programm, {QStringLiteral("--program-folder"), ordner_});
        ASSERT_TRUE(lane.waitForStarted(30000));
    }

    // The lane is up once it polls the unit.
    bool Pollt(int ms = 30000) { return WartenBis([&] { return simAusgabe.contains("RX NOP-Telegram"); }, ms, 50); }

    void Schiessen(double x, double y) { sim.write(QStringLiteral("shot %1 %2\n").arg(x).arg(y).toLatin1()); }

    // The result file of the lane's current slot, as the lane's settings name it (the first
    // hit of a run advances the slot and saves the settings at once). Points this process's
    // program folder at the lane's.
    QString ErgebnisDatei() const
    {
        const rux::platform::ProfileFile ini(Datei(QStringLiteral("rux.ini")));
        const int slot = int(ini.getInt(QStringLiteral("LinieX"), QStringLiteral("SpeicherNummer"), 1));
        rux::platform::SetProgramFolder(ordner_);
        return rux::ErgebnisDateiName(slot);
    }

    // Asked to end first, then killed.
    static void Beenden(QProcess& p)
    {
        if (p.state() == QProcess::NotRunning)
            return;
        const qint64 pid = p.processId();
        if (pid > 0)
            ::kill(static_cast<pid_t>(pid), SIGTERM);
        if (!p.waitForFinished(3000) && pid > 0) {
            ::kill(static_cast<pid_t>(pid), SIGKILL);
            p.waitForFinished(3000);
        }
    }

    QProcess sim;
    QProcess lane;
    QByteArray simAusgabe;

private:
    QString ordner_;
    bool simVerbunden_ = false;
};

} // namespace ruxtest
