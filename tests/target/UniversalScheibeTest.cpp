// Universal targets in the target window: the header, the drawing of the object lines,
// the zoom lines, and the background picture following zoom and pan.
#include "ScheibeTestHilfe.h"
#include "support/Speicherspitze.h"

#include "config/Diagnose.h"
#include "shots/AutoZoom.h"
#include "config/Layout.h"
#include "shots/ProbeMatch.h"
#include "config/UniversalDatei.h"
#include "target/Universal.h"

#include <QImage>
#include <QPainter>

using namespace rux;
using ruxtest::ScheibeTest;

namespace {

// Drawing tests share this fixture. SetUp brings the global target, the line settings and the view
// into one known state, so a test sets only what it varies; the helpers below work on object list
// 0 and on the current centre.
class UniversalZeichnung : public ScheibeTest {
protected:
    void SetUp() override
    {
        ScheibeTest::SetUp();
        // A reference, not a copy: the assignments below change the global definition that the
        // drawing reads.
        ScheibenDef& s = AktScheibe;
        // Kind 2100 takes the sizes of the target lines as they are; the cases with kinds 3000 and
        // 3100 scale them by 0.254.
        s.ScheibenArt = 2100;
        s.KartonBreite = 17000;
        s.KartonHoehe = 17000;
        s.HinterGrundBildDatei = QString();
        s.HinterGrundBildDatei2 = QString();
        s.ZoomLevels = 0;
        LinienEinstellungen.DisziplinAnzeige = 0;
        LinienEinstellungen.ProbeMatchAnzeige = 0;
        LinienEinstellungen.ScheibeAnzeige = 0;
        LinienEinstellungen.WaffenAnzeige = 0;
        ProbeSetzenAuf(false);
        // List 0 is the active one, which is why Objekte puts its lines at index 0.
        AktScheibenIndex = 0;
        Ansicht(17000);
        SichtBreiteBasis = 17000;
    }

    // The view draws the object lines; returns what was drawn after the last clear.
    static std::vector<Primitiv> Objekte(const QStringList& zeilen)
    {
        Scheibe().lbxObjekte[0] = zeilen;
        std::vector<Primitiv> aus;
        for (const Primitiv& p : Zeichnen())
            if (p.art != Art::Cls)
                aus.push_back(p);
        // Clears are left out, so index 0 is the first object and an empty result means that
        // nothing was drawn.
        return aus;
    }

    // A picture of w x h pixels: red, green, blue and yellow quarters (top left, top right,
    // bottom left, bottom right).
    static QImage Viertel(int w, int h)
    {
        // The image starts with undefined pixels, and the four rectangles cover it without a gap.
        // The right and lower parts take w - w / 2 and h - h / 2, so odd sizes work too: w = 5
        // gives 2 and 3 columns.
        QImage bild(w, h, QImage::Format_RGB32);
        QPainter p(&bild);
        p.fillRect(0, 0, w / 2, h / 2, Qt::red);
        p.fillRect(w / 2, 0, w - w / 2, h / 2, Qt::green);
        p.fillRect(0, h / 2, w / 2, h - h / 2, Qt::blue);
        p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, Qt::yellow);
        return bild;
    }

    // Colour of the window's drawing at a target point (1/100 mm from the centre, y up).
    static QColor Ziel(double x, double y) { return Pixel(ZentrumX + x, ZentrumY - y); }
};

// ---- object lines ------------------------------------------------------------------------------

// An expected primitive, its points in target coordinates (y upwards); -1 leaves a state
// field unchecked.
struct Erwartet {
    Zeichnung::Art art;
    // r is compared for every kind, so entries other than circles carry 0; x2 and y2 are not
    // compared for circles and texts.
    double x1, y1, x2, y2, r;
    // 64 bits hold the whole unsigned 32-bit colour range beside the -1. In a 32-bit int
    // 0x8000000F would turn negative and count as unchecked.
    int64_t farbe = -1;
    int fuellung = -1;
    int breite = -1;
};

// The expected primitives stand in drawing order. The name becomes the suffix of the test, so it
// has to be unique in its table and made of letters, digits or underscores.
struct ObjektFall {
    const char* name;
    int art;
    QStringList zeilen;
    std::vector<Erwartet> erwartet;
};

class UniversalObjekte : public UniversalZeichnung, public ::testing::WithParamInterface<ObjektFall> {};

TEST_P(UniversalObjekte, DrawsTheObjects)
{
    const ObjektFall& f = GetParam();
    AktScheibe.ScheibenArt = f.art;
    const std::vector<Primitiv> gezeichnet = Objekte(f.zeilen);
    // More primitives are allowed, since hits and frame follow the objects. With fewer the test
    // stops here, because the loop indexes gezeichnet up to the expected count.
    ASSERT_GE(gezeichnet.size(), f.erwartet.size());
    for (std::size_t i = 0; i < f.erwartet.size(); ++i) {
        SCOPED_TRACE(i);
        const Erwartet& e = f.erwartet[i];
        const Primitiv& p = gezeichnet[i];
        EXPECT_EQ(p.art, e.art);
        EXPECT_NEAR(p.x1, ZentrumX + e.x1, 1e-9);
        // The window's y grows downwards, so a target y is subtracted: 500 above the centre is
        // expected at ZentrumY - 500.
        EXPECT_NEAR(p.y1, ZentrumY - e.y1, 1e-9);
        if (e.art != Art::Kreis && e.art != Art::Text) {
            EXPECT_NEAR(p.x2, ZentrumX + e.x2, 1e-9);
            EXPECT_NEAR(p.y2, ZentrumY - e.y2, 1e-9);
        }
        EXPECT_NEAR(p.r, e.r, 1e-9);
        if (e.farbe >= 0) {
            EXPECT_EQ(p.zustand.ForeColor, static_cast<uint32_t>(e.farbe));
        }
        // The fill colour has to equal the line colour for circles and framed rectangles; for a
        // Kasten only ForeColor is compared.
        if (e.farbe >= 0 && (e.art == Art::Kreis || e.art == Art::Rahmen)) {
            EXPECT_EQ(p.zustand.FillColor, static_cast<uint32_t>(e.farbe));
        }
        if (e.fuellung >= 0) {
            EXPECT_EQ(p.zustand.FillStyle, e.fuellung);
        }
        if (e.breite >= 0) {
            EXPECT_EQ(p.zustand.DrawWidth, e.breite);
        }
    }
    // What follows the objects is the hits' and the frame's, never another object.
    for (std::size_t i = f.erwartet.size(); i < gezeichnet.size(); ++i)
        EXPECT_NE(gezeichnet[i].art, Art::Linie) << "no further object line " << i;
}

