/*
 * Prints the shots of AktDaten page by page. SeitenDrucken splits the record and, for each page,
 * calls for the status line, the header, the shot table and, if asked, the series pictures, then
 * ends the document. These steps share the Printer() object with its font and cursor, so status
 * line and header each set their own start. Print errors in the header and a failed EndDoc go to
 * DruckerFehlerMelden.
 */
#include "print/Seiten.h"

#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/TextDatei.h"
#include "config/frmSplash.h"
#include "platform/Paths.h"
#include "platform/Uhr.h"
#include "platform/drucker/Seitendrucker.h"
#include "platform/vb.h"
#include "print/Ausdruck.h"
#include "print/Streifendrucker.h"
#include "shots/SchussDaten.h"

#include <QFile>

namespace rux {

using platform::Printer;

void SeitenSchriftSetzen()
{
    Printer().FontName = QStringLiteral("Courier New");
    Printer().FontSize = 10;
}

QString HerstellerText()
{
    return platform::PlatformSetting(QStringLiteral("Hersteller"), QStringLiteral("Text"));
}

void SeitenFussDrucken(int Seite, int Seiten)
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    if (e.DruckEin != 1)
        return;
    SeitenSchriftSetzen();
    platform::LetQueueRun();
    Printer().CurrentX = 1;
    Printer().CurrentY = e.DruckYPos;
    // The clock is read once, so date and time in the line belong to the same moment, however
    // often the line is rebuilt.
    const QDateTime jetzt = platform::Jetzt();
    auto statuszeile = [&](const QString& hersteller) {
        return QStringLiteral(" %1 V%2.%3.%4/%5/%6 * %7/%8 ")
            .arg(hersteller)
            .arg(VersionMajor)
            .arg(VersionMinor)
            .arg(VersionRevision)
            .arg(vb::DatumText(jetzt.date()), jetzt.time().toString(QStringLiteral("HH:mm:ss")))
            .arg(Seite)
            .arg(Seiten);
    };
    // A long maker text is shortened with "…" so that the line stays on the page; the
    // version, date and page numbers are kept whole.
    QString hersteller = HerstellerText();
    QString zeile = statuszeile(hersteller);
    const double platz = Printer().SeitenBreite() - Printer().CurrentX;
    // Each pass takes one more character off the maker text and measures again. The loop ends at
    // the latest when that text is empty, even if the line is still too wide.
    while (!hersteller.isEmpty() && Printer().TextWidth(zeile) > platz) {
        hersteller.chop(1);
        zeile = statuszeile(hersteller.trimmed() + QStringLiteral("…"));
    }
    // A failing printer shows itself in the header or the picture that follow.
    Printer().Print(zeile);
}

// False means a failed print or a title file that does not open. A missing title file counts as
// success and leaves the title out.
bool TitelZeilenDrucken()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    auto zeile = [&](const QString& text) {
        Printer().CurrentX = e.DruckXPos;
        return Printer().Print(text);
    };
    if (e.TitelDruck == 1) {
        const QString pfad = platform::FindNoCase(platform::ProgramFolder(),
                                                  QStringLiteral("%1_titel.dat").arg(e.SprachNr));
        QFile titel(pfad);
        if (!titel.exists())
            return true;
        if (!titel.open(QIODevice::ReadOnly))
            return false;
        SeqFeldLeser leser(&titel);
        SeqFeld feld;
        while (leser.Naechstes(feld))
            if (!zeile(feld.Text))
                return false;
        return true;
    }
    for (int n = 1; n <= 3; ++n)
        if (!zeile(HerstellerZeile(n)))
            return false;
    return true;
}

// The first failing step skips the ones after it, so one header reports at most one error.
void SeitenKopfDrucken()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    SeitenSchriftSetzen();
    Printer().CurrentX = e.DruckXPos;
    Printer().CurrentY = e.DruckYPos;
    // The first blank line falls on the status line.
    if (!Printer().Print(QStringLiteral(" ")) || !Printer().Print(QStringLiteral(" ")) || !TitelZeilenDrucken())
        DruckerFehlerMelden();
}

void SeitenDrucken(int istProbe, int mitSerienbildern)
{
    SchussDaten& d = AktDaten;
    // With a last index of -1 the page count below would still come to 1, so an empty record has
    // to leave here.
    if (d.Index < 0)
        return;
    // P is the offset of a page's last shot, not the count: 29 means 30 shots on a page, 39 means
    // 40.
    const int P = DefGanz(AktWettbewerb.Serienlaenge) <= 5 ? 29 : 39;
    // With P = 29, a last index of 59 gives 59 / 30 + 1 = 2 pages and 60 gives 3.
    const int N = d.LetzterIndex() / (P + 1) + 1;
    int erster = 0;
    int letzter = P;
    for (int seite = 1; seite <= N; ++seite) {
        SeitenFussDrucken(seite, N);
        SeitenKopfDrucken();
        // The table comes before the pictures because letzter may come back lowered to the newest
        // shot, and the pictures use the same range.
        SchussTabelleDrucken(d, istProbe, erster, letzter);
        if (mitSerienbildern != 0)
            SerienBilderDrucken(erster, letzter);
        // A page that could not be sent must not pass for printed.
        if (!Printer().EndDoc())
            DruckerFehlerMelden();
        platform::LetQueueRun();
        erster = letzter + 1;
        letzter = erster + P;
    }
}

} // namespace rux
