// The page printer writing PDF documents: where text and pictures land on the page, the
// line feed, one numbered file per document, and a missing printer.
#include "support/Pdf.h"
#include "support/TempFolder.h"

#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/drucker/Seitendrucker.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace rux;
using ruxtest::PdfPixelProMm;

namespace {

// Runs the process-wide printer object in a temporary program folder whose platform.ini directs
// the output to PDF files. KillDoc before and after each test keeps an open document from reaching
// the next one.
class Seitendrucker : public ::testing::Test {
protected:
    void SetUp() override
    {
        alterOrdner_ = platform::ProgramFolder();
        platform::SetProgramFolder(tmp.path());
        tmp.write(QStringLiteral("platform.ini"), "[Seitendrucker]\r\nAusgabe=PDF\r\nPdfOrdner=pdf\r\n");
        // The sink captures this fixture, so TearDown has to replace it before the fixture is
        // destroyed.
        alteSenke_ = platform::SetLogSink([this](int, const QString& t) { log << t; });
        p().KillDoc();
    }
    void TearDown() override
    {
        // The document is dropped first, while the temporary folder is still the program folder
        // and the log sink still collects.
        p().KillDoc();
        platform::SetLogSink(alteSenke_);
        platform::SetProgramFolder(alterOrdner_);
    }
    static platform::SeitendruckerModul& p() { return platform::Printer(); }
    QStringList pdfs() const { return QDir(tmp.file("pdf")).entryList({"*.pdf"}, QDir::Files, QDir::Name); }

