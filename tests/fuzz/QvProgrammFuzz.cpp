// Turning-target programmes: the programme file is read, written and read again, the lines
// of the input go as the master's programme lines through the group folder to a slave, and
// the controller runs the programme it got. The delay is always one the turn can time.
#include "fuzz/Fuzz.h"
#include "fuzz/Umgebung.h"

#include "support/TestUhr.h"

#include "config/Einstellungen.h"
#include "devices/KX90PC.h"
#include "devices/QvProgramme.h"
#include "devices/QvZeilen.h"
#include "network/DutyList.h"
#include "config/Netzwerk.h"
#include "network/NetzwerkAbfrage.h"
#include "platform/vb.h"

namespace ruxfuzz {

int QvProgramme(const uint8_t* daten, size_t groesse)
{
    if (groesse < 1)
        return 0;
    BahnUmgebung umgebung;
    const uint8_t wahl = daten[0];
    rux::vb::SetDecimalSeparator((wahl & 1) ? QLatin1Char(',') : QLatin1Char('.'));
    const QByteArray inhalt(reinterpret_cast<const char*>(daten) + 1, qsizetype(groesse - 1));
    const QString pfad = BahnUmgebung::Datei(QStringLiteral("0_KX90PC.INI"));
    if (!BahnUmgebung::Schreiben(QStringLiteral("0_KX90PC.INI"), inhalt))
        return 0;

    // The file, its write and the file written.
    rux::Delay = 0.2;
    rux::QvProgrammeLesen(pfad);
    Pruefen(rux::DelayZulaessig(rux::Delay), "the file's delay is one the turn can time");
    rux::QvProgrammeSchreiben(pfad);
    rux::QvProgrammeLesen(pfad);
    rux::LinienEinstellungen.Rechnerfunktion = 0;
    rux::AktQvProgrammWaehlen();
    Pruefen(rux::DelayZulaessig(rux::Delay), "the chosen delay is one the turn can time");

    // Each line as the master's programme line: read alone, then from the master's queue for
    // lane 2 through the group folder to lane 2 as a slave.
    rux::LinienEinstellungenTyp& e = rux::LinienEinstellungen;
    e.ErsteLinie = 1;
    e.LetzteLinie = 2;
    rux::QvGruppenVerzOK = 1;
    rux::QvGruppeVerbunden = -1;
    for (const QString& zeile : Zeilen(inhalt, 6)) {
        const rux::ProgrammZeileFelder f = rux::ProgrammZeileLesen(zeile);
        if (f.Vollstaendig())
            Pruefen(rux::DelayZulaessig(f.Delay), "a programme line's delay is one the turn can time");
        e.Rechnerfunktion = 0;
        e.LinienNummer = 1;
        rux::DutyListAnfuegen(12, zeile);
        rux::ServerAbfrage_Timer();
        e.Rechnerfunktion = 1;
        e.LinienNummer = 2;
        rux::ServerAbfrage_Timer();
        Pruefen(rux::DelayZulaessig(rux::Delay), "the slave's delay is one the turn can time");
    }

    // The controller runs what it has, on its own clock: start, a few steps, the delay.
    if (wahl & 2) {
        int64_t ms = 0;
        ruxtest::Uhr().MsQuelle([&ms] { return ms; });
        e.Rechnerfunktion = 2;
        rux::KX90PC().Load();
        rux::KX90PC().ProgrammStart();
        for (int i = 0; i < 4; ++i) {
            ms += 1000 * (1 + (wahl >> 4));
            rux::KX90PC().tmrProgramm_Timer();
        }
        e.Rechnerfunktion = 1;
        rux::KX90PC().SetDelay();
        rux::KX90PC().SetDelay();
        rux::KX90PC().Unload();
        ruxtest::Uhr().MsQuelle(nullptr);
    }
    return 0;
}

} // namespace ruxfuzz
