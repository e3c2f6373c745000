/*
 * Builds a semicolon-separated line for the newest shot of AktDaten and appends it to a log in the
 * program folder. DruckLogZeile takes the shot's columns from SchussFelderBilden and encodes the
 * remaining texts itself; DruckLogSchreiben adds the line end and writes nothing for an empty
 * record.
 */
#include "print/DruckLog.h"

#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/Netzwerk.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/Uhr.h"
#include "platform/vb.h"
#include "print/SchussFelder.h"
#include "config/SchussDaten.h"

#include <QFile>
#include <QLocale>

namespace rux {

QByteArray DruckLogZeile()
{
    const SchussDaten& d = AktDaten;
    const int i = d.LetzterIndex();
    if (i < 0)
        return {};
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    const QByteArray trenner("; ");
    auto ansi = [](const QString& t) { return platform::ToAnsi(t); };

    const SchussFelder f = SchussFelderBilden(d, i);
    QByteArray z;
    z += ansi(vb::CStr(int(e.Standnummer))) + trenner;
    z += ansi(vb::CStr(int(e.LinienNummer))) + trenner;
    z += ansi(AktuellerSchuetze) + trenner;
    z += ansi(DefText(AktWettbewerb.Bezeichnung)) + trenner;
    z += f.Nr + trenner;
    z += f.Wert + trenner;
    // The direction is already a printer code byte, so it is joined as it is and not passed
    // through ansi.
    z += ' ' + f.Lage + ';';
    z += f.X + trenner;
    z += f.Y + trenner;
    z += f.R + trenner;
    z += f.Phi + trenner;
    z += ansi(vb::CStr(d.RelativeZeit[i])) + trenner;
    z += ansi(d.Uhrzeit[i]) + trenner;
    z += ansi(QLocale::system().toString(platform::Jetzt().date(), QLocale::ShortFormat)) + trenner;
    z += DefWahr(AktScheibe.Probe) ? QByteArray("Probe; ") : QByteArray("Match; ");
    // Every field but the direction ends in "; ", the time with its fraction too.
    if (e.ORIS == 1)
        z += ansi(d.Uhrzeit[i] + QLatin1Char('.') + Hundertstel(d.RelativeZeit[i])) + trenner;
    return z;
}

void DruckLogSchreiben()
{
    if (AktDaten.Leer())
        return;
    const QByteArray zeile = DruckLogZeile() + "\r\n";
    QFile f(platform::InProgramFolder(QStringLiteral("%1_rux_druck.log").arg(LinienEinstellungen.SprachNr)));
    // The file is not opened in text mode, so CR LF goes out unchanged.
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.write(zeile);
}

} // namespace rux