    ruxtest::TempFolder tmp;
    QStringList log;

private:
    QString alterOrdner_;
    platform::LogSink alteSenke_;
};

QImage Rot(int b, int h)
{
    QImage bild(b, h, QImage::Format_RGB32);
    bild.fill(Qt::red);
    return bild;
}

// Thresholds instead of pure red also accept pixels whose colour shifted slightly when the page
// was rendered.
bool IstRot(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80;
}

TEST_F(Seitendrucker, PictureAndTextLandWhereTheyAreAskedInMillimetres)
{
    // The arguments after the picture are left, top, width and height in millimetres. The 40 x 20
    // pixels are stretched to 80 x 40 mm, so the pixel size has no influence on the printed size.
    ASSERT_TRUE(p().PaintPicture(Rot(40, 20), 30, 50, 80, 40));
    p().CurrentX = 20;
    p().CurrentY = 120;
    ASSERT_TRUE(p().Print(QStringLiteral("Gesamt Ergebnis 98")));
    EXPECT_TRUE(p().DokumentOffen());
    // The file is read only after EndDoc, which closes the document.
    ASSERT_TRUE(p().EndDoc());
    EXPECT_FALSE(p().DokumentOffen());

    ASSERT_EQ(pdfs().join(' ').toStdString(), "Ausdruck_0001.pdf");
    const QString datei = tmp.file("pdf/Ausdruck_0001.pdf");
    EXPECT_EQ(p().LetzteDatei(), datei);
    EXPECT_TRUE(ruxtest::PdfText(datei).contains("Gesamt Ergebnis 98"));

    const QImage seite = ruxtest::PdfSeite(datei);
    ASSERT_FALSE(seite.isNull());
    // A4, the whole sheet printable.
    EXPECT_NEAR(seite.width() / PdfPixelProMm, 210, 1);
    // The outline is in pixels of the rendered page; dividing by PdfPixelProMm brings it back to
    // the millimetres passed to PaintPicture.
    const QRect bild = ruxtest::Umriss(seite, IstRot);
    EXPECT_NEAR(bild.left() / PdfPixelProMm, 30, 0.3);
    EXPECT_NEAR(bild.top() / PdfPixelProMm, 50, 0.3);
    EXPECT_NEAR(bild.width() / PdfPixelProMm, 80, 0.3);
    EXPECT_NEAR(bild.height() / PdfPixelProMm, 40, 0.3);
    // The text starts at x 20 mm; its capitals reach up close to y 120 mm.
    const QRect text = ruxtest::Umriss(seite.copy(0, 1150, seite.width(), 100), ruxtest::Tinte);
    EXPECT_NEAR(text.left() / PdfPixelProMm, 20, 0.5);
    // The strip was cut out from pixel row 1150, so that offset is added before converting to
    // millimetres. The strip keeps the full page width, so x needs no correction.
    EXPECT_NEAR((1150 + text.top()) / PdfPixelProMm, 120, 1.5);
}

TEST_F(Seitendrucker, APrintedLineMovesDownOneLineHeightToTheLeftEdge)
{
    p().FontName = QStringLiteral("Courier New");
    p().FontSize = 10;
    // The height is measured rather than assumed, because the line feed below must equal it
    // exactly. Both measures are in millimetres: ten characters of six points make 60 points, or
    // about 21.17 mm.
    const double h = p().TextHeight(QStringLiteral("-"));
    // 10 points are 3.5 mm; the line is a little higher.
    EXPECT_GT(h, 3.5);
    EXPECT_LT(h, 5.0);
    // Courier New is fixed pitch: six points a character at 10 points.
    EXPECT_NEAR(p().TextWidth(QStringLiteral("0123456789")), 10 * 6 * 25.4 / 72, 0.2);

    p().CurrentX = 40;
    p().CurrentY = 10;
    ASSERT_TRUE(p().Print(QStringLiteral("erste")));
    // The next line starts at 0, not at the 40 where this one began.
    EXPECT_EQ(p().CurrentX, 0);
    EXPECT_NEAR(p().CurrentY, 10 + h, 1e-9);
    ASSERT_TRUE(p().Print(QStringLiteral("zweite")));
    EXPECT_NEAR(p().CurrentY, 10 + 2 * h, 1e-9);
    ASSERT_TRUE(p().EndDoc());

    const QImage seite = ruxtest::PdfSeite(tmp.file("pdf/Ausdruck_0001.pdf"));
    ASSERT_FALSE(seite.isNull());
    // The page is cut at 10 + h, the top of the second line, so that each outline covers the ink
    // of one line only.
    const QRect erste = ruxtest::Umriss(seite.copy(0, 0, seite.width(), int((10 + h) * PdfPixelProMm)), ruxtest::Tinte);
    const int y2 = int((10 + h) * PdfPixelProMm);
    const QRect zweite = ruxtest::Umriss(seite.copy(0, y2, seite.width(), int(h * PdfPixelProMm)), ruxtest::Tinte);
    EXPECT_NEAR(erste.left() / PdfPixelProMm, 40, 0.5);
    EXPECT_NEAR(zweite.left() / PdfPixelProMm, 0, 0.5);
}

TEST_F(Seitendrucker, EachDocumentIsANewNumberedFileAndNoOutputMakesNone)
{
    QDir().mkpath(tmp.file("pdf"));
    // An existing file with a gap before it shows that numbering goes on after the number found,
    // here with 0042, and does not begin at 0001.
    tmp.write("pdf/Ausdruck_0041.pdf", "alt");
    // With nothing printed, EndDoc succeeds and adds no file.
    EXPECT_TRUE(p().EndDoc());
    EXPECT_EQ(pdfs().size(), 1);

    for (const char* t : {"eins", "zwei"}) {
        ASSERT_TRUE(p().Print(QString::fromLatin1(t)));
        ASSERT_TRUE(p().EndDoc());
    }
    // The four-digit numbers make the order by name the order of printing.
    EXPECT_EQ(pdfs().join(' ').toStdString(), "Ausdruck_0041.pdf Ausdruck_0042.pdf Ausdruck_0043.pdf");
    EXPECT_TRUE(ruxtest::PdfText(tmp.file("pdf/Ausdruck_0042.pdf")).contains("eins"));
    EXPECT_TRUE(ruxtest::PdfText(tmp.file("pdf/Ausdruck_0043.pdf")).contains("zwei"));
}

TEST_F(Seitendrucker, AMissingQueueIsAPrinterErrorAndStartsNoDocument)
{
    // SetUp has already used the printer, so this only works if the settings are read again when
    // output begins.
    tmp.write(QStringLiteral("platform.ini"), "[Seitendrucker]\r\nWarteschlange=gibt-es-nicht\r\n");
    EXPECT_FALSE(p().Print(QStringLiteral("x")));
    EXPECT_FALSE(p().PaintPicture(Rot(4, 4), 0, 0, 10, 10));
    EXPECT_FALSE(p().DokumentOffen());
    // No document was opened by the failed calls, so there is nothing to end and that counts as
    // success.
    EXPECT_TRUE(p().EndDoc());
    EXPECT_TRUE(log.join('\n').contains("gibt-es-nicht")) << log.join('\n').toStdString();
}

TEST_F(Seitendrucker, ADroppedDocumentLeavesNoFile)
{
    ASSERT_TRUE(p().Print(QStringLiteral("x")));
    p().KillDoc();
    EXPECT_FALSE(p().DokumentOffen());
    // No name filter here, so a leftover with another extension fails the test too.
    EXPECT_TRUE(QDir(tmp.file("pdf")).entryList(QDir::Files).isEmpty());
}

} // namespace
