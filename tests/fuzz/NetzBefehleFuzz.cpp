// The range server's command lines: each line of the input waits in the lane's server slot
// (or, in the partner system's mailbox form, in its slot), and the polling tick fetches
// it, hands it to the command table and answers. A line that does not convert changes
// nothing; nothing is printed or started for real.
#include "fuzz/Fuzz.h"
#include "fuzz/Umgebung.h"

#include "support/ProgrammstarterFake.h"
#include "support/Seitenaufzeichnung.h"

#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "network/NetzBefehle.h"
#include "network/NetzwerkAbfrage.h"
#include "platform/CodePage.h"
#include "platform/StreifenAusgabe.h"
#include "platform/vb.h"
#include "shots/Menu.h"

#include <QCoreApplication>
#include <QTimer>

namespace ruxfuzz {

int NetzBefehle(const uint8_t* daten, size_t groesse)
{
    if (groesse < 1)
        return 0;
    BahnUmgebung umgebung;
    ruxtest::ProgrammstarterFake starter;
    ruxtest::Seitenaufzeichnung drucker;
    const uint8_t wahl = daten[0];
    rux::vb::SetDecimalSeparator((wahl & 1) ? QLatin1Char(',') : QLatin1Char('.'));
    rux::platform::SetCodePage(CodeSeiteAus(wahl >> 4));
    rux::LinienEinstellungenTyp& e = rux::LinienEinstellungen;
    e.SpeicherNummer = 1;
    e.ErgMax = 9;
    e.NachKommaStellen = 2;
    const QByteArray inhalt(reinterpret_cast<const char*>(daten) + 1, qsizetype(groesse - 1));
    // A notice that waits for its answer (or for its seconds to pass) is answered at once,
    // as an operator would: the input goes on without waiting out the notice's timer.
    QTimer antworten;
    antworten.setInterval(10);
    QObject::connect(&antworten, &QTimer::timeout, [] {
        rux::HinweisModul& h = rux::Hinweis();
        if (h.IsLoaded() && h.HinweisMeldung >= 9)
            h.Bestaetigen_MouseDown();
    });
    antworten.start();
    for (const QString& zeile : Zeilen(inhalt, 4)) {
        if (wahl & 2) {
            // Straight to the dispatcher.
            rux::NetzBefehlAusfuehren(zeile);
        } else {
            // As the server leaves it in the slot, in quotes, for the polling tick.
            const QByteArray roh = "\"" + rux::platform::ToAnsi(zeile) + "\"\r\n";
            BahnUmgebung::Schreiben(QStringLiteral("erg/HServ7.nrt"), roh);
            BahnUmgebung::Schreiben(QStringLiteral("erg/HServ7.ctl"), roh);
            rux::ServerAbfrage_Timer();
        }
        rux::Menu().ServerAbfrage.stop();
        rux::Menu().Neuabfrage.stop();
    }
    rux::platform::StreifenAusgabe().Abwarten(5000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

} // namespace ruxfuzz
