// The target view window: margin layout, captions, coordinate readout, redraw dispatch,
// capture, and what mouse presses do.
#include "support/Aufzeichnungen.h"
#include "support/NeueScheibeFrage.h"
#include "target/fenster/ScheibeFenster.h"
#include "support/Platzhalter.h"
#include "target/ScheibeTestHilfe.h"
#include "support/Elemente.h"
#include "support/BedienfeldFake.h"

#include "lang/Sprache.h"
#include "shots/NeueScheibe.h"
#include "platform/drucker/Pfeile.h"

#include <QTest>
#include <cmath>
#include <ostream>

using namespace rux;
using rux::platform::PfeilText;
using ruxtest::ScheibeTest;

namespace {

// Checks the button places against the margin's measure in pixels, at two sizes to show that they
// follow the window. The places run clockwise from the top left corner: even numbers are corners,
// odd ones the middles of the edges.
TEST_F(ScheibeTest, ArrowButtonsFillTheMarginAtTwoSizes)
{
    for (int seite : {911, 600}) {
        Scheibe().resize(seite, seite);
        Scheibe().KnoepfeBerrechnen();
        // The margin is 5 percent of the side: 45.55 gives 46 pixels at 911, and 30 at 600.
        const int band = static_cast<int>(std::lround(seite * 0.05));
        // Where a middle button begins: half a margin before the centre, turned from drawing units
        // into pixels. With a centre of 8500, a margin of 850 and a width of 17000, this is 8075 *
        // 911 / 17000, rounded to 433, and 285 at a side of 600.
        const int m = static_cast<int>(std::lround((MittelPunkt - std::floor(RandBreite / 2.0)) * seite / SichtBreite));
        const QPoint plaetze[8] = {{0, 0}, {m, 0}, {seite - band, 0}, {seite - band, m},
                                   {seite - band, seite - band}, {m, seite - band}, {0, seite - band}, {0, m}};
        for (int i = 0; i < 8; ++i) {
            const QRect g = Scheibe().Richtung(i).geometry();
            // One pixel of play, as place and size may be rounded separately.
            EXPECT_NEAR(g.x(), plaetze[i].x(), 1) << seite << " button " << i;
            EXPECT_NEAR(g.y(), plaetze[i].y(), 1) << seite << " button " << i;
            EXPECT_NEAR(g.width(), band, 1) << seite << " button " << i;
            EXPECT_NEAR(g.width(), g.height(), 1) << seite << " button " << i;
        }
        // QRect::bottomRight is the last pixel inside the button, so one more each way is the
        // first one outside it. The readout touches the corner button without covering it.
        EXPECT_EQ(Scheibe().pbxKoordinaten->pos(), Scheibe().Richtung(0).geometry().bottomRight() + QPoint(1, 1));
    }
    // A pan step is two fifths of the way to the centre: 3400 for a centre of 8500.
    EXPECT_EQ(PanSchritt, static_cast<int>(std::floor(MittelPunkt / 5.0 * 2)));
}

TEST_F(ScheibeTest, ArrowCaptionsStayLettersAndShowArrows)
{
    // Both strings are in button order, so position i in each belongs to Richtung(i).
    const char* buchstaben = "jhkgmilf";
    // In UTF-16 each of these arrows is one unit and can be indexed; in UTF-8 each would take
    // several bytes.
    const char16_t pfeile[] = u"↖↑↗→↘↓↙←";
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Scheibe().Richtung(i).Caption, QString(QLatin1Char(buchstaben[i])));
        // The window's arrow carries its module button's name.
        EXPECT_EQ(ruxtest::Element<QPushButton>(&ScheibeFensterLaden(), "Richtung", i)->text(), QString(QChar(pfeile[i])));
    }
    // The letter R becomes a filled circle, while a caption without a symbol comes back unchanged.
    EXPECT_EQ(PfeilText(QStringLiteral("R")), QString(QChar(0x25CF)));
    EXPECT_EQ(PfeilText(QStringLiteral("-+")), QStringLiteral("-+"));
}

