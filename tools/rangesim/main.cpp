// rux-rangesim: the range server and the result displays of one lane, through the lane's
// file mailbox.
//
//   rux-rangesim --folder DIR --lane N [--stand S] [--stand-form] [--display DIR]
//                [--script FILE] [--interval MS]
//
// Posts the commands of the script (or of standard input, one per line) into the lane's
// server slot, each once the lane has fetched the one before; logs every reply of the lane
// ("< text") and every display message ("D text") on standard output, with the section
// names of an announced definition file. Runs until SIGTERM/SIGINT once the script is done.
//
// Faults of the share, for the fault scenarios (AT and FOR in seconds after the start):
//
//   --outage AT:FOR      the folder is renamed aside (unreachable) for FOR seconds
//   --read-only AT:FOR   the folder's file system is remounted read-only (see --own-share)
//   --full AT:FOR        the folder's file system is filled up (see --own-share)
//   --own-share KIB      first mounts a tmpfs of KIB KiB on the folder (root only), so that
//                        read-only and full hit only the share
//   --half-written TEXT  posts the command TEXT with its flag while its data file holds
//                        only half of it, and the rest 3 s later
//   --big-file MIB       posts a data file of MIB MiB with its flag (no message)
//
// The card-reader station of the lane, in the same folder:
//
//   rux-rangesim --card-station --folder DIR --lane N [--script FILE] [--interval MS]
//
// posts the script's commands ("06Name", "09100;2;1;0;", ...) into TUW_HServ<N> and prints
// every card report of the lane as "K text".
//
// The far side of a turning-target group folder:
//
//   rux-rangesim --group DIR --group-master FIRST-LAST [--definitions DIR --language L]
//                [--script FILE]
//
// plays the master of lanes FIRST to LAST: copies the four working definition files
// L_H?-AKT.DEF from the definitions folder into the group folder, then posts each script
// line to every lane of the range (one message per lane at a time) and prints each hit line
// fetched as "Q <lane> text".
//
//   rux-rangesim --group DIR --group-slave N [--script FILE]
//
// plays slave lane N: posts each script line (hit lines "1 X;Y;-1;3.2;12:00:00") to its
// master and prints every master message as "M text".
//
// The partner system of the database mode, for lanes 1 to N sharing one folder:
//
//   rux-rangesim --init-db [database options]     creates the tables and the fixture rows
//   rux-rangesim --partner N --folder DIR [database options] [--interval MS]
//
// Database options: --db-driver QSQLITE|QPSQL, --db-folder DIR (SQLite: the folder of
// Kampf.mdb), --db-host HOST (a socket folder too), --db-port N, --db-user NAME. The partner
// waits for each lane's registration row, then posts its start data ("1$12$<344+lane>$7$
// <lane>") and the switch to match ("8"), and posts both again every 10 s (a lane that was
// restarted gets its shooter back). It prints "A <lane>" for a registration seen,
// "S <slot> <record>" for every shot record it collects and "N <lane> <text>" for notes.
// When its database goes away it prints "O" and asks every lane to register again ("0"),
// so the lanes go offline until the database is back ("B").
#include "rangesim/Faults.h"
#include "rangesim/Partner.h"
#include "rangesim/RangeSim.h"

#include <QElapsedTimer>
#include <QHash>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QThread>

#include <csignal>
#include <functional>
#include <memory>
#include <vector>
#include <cstdio>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int)
{
    g_stop = 1;
}

void say(const QString& line)
{
    std::fprintf(stdout, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

// The partner of lanes 1 to lanes: start data once a lane has registered, then collects.
int runPartner(const QString& folder, int lanes, const rangesim::DbAccess& access, int interval)
{
    rangesim::Partner partner(folder);
    QHash<int, qint64> started;        // lane -> when its start data were queued
    QHash<int, QStringList> pending;   // lane -> commands not yet taken by the lane
    bool dbUp = true;
    QElapsedTimer clock;
    clock.start();
    while (!g_stop) {
        QList<int> registered;
        const bool up = rangesim::registeredLanes(access, &registered);
        if (!up && dbUp) {
            say(QStringLiteral("O"));
            for (auto it = started.cbegin(); it != started.cend(); ++it)
                pending[it.key()] << QStringLiteral("0");
        } else if (up && !dbUp) {
            say(QStringLiteral("B"));
        }
        dbUp = up;
        for (int lane : registered) {
            if (lane < 1 || lane > lanes)
                continue;
            if (started.contains(lane) && clock.elapsed() - started.value(lane) < 10000)
                continue;
            if (!started.contains(lane))
                say(QStringLiteral("A %1").arg(lane));
            pending[lane] << QStringLiteral("1$12$%1$7$%2").arg(344 + lane).arg(lane) << QStringLiteral("8");
            started.insert(lane, clock.elapsed());
        }
        // One command per lane and round, each once the lane has taken the one before: a
        // lane that is down holds up nobody else.
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            if (it.value().isEmpty() || partner.command(it.key(), it.value().first()) != rangesim::Result::Done)
                continue;
            say(QStringLiteral("> %1 %2").arg(it.key()).arg(it.value().takeFirst()));
        }
        for (const rangesim::ShotRecord& r : partner.collectShots())
            say(QStringLiteral("S %1 %2").arg(r.name, r.text));
        for (int lane = 1; lane <= lanes; ++lane)
            while (const auto n = partner.note(lane))
                say(QStringLiteral("N %1 %2").arg(lane).arg(*n));
        QThread::msleep(static_cast<unsigned long>(interval));
    }
    return 0;
}

// The script file's lines, or standard input's when no file is named.
bool readScript(const QString& file, QStringList* lines)
{
    if (!file.isEmpty()) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read the script\n");
            return false;
        }
        *lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        return true;
    }
    QTextStream in(stdin);
    while (!g_stop) {
        const QString line = in.readLine();
        if (line.isNull())
            break;
        *lines << line;
    }
    return true;
}

