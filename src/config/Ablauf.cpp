/*
 * Carries out the configured power action and then ends the process. ProgrammBeenden maps
 * NTShutDown to a request for cls_ExitWindows or to the hibernate and suspend functions, and goes
 * on to ProzessBeenden whatever came of it. There the registered steps run first, then either the
 * replacement set through SetzeProzessEnde or the hard exit.
 */
#include "config/Ablauf.h"

#include "config/Einstellungen.h"
#include "platform/Power.h"

#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace rux {

namespace {

// A function-local static is built on first use, so it can be set during static initialisation of
// another file.
std::function<void()>& prozessEnde()
{
    static std::function<void()> f;
    return f;
}

std::vector<std::function<void()>>& vorProzessEnde()
{
    static std::vector<std::function<void()>> schritte;
    return schritte;
}

void Meldung(bool fehler, const QString& titel, const QString& text)
{
    // Calling an empty std::function would throw, so without a handler the message is dropped.
    if (SystemMeldung)
        SystemMeldung(fehler, titel, text);
}

} // namespace

void TimerEinschalten(QTimer& t)
{
    if (t.interval() > 0 && !t.isActive())
        t.start();
}

void cls_ExitWindows::ExitWindows(uint32_t flags)
{
    PrivilegAktivieren();
    platform::PowerBackend& power = platform::Power();
    // Every request is forced; the action is the flag set without EWX_FORCE.
    switch (flags & ~EWX_FORCE) {
    case EWX_POWEROFF:
        power.PowerOff();
        break;
    case EWX_SHUTDOWN:
        power.Shutdown();
        break;
    case EWX_REBOOT:
        power.Reboot();
        break;
    // EWX_LOGOFF is 0, so a request holding only EWX_FORCE (4 & ~4 = 0) lands here too.
    case EWX_LOGOFF:
        power.LogOff();
        break;
    default:
        break;
    }
}

void SystemHibernate()
{
    platform::PowerBackend& power = platform::Power();
    if (!power.CanHibernate()) {
        Meldung(false, QStringLiteral("Info"), QStringLiteral("System can not hibernate!"));
        return;
    }
    if (!power.Hibernate())
        Meldung(true, QStringLiteral("Error"), QStringLiteral("Error occurs while hibernating the system!"));
}

void SystemSuspend()
{
    platform::PowerBackend& power = platform::Power();
    if (!power.CanSuspend()) {
        Meldung(false, QStringLiteral("Info"), QStringLiteral("System can not suspend!"));
        return;
    }
    if (!power.Suspend())
        Meldung(true, QStringLiteral("Error"), QStringLiteral("Error occurs while suspending the system!"));
}

void ProgrammBeenden()
{
    switch (LinienEinstellungen.NTShutDown) {
    case 0:
        cls_ExitWindows().ExitWindows(EWX_POWEROFF);
        break;
    case 1:
        cls_ExitWindows().ExitWindows(EWX_SHUTDOWN);
        break;
    case 2:
        cls_ExitWindows().ExitWindows(EWX_REBOOT);
        break;
    case 3:
        cls_ExitWindows().ExitWindows(EWX_LOGOFF);
        break;
    case 4:
        SystemHibernate();
        break;
    case 5:
        SystemSuspend();
        break;
    default:
        break;
    }
    ProzessBeenden();
}

void ProzessBeenden()
{
    // A step must not register another one: growing the vector would invalidate this loop's
    // iterators. Steps stay registered after they ran.
    for (const auto& schritt : vorProzessEnde())
        schritt();
    if (prozessEnde()) {
        prozessEnde()();
        return;
    }
    // _Exit runs no destructors or atexit handlers and need not flush stdio, so buffered output is
    // written out here.
    std::fflush(nullptr);
    std::_Exit(0);
}

void SetzeProzessEnde(std::function<void()> ende)
{
    prozessEnde() = std::move(ende);
}

void VorProzessEnde(std::function<void()> schritt)
{
    vorProzessEnde().push_back(std::move(schritt));
}

} // namespace rux
