// The shot tables on a page printer that keeps each text with its place and font: rows,
// series and total blocks, the heading, the direction marks on their rows, and the
// running-target layout with its two halves.
#include "print/SeitenDruckHilfe.h"
#include "support/Hinweise.h"
#include "support/Seitenaufzeichnung.h"

#include "config/Netzwerk.h"
#include "print/fenster/Seiten.h"
#include "print/Streifendrucker.h"
#include "print/ZahlFormatieren.h"

#include <gtest/gtest.h>

using namespace rux;
using Text = ruxtest::Seitenaufzeichnung::Text;

namespace {

const QString Pfeil = QStringLiteral("Wingdings 3");
const QString Courier = QStringLiteral("Courier New");

class SchussTabelle : public ruxtest::SeitenDruckTest {
protected:
    void SetUp() override
    {
        SeitenDruckTest::SetUp();
        AktWettbewerb.Bezeichnung = QStringLiteral("LG 40 Männer");
        AktKlasse.Bezeichnung = QStringLiteral("Schützenklasse");
        AktWettbewerb.GesamtSchussZahl = 40;
        AktuellerSchuetze = QStringLiteral("Anna Muster");
        LinienEinstellungen.LinienNummer = 3;
        drucker.CurrentY = 30;
        // One line and one character of the table's font.
        drucker.FontName = Courier;
        drucker.FontSize = 10;
        lh = drucker.TextHeight(QStringLiteral("-"));
        cw = drucker.TextWidth(QStringLiteral("-"));
    }

    // n shots: values 10.1, 9.2, 8.3 ... in series of the competition's length, direction
    // letters going round "fghijklmR", time of day 10:00:ss.
    static void Schuesse(SchussDaten& d, int n)
    {
        d = {};
        fuellen(d, n);
        const QString lagen = QStringLiteral("fghijklmR");
        const int sl = std::max(1, DefGanz(AktWettbewerb.Serienlaenge));
        for (int i = 0; i < n; ++i) {
            d.Ringwert[i] = static_cast<float>(10.1 - (i % 3) * 0.9);
            d.Lage[i] = lagen.at(i % lagen.size());
            d.Uhrzeit[i] = QStringLiteral("10:00:%1").arg(i % 60, 2, 10, QLatin1Char('0'));
            d.RelativeZeit[i] = 3.25f + static_cast<float>(i);
            d.R_Pos[i] = 123.45f;
            d.Phi_Pos[i] = 45;
            d.SerienNr[i / sl] = static_cast<float>(i / sl + 1);
            d.SerienSumme[i / sl] += d.Ringwert[i];
        }
        d.Summe = 777;
    }

    // The row of shot i (0-based) as the table prints it begins with its number.
    static QString Nummer(int i) { return ZahlFormatieren(static_cast<float>(i + 1), 3, 0, 0); }

    // The Courier lines in the order printed.
    QStringList Zeilen() const
    {
        QStringList z;
        for (const Text& t : drucker.InSchrift(Courier))
            z << t.text;
        return z;
    }
    const Text* Zeile(const QString& anfang) const { return drucker.Suchen(anfang); }

    void Drucken(int erster, int letzter, int istProbe = 0)
    {
        SchussTabelleDrucken(AktDaten, istProbe, erster, letzter);
        letzterDanach = letzter;
    }

