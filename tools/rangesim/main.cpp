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
#include "rangesim/RangeSim.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QThread>

#include <csignal>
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
    p.process(app);
    if (!p.isSet(QStringLiteral("folder"))) {
        std::fprintf(stderr, "--folder is required\n");
        return 2;
    }
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);

    const int lane = p.value(QStringLiteral("lane")).toInt();
    const int stand = p.value(QStringLiteral("stand")).toInt();
    const int interval = std::max(1, p.value(QStringLiteral("interval")).toInt());
    rangesim::Server server(p.value(QStringLiteral("folder")), lane, stand, p.isSet(QStringLiteral("stand-form")));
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
        pollOthers();
        QThread::msleep(static_cast<unsigned long>(interval));
    };

    QStringList lines;
    if (p.isSet(QStringLiteral("script"))) {
        QFile f(p.value(QStringLiteral("script")));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read the script\n");
            return 2;
        }
        lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    } else {
        QTextStream in(stdin);
        while (!g_stop) {
            const QString line = in.readLine();
            if (line.isNull())
                break;
            lines << line;
        }
    }
    for (const QString& line : lines) {
        if (g_stop)
            break;
        if (!server.runScript({line}, wait)) {
            std::fprintf(stderr, "post failed\n");
            return 1;
        }
        if (!line.trimmed().isEmpty() && !line.trimmed().startsWith(QLatin1Char('#')))
            say(QStringLiteral("> ") + line.trimmed());
    }
    while (!g_stop)
        wait();
    return 0;
}