using A = Zeichnung::Art;
// Drawing state carries over from line to line, so a refused or missing value leaves the one
// before. "C;200;200" sets x to 200 but keeps y at 100, because the second number has no closing
// separator. 16777216 is one past the last 24-bit colour and is refused, while 2147483663 and
// -2147483633 are the same 32 bits, 0x8000000F. D draws the slant and the two sides below it, U
// the slant and the two sides above it. Kind 3100 scales by 0.254: 10000 becomes 2540.
INSTANTIATE_TEST_SUITE_P(
    Universal, UniversalObjekte,
    ::testing::Values(
        ObjektFall{"CircleSolid", 2100, {"C;100;500;300;255;0;2"}, {{A::Kreis, 100, 500, 0, 0, 300, 255, 0, 2}}},
        ObjektFall{"CircleLowerCaseLetter", 2100, {"c;100;500;300;255;0;2"},
                   {{A::Kreis, 100, 500, 0, 0, 300, 255, 0, 2}}},
        ObjektFall{"CircleHatched", 2100, {"C;0;0;300;65280;5;1"}, {{A::Kreis, 0, 0, 0, 0, 300, 65280, 5, 1}}},
        ObjektFall{"RectangleFillZeroIsSolid", 2100, {"R;-100;200;300;-400;65280;0;1"},
                   {{A::Kasten, -100, 200, 300, -400, 0, 65280, -1, 1}}},
        ObjektFall{"RectangleFillOneIsAnOutline", 2100, {"R;-100;200;300;-400;65280;1;1"},
                   {{A::Rahmen, -100, 200, 300, -400, 0, 65280, 1, 1}}},
        ObjektFall{"Line", 2100, {"L;0;0;100;500;16711680;3"}, {{A::Linie, 0, 0, 100, 500, 0, 16711680, -1, 3}}},
        ObjektFall{"WidthZeroDrawsOnePixel", 2100, {"L;0;0;100;500;255;0"}, {{A::Linie, 0, 0, 100, 500, 0, 255, -1, 1}}},
        ObjektFall{"EighthFieldIsIgnored", 2100, {"L;0;0;100;500;255;2;7"}, {{A::Linie, 0, 0, 100, 500, 0, 255, -1, 2}}},
        ObjektFall{"DAndUOutlineTheRectangle", 2100, {"D;0;0;1000;500;255;1", "U;0;0;1000;500;255;1"},
                   {{A::Linie, 0, 0, 1000, 500, 0},
                    {A::Linie, 0, 0, 1000, 0, 0},
                    {A::Linie, 1000, 0, 1000, 500, 0},
                    {A::Linie, 0, 0, 1000, 500, 0},
                    {A::Linie, 0, 0, 0, 500, 0},
                    {A::Linie, 0, 500, 1000, 500, 0}}},
        ObjektFall{"DFromTheUpperEnd", 2100, {"D;1000;500;0;0;255;1"},
                   {{A::Linie, 1000, 500, 0, 0, 0}, {A::Linie, 1000, 500, 1000, 0, 0}, {A::Linie, 1000, 0, 0, 0, 0}}},
        ObjektFall{"RefusedFillKeepsThePreviousStyle", 2100, {"C;0;0;300;255;6;1", "C;0;0;200;255;9;1"},
                   {{A::Kreis, 0, 0, 0, 0, 300, 255, 6, 1}, {A::Kreis, 0, 0, 0, 0, 200, 255, 6, 1}}},
        ObjektFall{"NegativeWidthKeepsThePreviousWidth", 2100, {"L;0;0;1;1;255;4", "L;0;0;2;2;255;-1"},
                   {{A::Linie, 0, 0, 1, 1, 0, 255, -1, 4}, {A::Linie, 0, 0, 2, 2, 0, 255, -1, 4}}},
        ObjektFall{"InvalidColourKeepsThePreviousColour", 2100, {"L;0;0;1;1;255;1", "L;0;0;2;2;16777216;1"},
                   {{A::Linie, 0, 0, 1, 1, 0, 255}, {A::Linie, 0, 0, 2, 2, 0, 255}}},
        ObjektFall{"SystemColourIsTaken", 2100, {"L;0;0;1;1;2147483663;1", "L;0;0;2;2;-2147483633;1"},
                   {{A::Linie, 0, 0, 1, 1, 0, 0x8000000F}, {A::Linie, 0, 0, 2, 2, 0, 0x8000000F}}},
        ObjektFall{"MissingFieldKeepsItsPreviousValue", 2100, {"C;100;100;300;255;0;1", "C;200;200"},
                   {{A::Kreis, 100, 100, 0, 0, 300, 255, 0, 1}, {A::Kreis, 200, 100, 0, 0, 300, 255, 0, 1}}},
        ObjektFall{"OtherLettersDrawNothing", 2100, {"Q;0;0;100;255;0;1", "C;0;0;50;255;0;1"},
                   {{A::Kreis, 0, 0, 0, 0, 50, 255, 0, 1}}},
        ObjektFall{"InchKindIsConverted", 3100, {"C;1000;0;10000;255;1;1"}, {{A::Kreis, 254, 0, 0, 0, 2540}}},
        ObjektFall{"MetricKindAsTheInchKind", 2100, {"C;254;0;2540;255;1;1"}, {{A::Kreis, 254, 0, 0, 0, 2540}}},
        ObjektFall{"CircleAndTextAboveTheCentre", 2100, {"C;0;500;10;255;0;1", "T;0;500;Hallo;255;720"},
                   {{A::Kreis, 0, 500, 0, 0, 10}, {A::Text, 0, 500, 0, 500, 0, 255}}}),
    [](const ::testing::TestParamInfo<ObjektFall>& i) { return std::string(i.param.name); });

