// The target card and the protocol pages in PDF documents: where the picture lands and
// how large it is, the status line, the header's title lines and the pagination.
#include "support/Hinweise.h"
#include "print/SeitenDruckHilfe.h"
#include "support/Seitenaufzeichnung.h"

#include "platform/vb.h"
#include "print/fenster/ScheibenBild.h"
#include "config/Netzwerk.h"
#include "print/fenster/Seiten.h"
#include "target/Scheibe.h"
#include "target/fenster/ScheibeFenster.h"

#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

using namespace rux;
using ruxtest::PdfPixelProMm;

namespace {

bool NichtWeiss(QRgb c)
{
    return qRed(c) < 245 || qGreen(c) < 245 || qBlue(c) < 245;
}

bool Rot(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80;
}

// The lines of a text, trimmed, without the empty ones.
QStringList Zeilen(const QString& text)
{
    QStringList z;
    for (const QString& s : text.split(QLatin1Char('\n')))
        if (!s.trimmed().isEmpty())
            z << s.trimmed();
    return z;
}

class SeitenDruck : public ruxtest::SeitenDruckTest {
protected:
    void SetUp() override
    {
        SeitenDruckTest::SetUp();
        ScheibeFensterLaden();  // the target window is there, as from the lane's start-up
        vb::SetDateFormat(QStringLiteral("dd.MM.yyyy"));
    }
    void TearDown() override
    {
        vb::SetDateFormat(QString());
        Scheibe().ZielBild_Darstellung->hide();
        SeitenDruckTest::TearDown();
    }
    // The hit-zone picture: a red field at 100, 150, 400 x 300 pixels of the window.
    static void ZielbildZeigen()
    {
        BildFeld& z = *Scheibe().ZielBild_Darstellung;
        QPixmap rot(40, 30);
        rot.fill(Qt::red);
        z.SetPicture(rot.toImage());
        z.setGeometry(100, 150, 400, 300);
        z.show();
    }
};

struct KartenFall {
    const char* name;
    int art;           // target kind
    uint8_t typ;       // Druckertyp
    uint8_t zoom;      // DruckZoom
    double unten;      // mm of the picture below DruckYPos
    bool druckBild;    // drawn in the print look
};

void PrintTo(const KartenFall& f, std::ostream* os)
{
    *os << f.name;
}

class Zielkarte : public SeitenDruck, public ::testing::WithParamInterface<KartenFall> {};

TEST_P(Zielkarte, PictureSitsAtThePrintPositionScaledByTheZoom)
{
    const KartenFall& f = GetParam();
    AktScheibe.ScheibenArt = f.art;
    LinienEinstellungen.Druckertyp = f.typ;
    LinienEinstellungen.DruckZoom = f.zoom;
    const bool ring = f.art == 0;
    if (!ring)
        ZielbildZeigen();
    else
        Scheibe().Scheiben_Aufbau();  // the view shows its target, as it always does before a print
    ScheibenausdruckDrucken();
    // The white of the print look, or the pale yellow of the screen, between the rings.
    const bool druckBild = ring && Scheibe().CaptureBild().pixelColor(527, 527) == QColor(Qt::white);

    ASSERT_EQ(pdfs().size(), 1);
    const QImage seite = ruxtest::PdfSeite(pdf(0));
    ASSERT_FALSE(seite.isNull());
    const double dpi = Scheibe().logicalDpiX();
    const double pxMm = 25.4 / dpi * f.zoom / 144.0;
    const double breite = (ring ? 911 : 400) * pxMm;
    const double hoehe = (ring ? 911 : 300) * pxMm;
    // Below the status line and the two blank header lines, the picture alone.
    const int oben = static_cast<int>((LinienEinstellungen.DruckYPos + 5) * PdfPixelProMm);
    const QRect r = ruxtest::Umriss(seite.copy(0, oben, seite.width(), seite.height() - oben), ring ? NichtWeiss : Rot)
                        .translated(0, oben);
    EXPECT_NEAR(r.left() / PdfPixelProMm, LinienEinstellungen.DruckXPos, 1.0);
    EXPECT_NEAR(r.top() / PdfPixelProMm, LinienEinstellungen.DruckYPos + f.unten, 1.0);
    EXPECT_NEAR(r.width() / PdfPixelProMm, breite, 1.0);
    EXPECT_NEAR(r.height() / PdfPixelProMm, hoehe, 1.0);
    if (ring) {
        EXPECT_EQ(druckBild, f.druckBild);
    }
    // Back in the screen look.
    EXPECT_FALSE(Scheibe().Ausdruck);

    const QString text = ruxtest::PdfText(pdf(0));
    EXPECT_TRUE(text.contains(QStringLiteral("Muster GmbH * Ringstr. 1 * RUX V1.0.0/16.12.2026/17:05:09 * 1/1")))
        << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Karten, Zielkarte,
    ::testing::Values(KartenFall{"RingInThePrintLook", 0, 2, 72, 10, true},
                      KartenFall{"RingOfTheStripPrinterInThePrintLook", 0, 1, 50, 10, true},
                      KartenFall{"RingOnTheColourPrinterAsOnScreen", 0, 3, 60, 10, false},
                      KartenFall{"HitZonePictureAtNaturalSize", 1, 2, 144, 25, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SeitenDruck, ZoomZeroPrintsAt1Of144AndIsKeptAsOne)
{
    LinienEinstellungen.DruckZoom = 0;
    ScheibenBildDrucken();
    EXPECT_EQ(LinienEinstellungen.DruckZoom, 1);
    ASSERT_EQ(pdfs().size(), 1);
    const QRect r = ruxtest::Umriss(ruxtest::PdfSeite(pdf(0)), NichtWeiss);
    EXPECT_NEAR(r.width() / PdfPixelProMm, 911 * 25.4 / Scheibe().logicalDpiX() / 144, 0.3);
}

TEST_F(SeitenDruck, NoPrinterShowsThePrinterErrorAndLeavesTheScreenLook)
{
    tmp.write(QStringLiteral("platform.ini"), "[Seitendrucker]\r\nWarteschlange=gibt-es-nicht\r\n");
    ScheibenBildDrucken();
    EXPECT_EQ(ruxtest::LetzterHinweis().Text, QStringLiteral("Druckerfehler!"));
    EXPECT_EQ(ruxtest::LetzterHinweis().Titel, QStringLiteral("Achtung!"));
    EXPECT_EQ(ruxtest::LetzterHinweis().Bild, 1);
    EXPECT_EQ(ruxtest::LetzterHinweis().Knopf, 1);
    EXPECT_FALSE(Scheibe().Ausdruck);
    EXPECT_FALSE(platform::Printer().DokumentOffen());
}

TEST_F(SeitenDruck, AFailedPictureLeavesNothingForTheNextPrint)
{
    // A hit-zone target whose picture field has no size: nothing to take.
    AktScheibe.ScheibenArt = 1;
    Scheibe().ZielBild_Darstellung->setGeometry(0, 0, 0, 0);
    ScheibenausdruckDrucken();
    EXPECT_EQ(ruxtest::LetzterHinweis().Text, QStringLiteral("Druckerfehler!"));
    EXPECT_FALSE(platform::Printer().DokumentOffen());
    EXPECT_TRUE(pdfs().isEmpty());

    AktScheibe.ScheibenArt = 0;
    ScheibenausdruckDrucken();
    ASSERT_EQ(pdfs().size(), 1);
    EXPECT_EQ(ruxtest::PdfText(pdf(0)).count(QStringLiteral("* 1/1")), 1);
}

struct KopfFall {
    const char* name;
    uint8_t titelDruck;
    const char* titelDatei;  // nullptr: none
    QStringList zeilen;      // the lines after the status line
};

void PrintTo(const KopfFall& f, std::ostream* os)
{
    *os << f.name;
}

class Seitenkopf : public SeitenDruck, public ::testing::WithParamInterface<KopfFall> {};

TEST_P(Seitenkopf, TitleLinesFollowTheStatusLine)
{
    const KopfFall& f = GetParam();
    LinienEinstellungen.TitelDruck = f.titelDruck;
    if (f.titelDatei)
        tmp.write(QStringLiteral("0_titel.dat"), f.titelDatei);
    SeitenFussDrucken(3, 7);
    SeitenKopfDrucken();
    ASSERT_TRUE(platform::Printer().EndDoc());
    ASSERT_EQ(pdfs().size(), 1);
    QStringList z = Zeilen(ruxtest::PdfText(pdf(0)));
    ASSERT_FALSE(z.isEmpty());
    EXPECT_TRUE(z.takeFirst().endsWith(QStringLiteral("17:05:09 * 3/7")));
    EXPECT_EQ(z, f.zeilen);
}

INSTANTIATE_TEST_SUITE_P(
    Koepfe, Seitenkopf,
    ::testing::Values(
        KopfFall{"CommaSplitsAndQuotesKeep", 1, "Kreisschiessen Nord, Luftgewehr\r\n\"Gau Mitte, Halle 2\"\r\n",
                 {"Kreisschiessen Nord", "Luftgewehr", "Gau Mitte, Halle 2"}},
        KopfFall{"MissingTitleFileGivesNoLines", 1, nullptr, {}},
        KopfFall{"MakerLinesWithoutTitlePrint", 0, "Kreisschiessen\r\n",
                 {"Muster GmbH", "Ringstr. 1, 12345 Hausen", "Tel 0123 / Fax 0456"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SeitenDruck, StatusLineOnlyWhilePrintingIsOnAndAtOneMillimetre)
{
    LinienEinstellungen.DruckEin = 0;
    SeitenFussDrucken(1, 1);
    EXPECT_FALSE(platform::Printer().DokumentOffen());

    LinienEinstellungen.DruckEin = 1;
    LinienEinstellungen.DruckXPos = 0;
    LinienEinstellungen.DruckYPos = 0;
    SeitenFussDrucken(1, 1);
    ASSERT_TRUE(platform::Printer().EndDoc());
    const QRect r = ruxtest::Umriss(ruxtest::PdfSeite(pdf(0)), ruxtest::Tinte);
    // The blank before the maker text: the first letter a character width further.
    EXPECT_NEAR(r.left() / PdfPixelProMm, 1 + 6 * 25.4 / 72, 0.7);
    EXPECT_LT(r.top() / PdfPixelProMm, 3.0);
}

// A maker text too long for the status line is shortened with "…"; the version, the date
// and the page numbers stay on the page.
TEST_F(SeitenDruck, ALongMakerTextIsShortenedToThePageWidth)
{
    struct Fall {
        const char* name;
        QString hersteller;
        bool gekuerzt;
    };
    const Fall faelle[] = {
        {"short text as it stands", QStringLiteral("Muster GmbH * Ringstr. 1 * RUX"), false},
        {"long text shortened", QStringLiteral("Muster Schiesssportanlagen und Elektronik GmbH & Co. KG * Lange "
                                               "Ringstrasse 123 * 12345 Hausen am Berg * RUX"),
         true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        tmp.write(QStringLiteral("platform.ini"), "[Seitendrucker]\r\nAusgabe=pdf\r\nPdfOrdner=pdf\r\n[Hersteller]\r\nText="
                                                      + f.hersteller.toLatin1() + "\r\n");
        const int vorher = static_cast<int>(pdfs().size());
        LinienEinstellungen.DruckYPos = 0;
        SeitenFussDrucken(2, 3);
        ASSERT_TRUE(platform::Printer().EndDoc());
        ASSERT_EQ(pdfs().size(), vorher + 1);
        const QString text = ruxtest::PdfText(pdf(vorher));
        EXPECT_TRUE(text.contains(QStringLiteral("V1.0.0/16.12.2026/17:05:09 * 2/3"))) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("…")), f.gekuerzt) << text.toStdString();
        // All ink on the page.
        const QImage seite = ruxtest::PdfSeite(pdf(vorher));
        const QRect r = ruxtest::Umriss(seite, ruxtest::Tinte);
        EXPECT_LT(r.right(), seite.width() - 1);
    }
}

// The target card's picture starts below the last title line and shows the target only.
TEST_F(SeitenDruck, TheCardPictureStartsBelowTheTitleLinesWithoutTheArrowButtons)
{
    LinienEinstellungen.TitelDruck = 0;  // the three maker lines
    AktScheibe.ScheibenArt = 0;
    for (int i = 0; i < 8; ++i)
        Scheibe().Richtung(i).show();
    ScheibenausdruckDrucken();
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(Scheibe().Richtung(i).isHidden()) << "the view keeps its buttons";
    ASSERT_EQ(pdfs().size(), 1);
    const QString text = ruxtest::PdfText(pdf(0));
    EXPECT_TRUE(text.contains(QStringLiteral("Tel 0123 / Fax 0456")));
    const QImage seite = ruxtest::PdfSeite(pdf(0));
    ASSERT_FALSE(seite.isNull());
    // The heading's two blank lines (the first on the status line) and three maker lines of
    // 10 point Courier lie above it.
    platform::Printer().FontName = QStringLiteral("Courier New");
    platform::Printer().FontSize = 10;
    const double zeile = platform::Printer().TextHeight(QStringLiteral("-"));
    const int oben = static_cast<int>((LinienEinstellungen.DruckYPos + 5 * zeile - 0.3) * PdfPixelProMm);
    const QRect bild = ruxtest::Umriss(seite.copy(0, oben, seite.width(), seite.height() - oben), NichtWeiss)
                           .translated(0, oben);
    const QRect titel = ruxtest::Umriss(seite.copy(0, 0, seite.width(), oben), ruxtest::Tinte);
    EXPECT_GE(bild.top(), titel.bottom()) << "the picture does not cover the maker lines";
    EXPECT_NEAR(bild.top() / PdfPixelProMm, LinienEinstellungen.DruckYPos + 5 * zeile, 1.0);
    // The captured picture has no button: where a button sits it shows what the view
    // shows there with the buttons hidden. The whole view is captured, so the two agree
    // whatever an earlier print left as the capture's section.
    Scheibe().Capture();
    const QImage karte = Scheibe().CaptureBild();
    ASSERT_FALSE(karte.isNull());
    for (int i = 0; i < 8; ++i)
        Scheibe().Richtung(i).hide();
    const QImage ohne = ScheibeFensterLaden().grab().toImage();
    for (int i = 0; i < 8; ++i)
        Scheibe().Richtung(i).show();
    ASSERT_EQ(karte.size(), ohne.size());
    for (int i = 0; i < 8; ++i) {
        const QRect k = Scheibe().Richtung(i).geometry();
        EXPECT_EQ(karte.pixelColor(k.center()), ohne.pixelColor(k.center())) << "button " << i;
    }
}

struct SeitenFall {
    const char* name;
    int schuesse;
    int serienlaenge;
    std::vector<std::pair<int, int>> seiten;  // first and last shot index of each page
};

void PrintTo(const SeitenFall& f, std::ostream* os)
{
    *os << f.name;
}

class Seitenumbruch : public SeitenDruck, public ::testing::WithParamInterface<SeitenFall> {};

TEST_P(Seitenumbruch, EachPageIsADocumentOfItsOwn)
{
    const SeitenFall& f = GetParam();
    AktWettbewerb.Serienlaenge = f.serienlaenge;
    AktDaten = {};
    if (f.schuesse > 0)
        fuellen(AktDaten, f.schuesse);
    ruxtest::Seitenaufzeichnung drucker;
    SeitenDrucken(-1, -1);

    const int n = static_cast<int>(f.seiten.size());
    ASSERT_EQ(drucker.Dokumente, n);
    for (int k = 0; k < n; ++k) {
        QStringList zeilen;
        for (const auto& t : drucker.Texte)
            if (t.dokument == k)
                zeilen << t.text;
        const QString seite = zeilen.join(QLatin1Char('\n'));
        EXPECT_TRUE(seite.contains(QStringLiteral(" * %1/%2").arg(k + 1).arg(n))) << seite.toStdString();
        EXPECT_TRUE(zeilen.contains(QStringLiteral("Probe:")));
        // The page's table starts with its first shot and goes to its last.
        const auto [erster, letzter] = f.seiten[k];
        const int kopf = static_cast<int>(zeilen.indexOf(QStringLiteral("Probe:"))) + 3;
        EXPECT_TRUE(zeilen.value(kopf).startsWith(QStringLiteral("%1.").arg(erster + 1, 3))) << seite.toStdString();
        if (f.serienlaenge == 0)
            continue;
        EXPECT_TRUE(zeilen.filter(QRegularExpression(QStringLiteral("^ *%1\\. ").arg(letzter + 1))).size() == 1);
        EXPECT_TRUE(zeilen.filter(QRegularExpression(QStringLiteral("^ *%1\\. ").arg(letzter + 2))).isEmpty());
        // One picture for each series with shots on the page.
        const int bilder = static_cast<int>(std::count_if(drucker.Bilder.begin(), drucker.Bilder.end(),
                                                          [k](const auto& b) { return b.dokument == k; }));
        EXPECT_EQ(bilder, letzter / f.serienlaenge - erster / f.serienlaenge + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Seiten, Seitenumbruch,
    ::testing::Values(SeitenFall{"NoShotNoDocument", 0, 5, {}},
                      SeitenFall{"Thirty1WithSeries5MakeTwo", 31, 5, {{0, 29}, {30, 30}}},
                      SeitenFall{"Thirty30WithSeries5MakeOne", 30, 5, {{0, 29}}},
                      SeitenFall{"Forty40WithSeries10MakeOne", 40, 10, {{0, 39}}},
                      SeitenFall{"Forty1WithSeries10MakeTwo", 41, 10, {{0, 39}, {40, 40}}},
                      SeitenFall{"Series6TakesMoreThanThirty", 36, 6, {{0, 35}}},
                      SeitenFall{"Series0TakesThirty", 31, 0, {{0, 29}, {30, 30}}}),
    [](const auto& info) { return std::string(info.param.name); });


// A low top margin, a long title and the competition lines leave less room than a full
// page of rows: the page breaks before the row that would run off the sheet, and every
// row, every series result and the total are printed once.
struct VollSeitenFall {
    const char* name;
    int layout;   // ScheibeDruckLayout
    int oben;     // DruckYPos, mm
};

void PrintTo(const VollSeitenFall& f, std::ostream* os)
{
    *os << f.name;
}

class VolleSeite : public SeitenDruck, public ::testing::WithParamInterface<VollSeitenFall> {
protected:
    // 60 shots, alternately on the first and the second target, below five title lines.
    void vorbereiten(const VollSeitenFall& f)
    {
        LinienEinstellungen.DruckYPos = static_cast<uint8_t>(f.oben);
        LinienEinstellungen.DruckKopf = 1;
        tmp.write(QStringLiteral("0_titel.dat"), "Kreismeisterschaft\r\nLuftgewehr\r\nHalle 2\r\nStand 1-10\r\nAuswertung\r\n");
        AktWettbewerb.Serienlaenge = 10;
        AktWettbewerb.GesamtSchussZahl = 60;
        WertungsVariante = 0;
        AktDaten = {};
        fuellen(AktDaten, 60);
        for (int i = 0; i < 60; ++i)
            AktDaten.Kennung[i] = i % 2 == 0 ? QStringLiteral("^") : QStringLiteral("_");
    }
};

TEST_P(VolleSeite, NoRowIsLostBelowTheSheet)
{
    const VollSeitenFall& f = GetParam();
    vorbereiten(f);
    ScheibeDruckLayout = static_cast<uint8_t>(f.layout);
    ruxtest::Seitenaufzeichnung drucker;
    SeitenDrucken(0, 0);
    ScheibeDruckLayout = 0;

    // The PDF documents' A4 sheet is printable to its edges; a page keeps its margin above
    // the bottom all the same.
    const double hoehe = 297.0 - SeitenRandUnten;
    ASSERT_GE(drucker.Dokumente, 2);
    for (int n = 1; n <= 60; ++n) {
        const QRegularExpression zeile(QStringLiteral("^ *%1\\. ").arg(n));
        int gefunden = 0;
        for (const auto& t : drucker.Texte)
            gefunden += zeile.match(t.text).hasMatch() ? 1 : 0;
        EXPECT_EQ(gefunden, 1) << "shot " << n;
    }
    int serien = 0;
    int gesamt = 0;
    for (const auto& t : drucker.Texte) {
        EXPECT_LE(t.y + drucker.TextHeight(QStringLiteral("-")), hoehe + 0.01) << t.text.toStdString();
        serien += t.text.startsWith(Sprache.Drucken.DR_ErgebnisDer) ? 1 : 0;
        gesamt += t.text.startsWith(Sprache.Drucken.DR_GesamtErgebnis) ? 1 : 0;
        // Every page says how many pages there are.
        if (t.text.contains(QStringLiteral(" * ")) && t.x < 2) {
            EXPECT_TRUE(t.text.trimmed().endsWith(QStringLiteral("/%1").arg(drucker.Dokumente))) << t.text.toStdString();
        }
    }
    EXPECT_EQ(serien, f.layout == 1 ? 0 : 6);
    EXPECT_EQ(gesamt, 1);
}

// Printed into a PDF file, the last row of a full first page ends inside the printable
// area (the whole sheet) with the margin kept free above its bottom: a printer with its
// own margin of 4 to 5 mm does not cut it.
TEST_P(VolleSeite, TheLastRowOfAPrintedPageEndsAMarginAboveTheBottom)
{
    const VollSeitenFall& f = GetParam();
    vorbereiten(f);
    ScheibeDruckLayout = static_cast<uint8_t>(f.layout);
    SeitenDrucken(0, 0);
    ScheibeDruckLayout = 0;

    ASSERT_GE(pdfs().size(), 2) << "the rows fill more than one page";
    const QImage seite = ruxtest::PdfSeite(pdf(0));
    ASSERT_FALSE(seite.isNull());
    const double hoehe = seite.height() / PdfPixelProMm;
    EXPECT_NEAR(hoehe, 297.0, 0.5) << "an A4 sheet, printable to its edges";
    const QRect tinte = ruxtest::Umriss(seite, ruxtest::Tinte);
    ASSERT_FALSE(tinte.isNull());
    const double letzteZeileUnten = (tinte.bottom() + 1) / PdfPixelProMm;
    EXPECT_LE(letzteZeileUnten, hoehe - SeitenRandUnten) << "the last row ends " << hoehe - letzteZeileUnten
                                                         << " mm above the bottom";
}

INSTANTIATE_TEST_SUITE_P(Layouts, VolleSeite,
                         ::testing::Values(VollSeitenFall{"Standard", 0, 60}, VollSeitenFall{"TwoTargets", 1, 175}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
