#include "print/fenster/Seiten.h"

#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/TextDatei.h"
#include "config/fenster/Anwendung.h"
#include "platform/Paths.h"
#include "platform/Uhr.h"
#include "platform/drucker/Seitendrucker.h"
#include "platform/vb.h"
#include "print/fenster/Ausdruck.h"
#include "print/Streifendrucker.h"
#include "config/SchussDaten.h"

#include <QFile>
#include <QStringList>

#include <algorithm>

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
    while (!hersteller.isEmpty() && Printer().TextWidth(zeile) > platz) {
        hersteller.chop(1);
        zeile = statuszeile(hersteller.trimmed() + QStringLiteral("…"));
    }
    // A failing printer shows itself in the header or the picture that follow.
    Printer().Print(zeile);
}

namespace {

// The title lines of the header; false when the title file cannot be read.
bool TitelZeilen(QStringList& zeilen)
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    zeilen.clear();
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
            zeilen << feld.Text;
        return true;
    }
    for (int n = 1; n <= 3; ++n)
        zeilen << HerstellerZeile(n);
    return true;
}

} // namespace

bool TitelZeilenDrucken()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    QStringList zeilen;
    if (!TitelZeilen(zeilen))
        return false;
    for (const QString& text : zeilen) {
        Printer().CurrentX = e.DruckXPos;
        if (!Printer().Print(text))
            return false;
    }
    return true;
}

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

std::vector<std::pair<int, int>> SeitenPlanen(const SchussDaten& d)
{
    std::vector<std::pair<int, int>> seiten;
    if (d.Index < 0)
        return seiten;
    const int P = DefGanz(AktWettbewerb.Serienlaenge) <= 5 ? 29 : 39;
    const int index = d.LetzterIndex();
    // Where the table begins: the header's two blank lines and its title lines below the
    // top margin, all in the page font.
    const QString schriftVorher = Printer().FontName;
    const double groesseVorher = Printer().FontSize;
    SeitenSchriftSetzen();
    const double lh = Printer().TextHeight(QStringLiteral("-"));
    const double unten = Printer().SeitenHoehe() - SeitenRandUnten;
    Printer().FontName = schriftVorher;
    Printer().FontSize = groesseVorher;
    QStringList titel;
    TitelZeilen(titel);
    const double oben = LinienEinstellungen.DruckYPos + (2 + titel.size()) * lh;
    auto passt = [&](int erster, int letzter) {
        return oben + SchussTabellenZeilen(d, erster, letzter) * lh <= unten + 1e-9;
    };
    int erster = 0;
    while (erster <= index) {
        int letzter = std::min(erster + P, index);
        // A row that would not fit starts the next page; a page holds at least one row,
        // even on a sheet too short for it.
        while (letzter > erster && !passt(erster, letzter))
            --letzter;
        seiten.emplace_back(erster, letzter);
        erster = letzter + 1;
    }
    return seiten;
}

void SeitenDrucken(int istProbe, int mitSerienbildern)
{
    SchussDaten& d = AktDaten;
    if (d.Index < 0)
        return;
    const std::vector<std::pair<int, int>> seiten = SeitenPlanen(d);
    const int N = static_cast<int>(seiten.size());
    for (int seite = 1; seite <= N; ++seite) {
        const int erster = seiten[static_cast<size_t>(seite - 1)].first;
        int letzter = seiten[static_cast<size_t>(seite - 1)].second;
        SeitenFussDrucken(seite, N);
        SeitenKopfDrucken();
        SchussTabelleDrucken(d, istProbe, erster, letzter);
        if (mitSerienbildern != 0)
            SerienBilderDrucken(erster, letzter);
        // A page that could not be sent must not pass for printed.
        if (!Printer().EndDoc())
            DruckerFehlerMelden();
        platform::LetQueueRun();
    }
}

} // namespace rux