TEST_F(UniversalZeichnung, TextGrowsWithTheZoom)
{
    // The expected size passes through SetFontSize and FontSize as well, so the comparison holds
    // even where a requested size is adjusted.
    const auto groesse = [](double punkte) {
        Zeichnung z;
        z.SetFontSize(punkte);
        return z.FontSize();
    };
    const auto text = [](const std::vector<Primitiv>& a) {
        std::vector<Primitiv> t;
        std::copy_if(a.begin(), a.end(), std::back_inserter(t), [](const Primitiv& p) { return p.art == Art::Text; });
        return t;
    };
    const QStringList zeilen{"T;-1000;1000; zwei Worte ;255;720", "T;0;0;klein;255;0"};
    std::vector<Primitiv> t = text(Objekte(zeilen));
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, QStringLiteral(" zwei Worte "));
    // Size 720 gives 25.4 points at a visible width of 17000. The points grow as the width
    // shrinks, hence 50.8 at 8500 further down.
    EXPECT_DOUBLE_EQ(t[0].zustand.FontSize, groesse(25.4));
    EXPECT_FALSE(t[0].zustand.FontBold);
    EXPECT_DOUBLE_EQ(t[1].zustand.FontSize, groesse(25.4)) << "size 0 is refused: the size before stays";

    // Half the visible width: twice the size.
    Ansicht(8500);
    t = text(Objekte(zeilen));
    ASSERT_EQ(t.size(), 2u);
    EXPECT_DOUBLE_EQ(t[0].zustand.FontSize, groesse(50.8));

    // A size beyond 2160 points is refused as well.
    Ansicht(17000);
    // 70000 / 720 * 25.4 is about 2469 points and is refused, so text b keeps the 25.4 points of
    // text a.
    t = text(Objekte({"T;0;0;a;255;720", "T;0;0;b;255;70000"}));
    ASSERT_EQ(t.size(), 2u);
    EXPECT_DOUBLE_EQ(t[1].zustand.FontSize, groesse(25.4));
}

TEST_F(UniversalZeichnung, SightingMarkOnlyWhileSighting)
{
    // The mark is recognised by its pen width of 25. The circle in the lists is neither a line nor
    // that wide, so it does not disturb the count.
    const auto markenLinien = [] {
        return Auswahl(Art::Linie, [](const Primitiv& p) { return p.zustand.DrawWidth == 25; }).size();
    };
    Objekte({"S", "C;0;0;100;0;1;1"});
    EXPECT_EQ(markenLinien(), 0u) << "match";
    ProbeSetzenAuf(true);
    // Only the letter matters: text behind the separator does not stop the mark.
    Objekte({"S;anything", "C;0;0;100;0;1;1"});
    EXPECT_GT(markenLinien(), 0u) << "sighting";
    // The sighting flag is shared state and is switched off again so that it does not outlast this
    // test.
    ProbeSetzenAuf(false);
}

TEST_F(UniversalZeichnung, HitsDrawnAtTheirMeasuredPlaceOverTheObjects)
{
    LinienEinstellungen.ISSFTrefferPosition = 1;
    Schuss(1000, -2000, 7.5f, 300, 2236);
    const std::vector<Primitiv> a = Objekte({"C;0;0;5000;0;0;1"});
    // Radius 5000 picks out the object's circle. Comparing exactly is fine, as whole numbers of
    // this size are exact in a double.
    const auto objekt = std::find_if(a.begin(), a.end(), [](const Primitiv& p) { return p.r == 5000; });
    const auto treffer = std::find_if(a.begin(), a.end(), [](const Primitiv& p) {
        return p.art == Art::Kreis && p.x1 == ZentrumX + 1000 && p.y1 == ZentrumY + 2000;
    });
    ASSERT_NE(objekt, a.end());
    ASSERT_NE(treffer, a.end()) << "the hit at its measured position";
    // Both iterators point into the same vector, so the smaller one was drawn earlier and lies
    // underneath.
    EXPECT_LT(objekt, treffer);
    // The margin is masked last.
    EXPECT_EQ(Pixel(RandBreite / 2.0, SichtBreite / 2), FarbeAusNummer(SystemFarbeKnopf));
}

// ---- outside sizes bounded by the view -----------------------------------------------------

struct GrenzFall {
    const char* name;
    const char* objekt;  // the object line of the target file
    // qRgb sets the alpha byte, so black is 0xff000000 and can still be checked although 0 means
    // unchecked.
    QRgb mitte;          // the colour at the target's centre afterwards (0: not checked)
};

// GoogleTest finds this overload through the argument's type and prints the case name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const GrenzFall& f, std::ostream* o)
{
    *o << f.name;
}

class UniversalGrenzen : public UniversalZeichnung, public ::testing::WithParamInterface<GrenzFall> {};

