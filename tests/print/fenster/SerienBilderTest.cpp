// The target pictures of the protocol pages: where they land and how large they are on a
// page printer that keeps them, what they show, and the target view afterwards; and a
// two-page protocol with pictures in PDF files.
#include "support/Hinweise.h"
#include "print/SeitenDruckHilfe.h"
#include "support/Seitenaufzeichnung.h"

#include "print/fenster/Druckmenu.h"
#include "print/fenster/Seiten.h"
#include "print/Streifendrucker.h"
#include "print/ZahlFormatieren.h"
#include "shots/Tabellen.h"

#include <gtest/gtest.h>

using namespace rux;
using Bild = ruxtest::Seitenaufzeichnung::Bild;

namespace {

class SerienBilder : public ruxtest::SeitenDruckTest {
protected:
    void SetUp() override
    {
        SeitenDruckTest::SetUp();
        LinienEinstellungen.SerienAnzeige = 1;
        AktWettbewerb.GesamtSchussZahl = 40;
    }

    // n shots spread over the target, the marked series the last one.
    static void Schuesse(int n)
    {
        AktDaten = {};
        fuellen(AktDaten, n);
        const int sl = std::max(1, DefGanz(AktWettbewerb.Serienlaenge));
        for (int i = 0; i < n; ++i) {
            AktDaten.X_Pos[i] = static_cast<float>(((i * 37) % 21 - 10) * 60);
            AktDaten.Y_Pos[i] = static_cast<float>(((i * 53) % 17 - 8) * 70);
            AktDaten.Lage[i] = QStringLiteral("k");
        }
        AktDaten.MarkSerie = static_cast<float>((n - 1) / sl);
    }

    // One line of the arrow font the table leaves set (mm).
    static double MarkenZeile()
    {
        ruxtest::Seitenaufzeichnung m;
        m.FontName = QStringLiteral("Wingdings 3");
        m.FontSize = 10;
        return m.TextHeight(QStringLiteral("-"));
    }

    // The pictures of document n.
    std::vector<Bild> BilderDerSeite(int n) const
    {
        std::vector<Bild> v;
        for (const Bild& b : drucker.Bilder)
            if (b.dokument == n)
                v.push_back(b);
        return v;
    }