TEST_F(ScheibeTest, MarginCaptionsBesideTheirButtons)
{
    // The captions are placed by the buttons, so these must have their positions before the
    // drawing.
    Scheibe().KnoepfeBerrechnen();
    Zeichnen();
    // Font size 12 is what picks the captions out of the other texts in the drawing. With their
    // settings untouched there are none.
    EXPECT_TRUE(Auswahl(Art::Text, [](const auto& p) { return p.zustand.FontSize == 12; }).empty());

    LinienEinstellungenTyp& e = LinienEinstellungen;
    e.DisziplinAnzeige = e.ProbeMatchAnzeige = e.ScheibeAnzeige = e.WaffenAnzeige = 1;
    e.BedienfeldFarbe = 1;
    // With Probe at -1 the second caption is the word for sighting.
    AktScheibe.Probe = -1;
    Zeichnen();
    const auto texte = Auswahl(Art::Text, [](const auto& p) { return p.zustand.FontSize == 12; });
    // Fatal, because the loop reads four entries.
    ASSERT_EQ(texte.size(), 4u);
    const QString erwartet[4] = {QStringLiteral("LG 40"), Sprache.Bedienfeld.Probe, QStringLiteral("LG 10m"),
                                 QStringLiteral("Luftgewehr")};
    // The button each caption stands beside, in drawing order: top left, top middle, bottom left
    // and bottom middle.
    const int anker[4] = {0, 1, 6, 5};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(texte[i].text, erwartet[i]);
        // Colour numbers carry blue in the highest of their three bytes, so 0xFF0000 is blue and
        // not red.
        EXPECT_EQ(texte[i].zustand.ForeColor, 0xFF0000u) << "blue";
        EXPECT_TRUE(texte[i].zustand.FontBold);
        const auto& k = Scheibe().Richtung(anker[i]);
        // 1.1 button widths from the left edge leaves a gap of a tenth of a width after the
        // button.
        EXPECT_NEAR(texte[i].x1, Scheibe().LeftVon(k) + 1.1 * Scheibe().WidthVon(k), 1e-6);
        EXPECT_NEAR(texte[i].y1, Scheibe().TopVon(k) + 0.1 * Scheibe().HeightVon(k), 1e-6);
    }
}

// A value for MassEinheit and the two lines of text expected for the same shot, as UTF-8.
struct AnzeigeFall {
    const char* name;
    int einheit;
    const char* x;
    const char* y;
};

// Adds nothing but the parameter; TEST_P needs a fixture class that carries one.
class Koordinaten : public ScheibeTest, public ::testing::WithParamInterface<AnzeigeFall> {};

TEST_P(Koordinaten, ReadoutOfTheSelectedShot)
{
    LinienEinstellungen.Koordinaten = 1;
    LinienEinstellungen.MassEinheit = static_cast<uint8_t>(GetParam().einheit);
    Schuss(123.45f, -2540, 9.0f);
    Schuss(700, 700, 8.0f);
    // The selected shot is no longer the newest. A readout that took the last shot would show 700
    // in both lines.
    AktDaten.MarkSchuss = 0;  // an older shot, clicked in the results panel
    Zeichnen();
    const auto& a = ruxtest::Aufzeichnung(Scheibe().pbxKoordinaten->Bild);
    // Reads what was drawn into the readout box itself, which has a recording of its own, and
    // keeps the texts in drawing order: x first, then y.
    std::vector<QString> texte;
    for (const auto& p : a)
        if (p.art == Zeichnung::Art::Text)
            texte.push_back(p.text);
    ASSERT_EQ(texte.size(), 2u);
    EXPECT_EQ(texte[0], QString::fromUtf8(GetParam().x));
    EXPECT_EQ(texte[1], QString::fromUtf8(GetParam().y));
}