// A target file with a line 32767 pixels wide or a text at the largest size: drawn twice
// (the second drawing keeps the shape's runs), then zoomed in and drawn twice again. No
// drawing takes more than a bounded amount of memory (a mask the size of the line or text
// took gigabytes); a line wider than the view fills the area it covers.
TEST_P(UniversalGrenzen, DrawingAndZoomStayWithinBoundedMemory)
{
    const GrenzFall& f = GetParam();
    // The T block is empty and closed by its own E; the line between O and the second E is the one
    // that becomes an object.
    const QByteArray datei = QByteArray("T\r\nE\r\nO\r\n") + f.objekt + "\r\nE\r\n";
    tmp.write(QStringLiteral("GRENZE.DEF"), datei);
    ScheibenObjekteLesen(tmp.file(QStringLiteral("GRENZE.DEF")));
    // Makes sure the line reached the list unchanged. With an empty list nothing would be drawn,
    // and the memory limit would hold without testing anything.
    ASSERT_EQ(Scheibe().lbxObjekte[0], QStringList{QString::fromLatin1(f.objekt)});

    // Taken after the reading and right before the first drawing, so memory used by the
    // preparation is not counted as growth.
    const std::optional<long> vorher = ruxtest::SpeicherspitzeZuruecksetzen();
    if (!vorher)
        GTEST_SKIP() << "no /proc/self/clear_refs to reset the peak of the resident memory";
    for (const double sicht : {17000.0, 17000.0, 8500.0, 8500.0, 4250.0, 4250.0}) {
        Ansicht(sicht);
        Zeichnen();
    }
    // The peak is not reset between the six drawings, so one reading covers the largest of them.
    const std::optional<long> spitze = ruxtest::Speicherspitze();
    ASSERT_TRUE(spitze);
    // Both figures are in kB, so the limit is 131072 kB, or 128 MiB, of growth.
    EXPECT_LT(*spitze - *vorher, 128L * 1024) << "kB beyond the resident size before the drawing";
    if (f.mitte != 0) {
        EXPECT_EQ(Ziel(0, 0).rgb(), f.mitte);
    }
}

// In the off-centre case the circle's centre is 30000 away from the target's and its radius is
// 1000, so its outline comes no nearer than 29000, while the view reaches 8500 to each side at its
// widest. The target's centre can turn red only through the width of the line.
INSTANTIATE_TEST_SUITE_P(
    Universal, UniversalGrenzen,
    ::testing::Values(GrenzFall{"LineWiderThanTheView", "C;0;0;1000;0;0;32767", qRgb(0, 0, 0)},
                      GrenzFall{"LineWiderThanTheViewOffCentre", "C;30000;0;1000;255;0;32767", qRgb(255, 0, 0)},
                      // About 500 points unzoomed, 2000 at the last zoom step.
                      GrenzFall{"TextAtTheLargestSize", "T;-8000;8000;WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW;255;16000",
                                0}),
    [](const ::testing::TestParamInfo<GrenzFall>& i) { return std::string(i.param.name); });

TEST_F(UniversalZeichnung, WithoutObjectLinesNothingIsDrawn)
{
    // A hit is stored first, so the empty result shows that hits are skipped too when there are no
    // object lines.
    Schuss(0, 0, 10);
    QImage alt(10, 10, QImage::Format_RGB32);
    alt.fill(Qt::cyan);
    // A known background is put in place: the empty list leaves it untouched, while a single
    // object line is enough to clear it.
    Scheibe().Picture = alt;
    EXPECT_TRUE(Objekte({}).empty()) << "no hits, no frame";
    EXPECT_EQ(Scheibe().Picture, alt) << "the background stays";

    // With object lines but no background file the background goes.
    Objekte({"L;0;0;1;1;0;1"});
    EXPECT_TRUE(Scheibe().Picture.isNull());
}

// ---- header ------------------------------------------------------------------------------------

struct KopfFall {
    const char* name;
    QStringList zeilen;
    // Runs after the header was applied and compares the globals and the log it left behind.
    std::function<void()> pruefen;
};

class UniversalKopf : public UniversalZeichnung, public ::testing::WithParamInterface<KopfFall> {};

TEST_P(UniversalKopf, AppliesTheHeader)
{
    // Name, card size and offsets start with values that no header line in the table contains, so
    // a kept field and an overwritten one can be told apart.
    AktScheibe.Bezeichnung = QStringLiteral("vorher");
    AktScheibe.KartonBreite = 5000;
    AktScheibe.KartonHoehe = 6000;
    AktScheibe.OffsetX = 11;
    AktScheibe.OffsetY = 12;
    // Starts at 1 because a header without an L line has to bring it to 0; starting at 0 would
    // hide that reset.
    ScheibeDruckLayout = 1;
    // The log is emptied right before the header is applied, so Gemeldet sees only what this
    // header reports.
    Diagnose().Zuruecksetzen();
    Diagnose().Auswaehlen(0, true);
    Scheibe().lbxScheibe[0] = GetParam().zeilen;
    Scheibe().SetUniversalTargetLbxScheibe(0, 0);
    GetParam().pruefen();
}

// One log line of any wording is enough; the text itself is not compared.
bool Gemeldet()
{
    return !Diagnose().Zeilen.isEmpty();
}

