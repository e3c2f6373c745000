/*
 * Both files follow the same pattern: one function gives the path, one builds the whole content in
 * memory from the lane's global state, and a writer passes the two to a file routine. Text is
 * composed as QString with CR LF line ends and converted to ANSI bytes as the last step.
 */
#include "network/AustauschDateien.h"

#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "network/ErgebnisDatei.h"
#include "network/NachrichtBauen.h"
#include "config/Netzwerk.h"
#include "panel/Titelleiste.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/vb.h"
#include "config/SchussDaten.h"

#include <algorithm>

namespace rux {

namespace {

QString imNetzOrdner(const QString& name)
{
    QString pfad = platform::MapPath(LinienEinstellungen.NetzwerkPfad_Aktiv);
    // An empty folder gets no slash, so the result stays a bare file name instead of a path at the
    // root.
    if (!pfad.isEmpty() && !pfad.endsWith(QLatin1Char('/')))
        pfad += QLatin1Char('/');
    return pfad + name;
}

} // namespace

QString FrErgebnisDateiName()
{
    return imNetzOrdner(QStringLiteral("FR_ERG_") + QString::number(LinienEinstellungen.LinienNummer)
                        + QStringLiteral(".dat"));
}

QByteArray FrErgebnisDaten()
{
    const SchussDaten& d = AktDaten;
    QString text;
    const auto zeile = [&](const QString& z) { text += z + QStringLiteral("\r\n"); };
    if (!d.Leer()) {
        // SerienIndex counts from 0 and is clamped to the array. Index 2 writes the total, the
        // count 3 and sums 0 to 2: five lines.
        const int letzte = std::clamp(static_cast<int>(d.SerienIndex), 0, SchussDaten::Elemente - 1);
        zeile(vb::CStr(d.Summe));
        zeile(vb::CStr(letzte + 1));
        for (int s = 0; s <= letzte; ++s)
            zeile(vb::CStr(d.SerienSumme[s]));
    } else {
        // Matches the shortest filled record: total, count and one sum.
        for (int i = 0; i < 3; ++i)
            zeile(QStringLiteral("0"));
    }
    return platform::ToAnsi(text);
}

void FrErgebnisSchreiben()
{
    DateiGeteiltSchreiben(FrErgebnisDateiName(), FrErgebnisDaten());
}

QString StatusLogDateiName()
{
    return platform::InProgramFolder(QStringLiteral("RUX-Status.log"));
}

QByteArray StatusLogDaten()
{
    const QString trenner = QStringLiteral(" ; ");
    const QString linie = Titelleiste().Linie.Caption;
    const QString text = QString::number(LinienEinstellungen.LinienNummer) + trenner + AusgangText(linie, true)
        + trenner + AusgangText(AktuellerSchuetze, true) + trenner + QString::number(StartDatenOK);
    return platform::ToAnsi(QLatin1Char('"') + text + QStringLiteral("\"\r\n"));
}

void StatusLogSchreiben()
{
    // The replacement returns before the line is built, so neither a file nor a log entry results.
    if (StatusLogSchreibenErsatz) {
        StatusLogSchreibenErsatz();
        return;
    }
    if (!DateiEigenSchreiben(StatusLogDateiName(), StatusLogDaten()))
        Diagnose().Eintragen(15, QStringLiteral("Statusdatei nicht geschrieben: ") + StatusLogDateiName());
}

} // namespace rux