    ruxtest::Seitenaufzeichnung drucker;
};

struct SerienFall {
    const char* name;
    int serienlaenge;
    int schuesse;
    std::vector<int> bilder;  // pictures on each page
};

void PrintTo(const SerienFall& f, std::ostream* os)
{
    *os << f.name;
}

class BilderProSerie : public SerienBilder, public ::testing::WithParamInterface<SerienFall> {};

TEST_P(BilderProSerie, OneSquarePerSeriesInAColumnRightOfTheTable)
{
    const SerienFall& f = GetParam();
    AktWettbewerb.Serienlaenge = f.serienlaenge;
    Schuesse(f.schuesse);
    const float mark = AktDaten.MarkSerie;
    SeitenDrucken(0, -1);

    ASSERT_EQ(drucker.Dokumente, static_cast<int>(f.bilder.size()));
    const double W = (f.serienlaenge + 2) * MarkenZeile();
    const double D = W + 0.5 * MarkenZeile();
    for (int s = 0; s < drucker.Dokumente; ++s) {
        const auto bilder = BilderDerSeite(s);
        ASSERT_EQ(static_cast<int>(bilder.size()), f.bilder[s]) << "page " << s + 1;
        for (size_t n = 0; n < bilder.size(); ++n) {
            // Rows without a time of day leave the column where the 63 columns end.
            EXPECT_DOUBLE_EQ(bilder[n].x, LinienEinstellungen.DruckXPos + 135);
            EXPECT_NEAR(bilder[n].y, 40 + n * D, 1e-9);
            EXPECT_NEAR(bilder[n].breite, W, 1e-9);
            EXPECT_NEAR(bilder[n].hoehe, W, 1e-9);
        }
    }
    // The view is back in its screen look with its series.
    EXPECT_FALSE(Scheibe().Ausdruck);
    EXPECT_EQ(AktDaten.MarkSerie, mark);
}

INSTANTIATE_TEST_SUITE_P(Bilder, BilderProSerie,
                         ::testing::Values(SerienFall{"FortyShotsFourSeries", 10, 40, {4}},
                                           SerienFall{"TwentyFiveShotsThreeSeries", 10, 25, {3}},
                                           SerienFall{"SeriesAcrossThePageOnBoth", 4, 36, {8, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every shot row shows whole beside the pictures: its time of day and, with the ORIS
// print, its hundredths end left of the picture column, and every picture stays on the
// sheet, square.
struct ZeilenFall {
    const char* name;
    int serienlaenge;
    double druckXPos;
    bool hundertstel;
};

void PrintTo(const ZeilenFall& f, std::ostream* os)
{
    *os << f.name;
}

class ZeilenNebenBildern : public SerienBilder, public ::testing::WithParamInterface<ZeilenFall> {};

TEST_P(ZeilenNebenBildern, EveryRowEndsLeftOfThePicturesAndThePicturesStayOnTheSheet)
{
    const ZeilenFall& f = GetParam();
    AktWettbewerb.Serienlaenge = f.serienlaenge;
    LinienEinstellungen.DruckXPos = f.druckXPos;
    if (f.hundertstel) {
        LinienEinstellungen.DruckArt = 1;
        LinienEinstellungen.ORIS = 1;
    }
    Schuesse(20);
    for (int i = 0; i < 20; ++i) {
        AktDaten.Uhrzeit[i] = QStringLiteral("23:59:%1").arg(10 + i);
        AktDaten.RelativeZeit[i] = 1234.56f + static_cast<float>(i);
        AktDaten.R_Pos[i] = 1234.5f;
        AktDaten.Phi_Pos[i] = 359.9f;
    }
    SeitenDrucken(0, -1);

    ASSERT_FALSE(drucker.Bilder.empty());
    const double spalte = drucker.Bilder.front().x;
    ruxtest::Seitenaufzeichnung mass;
    int zeilen = 0;
    for (const auto& t : drucker.InSchrift(QStringLiteral("Courier New"))) {
        if (!t.text.contains(AktDaten.Uhrzeit[0].left(6)))
            continue;
        ++zeilen;
        ASSERT_TRUE(t.text.endsWith(f.hundertstel ? QStringLiteral(".") + Hundertstel(1234.56f + (zeilen - 1))
                                                  : QString::number(10 + zeilen - 1)))
            << t.text.toStdString();
        EXPECT_LT(t.x + mass.TextWidth(t.text), spalte) << t.text.toStdString();
    }
    EXPECT_EQ(zeilen, 20);
    for (const Bild& b : drucker.Bilder) {
        EXPECT_DOUBLE_EQ(b.x, spalte);
        EXPECT_GE(b.x, f.druckXPos + 135);
        EXPECT_LE(b.x + b.breite, mass.SeitenBreite() + 1e-9);
        EXPECT_DOUBLE_EQ(b.breite, b.hoehe);
        EXPECT_GT(b.breite, 20.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Zeilen, ZeilenNebenBildern,
                         ::testing::Values(ZeilenFall{"TimeOfDaySeriesOfTen", 10, 0, false},
                                           ZeilenFall{"HundredthsSeriesOfTen", 10, 0, true},
                                           ZeilenFall{"HundredthsSeriesOfFive", 5, 0, true},
                                           ZeilenFall{"HundredthsIndentedByTheSettings", 10, 20, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SerienBilder, EachPictureShowsItsSeries)
{
    AktWettbewerb.Serienlaenge = 4;
    Schuesse(36);
    SeitenDrucken(0, -1);
    ASSERT_EQ(drucker.Bilder.size(), 10u);
    // Series 8 (shots 29 to 32) on both pages, the same picture; every series its own.
    EXPECT_EQ(drucker.Bilder[7].bild, drucker.Bilder[8].bild);
    for (size_t n = 1; n < 8; ++n)
        EXPECT_NE(drucker.Bilder[n].bild, drucker.Bilder[n - 1].bild) << n;
}

TEST_F(SerienBilder, BlackAndWhitePrinterTakesThePrintLook)
{
    // Hits in pure green on the screen, black and white in the print look.
    Schuesse(10);
    auto gruen = [](const QImage& b) {
        const QImage r = b.convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x)
                n += r.pixel(x, y) == qRgb(0, 255, 0);
        return n;
    };
    LinienEinstellungen.Druckertyp = 3;
    int letzter = 9;
    SchussTabelleDrucken(AktDaten, 0, 0, letzter);
    SerienBilderDrucken(0, letzter);
    LinienEinstellungen.Druckertyp = 2;
    SchussTabelleDrucken(AktDaten, 0, 0, letzter);
    SerienBilderDrucken(0, letzter);
    ASSERT_EQ(drucker.Bilder.size(), 2u);
    EXPECT_NE(drucker.Bilder[0].bild, drucker.Bilder[1].bild);
    EXPECT_GT(gruen(drucker.Bilder[0].bild), gruen(drucker.Bilder[1].bild) + 100);
}

TEST_F(SerienBilder, NoShotNoPictureButTheMenuHidden)
{
    Druckmenu().show();
    SerienBilderDrucken(0, 0);
    EXPECT_TRUE(drucker.Bilder.empty());
    EXPECT_FALSE(Druckmenu().isVisible());
    // The next test that opens the menu gets a new one.
    Fenster::Unload(QString::fromLatin1(DruckmenuFenster::FormName));
}

TEST_F(SerienBilder, SeriesLengthZeroShowsPrinterError)
{
    Schuesse(5);
    AktWettbewerb.Serienlaenge = 0;
    Scheibe().Ausdruck = true;
    SerienBilderDrucken(0, 4);
    EXPECT_TRUE(drucker.Bilder.empty());
    EXPECT_EQ(ruxtest::LetzterHinweis().Text, QStringLiteral("Druckerfehler!"));
    EXPECT_EQ(ruxtest::LetzterHinweis().Titel, QStringLiteral("Achtung!"));
    EXPECT_FALSE(Scheibe().Ausdruck);
}

TEST_F(SerienBilder, RunningTargetTwoPicturesBelowTheTable)
{
    ScheibeDruckLayout = 1;
    Schuesse(20);
    for (int i = 0; i < 20; ++i)
        AktDaten.Kennung[i] = i % 2 == 0 ? QStringLiteral("^") : QStringLiteral("_");
    AktScheibenIndex = 1;
    ScheibenFilter = 0;
    drucker.CurrentY = 30;
    int letzter = 19;
    SchussTabelleDrucken(AktDaten, 0, 0, letzter);
    const double Y0 = drucker.CurrentY;
    SerienBilderDrucken(0, letzter);

    ASSERT_EQ(drucker.Bilder.size(), 2u);
    const double S = 22 * MarkenZeile();
    for (int t = 0; t < 2; ++t) {
        EXPECT_DOUBLE_EQ(drucker.Bilder[t].x, LinienEinstellungen.DruckXPos + 90 * t);
        EXPECT_NEAR(drucker.Bilder[t].y, Y0 + 22.5 * MarkenZeile(), 1e-9);
        EXPECT_NEAR(drucker.Bilder[t].breite, S, 1e-9);
        EXPECT_NEAR(drucker.Bilder[t].hoehe, S, 1e-9);
    }
    // Afterwards the view shows the active target alone, in its screen look.
    EXPECT_EQ(AktScheibenIndex, 1);
    EXPECT_EQ(ScheibenFilter, 2);
    EXPECT_FALSE(Scheibe().Ausdruck);
}

// The protocol as the lane prints it, in PDF files.
class ProtokollPdf : public ruxtest::SeitenDruckTest {};

TEST_F(ProtokollPdf, TwoPagesWithRowsInOrderAndPictures)
{
    AktWettbewerb.GesamtSchussZahl = 40;
    AktuellerSchuetze = QStringLiteral("Anna Muster");
    AktDaten = {};
    fuellen(AktDaten, 45);
    const QString lagen = QStringLiteral("fghijklmR");
    for (int i = 0; i < 45; ++i) {
        AktDaten.Lage[i] = lagen.at(i % lagen.size());
        AktDaten.X_Pos[i] = static_cast<float>(((i * 37) % 21 - 10) * 60);
        AktDaten.Y_Pos[i] = static_cast<float>(((i * 53) % 17 - 8) * 70);
        AktDaten.Uhrzeit[i] = QStringLiteral("10:%1:00").arg(i, 2, 10, QLatin1Char('0'));
        AktDaten.SerienNr[i / 10] = static_cast<float>(i / 10 + 1);
        AktDaten.SerienSumme[i / 10] += 10;
    }
    AktDaten.Summe = 400;
    SeitenDrucken(0, -1);
    ASSERT_EQ(pdfs().size(), 2);

    // Page 1: rows 1 to 40 in order, each with its arrow, the series and total lines.
    const QString eins = ruxtest::PdfText(pdf(0));
    qsizetype pos = 0;
    for (int i = 0; i < 40; ++i) {
        const qsizetype p = eins.indexOf(QStringLiteral("10:%1:00").arg(i, 2, 10, QLatin1Char('0')), pos);
        ASSERT_GT(p, pos) << "row " << i + 1 << "\n" << eins.toStdString();
        pos = p;
    }
    EXPECT_TRUE(eins.contains(QStringLiteral("Ergebnis der 4. Serie : 100")));
    EXPECT_TRUE(eins.contains(QStringLiteral("Gesamt Ergebnis : 400")));
    for (const QChar pfeil : {QChar(0x2190), QChar(0x2197), QChar(0x25CF)})
        EXPECT_TRUE(eins.contains(pfeil)) << static_cast<int>(pfeil.unicode());
    const QString zwei = ruxtest::PdfText(pdf(1));
    EXPECT_TRUE(zwei.contains(QStringLiteral("Ergebnis der 5. Serie : 50")));
    EXPECT_FALSE(zwei.contains(QStringLiteral("10:39:00")));

    // Four pictures in the column at 155 mm, right of the table; the second page one.
    const QImage seite = ruxtest::PdfSeite(pdf(0));
    ASSERT_FALSE(seite.isNull());
    const QRect spalte = ruxtest::Umriss(seite.copy(QRect(QPoint(1540, 0), QPoint(seite.width() - 1, seite.height() - 1))),
                                         ruxtest::Tinte);
    EXPECT_NEAR(spalte.top() / ruxtest::PdfPixelProMm, 40, 3);
}

} // namespace
