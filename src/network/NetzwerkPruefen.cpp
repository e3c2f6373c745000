// The network and database check: which shared folders the lane can reach, the connection
// flags, the timers of the polling loop and the lane's state in the title bar.
#include "config/Netzwerk.h"

#include "config/Einstellungen.h"
#include "config/Ablauf.h"
#include "lang/SpracheLaden.h"
#include "network/ErgebnisAlarm.h"
#include "network/NetzTexte.h"
#include "network/NetzwerkAbfrage.h"
#include "panel/Titelleiste.h"
#include "platform/Datenbank.h"
#include "platform/Lookup.h"
#include "platform/Paths.h"
#include "shots/Menu.h"

namespace rux {

namespace {

using platform::Lookup;

struct LookupFehler {};

// Found or missing; a lookup that failed ends the check through its failure branch.
bool gefunden(Lookup l)
{
    if (l == Lookup::Failed)
        throw LookupFehler{};
    return l == Lookup::Found;
}

bool ordnerGefunden(const QString& Ordner)
{
    return gefunden(platform::LookupFolder(platform::MapPath(Ordner)));
}

QString linienName()
{
    return LinienBeschriftung();
}

} // namespace

void GruppenVerzPruefen()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    if (e.Modus <= 4) {
        const bool da = platform::LookupFolder(platform::MapPath(e.QVGruppenVerz_Aktiv)) == Lookup::Found;
        QvGruppenVerzOK = da ? 1 : 0;
        QvGruppeVerbunden = da ? -1 : 0;
    }
    if (e.Rechnerfunktion == 2) {
        QvGruppenVerzOK = 0;
        QvGruppeVerbunden = 0;
    }
}

int NetzwerkPruefen()
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    MenuForm& m = Menu();
    const int modus = (e.VerbindungsArt != 0 && e.Modus == 0) ? 4 : e.Modus;
    try {
        if (!ordnerGefunden(e.NetzwerkPfad_Aktiv)) {
            e.NetzOK = 0;
            NetzVerbunden = 0;
            // A reconnect already waiting goes on waiting (see below); the polling tick
            // starts one when none runs.
            TimerEinschalten(m.ServerAbfrage);
            return 0;
        }
        e.NetzOK = 1;
        NetzVerbunden = -1;
        if (e.NetzwerkPfad_Aktiv == e.NetzwerkPfad)
            ServerErreicht = -1;
        const QString ordner = platform::MapPath(e.NetzwerkPfad_Aktiv);
        if (modus == 1 || modus == 2 || modus == 4) {
            // The folder itself is found again: never the database file.
            if (!gefunden(platform::LookupFolder(ordner)))
                DatenbankOffen = 0;
            DatenbankVerbunden = 0;
        } else {
            QString name;
            if (platform::DbServerKonfiguriert()) {
                // The range's database is on a server: configured counts as found.
                DatenbankVerbunden = -1;
            } else if (gefunden(platform::LookupFileAnyCase(ordner, QStringLiteral("Kampf.mdb"), &name))) {
                DatenbankVerbunden = name == QLatin1String("Kampf.mdb") ? -1 : 0;
            } else {
                DatenbankOffen = 0;
                DatenbankVerbunden = 0;
            }
        }
        KartenLeserVerbunden = -1;
        if (e.AnzeigeAktivieren == 1)
            AnzeigeVerbunden = ordnerGefunden(e.AnzeigeNetzwerkPfad_Aktiv) ? -1 : 0;
        GruppenVerzPruefen();
        // On the program folder's fallback the reconnect timer keeps running: it is what
        // finds the server folder again, and a check at every hit would otherwise start its
        // wait afresh, so a lane shooting more often than the timer's interval would never
        // return to the server.
        if (!AufErsatzOrdner())
            m.Neuabfrage.stop();
        TimerEinschalten(m.ServerAbfrage);
        return e.NetzOK;
    } catch (const LookupFehler&) {
        e.NetzOK = 0;
        NetzVerbunden = 0;
        DatenbankVerbunden = 0;
        KartenLeserVerbunden = 0;
        AnzeigeVerbunden = 0;
        QvGruppeVerbunden = 0;
        TimerEinschalten(m.Neuabfrage);
        TimerEinschalten(m.ServerAbfrage);
        return 0;
    }
}

int NetzwerkStatusAnzeigen()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    // The start-up's first call, before the lane polls its units: from here on the server
    // queue survives a restart.
    static bool gesichert = false;
    if (StartPhase != 1 && !gesichert) {
        gesichert = true;
        ServerWarteschlangeSichern();
    }
    if (StartPhase != 1 || e.Modus > 4)
        return 0;
    const int ergebnis = NetzwerkPruefen();
    NetzOffline = (LinieAngemeldet == 9 || e.NetzOK != 1) ? 1 : 0;

    TitelleisteForm& t = Titelleiste();
    const QString name = linienName();
    const bool online = e.NetzwerkPfad_Aktiv != platform::ProgramFolder() && NetzOffline == 0;
    if (online) {
        if (WettkampfLaeuft != 0)
            t.Linie.Caption = name + QStringLiteral(" - ") + netztexte::WettkampfLaeuft();
        else if (e.OnlineAnzeige == 1 || e.OnlineAnzeige == 3)
            t.Linie.Caption = name + QStringLiteral(" - ") + netztexte::Online();
        else
            t.Linie.Caption = name;
        t.shpOnlineDisplay.Visible = e.OnlineAnzeige == 2 || e.OnlineAnzeige == 3;
        if (t.shpOnlineDisplay.Visible)
            t.shpOnlineDisplay.FillColor = QColor(0, 255, 0);
    } else {
        const bool text = e.OnlineAnzeige == 1 || e.OnlineAnzeige == 3;
        t.Linie.Caption = text ? name + QStringLiteral(" - ") + netztexte::Offline() : name;
        t.shpOnlineDisplay.Visible = e.OnlineAnzeige == 2 || e.OnlineAnzeige == 3;
        if (t.shpOnlineDisplay.Visible)
            t.shpOnlineDisplay.FillColor = QColor(0, 0, 0);
        LinieAngemeldet = 0;
    }
    if (t.Schuetze.Caption.left(4) == t.Linie.Caption.left(4))
        t.Schuetze.Caption = name;
    if (QvGruppenVerzOK == 1)
        t.Linie.Caption += QStringLiteral("/QV");
    ErgebnisSpeicherAlarmLampe();
    t.Abgleichen();
    return ergebnis;
}

} // namespace rux
