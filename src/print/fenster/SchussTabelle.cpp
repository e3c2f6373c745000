// The shot tables of the protocol pages. Each layout prints its text first and then the
// direction marks in the arrow font; both passes count the same lines, so that every mark
// lands on its row (x and y of a mark are computed, not taken from the text pass).
#include "print/fenster/Seiten.h"

#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "lang/Sprache.h"
#include "config/Netzwerk.h"
#include "platform/Paths.h"
#include "platform/drucker/Seitendrucker.h"
#include "platform/vb.h"
#include "print/fenster/Ausdruck.h"
#include "print/DruckText.h"
#include "print/Streifendrucker.h"
#include "print/ZahlFormatieren.h"
#include "config/SchussDaten.h"
#include "target/Scheibe.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rux {

using platform::Printer;

namespace {

const QString PfeilSchriftName = QStringLiteral("Wingdings 3");
constexpr int NormalBreite = 63;
constexpr int LaufBreite = 83;
// Columns from the left margin to the right half of the running-target layout, and from
// a half's start to its "L" column.
constexpr int RechteHaelfte = 43;
constexpr int LSpalte = 10;

// What every table measures once its font is set (mm).
struct Mass {
    double x0 = 0;   // DruckXPos
    double cw = 0;   // width of "-"
    double lh = 0;   // height of "-": one line
    double top = 0;  // the line the table begins on
};

void TabellenSchrift()
{
    // The character set of the language (RUXCharset) needs no choice here: text is Unicode.
    Printer().FontName = QStringLiteral("Courier New");
    Printer().FontSize = 10;
}

void MarkenSchrift()
{
    platform::LetQueueRun();
    Printer().FontName = PfeilSchriftName;
    Printer().FontSize = 10;
    platform::LetQueueRun();
}

// The common start: font, nothing for an empty record, the measures, last lowered to the
// newest shot. False when there is nothing to print.
bool Beginnen(const SchussDaten& d, int& Letzter, Mass& m)
{
    TabellenSchrift();
    platform::LetQueueRun();
    if (d.Leer())
        return false;
    m.x0 = LinienEinstellungen.DruckXPos;
    m.cw = Printer().TextWidth(QStringLiteral("-"));
    m.lh = Printer().TextHeight(QStringLiteral("-"));
    m.top = Printer().CurrentY;
    if (d.LetzterIndex() < Letzter)
        Letzter = d.LetzterIndex();
    return true;
}

// One line at x; false on a printer error.
bool Zeile(double x, const QString& text)
{
    Printer().CurrentX = x;
    return Printer().Print(text);
}

// Two texts on one line, the second at x2.
bool ZweiAufEinerZeile(double x1, const QString& t1, double x2, const QString& t2)
{
    const double y = Printer().CurrentY;
    if (!Zeile(x1, t1))
        return false;
    Printer().CurrentY = y;
    return Zeile(x2, t2);
}

bool Marke(double x, double y, const QString& text)
{
    Printer().CurrentX = x;
    Printer().CurrentY = y;
    return Printer().Print(DruckTextWandeln(text, 5));
}

// The shooter's line; mitLinie adds the lane when a name is entered and the settings ask.
QString NamensZeile(bool mitLinie)
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    const QString linie = Sprache.Titelleiste.Linie + QStringLiteral(" ") + QString::number(e.LinienNummer);
    QString z = Sprache.Drucken.DR_Name + QStringLiteral(" : ") + AktuellerSchuetze;
    if (mitLinie && e.LinienNrAusdrucken != 0 && AktuellerSchuetze != linie)
        z += QStringLiteral("  -  ") + linie;
    return z;
}

