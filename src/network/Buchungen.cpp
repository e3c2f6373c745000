#include "network/Buchungen.h"

#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "extras/KartenBuchung.h"
#include "network/NetzMeldungen.h"
#include "platform/vb.h"
#include "shots/Menu.h"

#include <optional>

namespace rux {

void BuchungBeenden()
{
    Guthaben = 0;
    GuthabenAnfang = 0;
    BuchungsPreis = 0;
    BuchungsArt = 0;
    GebuchteSchuesse = 0;
    QTimer& t = Menu().tmrBuchungen;
    t.setInterval(1000);
    t.stop();
}

void BuchungLesen(const QString& Text)
{
    if (Text.isEmpty())
        return;
    QStringList felder = Text.split(QLatin1Char(';'));
    if (felder.size() < 5)
        return;
    // Every field is read before anything changes: a booking is taken whole or not at all.
    const std::optional<double> a = vb::CDbl(felder[0]);
    const double c = vb::Val(felder[2]);
    const double d = vb::Val(felder[3]);
    const bool mitPreis = c > 0 || d > 0;
    const std::optional<double> b = mitPreis ? vb::CDbl(felder[1]) : std::optional<double>(0.0);
    if (!a || !b) {
        Diagnose().Eintragen(6, QStringLiteral("Buchung verworfen, keine Zahl: ") + Text);
        return;
    }
    QTimer& t = Menu().tmrBuchungen;
    if (c > 0) {
        Guthaben = GuthabenAnfang = *a;
        BuchungsArt = 1;
        GebuchteSchuesse = 0;
        BuchungsPreis = *b / c;
        // The countdown of an earlier booking would charge one price per tick without a
        // shot: it starts again when a shot leaves less than one price.
        t.stop();
    } else if (d > 0) {
        Guthaben = GuthabenAnfang = *a;
        BuchungsArt = 2;
        GebuchteSchuesse = 0;
        BuchungsPreis = *b / d;
        t.setInterval(1000);
        t.start();
    } else {
        BuchungBeenden();
    }
}

void tmrBuchungen_Timer()
{
    if (Guthaben < BuchungsPreis) {
        if (Guthaben < 0)
            Guthaben = 0;
        emit NetzMelder().WerbungNachricht(QStringLiteral("Guthaben aufgebraucht! \rKarte entnehmen!"), 2);
        Menu().tmrBuchungen.setInterval(5000);
    } else {
        Guthaben = Guthaben - BuchungsPreis;
    }
}

void KartenAbfrage()
{
    if (LinienEinstellungen.KartenLeser == 1)
        emit NetzMelder().KartenLeserAbfragen();
    else
        emit NetzMelder().KartenLeserEntladen();
}

} // namespace rux