// The shot is stored in 1/100 mm. So 123.45 reads 1.2345 mm, 123.45 / 2540 = 0.0486 inch or
// 0.12345 cm, and -2540 is exactly -1 inch. Trailing zeros are dropped, and an unknown unit shows
// the stored number with no unit after it.
INSTANTIATE_TEST_SUITE_P(
    Einheiten, Koordinaten,
    ::testing::Values(AnzeigeFall{"Millimetres", 0, "X/W : 1.2345 mm.", "Y/E : -25.4 mm."},
                      AnzeigeFall{"Inches", 1, "X/W : 0.0486 inch.", "Y/E : -1 inch."},
                      AnzeigeFall{"Centimetres", 3, "X/W : 0.12345 cm.", "Y/E : -2.54 cm."},
                      AnzeigeFall{"OtherUnitRaw", 7, "X/W : 123.45 ", "Y/E : -2540 "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScheibeTest, ReadoutBoxShownEmptyWithoutShotAndHiddenWhenOff)
{
    LinienEinstellungen.Koordinaten = 1;
    Zeichnen();
    EXPECT_FALSE(Scheibe().pbxKoordinaten->isHidden());
    // Other drawing in the box is allowed, only no text, since there is no shot to read out.
    for (const auto& p : ruxtest::Aufzeichnung(Scheibe().pbxKoordinaten->Bild))
        EXPECT_NE(p.art, Zeichnung::Art::Text);
    LinienEinstellungen.Koordinaten = 0;
    Zeichnen();
    EXPECT_TRUE(Scheibe().pbxKoordinaten->isHidden());
}

TEST_F(ScheibeTest, RedrawByTargetKind)
{
    // A picture target: its picture is shown as it is, not loaded again.
    AktScheibe.ScheibenArt = 2;
    // Hit zones are off, so the target picture itself is what gets shown.
    LinienEinstellungen.TrefferZone = 0;
    QImage bild(10, 10, QImage::Format_RGB32);
    bild.fill(Qt::magenta);
    // Put there directly, without a file behind it. If the redraw loaded or cut the picture again,
    // the comparison below would fail.
    Scheibe().Hardcopy.Picture = bild;
    // Hidden beforehand, so that only the redraw can have made it visible.
    Scheibe().ZielBild_Darstellung->hide();
    Zeichnen();
    EXPECT_FALSE(Scheibe().ZielBild_Darstellung->isHidden());
    EXPECT_EQ(Scheibe().ZielBild_Darstellung->Picture(), bild);
    EXPECT_TRUE(Kreise(1525).empty()) << "no ring target";

    AktScheibe.ScheibenArt = 3000;
    // The list line gives 10000 and the drawing has a circle of 2540, a factor of 0.254: the line
    // counts in ten-thousandths of an inch.
    Scheibe().lbxObjekte[0] = {QStringLiteral("C;0;0;10000;255;1;1")};
    Zeichnen();
    EXPECT_EQ(Kreise(2540).size(), 1u) << "the universal target's circle, in 1/100 mm";
    // Emptied again, because the list belongs to the view and would stay filled after this part.
    Scheibe().lbxObjekte[0].clear();

    // An unknown kind draws the ring target over what is there, without clearing.
    AktScheibe.ScheibenArt = 0;
    Zeichnen();
    // Counted after the ring target is drawn, so the unknown kind has to leave the count as it is.
    const int vorher = ruxtest::Neuzeichnungen();
    AktScheibe.ScheibenArt = 42;
    Zeichnen();
    EXPECT_EQ(ruxtest::Neuzeichnungen(), vorher);
    // Each of the two drawings adds two circles of radius 1525, and all four are there because
    // nothing was cleared between them.
    EXPECT_EQ(Kreise(1525).size(), 4u) << "the previous drawing and this one";
}

TEST_F(ScheibeTest, NothingIsDrawnWithoutAScale)
{
    // With no width to scale by, the redraw has to end without drawing a circle.
    Scheibe().ScaleWidth = 0;
    Zeichnen();
    EXPECT_TRUE(Auswahl(Art::Kreis).empty());
}

TEST_F(ScheibeTest, MouseButtonsOfTheWindowAndItsArrows)
{
    Scheibe().KnoepfeBerrechnen();
    // The count so far; the checks below look at the increase and so do not depend on earlier
    // calls.
    const int match = ruxtest::Platzhalter().Anzahl("Bedienfeld.MatchKnopfDruecken");
    ruxtest::NeueScheibeFrage neueScheibe;
    // The middle of a window 911 pixels wide, well away from the arrow buttons in the margin.
    const QPoint mitte(455, 455);

    // The right button acts as the Match button, on the free surface as well as on an arrow; the
    // middle button asks about a new target.
    QTest::mouseClick(&ScheibeFensterLaden(), Qt::RightButton, {}, mitte);
    EXPECT_EQ(ruxtest::Platzhalter().Anzahl("Bedienfeld.MatchKnopfDruecken"), match + 1);
    // The second press of a double click arrives as a double-click event: it acts too.
    QTest::mouseDClick(ruxtest::Element<QPushButton>(&ScheibeFensterLaden(), "Richtung3"), Qt::RightButton);
    EXPECT_EQ(ruxtest::Platzhalter().Anzahl("Bedienfeld.MatchKnopfDruecken"), match + 2);
    QTest::mouseClick(ruxtest::Element<QPushButton>(&ScheibeFensterLaden(), "Richtung5"), Qt::MiddleButton);
    EXPECT_EQ(neueScheibe.Anzahl(), 1);

    // The left button undoes the pan at the same zoom.
    ZentrumX = MittelPunkt + 900;
    // The view is moved in both directions, so both coordinates have to come back.
    ZentrumY = MittelPunkt - 300;
    const int zeichnungen = ruxtest::Neuzeichnungen();
    QTest::mouseClick(&ScheibeFensterLaden(), Qt::LeftButton, {}, mitte);
    EXPECT_EQ(ZentrumX, MittelPunkt);
    EXPECT_EQ(ZentrumY, MittelPunkt);
    // One click causes exactly one redraw, although two coordinates change.
    EXPECT_EQ(ruxtest::Neuzeichnungen(), zeichnungen + 1);
    // A left click on an arrow belongs to the arrow: it must call neither the Match button nor the
    // question about a new target.
    QTest::mouseClick(ruxtest::Element<QPushButton>(&ScheibeFensterLaden(), "Richtung0"), Qt::LeftButton);
    EXPECT_EQ(ruxtest::Platzhalter().Anzahl("Bedienfeld.MatchKnopfDruecken"), match + 2);
    EXPECT_EQ(neueScheibe.Anzahl(), 1);
}

TEST_F(ScheibeTest, CaptureKeepsThePictureAndItsSize)
{
    Zeichnen();
    Scheibe().Capture();
    // Without arguments the whole picture is taken, at its full pixel size.
    EXPECT_EQ(Scheibe().CaptureBild().size(), QSize(911, 911));
    // The width is in 1/100 mm by the screen's resolution: at 96 dpi, 911 * 2540 / 96 is about
    // 24103.5.
    EXPECT_NEAR(Scheibe().CaptureBreite(), 911 * 2540.0 / Scheibe().logicalDpiX(), 1e-6);
    // Here the part is given in drawing units: the field without its margins, nine tenths of the
    // side or about 820 pixels. The tolerance allows for rounding at both edges.
    Scheibe().Capture(RandBreite, RandBreite, ScheibenFeld, ScheibenFeld);
    EXPECT_NEAR(Scheibe().CaptureBild().width(), 911 * 0.9, 1.5);
    // The middle pixel has the target's black, which shows that the part was cut from the drawing
    // and is not an empty picture of the right size.
    EXPECT_EQ(Scheibe().CaptureBild().pixelColor(Scheibe().CaptureBild().width() / 2, Scheibe().CaptureBild().height() / 2),
              QColor(0, 0, 0));
}

TEST_F(ScheibeTest, HardcopyTakesAWindowOfTheWorkingPicture)
{
    QImage bild(400, 200, QImage::Format_RGB32);
    bild.fill(Qt::white);
    // One red pixel marks the corner where the cut should begin.
    bild.setPixelColor(100, 50, Qt::red);
    Scheibe().Zielbild.Picture = bild;
    // 4000 units over 400 pixels makes ten units a pixel in both directions. The part asked for
    // below thus begins at pixel (100, 50) and measures 200 x 100.
    Scheibe().Zielbild.ScaleWidth = 4000;
    Scheibe().Zielbild.ScaleHeight = 2000;
    Scheibe().Hardcopy_CaptureClientRegion(1000, 500, 2000, 1000);
    EXPECT_EQ(Scheibe().Hardcopy.Picture.size(), QSize(200, 100));
    // The cut keeps the scale of its source: 200 pixels still stand for 2000 units.
    EXPECT_EQ(Scheibe().Hardcopy.ScaleWidth, 2000);
    EXPECT_EQ(Scheibe().Hardcopy.Picture.pixelColor(0, 0), QColor(Qt::red));
    Scheibe().Zielbild.Picture = QImage();
    // Without a source picture the earlier cut must not stay behind; the result is a null picture.
    Scheibe().Hardcopy_CaptureClientRegion(0, 0, 10, 10);
    EXPECT_TRUE(Scheibe().Hardcopy.Picture.isNull());
}

// The part asked for, in scale units and not pixels: left, top, width and height, followed by the
// pixel size expected.
struct AusschnittFall {
    const char* name;
    double x, y, b, h;
    QSize groesse; // 0 x 0: no crop
};

// Prints the case by its name in googletest's messages.
void PrintTo(const AusschnittFall& f, std::ostream* os)
{
    *os << f.name;
}

class HardcopyAusschnitt : public ScheibeTest, public ::testing::WithParamInterface<AusschnittFall> {};

// The crop of a 400 x 200 picture on a 4000 x 2000 scale: somewhat past the edge is taken
// (the part off the picture stays empty), far beyond the picture's measure it is refused.
TEST_P(HardcopyAusschnitt, StaysWithinThePicturesMeasure)
{
    const AusschnittFall& f = GetParam();
    QImage bild(400, 200, QImage::Format_RGB32);
    bild.fill(Qt::white);
    Scheibe().Zielbild.Picture = bild;
    Scheibe().Zielbild.ScaleWidth = 4000;
    Scheibe().Zielbild.ScaleHeight = 2000;
    Scheibe().Hardcopy_CaptureClientRegion(f.x, f.y, f.b, f.h);
    // A null picture has the size 0 x 0, so the refused cases need no check of their own.
    EXPECT_EQ(Scheibe().Hardcopy.Picture.size(), f.groesse);
    // The working picture belongs to the shared view and is taken away again.
    Scheibe().Zielbild.Picture = QImage();
}

// At ten units a pixel, the square of 4000 units is 400 x 400 pixels, of which 100 rows above and
// 100 below lie off the picture. The refused ones would be 4000 pixels wide or 20000 lines high.
// NaN has its own case because every ordered comparison with it is false, so a plain check for too
// large would let it through.
INSTANTIATE_TEST_SUITE_P(
    Zielbild, HardcopyAusschnitt,
    ::testing::Values(AusschnittFall{"WholePicture", 0, 0, 4000, 2000, QSize(400, 200)},
                      AusschnittFall{"SquareOverAWidePicture", 0, -1000, 4000, 4000, QSize(400, 400)},
                      AusschnittFall{"PanPastTheEdge", -500, -500, 4000, 2000, QSize(400, 200)},
                      AusschnittFall{"TenTimesThePictureIsRefused", 0, 0, 40000, 20000, QSize(0, 0)},
                      AusschnittFall{"TwentyThousandLinesAreRefused", 0, 0, 4000, 200000, QSize(0, 0)},
                      AusschnittFall{"PlaceFarOffIsRefused", 1e300, 0, 4000, 2000, QSize(0, 0)},
                      AusschnittFall{"NotANumberIsRefused", 0, 0, std::nan(""), 2000, QSize(0, 0)}),
    [](const ::testing::TestParamInfo<AusschnittFall>& i) { return std::string(i.param.name); });

TEST(Farbe, NumbersAndSystemColours)
{
    // The lowest byte is red, then green, then blue: 0xDCC33 is read as 0D CC 33 and gives red 33,
    // green CC and blue 0D.
    EXPECT_EQ(FarbeAusNummer(0xFF), QColor(255, 0, 0));
    EXPECT_EQ(FarbeAusNummer(0xDCC33), QColor(0x33, 0xCC, 0x0D));
    EXPECT_EQ(FarbeAusNummer(SystemFarbeInfoHintergrund), QColor(255, 255, 225));
    EXPECT_EQ(FarbeAusNummer(SystemFarbeKnopf), QColor(212, 208, 200));
    EXPECT_EQ(FarbeAusNummer(SystemFarbeAktiverTitel), QColor(10, 36, 106));
    EXPECT_EQ(FarbeAusNummer(SystemFarbeInfoText), QColor(0, 0, 0));
    // Fractions are rounded, not cut off, to 65280.
    EXPECT_EQ(FarbNummer(65279.6), 65280u);
    // A negative number is taken as the same 32 bits without a sign: -2147483624 becomes
    // 0x80000018.
    EXPECT_EQ(FarbNummer(-2147483624.0), SystemFarbeInfoHintergrund);
    // A number beyond the 32-bit range gives 0, as converting it directly would be undefined.
    EXPECT_EQ(FarbNummer(1e20), 0u);
}

TEST(Schrift, PixelSizeIsTheSizeReadBack)
{
    Zeichnung z;
    // The resolution is set before any font size, since it decides how many pixels a point size
    // becomes.
    z.Groesse(QSize(10, 10), 96);
    z.SetFontSize(20.25);
    // At 96 dpi, 20.25 points are exactly 27 pixels and 9.75 points exactly 13, so both sizes come
    // back unchanged.
    EXPECT_DOUBLE_EQ(z.FontSize(), 20.25);
    z.SetFontSize(9.75);
    EXPECT_DOUBLE_EQ(z.FontSize(), 13 * 72.0 / 96);
}

} // namespace
