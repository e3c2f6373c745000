// Prize shooting's files: the settings file, or a competition's result file of the current
// or the previous shooter, from the input; the settings are read, the files swapped, the
// competitions counted and their shots printed on the page printer (kept, not sent).
#include "fuzz/Fuzz.h"
#include "fuzz/Umgebung.h"

#include "support/Seitenaufzeichnung.h"

#include "config/Einstellungen.h"
#include "extras/PreisDateien.h"
#include "extras/PreisSchiessen.h"
#include "platform/CodePage.h"
#include "print/fenster/Ausdruck.h"
#include "platform/Paths.h"

#include <QCoreApplication>

namespace ruxfuzz {

// The first byte's low two bits pick the file to fill and its upper six the code page; the second
// byte picks the competition. With bytes 5 and 31, 5 & 3 = 1 fills the current result file, 5 >> 2
// = 1 goes to CodeSeiteAus, and 1 + 31 % 30 = 2 gives competition 2.
int Preis(const uint8_t* daten, size_t groesse)
{
    if (groesse < 2)
        return 0;
    // Must come before the settings below, since its constructor resets and refills them.
    BahnUmgebung umgebung;
    rux::platform::SetCodePage(CodeSeiteAus(daten[0] >> 2));
    const int platz = 1 + daten[1] % 30;
    const QByteArray inhalt(reinterpret_cast<const char*>(daten) + 2, qsizetype(groesse - 2));
    rux::LinienEinstellungenTyp& e = rux::LinienEinstellungen;
    e.Modus = 3;
    e.SprachNr = 0;
    e.LinienNummer = 3;
    e.NetzwerkPfad = e.NetzwerkPfad_Aktiv = rux::platform::ProgramFolder();
    e.DruckEin = 1;
    const QString ini = rux::PreisIniName();
    switch (daten[0] & 3) {
    case 0:
        BahnUmgebung::Schreiben(ini, inhalt);
        break;
    case 1:
        BahnUmgebung::Schreiben(ini, QStringLiteral("[Setting]\r\n[W%1]\r\nBezeichnung=W\r\n").arg(platz).toLatin1());
        BahnUmgebung::Schreiben(QStringLiteral("hp_ergw%1.dat").arg(platz), inhalt);
        break;
    // Both 2 and 3 land here. As in case 1, the settings file gets a section for the competition
    // whose result file is written.
    default:
        BahnUmgebung::Schreiben(ini, QStringLiteral("[Setting]\r\n[W%1]\r\nBezeichnung=W\r\n").arg(platz).toLatin1());
        BahnUmgebung::Schreiben(QStringLiteral("hp_ergw%1.alt").arg(platz), inhalt);
        break;
    }

    const rux::PreisIniInhalt gelesen = rux::PreisIniAuslesen(rux::PreisIniDatei(false));
    for (int i = 1; i <= 30; ++i)
        Pruefen(gelesen.W[size_t(i)].Bezeichnung.size() <= rux::PreisNameLaenge, "a competition name is cut at its limit");
    Pruefen(rux::PreisDefinitionName(rux::PreisIniDatei(false), platz).size() <= rux::PreisDefinitionLaenge,
            "a definition name is cut at its limit");
    (void)rux::PreisVorauswahlLesen(QString::fromLatin1(inhalt.left(64)));

    ruxtest::Seitenaufzeichnung drucker;
    rux::PreisDateiNamenBilden();
    rux::PreisIniLesen();
    rux::PreisAlteDatenLaden();
    rux::PreisSeitenDrucken();
    rux::PreisSchiessenZuruecksetzen();
    // No event loop runs here, so objects marked for later deletion are deleted now, while the
    // recorder and the temporary folder still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

} // namespace ruxfuzz