// Posts each line through send (waiting while the slot is busy) and keeps polling.
bool runPeers(const QStringList& lines, const std::function<rangesim::Result(const QString&)>& send,
              const std::function<void()>& poll, int interval)
{
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        for (;;) {
            if (g_stop)
                return true;
            poll();
            const rangesim::Result r = send(line);
            if (r == rangesim::Result::Done)
                break;
            if (r == rangesim::Result::Failed)
                return false;
            QThread::msleep(static_cast<unsigned long>(interval));
        }
        say(QStringLiteral("> ") + line);
    }
    while (!g_stop) {
        poll();
        QThread::msleep(static_cast<unsigned long>(interval));
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.addHelpOption();
    p.addOption({QStringLiteral("folder"), QStringLiteral("result-server folder"), QStringLiteral("DIR")});
    p.addOption({QStringLiteral("lane"), QStringLiteral("lane number"), QStringLiteral("N"), QStringLiteral("1")});
    p.addOption({QStringLiteral("stand"), QStringLiteral("stand number"), QStringLiteral("S"), QStringLiteral("1")});
    p.addOption({QStringLiteral("stand-form"), QStringLiteral("use the stand-form slots")});
    p.addOption({QStringLiteral("display"), QStringLiteral("result-display folder"), QStringLiteral("DIR")});
    p.addOption({QStringLiteral("script"), QStringLiteral("command script"), QStringLiteral("FILE")});
    p.addOption({QStringLiteral("interval"), QStringLiteral("poll interval in ms"), QStringLiteral("MS"),
                 QStringLiteral("100")});
    p.addOption({QStringLiteral("card-station"), QStringLiteral("play the card-reader station of the lane")});
    p.addOption({QStringLiteral("group"), QStringLiteral("turning-target group folder"), QStringLiteral("DIR")});
    p.addOption({QStringLiteral("group-master"), QStringLiteral("play the master of lanes FIRST to LAST"),
                 QStringLiteral("FIRST-LAST")});
    p.addOption({QStringLiteral("group-slave"), QStringLiteral("play slave lane N"), QStringLiteral("N")});
    p.addOption({QStringLiteral("definitions"), QStringLiteral("folder of the master's working files"),
                 QStringLiteral("DIR")});
    p.addOption({QStringLiteral("language"), QStringLiteral("language number of the working files"),
                 QStringLiteral("L"), QStringLiteral("0")});
    p.addOption({QStringLiteral("outage"), QStringLiteral("folder unreachable"), QStringLiteral("AT:FOR")});
    p.addOption({QStringLiteral("read-only"), QStringLiteral("share read-only"), QStringLiteral("AT:FOR")});
    p.addOption({QStringLiteral("full"), QStringLiteral("share full"), QStringLiteral("AT:FOR")});
    p.addOption({QStringLiteral("own-share"), QStringLiteral("mount a tmpfs on the folder"), QStringLiteral("KIB")});
    p.addOption({QStringLiteral("half-written"), QStringLiteral("a half-written command"), QStringLiteral("TEXT")});
    p.addOption({QStringLiteral("big-file"), QStringLiteral("an oversized data file"), QStringLiteral("MIB")});
    p.addOption({QStringLiteral("init-db"), QStringLiteral("create the competition database's tables and rows")});
    p.addOption({QStringLiteral("partner"), QStringLiteral("play the partner system of lanes 1 to N"), QStringLiteral("N")});
    p.addOption({QStringLiteral("db-driver"), QStringLiteral("QSQLITE or QPSQL"), QStringLiteral("DRIVER"),
                 QStringLiteral("QSQLITE")});
    p.addOption({QStringLiteral("db-folder"), QStringLiteral("folder of Kampf.mdb"), QStringLiteral("DIR")});
    p.addOption({QStringLiteral("db-host"), QStringLiteral("database server or socket folder"), QStringLiteral("HOST")});
    p.addOption({QStringLiteral("db-port"), QStringLiteral("database port"), QStringLiteral("N"), QStringLiteral("-1")});
    p.addOption({QStringLiteral("db-user"), QStringLiteral("database account"), QStringLiteral("NAME")});
    p.process(app);
    rangesim::DbAccess access;
    access.driver = p.value(QStringLiteral("db-driver"));
    access.folder = p.value(QStringLiteral("db-folder"));
    access.host = p.value(QStringLiteral("db-host"));
    access.port = p.value(QStringLiteral("db-port")).toInt();
    access.user = p.value(QStringLiteral("db-user"));
    if (p.isSet(QStringLiteral("init-db"))) {
        QString e = rangesim::initDb(access);
        if (e.isEmpty())
            e = rangesim::addFixtureRows(access);
        if (!e.isEmpty()) {
            std::fprintf(stderr, "init-db: %s\n", e.toLocal8Bit().constData());
            return 1;
        }
        return 0;
    }
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    const int interval = std::max(1, p.value(QStringLiteral("interval")).toInt());

    if (p.isSet(QStringLiteral("group"))) {
        const QString group = p.value(QStringLiteral("group"));
        QStringList lines;
        if (!readScript(p.value(QStringLiteral("script")), &lines))
            return 2;
        if (p.isSet(QStringLiteral("group-slave"))) {
            rangesim::GroupPeer slave(group, p.value(QStringLiteral("group-slave")).toInt(),
                                      rangesim::GroupPeer::Role::Slave);
            auto poll = [&] {
                while (const auto m = slave.receive())
                    say(QStringLiteral("M ") + *m);
            };
            return runPeers(lines, [&](const QString& l) { return slave.send(l); }, poll, interval) ? 0 : 1;
        }
        const QStringList range = p.value(QStringLiteral("group-master")).split(QLatin1Char('-'));
        const int first = range.value(0).toInt();
        const int last = range.size() > 1 ? range.value(1).toInt() : first;
        if (p.isSet(QStringLiteral("definitions"))
            && !rangesim::GroupPeer::putWorkingFiles(p.value(QStringLiteral("definitions")), group,
                                                     p.value(QStringLiteral("language")).toInt())) {
            std::fprintf(stderr, "cannot copy the working files\n");
            return 1;
        }
        std::vector<std::unique_ptr<rangesim::GroupPeer>> lanes;
        for (int n = first; n <= last; ++n)
            lanes.push_back(std::make_unique<rangesim::GroupPeer>(group, n, rangesim::GroupPeer::Role::Master));
        auto poll = [&] {
            for (const auto& l : lanes)
                while (const auto h = l->receive())
                    say(QStringLiteral("Q %1 %2").arg(l->lane()).arg(*h));
        };
        // A line goes to every lane; it counts as sent once every lane has it.
        QString current;
        std::vector<bool> has(lanes.size(), false);
        auto send = [&](const QString& line) {
            if (line != current) {
                current = line;
                std::fill(has.begin(), has.end(), false);
            }
            bool all = true;
            for (std::size_t i = 0; i < lanes.size(); ++i) {
                if (has[i])
                    continue;
                const rangesim::Result r = lanes[i]->send(line);
                if (r == rangesim::Result::Failed)
                    return r;
                has[i] = r == rangesim::Result::Done;
                all = all && has[i];
            }
            if (all)
                current.clear();
            return all ? rangesim::Result::Done : rangesim::Result::Busy;
        };
        return runPeers(lines, send, poll, interval) ? 0 : 1;
    }

    if (!p.isSet(QStringLiteral("folder"))) {
        std::fprintf(stderr, "--folder is required\n");
        return 2;
    }

    if (p.isSet(QStringLiteral("card-station"))) {
        QStringList lines;
        if (!readScript(p.value(QStringLiteral("script")), &lines))
            return 2;
        rangesim::CardStation station(p.value(QStringLiteral("folder")), p.value(QStringLiteral("lane")).toInt());
        auto poll = [&] {
            while (const auto k = station.receive())
                say(QStringLiteral("K ") + *k);
        };
        return runPeers(lines, [&](const QString& l) { return station.send(l); }, poll, interval) ? 0 : 1;
    }

    if (p.isSet(QStringLiteral("partner")))
        return runPartner(p.value(QStringLiteral("folder")), p.value(QStringLiteral("partner")).toInt(), access,
                          interval);

    const int lane = p.value(QStringLiteral("lane")).toInt();
    const int stand = p.value(QStringLiteral("stand")).toInt();
    const QString folder = p.value(QStringLiteral("folder"));
    if (p.isSet(QStringLiteral("own-share"))) {
        const QString e = rangesim::mountSmallShare(folder, p.value(QStringLiteral("own-share")).toInt());
        if (!e.isEmpty()) {
            std::fprintf(stderr, "own-share: %s\n", e.toLocal8Bit().constData());
            return 1;
        }
    }
    // The faults of the share on their schedule: (begin ms, end ms, action).
    rangesim::ShareFaults share(folder);
    struct Fault {
        qint64 at, until;
        std::function<bool(bool)> set;
        QString name;
        int state = 0;  // 0 waiting, 1 on, 2 over
    };
    std::vector<Fault> faults;
    auto plan = [&](const char* option, std::function<bool(bool)> set) {
        if (!p.isSet(QLatin1String(option)))
            return;
        const QStringList v = p.value(QLatin1String(option)).split(QLatin1Char(':'));
        const qint64 at = qint64(v.value(0).toDouble() * 1000);
        faults.push_back({at, at + qint64(v.value(1).toDouble() * 1000), std::move(set), QLatin1String(option)});
    };
    plan("outage", [&](bool on) { return on ? share.outageBegin() : share.outageEnd(); });
    plan("read-only", [&](bool on) { return share.readOnly(on); });
    plan("full", [&](bool on) { return on ? share.fill() : share.unfill(); });
    const QString commandSlot = folder + QLatin1Char('/')
        + (p.isSet(QStringLiteral("stand-form")) ? rangesim::serverToLaneStand(stand, lane) : rangesim::serverToLane(lane));
    if (p.isSet(QStringLiteral("half-written"))) {
        const QString text = p.value(QStringLiteral("half-written"));
        if (rangesim::postHalfWritten(commandSlot, text, int(text.size() / 2) + 1) == rangesim::Result::Done) {
            say(QStringLiteral("F half-written ") + text);
            faults.push_back({3000, 3000, [commandSlot, text](bool on) {
                                  return on ? rangesim::finishHalfWritten(commandSlot, text) : true;
                              },
                              QStringLiteral("half-written done")});
        }
    }
    if (p.isSet(QStringLiteral("big-file"))
        && rangesim::postBigFile(commandSlot, p.value(QStringLiteral("big-file")).toLongLong() << 20)
            == rangesim::Result::Done)
        say(QStringLiteral("F big-file"));
    QElapsedTimer faultClock;
    faultClock.start();
    auto faultStep = [&] {
        for (Fault& f : faults) {
            const qint64 now = faultClock.elapsed();
            if (f.state == 0 && now >= f.at) {
                f.state = 1;
                say(QStringLiteral("F %1 %2").arg(f.name, f.set(true) ? QStringLiteral("on") : QStringLiteral("failed")));
            }
            if (f.state == 1 && now >= f.until) {
                f.state = 2;
                say(QStringLiteral("F %1 %2").arg(f.name, f.set(false) ? QStringLiteral("off") : QStringLiteral("failed")));
            }
        }
    };
    rangesim::Server server(folder, lane, stand, p.isSet(QStringLiteral("stand-form")));
    std::optional<rangesim::Display> display1, display2;
    if (p.isSet(QStringLiteral("display"))) {
        display1.emplace(p.value(QStringLiteral("display")), stand, lane, false);
        display2.emplace(p.value(QStringLiteral("display")), stand, lane, true);
    }

    auto pollOthers = [&] {
        while (const auto r = server.reply())
            say(QStringLiteral("< ") + *r);
        for (auto* d : {&display1, &display2}) {
            if (!*d)
                continue;
            while (const auto m = (*d)->poll()) {
                say(QStringLiteral("D ") + (*d)->log.last());
                if (!(*d)->lastDefinition.isEmpty() && m->code >= 47 && m->code <= 49)
                    for (const QByteArray& line : (*d)->lastDefinition.split('\n'))
                        if (line.startsWith('['))
                            say(QStringLiteral("D   ") + QString::fromLatin1(line.trimmed()));
            }
        }
    };
    auto wait = [&] {
        faultStep();
        pollOthers();
        QThread::msleep(static_cast<unsigned long>(interval));
    };

    QStringList lines;
    if (!readScript(p.value(QStringLiteral("script")), &lines))
        return 2;
    for (const QString& line : lines) {
        if (g_stop)
            break;
        if (!server.runScript({line}, wait, [] { return g_stop != 0; })) {
            std::fprintf(stderr, "post failed\n");
            return 1;
        }
        if (g_stop)
            break;
        if (!line.trimmed().isEmpty() && !line.trimmed().startsWith(QLatin1Char('#')))
            say(QStringLiteral("> ") + line.trimmed());
    }
    while (!g_stop)
        wait();
    for (Fault& f : faults)
        if (f.state == 1)
            f.set(false);
    if (p.isSet(QStringLiteral("own-share")))
        rangesim::unmountShare(folder);
    return 0;
}