// The heading block: 9 lines with DruckKopf 1, else 6.
bool Kopf(double x0, int breite, int istProbe, const QString& spalten, bool mitLinie)
{
    const QString strich(breite, QLatin1Char('-'));
    const QString doppel(breite, QLatin1Char('='));
    QStringList z;
    if (LinienEinstellungen.DruckKopf == 1)
        z << strich << QStringLiteral(" - ") + DefText(AktWettbewerb.Bezeichnung)
          << QStringLiteral(" - ") + DefText(AktKlasse.Bezeichnung);
    z << strich << NamensZeile(mitLinie) << doppel
      << (istProbe != 0 ? Sprache.Drucken.DR_Probe : Sprache.Drucken.DR_Match) + QStringLiteral(":") << spalten
      << strich;
    for (const QString& s : z)
        if (!Zeile(x0, s))
            return false;
    return true;
}

int KopfZeilen()
{
    return LinienEinstellungen.DruckKopf == 1 ? 9 : 6;
}

// The time column: the time of day, or on a turning target the shot time in seconds.
QString ZeitFeld(const SchussDaten& d, int i)
{
    if (DefGanz(AktScheibe.ScheibenArt) == 4)
        return ZahlFormatieren(d.RelativeZeit[i], 8, -1, 1);
    return QStringLiteral(" ") + d.Uhrzeit[i];
}

// The first four columns, common to both layouts: number, value, the place of the mark.
QString ZeilenAnfang(const SchussDaten& d, int i)
{
    return ZahlFormatieren(d.SchussNr[i], 3, 0, 0) + MitAbstand(ZahlFormatieren(d.Ringwert[i], 4, 1, 0))
           + QStringLiteral("    ");
}

QString NormalZeile(const SchussDaten& d, int i)
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    // the Teiler: the distance in 1/100 mm cut to one decimal
    QString teiler = ZahlFormatieren(d.R_Pos[i], 9, 1, 1);
    const int frei = static_cast<int>(teiler.size() - teiler.trimmed().size());
    // The angle keeps its four columns; decimals beyond them take the Teiler's spare
    // blanks but one, and are cut before the angle would touch the Teiler.
    const QString winkel = FeldKuerzen(ZahlFormatieren(d.Phi_Pos[i], 3, -1, 0), 4, 4 + std::max(0, frei - 1));
    teiler = MitAbstand(teiler.mid(std::min<int>(static_cast<int>(winkel.size()) - 4, std::max(0, frei - 1))));
    QString z = ZeilenAnfang(d, i) + MitAbstand(ZahlFormatieren(d.X_Pos[i], 7, 2, 100))
                + MitAbstand(ZahlFormatieren(d.Y_Pos[i], 7, 2, 100)) + MitAbstand(ZahlFormatieren(d.R_Pos[i], 7, 2, 100))
                + winkel + teiler
                + ZeitFeld(d, i);
    // The hundredths of the shot time are cut, as the strip and the print log cut them.
    if (DefGanz(AktScheibe.ScheibenArt) != 4 && (e.DruckArt == 1 || e.DruckArt == 2) && e.ORIS == 1)
        z += QStringLiteral(".") + Hundertstel(d.RelativeZeit[i]);
    return z;
}

// The first or the second target of the running-target layout.
bool ErstesZiel(const QString& k)
{
    return k == QStringLiteral("^") || k == QStringLiteral("\u00C5");
}

bool ZweitesZiel(const QString& k)
{
    return k == QStringLiteral("_") || k == QStringLiteral("\u00C6");
}

} // namespace

double SchussZeilenBreite(const SchussDaten& Daten, int Erster, int Letzter)
{
    if (Daten.Leer() || Erster < 0)
        return 0;
    const QString schrift = Printer().FontName;
    const double groesse = Printer().FontSize;
    TabellenSchrift();
    double breite = 0;
    for (int i = Erster; i <= std::min(Letzter, Daten.LetzterIndex()); ++i)
        breite = std::max(breite, Printer().TextWidth(NormalZeile(Daten, i)));
    Printer().FontName = schrift;
    Printer().FontSize = groesse;
    return breite;
}