    ruxtest::Seitenaufzeichnung drucker;
    double lh = 0, cw = 0;
    int letzterDanach = -99;
};

TEST_F(SchussTabelle, RowsAndSeriesBlocksOfTwentyFiveShots)
{
    Schuesse(AktDaten, 25);
    Drucken(0, 39);
    EXPECT_EQ(letzterDanach, 24);  // lowered to the newest shot

    const QString strich(63, QLatin1Char('-'));
    const QString doppel(63, QLatin1Char('='));
    QStringList soll{strich, QStringLiteral("Name : Anna Muster"), doppel, QStringLiteral("Match:"),
                     Sprache.Drucken.DR_SpaltenKopf, strich};
    for (int i = 0; i < 25; ++i) {
        soll << Nummer(i);
        if (i == 9 || i == 19 || i == 24) {
            const int n = i / 10;
            soll << strich
                 << QStringLiteral("Ergebnis der %1. Serie : %2").arg(n + 1).arg(vb::CStr(AktDaten.SerienSumme[n]))
                 << strich;
        }
    }
    QStringList ist = Zeilen();
    ASSERT_EQ(ist.size(), soll.size()) << ist.join(QLatin1Char('\n')).toStdString();
    for (int k = 0; k < ist.size(); ++k)
        if (soll[k].size() <= 4 && soll[k].endsWith(QLatin1Char('.')))
            EXPECT_TRUE(ist[k].startsWith(soll[k])) << k << ": " << ist[k].toStdString();
        else
            EXPECT_EQ(ist[k], soll[k]) << k;
    // The third series block carries the sum of the five shots it has.
    EXPECT_EQ(AktDaten.SerienSumme[2], AktDaten.Ringwert[20] + AktDaten.Ringwert[21] + AktDaten.Ringwert[22]
                                           + AktDaten.Ringwert[23] + AktDaten.Ringwert[24]);
    // Every line at the left margin, each one line below the one before.
    const auto texte = drucker.InSchrift(Courier);
    for (size_t k = 0; k < texte.size(); ++k) {
        EXPECT_DOUBLE_EQ(texte[k].x, LinienEinstellungen.DruckXPos);
        EXPECT_NEAR(texte[k].y, 30 + static_cast<double>(k) * lh, 1e-9);
    }
}

TEST_F(SchussTabelle, ARowHoldsEveryFieldInItsColumns)
{
    Schuesse(AktDaten, 1);
    AktDaten.X_Pos[0] = -123.4f;
    AktDaten.Y_Pos[0] = 5678;
    Drucken(0, 0);
    // number, value, mark place, X (cut toward minus infinity), Y, distance, angle,
    // Teiler, time of day
    EXPECT_EQ(Zeile(Nummer(0))->text, QStringLiteral("  1.") + QStringLiteral(" 10.1") + QStringLiteral("    ")
                                          + QStringLiteral("   -1.24") + QStringLiteral("   56.78")
                                          + QStringLiteral("    1.23") + QStringLiteral("  45")
                                          + QStringLiteral("     123.4") + QStringLiteral(" 10:00:00"));
}

// Every two fields of a row keep a blank between them; the angle gives up decimals first.
TEST_F(SchussTabelle, TheFieldsOfARowNeverRunTogether)
{
    struct Fall {
        const char* name;
        float r, phi;
        const char* abstandBisTeiler;  // distance, angle and Teiler as printed
    };
    const Fall faelle[] = {
        {"whole angle", 123.45f, 45, "    1.23  45     123.4"},
        {"angle with decimals takes the Teiler's spare blanks", 1713, 47.839f, "   17.13 47.83 1,713.0"},
        {"wide Teiler cuts the angle's decimals", 1234567, 47.839f, " 12,345.67  47 1,234,567.0"},
        {"angle cut to one decimal", 9999, 347.839f, "   99.99 347.8 9,999.0"},
        {"angle cut to whole degrees", 99999, 347.839f, "  999.99 347  99,999.0"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        drucker.Texte.clear();
        Schuesse(AktDaten, 1);
        AktDaten.R_Pos[0] = f.r;
        AktDaten.Phi_Pos[0] = f.phi;
        Drucken(0, 0);
        const QString zeile = Zeile(Nummer(0))->text;
        EXPECT_TRUE(zeile.contains(QString::fromLatin1(f.abstandBisTeiler))) << zeile.toStdString();
        // number, value, X, Y, distance, angle, Teiler, time of day: eight fields apart
        EXPECT_EQ(zeile.split(QLatin1Char(' '), Qt::SkipEmptyParts).size(), 8) << zeile.toStdString();
    }
}

// The hundredths of the shot time are cut on the page as on the strip and in the print log.
TEST_F(SchussTabelle, TheHundredthsOfTheShotTimeAreCutAsOnTheStrip)
{
    struct Fall {
        const char* name;
        float zeit;  // seconds since midnight
        const char* hundertstel;
    };
    const Fall faelle[] = {
        {"08:16:32.196 beyond seven digits", 29792.196f, "19"},
        {"a Single a hair below its decimal", 12.29f, "29"},
        {"half a second", 3600.5f, "50"},
    };
    LinienEinstellungen.ORIS = 1;
    LinienEinstellungen.DruckArt = 1;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        drucker.Texte.clear();
        Schuesse(AktDaten, 1);
        AktDaten.RelativeZeit[0] = f.zeit;
        Drucken(0, 0);
        const QString zeile = Zeile(Nummer(0))->text;
        EXPECT_TRUE(zeile.endsWith(QStringLiteral(".") + QString::fromLatin1(f.hundertstel))) << zeile.toStdString();
        EXPECT_EQ(zeile.right(2), rux::Hundertstel(f.zeit)) << "the strip and the print log";
    }
}

struct KopfFall {
    const char* name;
    uint8_t kopf;
    int zeilen;       // lines of the heading
    double markeElf;  // line of the mark of shot 11 below the table's top
};

void PrintTo(const KopfFall& f, std::ostream* os)
{
    *os << f.name;
}

class Kopfzeilen : public SchussTabelle, public ::testing::WithParamInterface<KopfFall> {};

TEST_P(Kopfzeilen, EveryMarkSitsOnItsRowUnderTheL)
{
    const KopfFall& f = GetParam();
    LinienEinstellungen.DruckKopf = f.kopf;
    Schuesse(AktDaten, 25);
    Drucken(0, 24);

    EXPECT_NEAR(Zeile(Nummer(0))->y, 30 + f.zeilen * lh, 1e-9);
    if (f.kopf == 1) {
        EXPECT_EQ(Zeilen().value(1), QStringLiteral(" - LG 40 Männer"));
        EXPECT_EQ(Zeilen().value(2), QStringLiteral(" - Schützenklasse"));
    }
    const auto marken = drucker.InSchrift(Pfeil);
    ASSERT_EQ(marken.size(), 25u);
    EXPECT_NEAR(marken[10].y, 30 + f.markeElf * lh, 1e-9);
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(marken[i].text, AktDaten.Lage[i]);
        EXPECT_DOUBLE_EQ(marken[i].groesse, 10);
        EXPECT_NEAR(marken[i].x, LinienEinstellungen.DruckXPos + 10 * cw, 1e-9);
        EXPECT_NEAR(marken[i].y, Zeile(Nummer(i))->y, 1e-9) << "shot " << i + 1;
    }
    // The printer stands below the table, in the arrow font.
    EXPECT_NEAR(drucker.CurrentY, 30 + (f.zeilen + 25 + 9) * lh, 1e-9);
    EXPECT_EQ(drucker.FontName, Pfeil);
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Kopfzeilen,
                         ::testing::Values(KopfFall{"NameLinesOnly", 0, 6, 19},
                                           KopfFall{"WithCompetitionAndClass", 1, 9, 22}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SummenFall {
    const char* name;
    int gesamt;
    uint8_t variante;
    int schuesse;
    int erster, letzter;
    int nach;  // shot (from 1) the total block follows, 0 for none
};

void PrintTo(const SummenFall& f, std::ostream* os)
{
    *os << f.name;
}

class Gesamtblock : public SchussTabelle, public ::testing::WithParamInterface<SummenFall> {};

TEST_P(Gesamtblock, FollowsTheLastCountedShotOnly)
{
    const SummenFall& f = GetParam();
    AktWettbewerb.GesamtSchussZahl = f.gesamt;
    WertungsVariante = f.variante;
    Schuesse(AktDaten, f.schuesse);
    Drucken(f.erster, f.letzter);

    const QStringList z = Zeilen();
    const int pos = z.indexOf(QStringLiteral("Gesamt Ergebnis : 777"));
    if (f.nach == 0) {
        EXPECT_EQ(pos, -1);
        return;
    }
    ASSERT_GE(pos, 4);
    // Row, the series block it closes, then the total, a double rule and an empty line.
    EXPECT_TRUE(z[pos - 4].startsWith(Nummer(f.nach - 1))) << z[pos - 4].toStdString();
    EXPECT_EQ(z.value(pos + 1), QString(63, QLatin1Char('=')));
    EXPECT_EQ(z.value(pos + 2), QString());
    // The marks after it skip its three lines.
    const auto marken = drucker.InSchrift(Pfeil);
    if (f.nach < f.schuesse && f.nach <= f.letzter) {
        EXPECT_NEAR(marken[f.nach - f.erster].y, Zeile(Nummer(f.nach))->y, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, Gesamtblock,
    ::testing::Values(SummenFall{"AfterShot20", 20, 0, 25, 0, 39, 20},
                      SummenFall{"AfterShot30WithVariant1", 20, 1, 35, 0, 39, 30},
                      SummenFall{"NoneOnARangeWithoutThatShot", 20, 1, 35, 0, 19, 0},
                      SummenFall{"OnTheSecondPageWhereItFalls", 20, 1, 45, 20, 59, 30},
                      SummenFall{"NoneBeforeTheShotIsFired", 20, 0, 15, 0, 39, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct HundertstelFall {
    const char* name;
    uint8_t oris, art;
    int scheibenArt;
    QString zeitFeld;  // the row from its time column on
};

void PrintTo(const HundertstelFall& f, std::ostream* os)
{
    *os << f.name;
}

class Hundertstel : public SchussTabelle, public ::testing::WithParamInterface<HundertstelFall> {};

TEST_P(Hundertstel, OnlyWithOrisOnAProtocolPrintOfATimeOfDay)
{
    const HundertstelFall& f = GetParam();
    LinienEinstellungen.ORIS = f.oris;
    LinienEinstellungen.DruckArt = f.art;
    AktScheibe.ScheibenArt = f.scheibenArt;
    Schuesse(AktDaten, 3);
    AktDaten.RelativeZeit[2] = 12.29f;  // a Single a hair below its decimal
    Drucken(0, 2);
    const QString zeile = Zeile(Nummer(2))->text;
    EXPECT_EQ(zeile.mid(51), f.zeitFeld);
    EXPECT_EQ(zeile.size(), 51 + f.zeitFeld.size());
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, Hundertstel,
    ::testing::Values(HundertstelFall{"OrisProtocol", 1, 1, 0, QStringLiteral(" 10:00:02.29")},
                      HundertstelFall{"OrisTargetAndProtocol", 1, 2, 0, QStringLiteral(" 10:00:02.29")},
                      HundertstelFall{"OrisTargetCard", 1, 0, 0, QStringLiteral(" 10:00:02")},
                      HundertstelFall{"WithoutOris", 0, 1, 0, QStringLiteral(" 10:00:02")},
                      HundertstelFall{"TurningTargetShowsSecondsOnly", 1, 1, 4, QStringLiteral("    12.29")}),
    [](const auto& info) { return std::string(info.param.name); });

struct NamensFall {
    const char* name;
    uint8_t linieDrucken;
    QString schuetze;
    QString zeile;
};

void PrintTo(const NamensFall& f, std::ostream* os)
{
    *os << f.name;
}

class Namenszeile : public SchussTabelle, public ::testing::WithParamInterface<NamensFall> {};

TEST_P(Namenszeile, TheLaneFollowsATypedName)
{
    const NamensFall& f = GetParam();
    LinienEinstellungen.LinienNrAusdrucken = f.linieDrucken;
    AktuellerSchuetze = f.schuetze;
    Schuesse(AktDaten, 1);
    Drucken(0, 0);
    EXPECT_EQ(Zeilen().value(1), f.zeile);
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, Namenszeile,
    ::testing::Values(NamensFall{"TypedNameWithLane", 1, QStringLiteral("Anna Muster"),
                                 QStringLiteral("Name : Anna Muster  -  Linie 3")},
                      NamensFall{"DefaultNameAlone", 1, QStringLiteral("Linie 3"), QStringLiteral("Name : Linie 3")},
                      NamensFall{"LaneNotAsked", 0, QStringLiteral("Anna Muster"), QStringLiteral("Name : Anna Muster")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchussTabelle, SightingHeadingAndNothingBeyondTheNewestShot)
{
    Schuesse(AktDaten, 5);
    Drucken(10, 39, -1);
    EXPECT_EQ(letzterDanach, 4);
    EXPECT_TRUE(drucker.Texte.empty());

    Drucken(0, 1, -1);
    EXPECT_EQ(Zeilen().value(3), QStringLiteral("Probe:"));

    // An empty record prints nothing at all.
    drucker.Texte.clear();
    AktDaten = {};
    Drucken(0, 39);
    EXPECT_TRUE(drucker.Texte.empty());
    EXPECT_EQ(letzterDanach, 39);
}

TEST_F(SchussTabelle, SeriesLengthZeroEndsAfterTheFirstRowWithoutANotice)
{
    Schuesse(AktDaten, 5);
    AktWettbewerb.Serienlaenge = 0;
    const int hinweise = ruxtest::GezeigteHinweise();
    Drucken(0, 4);
    ASSERT_EQ(Zeilen().size(), 7);
    EXPECT_TRUE(Zeilen().last().startsWith(Nummer(0)));
    EXPECT_TRUE(drucker.InSchrift(Pfeil).empty());
    EXPECT_EQ(ruxtest::GezeigteHinweise(), hinweise);
}

TEST_F(SchussTabelle, ACutTableEndsThePrintActionWithPrinterError)
{
    Schuesse(AktDaten, 5);
    MatchDaten = AktDaten;
    AktWettbewerb.Serienlaenge = 0;
    LinienEinstellungen.DruckArt = 1;
    LinienEinstellungen.DruckVolumen = 1;
    EXPECT_EQ(ausdruck(), QStringLiteral("Druckerfehler!"));
    EXPECT_EQ(drucker.Dokumente, 1);
}

// Running-target layout: 20 shots alternating between the targets, the first on the
// first target; a shot without a target tag in the middle.
class LaufTabelle : public SchussTabelle {
protected:
    void SetUp() override
    {
        SchussTabelle::SetUp();
        ScheibeDruckLayout = 1;
        Schuesse(AktDaten, 21);
        for (int i = 0; i < 21; ++i)
            AktDaten.Kennung[i] = i == 10 ? QString() : (i % 2 == 0) == (i < 10) ? QStringLiteral("^") : QStringLiteral("_");
        // shots 1 3 5 7 9 12 14 16 18 20 left, 2 4 6 8 10 13 15 17 19 21 right, 11 none
        AktDaten.Kennung[11] = QStringLiteral("\u00C5");
        AktDaten.Kennung[20] = QStringLiteral("\u00C6");
        AktDaten.Summe1 = 50;
        AktDaten.Summe2 = 60;
        links = {0, 2, 4, 6, 8, 11, 13, 15, 17, 19};
        rechts = {1, 3, 5, 7, 9, 12, 14, 16, 18, 20};
    }
    std::vector<int> links, rechts;
};

TEST_F(LaufTabelle, TwoHalvesOnTheSameLinesAndTheTotalsAfterTheRightHalf)
{
    Drucken(0, 39);
    const double x0 = LinienEinstellungen.DruckXPos;
    EXPECT_EQ(Zeilen().value(4), Sprache.Drucken.DR_SpaltenKopfLS + QString(25, QLatin1Char(' '))
                                     + Sprache.Drucken.DR_SpaltenKopfLS);
    EXPECT_EQ(Zeilen().value(5), QString(83, QLatin1Char('-')));
    EXPECT_EQ(Zeile(Nummer(10)), nullptr);  // no target tag: not printed
    const auto marken = drucker.InSchrift(Pfeil);
    ASSERT_EQ(marken.size(), 20u);
    for (int r = 0; r < 10; ++r) {
        const Text* l = Zeile(Nummer(links[r]));
        const Text* re = Zeile(Nummer(rechts[r]));
        ASSERT_TRUE(l && re) << r;
        EXPECT_NEAR(l->y, 30 + (6 + r) * lh, 1e-9);
        EXPECT_NEAR(re->y, l->y, 1e-9);
        EXPECT_DOUBLE_EQ(l->x, x0);
        EXPECT_NEAR(re->x, x0 + 43 * cw, 1e-9);
        EXPECT_EQ(l->text, Nummer(links[r]) + ZahlFormatieren(AktDaten.Ringwert[links[r]], 4, 1, 0)
                               + QStringLiteral("     ") + AktDaten.Uhrzeit[links[r]]);
        // The marks: direction letter and target tag on the row, under the "L".
        EXPECT_EQ(marken[r].text, AktDaten.Lage[links[r]] + AktDaten.Kennung[links[r]]);
        EXPECT_NEAR(marken[r].x, x0 + 10 * cw, 1e-9);
        EXPECT_NEAR(marken[r].y, l->y, 1e-9);
        EXPECT_NEAR(marken[10 + r].x, x0 + 53 * cw, 1e-9);
        EXPECT_NEAR(marken[10 + r].y, l->y, 1e-9);
    }
    // The totals block starts at the left margin below the right half's last row: two
    // empty lines and a rule, then both target totals on one line.
    const double letzte = Zeile(Nummer(20))->y;
    const Text* gl = Zeile(QStringLiteral("Gesamt nach links : 50"));
    const Text* gr = Zeile(QStringLiteral("Gesamt nach rechts : 60"));
    const Text* ge = Zeile(QStringLiteral("Gesamt Ergebnis : 777"));
    ASSERT_TRUE(gl && gr && ge);
    EXPECT_NEAR(gl->y, letzte + 4 * lh, 1e-9);
    EXPECT_DOUBLE_EQ(gl->x, x0);
    EXPECT_NEAR(gr->y, gl->y, 1e-9);
    EXPECT_NEAR(gr->x, x0 + 43 * cw, 1e-9);
    EXPECT_NEAR(ge->y, gl->y + 3 * lh, 1e-9);
    EXPECT_DOUBLE_EQ(ge->x, x0);
    // Where the pictures take their reference: 6 heading and 10 mark lines, halved, less 2.
    EXPECT_NEAR(drucker.CurrentY, 30 + 6 * lh, 1e-9);
    EXPECT_NEAR(drucker.CurrentX, x0 + 53 * cw, 1e-9);
}

TEST_F(LaufTabelle, ARangeStartingOnTheSecondTargetHasItsHeadingAndCompanyLines)
{
    LinienEinstellungen.DruckKopf = 1;
    Drucken(1, 5);
    EXPECT_EQ(Zeilen().value(0), QString(83, QLatin1Char('-')));
    EXPECT_EQ(Zeilen().value(3), QString(83, QLatin1Char('-')));
    EXPECT_EQ(Zeilen().value(4), QStringLiteral("Name : Anna Muster"));
    // Shot 2 (right) and shot 3 (left) on the first row line.
    EXPECT_NEAR(Zeile(Nummer(1))->y, 30 + 9 * lh, 1e-9);
    EXPECT_NEAR(Zeile(Nummer(2))->y, 30 + 9 * lh, 1e-9);
    EXPECT_EQ(drucker.Suchen(QStringLiteral("Gesamt")), nullptr);
}

} // namespace