// Lines are applied in order, and a later one overwrites an earlier one even with a fallback:
// after "L;1" the line "L;256" gives 0, not 1. The name takes everything behind the first
// separator, so "N;Luft;gewehr" keeps its second semicolon. A layout of 2.5 is rounded to the even
// neighbour, 2.
INSTANTIATE_TEST_SUITE_P(
    Universal, UniversalKopf,
    ::testing::Values(
        KopfFall{"NameKeepsFurtherSeparators", {"N;Luft;gewehr"},
                 [] { EXPECT_EQ(AktScheibe.Bezeichnung, QVariant(QStringLiteral("Luft;gewehr"))); }},
        KopfFall{"NameWithoutSeparatorIsTheWholeLine", {"NurName"},
                 [] { EXPECT_EQ(AktScheibe.Bezeichnung, QVariant(QStringLiteral("NurName"))); }},
        KopfFall{"LowerCaseLetter", {"n;klein", "x;40"},
                 [] {
                     EXPECT_EQ(AktScheibe.Bezeichnung, QVariant(QStringLiteral("klein")));
                     EXPECT_EQ(DefZahl(AktScheibe.OffsetX), -40);
                 }},
        KopfFall{"LaterLineWins", {"N;eins", "N;zwei"},
                 [] { EXPECT_EQ(AktScheibe.Bezeichnung, QVariant(QStringLiteral("zwei"))); }},
        KopfFall{"CardSizeResetsTheView", {"S;17000;25000"},
                 [] {
                     EXPECT_EQ(DefZahl(AktScheibe.KartonBreite), 17000);
                     EXPECT_EQ(DefZahl(AktScheibe.KartonHoehe), 25000);
                     // The view follows the card's width of 17000, not its height of 25000.
                     EXPECT_EQ(SichtBreite, 17000);
                     EXPECT_EQ(SichtBreiteBasis, 17000);
                     EXPECT_EQ(ZoomIndex, 0);
                     EXPECT_EQ(BezugsRingFaktor, 225);
                     EXPECT_EQ(RandProzent, 5);
                 }},
        KopfFall{"CardWithoutHeightStays", {"S;17000"},
                 [] {
                     // The size is taken only as a pair: with the height missing, the width of
                     // 17000 is dropped as well and the log gets an entry.
                     EXPECT_EQ(DefZahl(AktScheibe.KartonBreite), 5000);
                     EXPECT_EQ(DefZahl(AktScheibe.KartonHoehe), 6000);
                     EXPECT_TRUE(Gemeldet());
                 }},
        KopfFall{"OffsetsAreNegated", {"X;250", "Y;-30"},
                 [] {
                     // Stored offsets carry the opposite sign of the header's: 250 becomes -250
                     // and -30 becomes 30.
                     EXPECT_EQ(DefZahl(AktScheibe.OffsetX), -250);
                     EXPECT_EQ(DefZahl(AktScheibe.OffsetY), 30);
                 }},
        KopfFall{"MissingLettersKeepTheirFields", {"B;x", "F;y"},
                 [] {
                     EXPECT_EQ(AktScheibe.Bezeichnung, QVariant(QStringLiteral("vorher")));
                     EXPECT_EQ(DefZahl(AktScheibe.OffsetX), 11);
                     EXPECT_EQ(ScheibeDruckLayout, 0) << "no L line: the narrow layout";
                     EXPECT_FALSE(Gemeldet());
                 }},
        KopfFall{"KindLine", {"I;7"}, [] { EXPECT_EQ(DefGanz(AktScheibe.ScheibenArt), 7); }},
        KopfFall{"LayoutOne", {"L;1"}, [] { EXPECT_EQ(ScheibeDruckLayout, 1); }},
        KopfFall{"LayoutHalfToEven", {"L;2.5"}, [] { EXPECT_EQ(ScheibeDruckLayout, 2); }},
        KopfFall{"LayoutBeyondAByteIsZero", {"L;1", "L;256"},
                 [] {
                     EXPECT_EQ(ScheibeDruckLayout, 0);
                     EXPECT_TRUE(Gemeldet());
                 }},
        KopfFall{"LayoutNotANumberIsZero", {"L;eins"},
                 [] {
                     EXPECT_EQ(ScheibeDruckLayout, 0);
                     EXPECT_TRUE(Gemeldet());
                 }}),
    [](const ::testing::TestParamInfo<KopfFall>& i) { return std::string(i.param.name); });

TEST_F(UniversalZeichnung, HeaderPicturesGoToTheStoreOfTheTarget)
{
    Viertel(20, 20).save(tmp.file(QStringLiteral("Hinten.bmp")), "BMP");
    Scheibe().lbxScheibe[0] = {"P;hinten.bmp"};
    Scheibe().lbxScheibe[1] = {"P;fehlt.bmp"};
    // A name left from before: a header applied for store 0 has to empty this second field as
    // well.
    AktScheibe.HinterGrundBildDatei2 = QStringLiteral("alt.bmp");
    Scheibe().SetUniversalTargetLbxScheibe(0, 0);
    EXPECT_EQ(AktScheibe.HinterGrundBildDatei, QVariant(QStringLiteral("hinten.bmp")));
    EXPECT_EQ(DefText(AktScheibe.HinterGrundBildDatei2), QString()) << "both names are cleared";
    EXPECT_EQ(Scheibe().Zielbild1.Picture.size(), QSize(20, 20)) << "found without regard to case";

    // The lines come from the active target's list; pTargetIndex only routes the picture.
    Scheibe().SetUniversalTargetLbxScheibe(1, 0);
    // AktScheibenIndex is still 0 here, so the name comes from list 0 although it lands in the
    // second field; the first field is emptied on the way.
    EXPECT_EQ(DefText(AktScheibe.HinterGrundBildDatei), QString());
    EXPECT_EQ(AktScheibe.HinterGrundBildDatei2, QVariant(QStringLiteral("hinten.bmp")));
    EXPECT_EQ(Scheibe().Zielbild2.Picture.size(), QSize(20, 20));

    // A picture that cannot be loaded empties its store; a name with a path is refused.
    AktScheibenIndex = 1;
    Diagnose().Zuruecksetzen();
    Diagnose().Auswaehlen(0, true);
    Scheibe().SetUniversalTargetLbxScheibe(1, 0);
    // Zielbild2 held the 20 x 20 picture until this call, so a null picture shows that the failed
    // load emptied it.
    EXPECT_TRUE(Scheibe().Zielbild2.Picture.isNull());
    EXPECT_FALSE(Diagnose().Zeilen.isEmpty());
    Scheibe().lbxScheibe[0] = {"P;../hinten.bmp"};
    // Has to come before the call, because list 0 now holds the name with a path. Zielbild1 still
    // has its picture from the first call and must lose it.
    AktScheibenIndex = 0;
    Scheibe().SetUniversalTargetLbxScheibe(0, 0);
    EXPECT_TRUE(Scheibe().Zielbild1.Picture.isNull());
}