int SchussTabellenZeilen(const SchussDaten& d, int Erster, int Letzter)
{
    if (d.Leer() || Erster < 0)
        return 0;
    const int index = d.LetzterIndex();
    Letzter = std::min(Letzter, index);
    if (Letzter < Erster)
        return 0;
    if (ScheibeDruckLayout == 1) {
        // Each half counts its own rows below the common heading; the totals follow the
        // record's last shot in its half.
        int links = 0;
        int rechts = 0;
        for (int i = Erster; i <= Letzter; ++i) {
            const int summen = i == index ? 9 : 0;
            if (ErstesZiel(d.Kennung[i]))
                links += 1 + summen;
            else if (ZweitesZiel(d.Kennung[i]))
                rechts += 1 + summen;
        }
        return KopfZeilen() + std::max(links, rechts);
    }
    const int serienlaenge = DefGanz(AktWettbewerb.Serienlaenge);
    if (serienlaenge == 0)
        return KopfZeilen() + 1;  // the table ends after its first row
    const int gesamt = DefGanz(AktWettbewerb.GesamtSchussZahl) + 10 * WertungsVariante;
    int zeilen = KopfZeilen();
    for (int i = Erster; i <= Letzter; ++i) {
        zeilen += 1;
        if (i == index || (i + 1) % serienlaenge == 0)
            zeilen += 3;
        if (i + 1 == gesamt)
            zeilen += 3;
    }
    return zeilen;
}

void SchussTabelleDrucken(SchussDaten& Daten, int istProbe, int Erster, int& Letzter)
{
    if (ScheibeDruckLayout == 1)
        SchussTabelleLaufDrucken(Daten, istProbe, Erster, Letzter);
    else
        SchussTabelleNormalDrucken(Daten, istProbe, Erster, Letzter);
}

void SchussTabelleNormalDrucken(SchussDaten& Daten, int istProbe, int Erster, int& Letzter)
{
    const SchussDaten& d = Daten;
    Mass m;
    if (!Beginnen(d, Letzter, m))
        return;
    const int serienlaenge = DefGanz(AktWettbewerb.Serienlaenge);
    const int gesamt = DefGanz(AktWettbewerb.GesamtSchussZahl) + 10 * WertungsVariante;
    const int index = d.LetzterIndex();
    const QString strich(NormalBreite, QLatin1Char('-'));
    const QString doppel(NormalBreite, QLatin1Char('='));

    // Lines below each row before the next one: 3 for a series block, 3 for the total.
    std::vector<int> bloecke;
    bool ok = Erster >= 0;
    for (int i = Erster; ok && i <= Letzter; ++i) {
        const QString zeile = NormalZeile(d, i);
        if (i == Erster && !Kopf(m.x0, NormalBreite, istProbe, Sprache.Drucken.DR_SpaltenKopf, true)) {
            ok = false;
            break;
        }
        if (!Zeile(m.x0, zeile) || serienlaenge == 0) {
            ok = false;
            break;
        }
        int unten = 0;
        if (i == index || (i + 1) % serienlaenge == 0) {
            const int n = static_cast<int>(std::floor(static_cast<double>(i) / serienlaenge));
            if (!SchussDaten::GueltigesElement(n)) {
                ok = false;
                break;
            }
            ok = Zeile(m.x0, strich)
                 && Zeile(m.x0, Sprache.Drucken.DR_ErgebnisDer + QStringLiteral(" ") + vb::CStr(d.SerienNr[n])
                                    + QStringLiteral(". ") + Sprache.Drucken.DR_Serie + QStringLiteral(" : ")
                                    + vb::CStr(d.SerienSumme[n]))
                 && Zeile(m.x0, strich);
            unten += 3;
        }
        if (ok && i + 1 == gesamt) {
            ok = Zeile(m.x0, Sprache.Drucken.DR_GesamtErgebnis + QStringLiteral(" : ") + vb::CStr(d.Summe))
                 && Zeile(m.x0, doppel) && Zeile(m.x0, QString());
            unten += 3;
        }
        bloecke.push_back(unten);
    }
    if (!ok) {
        DruckerFehlerVermerken();
        return;
    }

    MarkenSchrift();
    const double x = m.x0 + LSpalte * m.cw;
    int k = 0;
    for (int i = Erster; i <= Letzter; ++i) {
        if (i == Erster)
            k += KopfZeilen();
        if (!Marke(x, m.top + k * m.lh, d.Lage[i])) {
            DruckerFehlerVermerken();
            return;
        }
        k += 1 + bloecke[static_cast<size_t>(i - Erster)];
    }
    Printer().CurrentX = x;
    Printer().CurrentY = m.top + k * m.lh;
}

