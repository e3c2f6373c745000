#include "app/SignalEnde.h"

#include "config/Ablauf.h"
#include "config/Diagnose.h"
#include "hitlink/BahnLink.h"
#include "hitlink/Link.h"
#include "platform/EndeSignale.h"
#include "platform/Paths.h"

#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

namespace rux {

namespace {

// A step of the lane that lets the queue run (a notice waiting for its answer) is waited
// for this long; the link is waited for this long at most (a port that hangs).
constexpr qint64 SchrittWarten = 3000;
constexpr qint64 HoechstensWarten = 10000;

bool endet = false;

void beendenWennRuhig(QElapsedTimer seit)
{
    const SerialLink& link = BahnLink();
    const bool linkRuhig = !link.Geladen() || !link.Beschaeftigt();
    const bool zwischenSchritten = platform::QueueRunDepth() == 0;
    const qint64 gewartet = seit.elapsed();
    if ((linkRuhig && (zwischenSchritten || gewartet >= SchrittWarten)) || gewartet >= HoechstensWarten) {
        ProzessBeenden();
        return;
    }
    QTimer::singleShot(5, [seit] { beendenWennRuhig(seit); });
}

void amSignal(int nummer)
{
    if (endet)
        return;
    endet = true;
    Diagnose().Eintragen(0, QStringLiteral("%1: die Linie wird beendet").arg(platform::SignalName(nummer)));
    BahnLink().Anhalten();
    QElapsedTimer seit;
    seit.start();
    beendenWennRuhig(seit);
}

} // namespace

void SignalEndeAbfangen()
{
    if (!platform::EndeSignaleAbfangen())
        std::fputs("rux: SIGTERM, SIGINT and SIGHUP cannot be taken; they end the lane at once\n", stderr);
}

void SignalEndeVerbinden()
{
    platform::EndeSignaleEmpfangen(amSignal);
}

} // namespace rux