TEST_F(UniversalZeichnung, HeaderWithoutShowingDrawsNothing)
{
    Scheibe().lbxScheibe[0] = {"S;10000;10000"};
    Scheibe().lbxObjekte[0] = {"C;0;0;100;0;0;1"};
    // The fields are x, y, akt, dis, text and klasse, in the order in which
    // UniversalTarget_ZoomLesen hands them out. With dis = 2000 the shown view becomes 4000 wide,
    // twice that value.
    Scheibe().lbxZoomLevels[0] = {"A;0;0;0;2000;z;2"};
    LinienEinstellungen.UITZoom = 1;
    // A step other than 0, so that the reset by the header is visible.
    ZoomIndex = 3;
    // Emptied so that whatever is recorded afterwards comes from the header call.
    ruxtest::Aufzeichnung(Scheibe().Bild).clear();
    const QRect knopf = Scheibe().Richtung(2).geometry();
    Scheibe().SetUniversalTargetLbxScheibe(0, 0);
    EXPECT_EQ(ZoomIndex, 0);
    EXPECT_EQ(SichtBreite, 10000);
    EXPECT_TRUE(ruxtest::Aufzeichnung(Scheibe().Bild).empty());
    EXPECT_EQ(Scheibe().Richtung(2).geometry(), knopf) << "the arrow buttons stay";

    // Shown: the zoom line's step is chosen and the view drawn at it.
    Scheibe().SetUniversalTargetLbxScheibe(0, 1);
    EXPECT_EQ(ZoomIndex, 0);
    EXPECT_EQ(SichtBreite, 4000);
    EXPECT_EQ(Kreise(100).size(), 1u);
}

// ---- zoom lines --------------------------------------------------------------------------------

struct ZoomZeile {
    // The start values double as markers: the test passes them in as outputs, and a field that
    // still holds its marker was not written. An expected {} therefore means that the outputs were
    // left alone.
    double x = -1, y = -1, akt = -1, dis = -1;
    QString text = QStringLiteral("vorher");
    double klasse = -7;
    QString art = QStringLiteral("?");
};

struct ZoomLeseFall {
    const char* name;
    int art;
    int index;
    ZoomZeile erwartet;
};

class UniversalZoomLesen : public UniversalZeichnung, public ::testing::WithParamInterface<ZoomLeseFall> {};

TEST_P(UniversalZoomLesen, ReadsTheLine)
{
    const ZoomLeseFall& f = GetParam();
    AktScheibe.ScheibenArt = f.art;
    Scheibe().lbxZoomLevels[0] = {"A;100;-200;300;10000; mit Blanks ;1;99", "a;1;2;3;4;klein;2", "B;1;2;3;4;b;1",
                                  "A;5;6"};
    ZoomZeile z;
    Scheibe().UniversalTarget_ZoomLesen(f.index, z.x, z.y, z.akt, z.dis, z.text, z.klasse, z.art);
    // Compared exactly; the table writes scaled values as the product with 0.254 instead of a
    // rounded decimal.
    EXPECT_EQ(z.x, f.erwartet.x);
    EXPECT_EQ(z.y, f.erwartet.y);
    EXPECT_EQ(z.akt, f.erwartet.akt);
    EXPECT_EQ(z.dis, f.erwartet.dis);
    EXPECT_EQ(z.text, f.erwartet.text);
    EXPECT_EQ(z.klasse, f.erwartet.klasse);
    EXPECT_EQ(z.art, f.erwartet.art);
}

// In the short line "A;5;6" only x is filled: the 6 has no closing separator, so y keeps its -1.
// Kind 3000 scales x, y, akt and dis but not klasse. The list has four lines, so index 4 is the
// first one past its end.
INSTANTIATE_TEST_SUITE_P(
    Universal, UniversalZoomLesen,
    ::testing::Values(
        ZoomLeseFall{"EighthFieldIsIgnoredAndBlanksStay", 2100, 0,
                     {100, -200, 300, 10000, QStringLiteral(" mit Blanks "), 1, QStringLiteral("A")}},
        ZoomLeseFall{"InchKindIsConverted", 3000, 0,
                     {100 * 0.254, -200 * 0.254, 300 * 0.254, 2540, QStringLiteral(" mit Blanks "), 1,
                      QStringLiteral("A")}},
        ZoomLeseFall{"LowerCaseLetter", 2000, 1, {1, 2, 3, 4, QStringLiteral("klein"), 2, QStringLiteral("A")}},
        ZoomLeseFall{"OtherLetterLeavesTheOutputs", 2000, 2, {}},
        ZoomLeseFall{"IndexOfTheLineCountLeavesTheOutputs", 2000, 4, {}},
        ZoomLeseFall{"ShortLineFillsWhatItHas", 2000, 3, {5, -1, -1, -1, QStringLiteral("vorher"), -7, "A"}}),
    [](const ::testing::TestParamInfo<ZoomLeseFall>& i) { return std::string(i.param.name); });

// ---- background --------------------------------------------------------------------------------

