/*
 * Carries a bus warning from its parts to the log and the screen. The three-argument report builds
 * the text, the one-argument report adds the fixed title, and BusWarnungZeigen logs the result
 * before handing it to the window functions, which are held in one shared static record.
 */
#include "targetbus/Fehlerbehandlung.h"

#include "config/Diagnose.h"

#include <QCoreApplication>

namespace rux {

namespace {

// Group 0 has no selector: these lines are always logged.
constexpr int LogGruppe = 0;

BusWarnungsFenster& fenster()
{
    static BusWarnungsFenster f;
    return f;
}

} // namespace

void BusWarnungsFensterSetzen(const BusWarnungsFenster& f)
{
    fenster() = f;
}

QString ProgrammFehlerText(const QString& Art, const QString& Methode, int Nummer)
{
    return Art + QLatin1Char('.') + Methode + QStringLiteral("(): Error ") + QString::number(Nummer)
        + QStringLiteral(" has occured");
}

void ProgrammFehlerMelden(const QString& Art, const QString& Methode, int Nummer)
{
    ProgrammFehlerMelden(ProgrammFehlerText(Art, Methode, Nummer));
}

void ProgrammFehlerMelden(const QString& Text)
{
    BusWarnungZeigen(ProgrammFehlerTitel, Text);
}

void BusWarnungZeigen(const QString& Titel, const QString& Text)
{
    const QString titel = Titel.isEmpty() ? QCoreApplication::applicationName() : Titel;
    Diagnose().Eintragen(LogGruppe, titel + QStringLiteral(": ") + Text);
    // Zeigen may be unset, and then the log entry above is all that remains of the report.
    if (fenster().Zeigen)
        fenster().Zeigen(titel, Text);
}

void FehlerbehandlungZuruecksetzen()
{
    if (fenster().AlleSchliessen)
        fenster().AlleSchliessen();
}

} // namespace rux
