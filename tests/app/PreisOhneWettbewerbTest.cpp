// The lane program in prize shooting, as ./scripts/demo --prize starts it: the name keyboard
// is up and no competition has been chosen, and the shooter fires. There is no competition
// whose file could take the hits: the lane refuses each one and says so (the notice on the
// screen, a line in its diagnosis log), stores none anywhere, and polls on.
#include "LaneProzess.h"
#include "support/TempFolder.h"
#include "support/Warten.h"

#include "platform/Paths.h"
#include "platform/Profile.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(PreisOhneWettbewerb, TrefferWerdenSichtbarAbgewiesenUndNirgendsGespeichert)
{
    const QString vorher = rux::platform::ProgramFolder();
    ruxtest::TempFolder tmp;
    ruxtest::LaneProzess l(tmp.path());
    ASSERT_NO_FATAL_FAILURE(l.Einrichten());
    const QDir preis(QStringLiteral(RUX_SOURCE_DIR "/demo/preis"));
    // As the demo script puts them: beside the demo's definitions, in their place.
    for (const QString& name : preis.entryList({QStringLiteral("*.DEF"), QStringLiteral("*.ini")}, QDir::Files)) {
        QFile::remove(l.Datei(name));
        ASSERT_TRUE(QFile::copy(preis.filePath(name), l.Datei(name))) << name.toStdString();
    }
    rux::platform::WriteProfileString(l.Datei(QStringLiteral("rux.ini")), QStringLiteral("LinieX"),
                                      QStringLiteral("Modus"), QStringLiteral("3"));
    ASSERT_NO_FATAL_FAILURE(l.SimStarten());
    ASSERT_NO_FATAL_FAILURE(l.LaneStarten(QProcess::SeparateChannels));
    QByteArray fehler;
    QObject::connect(&l.lane, &QProcess::readyReadStandardError, &l.lane,
                     [&] { fehler += l.lane.readAllStandardError(); });
    ASSERT_TRUE(l.Pollt()) << l.simAusgabe.toStdString();

    const auto abgewiesen = [&] { return fehler.count("SV: treffer abgewiesen, kein Preiswettbewerb gestartet"); };
    const double schuesse[][2] = {{0.5, -0.3}, {2.0, 1.0}, {-3.0, 2.5}};
    for (const auto& s : schuesse)
        l.Schiessen(s[0], s[1]);
    EXPECT_TRUE(ruxtest::WartenBis([&] { return abgewiesen() >= 3; }, 20000, 50))
        << "refused: " << abgewiesen() << "\n" << fehler.toStdString();

    // None of them went into a file, nor were they taken for another competition's.
    const QStringList dateien =
        QDir(tmp.path()).entryList({QStringLiteral("hp_ergw*"), QStringLiteral("herg*")}, QDir::Files)
        + QDir(l.Datei(QStringLiteral("erg"))).entryList({QStringLiteral("h*.dat")}, QDir::Files);
    EXPECT_TRUE(dateien.isEmpty()) << dateien.join(QLatin1Char(' ')).toStdString();
    // The lane lives on and keeps polling its unit.
    const qsizetype polls = l.simAusgabe.count("RX NOP-Telegram");
    EXPECT_TRUE(ruxtest::WartenBis([&] { return l.simAusgabe.count("RX NOP-Telegram") > polls + 2; }, 10000, 50));
    EXPECT_EQ(l.lane.state(), QProcess::Running);

    ruxtest::LaneProzess::Beenden(l.lane);
    ruxtest::LaneProzess::Beenden(l.sim);
    rux::platform::SetProgramFolder(vorher);
}

} // namespace