void SchussTabelleLaufDrucken(SchussDaten& Daten, int istProbe, int Erster, int& Letzter)
{
    const SchussDaten& d = Daten;
    Mass m;
    if (!Beginnen(d, Letzter, m))
        return;
    const int index = d.LetzterIndex();
    const QString strich(LaufBreite, QLatin1Char('-'));
    const QString doppel(LaufBreite, QLatin1Char('='));
    const QString& spalten = Sprache.Drucken.DR_SpaltenKopfLS;
    const double rechts = m.x0 + RechteHaelfte * m.cw;

    auto summen = [&] {
        return Zeile(m.x0, QString()) && Zeile(m.x0, QString()) && Zeile(m.x0, strich)
               && ZweiAufEinerZeile(m.x0, Sprache.Drucken.DR_GesamtLinksLauf + QStringLiteral(" : ") + vb::CStr(d.Summe1),
                                    rechts,
                                    Sprache.Drucken.DR_GesamtRechtsLauf + QStringLiteral(" : ") + vb::CStr(d.Summe2))
               && Zeile(m.x0, doppel) && Zeile(m.x0, QString())
               && Zeile(m.x0, Sprache.Drucken.DR_GesamtErgebnis + QStringLiteral(" : ") + vb::CStr(d.Summe))
               && Zeile(m.x0, doppel) && Zeile(m.x0, QString());
    };
    // The rows of one half; the heading (left) or its three extra lines (right) first.
    auto text = [&](bool links) {
        const double x = links ? m.x0 : rechts;
        for (int i = Erster; i <= Letzter; ++i) {
            if (i == Erster) {
                const bool kopf = links ? Kopf(m.x0, LaufBreite, istProbe, spalten + QString(25, QLatin1Char(' ')) + spalten, false)
                                        : LinienEinstellungen.DruckKopf != 1
                                              || (Zeile(m.x0, QString()) && Zeile(m.x0, QString()) && Zeile(m.x0, QString()));
                if (!kopf)
                    return false;
            }
            if (!(links ? ErstesZiel(d.Kennung[i]) : ZweitesZiel(d.Kennung[i])))
                continue;
            if (!Zeile(x, ZeilenAnfang(d, i) + ZeitFeld(d, i)))
                return false;
            if (i == index && !summen())
                return false;
        }
        return true;
    };
    // The marks of one half: direction letter and target tag; k counts the lines.
    int k = 0;
    auto marken = [&](bool links) {
        MarkenSchrift();
        const double x = (links ? m.x0 : rechts) + LSpalte * m.cw;
        k = 0;
        for (int i = Erster; i <= Letzter; ++i) {
            if (i == Erster)
                k += KopfZeilen();
            if (!(links ? ErstesZiel(d.Kennung[i]) : ZweitesZiel(d.Kennung[i])))
                continue;
            if (!Marke(x, m.top + k * m.lh, d.Lage[i] + d.Kennung[i]))
                return false;
            ++k;
        }
        Printer().CurrentX = x;
        Printer().CurrentY = m.top + k * m.lh;
        return true;
    };

    if (Erster < 0 || !text(true) || !marken(true)) {
        DruckerFehlerVermerken();
        return;
    }
    TabellenSchrift();
    Printer().CurrentY = m.top + 6 * m.lh;
    if (!text(false) || !marken(false)) {
        DruckerFehlerVermerken();
        return;
    }
    Printer().CurrentX = rechts + LSpalte * m.cw;
    Printer().CurrentY = m.top + (k / 2 - 2) * m.lh;
}

} // namespace rux
