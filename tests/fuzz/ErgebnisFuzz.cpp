// Result files: any bytes read without a crash; whatever state that leaves is written,
// read and written again to the same bytes (apart from the heading's time).
#include "fuzz/Fuzz.h"

#include "config/Definitionen.h"
#include "network/ErgebnisDatei.h"
#include "config/Netzwerk.h"
#include "platform/CodePage.h"
#include "config/SchussDaten.h"

#include <QFile>
#include <QTemporaryDir>

namespace ruxfuzz {

namespace {

const QTemporaryDir& ordner()
{
    static QTemporaryDir dir;
    return dir;
}

void zuruecksetzen()
{
    rux::AktuellerSchuetze.clear();
    for (QVariant* v : {&rux::NachName, &rux::VorName, &rux::Geburtsdatum, &rux::Geschlecht, &rux::Passnummer,
                        &rux::StartNummer, &rux::MannschaftID})
        *v = QVariant();
    rux::ProbeDaten = {};
    rux::MatchDaten = {};
    rux::AktWettbewerb = {};
    rux::AktScheibe = {};
    rux::AktWaffe = {};
    rux::AktKlasse = {};
    rux::StartDatenOK = 0;
    rux::WettkampfBeendet = 0;
    rux::ProgrammGesperrt = 0;
}

bool schreiben(const QString& pfad, const QByteArray& daten)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(daten) == daten.size();
}

// The file without its heading line (it holds the time of writing).
QByteArray ohneKopf(const QByteArray& daten)
{
    return daten.mid(daten.indexOf("\r\n") + 2);
}

} // namespace

int Ergebnis(const uint8_t* daten, size_t groesse)
{
    if (groesse < 1 || !ordner().isValid())
        return 0;
    rux::platform::SetCodePage(CodeSeiteAus(daten[0]));
    const QString pfad = ordner().filePath(QStringLiteral("herg 1.dat"));
    if (!schreiben(pfad, QByteArray(reinterpret_cast<const char*>(daten) + 1, qsizetype(groesse - 1))))
        return 0;
    zuruecksetzen();
    rux::ErgebnisLesen(pfad);
    // A reading that stopped early leaves the marker field as it was; a whole reading
    // derives it from the index, so it is not the file's to keep.
    for (rux::SchussDaten* d : {&rux::ProbeDaten, &rux::MatchDaten})
        d->MarkSchuss = d->Index + 1.0f;

    const QByteArray erst = rux::ErgebnisDaten();
    if (!schreiben(pfad, erst))
        return 0;
    rux::ErgebnisLesen(pfad);
    const QByteArray zweit = rux::ErgebnisDaten();
    Pruefen(ohneKopf(erst) == ohneKopf(zweit), "a written result file reads back to what was written");
    zuruecksetzen();
    return 0;
}

} // namespace ruxfuzz