TEST_F(UniversalZeichnung, BackgroundFillsTheTargetFieldAndFollowsTheZoom)
{
    // 170 pixels stand for 17000 units, 100 units each, so the test points at 3000 lie 30 pixels
    // away from the borders between the quarters.
    Viertel(170, 170).save(tmp.file(QStringLiteral("hinten.bmp")), "BMP");
    Scheibe().lbxScheibe[0] = {"S;17000;17000", "P;hinten.bmp"};
    // A line of no length: some object line is needed for the background to be drawn, and this one
    // stays clear of the test points.
    Scheibe().lbxObjekte[0] = {"L;0;0;0;0;0;1"};
    Scheibe().SetUniversalTargetLbxScheibe(0, 0);
    Zeichnen();
    EXPECT_EQ(Ziel(-3000, 3000), QColor(Qt::red));
    EXPECT_EQ(Ziel(3000, 3000), QColor(Qt::green));
    EXPECT_EQ(Ziel(-3000, -3000), QColor(Qt::blue));
    EXPECT_EQ(Ziel(3000, -3000), QColor(Qt::yellow));
    EXPECT_EQ(Pixel(RandBreite / 2.0, SichtBreite / 2), FarbeAusNummer(SystemFarbeKnopf)) << "margin masked";
    EXPECT_TRUE(Scheibe().ZielBild_Darstellung->isHidden());

    // One step in on a square card: the middle of the picture, so a point 3000 from the
    // centre still lies in its quarter, now twice as far out in the window.
    ZoomIndex = 1;
    Ansicht(8500);
    // Set again after Ansicht, so the drawing runs at step 1 whatever Ansicht leaves in ZoomIndex.
    ZoomIndex = 1;
    Zeichnen();
    // (17000 - 8500) / 2 = 4250: the crop is as wide as the view and centred on the card.
    EXPECT_DOUBLE_EQ(Scheibe().ZoomLeft, 4250);
    EXPECT_DOUBLE_EQ(Scheibe().ZoomWidth, 8500);
    EXPECT_EQ(Ziel(-3000, 3000), QColor(Qt::red));
    EXPECT_EQ(Ziel(3000, -3000), QColor(Qt::yellow));

    // A pan of the arrow buttons (the top middle one moves the centre down): the crop
    // follows the pan rule, its top above the picture made 1 and the height grown by as
    // much, its left edge pulled back one unit before the right edge.
    PanRichtungX = {1, 0, -1, -1, -1, 0, 1, 1, 0};
    PanRichtungY = {1, 1, 1, 0, -1, -1, -1, 0, 0};
    // Button 1 takes entry 1 of both tables, 0 in x and 1 in y, so only ZentrumY moves.
    Scheibe().Richtung_MouseDown(1);
    EXPECT_EQ(ZentrumY, 4250 + PanSchritt);
    // Before the limit the top is 4250 - (4250 + PanSchritt) = -PanSchritt; it is raised to 1 and
    // the height gains PanSchritt.
    EXPECT_DOUBLE_EQ(Scheibe().ZoomTop, 1);
    EXPECT_DOUBLE_EQ(Scheibe().ZoomHeight, 8500 + PanSchritt);
    // The left edge comes out as 4250 + 4250 = 8500, which puts the right edge exactly on 17000.
    // Touching the card's edge is enough for the pull, so 8499 remains.
    EXPECT_DOUBLE_EQ(Scheibe().ZoomLeft, 17000 - 8500 - 1);
    EXPECT_DOUBLE_EQ(Scheibe().ZoomWidth, 8500);
    EXPECT_FALSE(Scheibe().Picture.isNull());
}

// A redraw of the same objects onto the same cleared drawing takes them from the layer
// kept by the drawing before: every redraw, after hits, pans and changed lines, gives the
// pixels a drawing of every object gives (one that records its primitives draws them all).
TEST_F(UniversalZeichnung, RedrawFromTheKeptObjectsGivesTheSamePixels)
{
    Viertel(170, 170).save(tmp.file(QStringLiteral("hinten.bmp")), "BMP");
    Scheibe().lbxScheibe[0] = {"S;17000;17000", "P;hinten.bmp"};
    // The objects overlap and mix patterned and solid fills, slanted corners and text, so a layer
    // that gave them back in another order would change pixels.
    Scheibe().lbxObjekte[0] = {"C;0;0;6000;255;5;2",     "R;-4000;4000;4000;-4000;65280;5;1",
                               "R;-500;500;500;-500;16711680;0;1", "C;1000;1000;800;65535;0;1",
                               "D;-3000;-3000;3000;3000;255;3",  "U;-2000;-2500;2500;2000;16711935;1",
                               "T;-3000;3000;Feld 1;0;300",      "C;-2000;-2000;1500;0;7;1"};
    Scheibe().SetUniversalTargetLbxScheibe(0, 0);
    Schuss(1000, -2000, 7.5f);
    Schuss(-500, 300, 9.1f);
    // Drops a layer that an earlier drawing may have left, so the first comparison starts with
    // nothing kept.
    UniversalObjektEbeneVergessen();
    Zeichnung& z = Scheibe().Bild;
    const auto zeichnen = [&z](bool alleObjekte) {
        // An observed drawing draws every object; one no one watches may take the layer.
        ZeichnungsBeobachter* vorher = Zeichnung::BeobachterSetzen(alleObjekte ? &ruxtest::Zeichnungen() : nullptr);
        Scheibe().Scheiben_Aufbau();
        // The former observer is put back at once, which limits the switch to this one drawing.
        Zeichnung::BeobachterSetzen(vorher);
        // A deep copy, so the next drawing into the same image cannot change the pixels being
        // compared.
        return z.Bild().copy();
    };
    const auto vergleichen = [&](const char* fall) {
        SCOPED_TRACE(fall);
        // The full drawing comes first as the reference. Of the two unobserved ones after it, the
        // first may still have to build the layer and the second can use it.
        const QImage alle = zeichnen(true);
        EXPECT_EQ(zeichnen(false), alle) << "drawn or from the layer";
        EXPECT_EQ(zeichnen(false), alle) << "from the layer";
    };
    // Changes add up from here: each comparison starts with the hits, zoom and pan of the one
    // before.
    vergleichen("first drawing");
    Schuss(2000, 2500, 8.0f);
    vergleichen("a further hit");
    ZoomIndex = 1;
    Ansicht(8500);
    ZoomIndex = 1;
    vergleichen("one step in");
    ZentrumX += 1500;
    vergleichen("panned");
    // Colour, fill and width change but the number of lines does not, so a layer checked by count
    // alone would still show the old rectangle.
    Scheibe().lbxObjekte[0][1] = "R;-4000;4000;4000;-4000;255;6;2";
    vergleichen("a changed line");
}

