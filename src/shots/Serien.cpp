#include "shots/Serien.h"

#include "config/Definitionen.h"
#include "config/Netzwerk.h"
#include "shots/Ringwert.h"

#include <algorithm>

namespace rux {

SerienRegeln AktuelleSerienRegeln()
{
    SerienRegeln r;
    r.Wertung = DefGanz(AktWettbewerb.Wertung);
    r.Serienlaenge = DefGanz(AktWettbewerb.Serienlaenge);
    r.GesamtSchussZahl = DefGanz(AktWettbewerb.GesamtSchussZahl);
    r.RingZulage = AktWettbewerb.RingZulage;
    r.BestenWertung = AktWettbewerb.BestenWertung;
    r.WertungsVariante = WertungsVariante;
    r.Probe = DefWahr(AktScheibe.Probe);
    return r;
}

int64_t WertungsSumme(int Wertung, int64_t summeHundertstel, int64_t wertHundertstel)
{
    const int64_t x = summeHundertstel + wertHundertstel;
    switch (Wertung) {
    case 1:
    case 11: // Int((sum + value) x 10 + 0.5) / 10
        return GanzDiv(x + 5, 10) * 10;
    case 2:
    case 12: // Int((sum + value) x 100 + 0.5) / 100: the hundredths themselves
        return x;
    default: // 0, 10 and any other code: Int(sum + value)
        return GanzDiv(x, 100) * 100;
    }
}

namespace {

// Best-shots marks: while no more than BestenWertung + 1 shots are stored every shot is
// marked; beyond that the BestenWertung + 1 shots of the highest values, and of equal
// values the older ones. Derived from the shots alone, so a re-run (a corrected value,
// stored shots loaded) gives the same marks as the shot-by-shot rule: a new shot takes a
// mark only from a marked shot of lower value, and of equal values the newest loses.
void BestenMarkieren(const SchussDaten& d, int letzter, int bestenWertung,
                     std::array<uint8_t, SchussDaten::Elemente>& gewertet)
{
    if (letzter < 0)
        return;
    if (bestenWertung < 1) {
        std::fill(gewertet.begin(), gewertet.begin() + letzter + 1, uint8_t(0));
        return;
    }
    const int anzahl = letzter + 1;
    const int plaetze = bestenWertung + 1;
    if (anzahl <= plaetze) {
        std::fill(gewertet.begin(), gewertet.begin() + anzahl, uint8_t(1));
        return;
    }
    std::array<int64_t, SchussDaten::Elemente> wert{};
    std::array<uint8_t, SchussDaten::Elemente> reihe{};
    for (int i = 0; i < anzahl; ++i) {
        wert[i] = SingleZuHundertstel(d.Ringwert[i]);
        reihe[i] = static_cast<uint8_t>(i);
    }
    std::partial_sort(reihe.begin(), reihe.begin() + plaetze, reihe.begin() + anzahl,
                      [&](uint8_t a, uint8_t b) { return wert[a] != wert[b] ? wert[a] > wert[b] : a < b; });
    std::fill(gewertet.begin(), gewertet.begin() + anzahl, uint8_t(0));
    for (int k = 0; k < plaetze; ++k)
        gewertet[reihe[k]] = 1;
}

} // namespace

void SerienAuswerten(SchussDaten& d, std::array<uint8_t, SchussDaten::Elemente>& gewertet,
                     const SerienRegeln& regeln)
{
    // 1. Totals; a match total starts with the ring bonus.
    int64_t summe = regeln.Probe ? 0 : int64_t(regeln.RingZulage) * 100;
    int64_t summe1 = 0, summe2 = 0, summeAlle = 0;
    const auto schreibeSummen = [&]() {
        d.Summe = HundertstelZuSingle(summe);
        d.Summe1 = HundertstelZuSingle(summe1);
        d.Summe2 = HundertstelZuSingle(summe2);
        d.SummeAlle = HundertstelZuSingle(summeAlle);
    };

    // 2. Series 0.
    int s = 0;
    std::array<int64_t, SchussDaten::Elemente> serie{};
    d.SerienNr[0] = 1.0f;
    d.SerienSumme[0] = 0.0f;

    const int letzter = d.LetzterIndex();
    if (letzter >= 0 && regeln.Serienlaenge < 1) {
        // No series length: the evaluation stops at the first shot and the totals keep
        // their start values.
        schreibeSummen();
        return;
    }
    BestenMarkieren(d, letzter, regeln.BestenWertung, gewertet);

    // 3.
    const int64_t zaehlendeSchuesse = int64_t(regeln.GesamtSchussZahl) + 10 * int64_t(regeln.WertungsVariante);
    for (int i = 0; i <= letzter; ++i) {
        const int serieVon = i / regeln.Serienlaenge;
        if (serieVon != s) {
            s = serieVon;
            d.SerienNr[s] = static_cast<float>(s + 1);
            serie[s] = 0;
        }
        if (regeln.BestenWertung != 0 && gewertet[i] != 1)
            continue;
        const int64_t wert = SingleZuHundertstel(d.Ringwert[i]);
        if (regeln.Probe || i < zaehlendeSchuesse)
            summe = WertungsSumme(regeln.Wertung, summe, wert);
        summeAlle = WertungsSumme(regeln.Wertung, summeAlle, wert);
        serie[s] = WertungsSumme(regeln.Wertung, serie[s], wert);
        const QString& kennung = d.Kennung[i];
        if (kennung == QLatin1String("^") || kennung == QStringLiteral("Å"))
            summe1 = WertungsSumme(regeln.Wertung, summe1, wert);
        else if (kennung == QLatin1String("_") || kennung == QStringLiteral("Æ"))
            summe2 = WertungsSumme(regeln.Wertung, summe2, wert);
    }
    schreibeSummen();
    for (int k = 0; k <= s; ++k)
        d.SerienSumme[k] = HundertstelZuSingle(serie[k]);

    // 4. The newest series becomes the marked one.
    d.SerienIndex = static_cast<float>(s);
    d.MarkSerie = static_cast<float>(s);
}

void SerienAuswerten()
{
    SerienAuswerten(AktDaten, Gewertet, AktuelleSerienRegeln());
}

void MittelwertBerechnen(SchussDaten& d, QString& hochrechnung, int Wertung, int WertungsVariante)
{
    const int n = d.SchussAnzahl();
    if (n < 1) {
        d.MittelRingwert = 0.0f;
        d.MittelX = 0.0f;
        d.MittelY = 0.0f;
        return;
    }
    // Every stored shot counts, whatever its best-shots mark; fillers with value 0 and
    // their stored position.
    int64_t werte = 0, xs = 0, ys = 0;
    for (int i = 0; i < n; ++i) {
        const int64_t w = SingleZuHundertstel(d.Ringwert[i]);
        werte += (Wertung == 0) ? GanzDiv(w, 100) * 100 : w;
        xs += SingleZuHundertstel(d.X_Pos[i]);
        ys += SingleZuHundertstel(d.Y_Pos[i]);
    }
    const int64_t nenner = 100 * int64_t(n);
    // Int(sum / n x 40 + 0.5) and Int(sum / n x 10 + 0.5) / 10, exactly.
    if (WertungsVariante == 0)
        hochrechnung = QString::number(GanzDiv(40 * werte + 50 * int64_t(n), nenner));
    d.MittelRingwert = ZehntelZuSingle(GanzDiv(10 * werte + 50 * int64_t(n), nenner));
    d.MittelX = static_cast<float>(GanzDiv(xs, nenner));
    d.MittelY = static_cast<float>(GanzDiv(ys, nenner));

    d.Ringwert[n] = d.MittelRingwert;
    d.X_Pos[n] = d.MittelX;
    d.Y_Pos[n] = d.MittelY;
}

void MittelwertBerechnen()
{
    MittelwertBerechnen(AktDaten, Hochrechnung, DefGanz(AktWettbewerb.Wertung), WertungsVariante);
}

} // namespace rux
