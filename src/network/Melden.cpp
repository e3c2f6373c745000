/*
 * Tells the displays what is in force on the lane by queueing messages, in queue 1 for the first
 * display and queue 4 for the second. Competition, weapon and target travel by file: melden has
 * the file written, then queues a message with its name and a code. The shooter's name travels in
 * the message itself. Nothing is written or queued unless AnzeigeAktivieren is 1.
 */
#include "network/Melden.h"

#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "network/DutyList.h"
#include "network/NachrichtBauen.h"
#include "config/Netzwerk.h"
#include "network/Postfach.h"

namespace rux {

namespace {

void melden(const char* praefix, int code, void (*schreiben)(const QString&))
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    if (e.AnzeigeAktivieren != 1)
        return;
    // On lane 3 the prefix AKTHD gives AKTHD3.DEF for the first display and AKTHD3-1.DEF for the
    // second, so each has its own file.
    const QString name = QLatin1String(praefix) + QString::number(e.LinienNummer);
    const auto ankuendigen = [&](const QString& datei, int queue) {
        // The writers ignore their errors: the announcement goes out all the same.
        schreiben(PostfachBasis(e.AnzeigeNetzwerkPfad_Aktiv, datei));
        DutyListAnfuegen(queue, NachrichtBauen(1, e.Standnummer, e.LinienNummer, code, datei));
    };
    ankuendigen(name + QStringLiteral(".DEF"), 1);
    if (e.Anzeige2Aktivieren == 1)
        ankuendigen(name + QStringLiteral("-1.DEF"), 4);
}

} // namespace

void AktWettbewerbMelden()
{
    melden("AKTHD", 48, WettbewerbSchreiben);
}

void AktWaffeMelden()
{
    melden("AKTHW", 49, WaffeSchreiben);
}

void AktScheibeMelden()
{
    melden("AKTHS", 47, ScheibeSchreiben);
}

void SchuetzeMelden()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    if (e.AnzeigeAktivieren != 1)
        return;
    const QString text = NachrichtBauen(1, e.Standnummer, e.LinienNummer, 4, AktuellerSchuetze);
    DutyListAnfuegen(1, text);
    if (e.Anzeige2Aktivieren == 1)
        DutyListAnfuegen(4, text);
}

} // namespace rux