TEST_F(UniversalZeichnung, SecondTargetShowsItsOwnBackground)
{
    Viertel(170, 170).save(tmp.file(QStringLiteral("eins.bmp")), "BMP");
    QImage zwei(100, 100, QImage::Format_RGB32);
    zwei.fill(Qt::magenta);
    zwei.save(tmp.file(QStringLiteral("zwei.bmp")), "BMP");
    Scheibe().lbxScheibe[0] = {"P;eins.bmp"};
    Scheibe().lbxScheibe[1] = {"P;zwei.bmp"};
    Scheibe().lbxObjekte[0] = {"L;0;0;0;0;0;1"};
    Scheibe().lbxObjekte[1] = {"L;0;0;0;0;0;1"};
    Scheibe().SetUniversalTargetLbxScheibe(0, 0);
    Zeichnen();
    EXPECT_EQ(Ziel(-3000, 3000), QColor(Qt::red));

    // Moved before the header call, which would otherwise read eins.bmp from list 0 into the
    // second store.
    AktScheibenIndex = 1;
    Scheibe().SetUniversalTargetLbxScheibe(1, 0);
    Zeichnen();
    EXPECT_EQ(Ziel(-3000, 3000), QColor(Qt::magenta));

    // A picture that cannot be loaded: no earlier background shows.
    Scheibe().lbxScheibe[1] = {"P;fehlt.bmp"};
    Scheibe().SetUniversalTargetLbxScheibe(1, 0);
    Zeichnen();
    // Magenta was shown just before, so the plain background colour proves that the old picture is
    // gone.
    EXPECT_EQ(Ziel(-3000, 3000), FarbeAusNummer(Scheibe().Bild.BackColor));
}

// A card size far off the picture's would stretch the crop to millions of lines: the
// background is left out and the log says why; a sane header afterwards shows it again.
TEST_F(UniversalZeichnung, CardSizeFarOffThePictureLeavesTheBackgroundOut)
{
    Viertel(170, 170).save(tmp.file(QStringLiteral("hinten.bmp")), "BMP");
    Diagnose().Zuruecksetzen();
    Diagnose().Auswaehlen(0, true);
    // The card is ten times as wide as high while the picture is square, so their proportions
    // differ by a factor of 10.
    Scheibe().lbxScheibe[0] = {"S;17000;1700", "P;hinten.bmp"};
    Scheibe().lbxObjekte[0] = {"L;0;0;0;0;0;1"};
    Scheibe().SetUniversalTargetLbxScheibe(0, 0);
    Zeichnen();
    EXPECT_TRUE(Scheibe().Hardcopy.Picture.isNull()) << Scheibe().Hardcopy.Picture.height() << " lines";
    EXPECT_EQ(Ziel(-3000, 3000), FarbeAusNummer(Scheibe().Bild.BackColor));
    EXPECT_TRUE(Diagnose().Zeilen.join('\n').contains(QStringLiteral("Hintergrund bleibt weg")))
        << Diagnose().Zeilen.join('\n').toStdString();

    Scheibe().lbxScheibe[0] = {"S;17000;17000", "P;hinten.bmp"};
    Scheibe().SetUniversalTargetLbxScheibe(0, 0);
    Zeichnen();
    EXPECT_EQ(Ziel(-3000, 3000), QColor(Qt::red));
}

TEST_F(UniversalZeichnung, WideCardWithoutZoomLevelsKeepsTheOldBackground)
{
    Viertel(300, 100).save(tmp.file(QStringLiteral("breit.bmp")), "BMP");
    Scheibe().lbxScheibe[0] = {"S;30000;10000", "P;breit.bmp"};
    Scheibe().lbxObjekte[0] = {"L;0;0;0;0;0;1"};
    Scheibe().SetUniversalTargetLbxScheibe(0, 0);
    Zeichnen();
    // QImage shares its pixels and detaches on writing, so alt keeps this picture even if Picture
    // is changed later.
    const QImage alt = Scheibe().Picture;
    ASSERT_FALSE(alt.isNull());
    AktScheibe.ZoomLevels = 0;
    // Above step 0 a card wider than high takes the size of its crop from ZoomLevels. With 0
    // levels there is no crop, and Picture stays as it was.
    ZoomIndex = 1;
    Zeichnen();
    EXPECT_EQ(Scheibe().Picture, alt);

    // With zoom levels: the middle square of the picture, one third of its height.
    AktScheibe.ZoomLevels = 3;
    Zeichnen();
    // 10000 / 3 is rounded down to 3333, and (30000 - 3333) / 2 = 13333.5 is rounded down to
    // 13333.
    EXPECT_DOUBLE_EQ(Scheibe().ZoomHeight, 3333);
    EXPECT_DOUBLE_EQ(Scheibe().ZoomLeft, 13333);
    EXPECT_NE(Scheibe().Picture, alt);
}

} // namespace
