// The order of the start-up's steps on the demo lane: Main, then the start timer's end.
// The steps of the core run in the core's start-up and the window steps between them in
// the lane's start; together they must keep the one order the lane relies on, and the
// core's start-up without windows must run its steps in the same order.
#include "config/StartTestHilfe.h"

#include "start/KernStart.h"

#include <QStringList>

using namespace rux;

namespace {

class StartSchritte : public ruxtest::StartOrdner {
protected:
    void SetUp() override
    {
        ruxtest::StartOrdner::SetUp();
        StartSchrittGelaufen = [this](const char* name) { spur << QString::fromLatin1(name); };
    }
    void TearDown() override
    {
        StartSchrittGelaufen = nullptr;
        ruxtest::StartOrdner::TearDown();
    }

    QStringList spur;
};

// Main's steps around the one-time initialisation, then the start timer's end.
const QStringList ganzerStart = QStringLiteral(
    "Main 1|Main 2|1|2|3|3b|4|5|6|7|8|9a|9b|10|11|12|13|14|15|16|17|18|19|20|21|22a|22b|22c|22d|22e|23|24a|24b|24c|25|26|27|"
    "28a|28b|28c|29a|29b|29c|29d|29e|30|31|32|33|34|35|36|37|38a|38b|38c|39|40|41a|41b|41c|42|43|44|Main 4|Main 5|Main 6|"
    "Ende 1|Ende 2|Ende 3|Ende 4|Ende 5|Ende 6|Ende 7|Ende 8|Ende 9|Ende 10|Ende 11|Ende 12|Ende 13|Ende 14|Ende 15")
                                    .split(QLatin1Char('|'));

TEST_F(StartSchritte, DerStartLaeuftJedenSchrittEinmalInDerFestenReihenfolge)
{
    Main();
    tmrInitProg_Timer();
    ASSERT_TRUE(StartAbgeschlossen());
    EXPECT_EQ(spur.join(QLatin1Char('|')).toStdString(), ganzerStart.join(QLatin1Char('|')).toStdString());
}

// The core's start-up alone (a program without windows): its steps are steps of the lane's
// start, in the same order, and none of the window steps is among them.
TEST_F(StartSchritte, DerKernStartLaeuftSeineSchritteInDerReihenfolgeDesGanzenStarts)
{
    KernStarten();
    ASSERT_FALSE(spur.isEmpty());
    QStringList erwartet;
    for (const QString& schritt : ganzerStart)
        if (spur.contains(schritt))
            erwartet << schritt;
    EXPECT_EQ(spur.join(QLatin1Char('|')).toStdString(), erwartet.join(QLatin1Char('|')).toStdString());
    for (const char* fenster : {"Main 2", "3", "8", "22a", "29a", "29d", "31", "39", "41a", "44", "Main 4", "Ende 2", "Ende 8"})
        EXPECT_FALSE(spur.contains(QLatin1String(fenster))) << fenster;
    EXPECT_EQ(StartPhase, 1);
}

} // namespace
