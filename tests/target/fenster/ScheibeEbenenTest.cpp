// The ring target redrawn in layers: every picture is the full redraw's, pixel for pixel,
// and what the window paints again covers every pixel that changed.
#include "target/ScheibeTestHilfe.h"
#include "target/fenster/ScheibeFenster.h"

#include <QGuiApplication>
#include <QScreen>

#include <QSignalBlocker>
#include <functional>

using namespace rux;
using ruxtest::ScheibeTest;

namespace {

// A case is run twice on the same objects, so its functions must do the same thing each time they
// are called. They work on the global settings and shot record, which Ablauf puts back before each
// run. An empty vorher is skipped, while an empty function in schritte would throw when called.
struct EbenenFall {
    const char* name;
    std::function<void()> vorher;                   // settings before the first drawing
    std::vector<std::function<void()>> schritte;    // each followed by a redraw
};

// googletest finds this by argument lookup and prints the case by its name in messages, instead of
// the bytes of the struct.
void PrintTo(const EbenenFall& fall, std::ostream* os)
{
    *os << fall.name;
}

// Puts one hit at the end of the record and selects it, which is what makes it the newest and the
// marked one for the next redraw. It draws nothing itself; the caller redraws.
void Treffer(float x, float y, float wert)
{
    SchussDaten& d = AktDaten;
    // This comes first because the slot written below is read from Index afterwards.
    d.NaechsterSchuss();
    const auto i = static_cast<std::size_t>(d.Index);
    d.X_Pos[i] = x;
    d.Y_Pos[i] = y;
    d.Ringwert[i] = wert;
    d.MarkSchuss = d.Index;
    // The division is a whole-number one before the cast: slot 9 still belongs to series 0, slot
    // 10 begins series 1.
    d.SerienIndex = static_cast<float>(i / 10);
    d.MarkSerie = d.SerienIndex;
}

// n hits spread over the target, values from 10.9 down.
std::function<void()> Treffer(int n, int versatz = 0)
{
    // Anzahl is read when the step runs, not when it is built, so places depend on the record at
    // that moment and come out alike in both runs of a case. For i = 4 the hit lies at x = 1508 -
    // 1500 = 8, y = 2132 - 1500 = 632, with value 10.5. For i from 0 up, both coordinates stay
    // within -1500 to 1499 and values within 10.9 to 7.0.
    return [n, versatz] {
        for (int k = 0; k < n; ++k) {
            const int i = static_cast<int>(AktDaten.Anzahl) + k + versatz;
            Treffer(static_cast<float>((i * 377) % 3000 - 1500), static_cast<float>((i * 533) % 3000 - 1500),
                    10.9f - static_cast<float>(i % 40) / 10.0f);
        }
    };
}

// The unzoomed view of a visible width, as the fixture's.
void Sicht(double breite)
{
    // All three inputs are set before MassstabSetzen is called. Field and two margins add up to
    // 100 percent: a width of 17000 gives a field of 15300 between margins of 850.
    SichtBreite = breite;
    FlaecheProzent = 90;
    RandProzent = 5;
    MassstabSetzen();
}

std::function<void()> Ein(float x, float y, float wert = 9.5f)
{
    // Captured by value, because the step runs long after this call has returned.
    return [=] { Treffer(x, y, wert); };
}

std::vector<std::function<void()>> Mal(int n, const std::function<void()>& schritt)
{
    // Each copy is a step of its own and gets its own redraw: Mal(6, Treffer(1)) redraws six times
    // with one hit more each time, while Treffer(6) adds six hits before a single redraw.
    return std::vector<std::function<void()>>(static_cast<std::size_t>(n), schritt);
}

std::vector<std::function<void()>> Verbinden(std::initializer_list<std::vector<std::function<void()>>> teile)
{
    // The parts keep their order. They are copied, since the elements of an initializer list are
    // const.
    std::vector<std::function<void()>> alle;
    for (const auto& t : teile)
        alle.insert(alle.end(), t.begin(), t.end());
    return alle;
}

// The first pixel where two pictures differ, for the message.
QString Unterschied(const QImage& a, const QImage& b)
{
    // Sizes are compared first, because the loop runs over the measure of a and would read outside
    // a smaller b.
    if (a.size() != b.size())
        return QStringLiteral("sizes differ");
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("first at %1,%2: %3 against %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16)
                    .arg(b.pixel(x, y), 8, 16);
    // An empty string means that the pictures are alike.
    return QString();
}

// Whether the pictures are alike outside r.
QString AusserhalbGleich(const QImage& vorher, const QImage& nachher, const QRect& r)
{
    // Pictures of different size cannot be compared pixel by pixel. Then the only acceptable
    // report is one that covers the whole new picture.
    if (vorher.size() != nachher.size())
        return r.contains(nachher.rect()) ? QString() : QStringLiteral("size changed, not all repainted");
    for (int y = 0; y < vorher.height(); ++y)
        for (int x = 0; x < vorher.width(); ++x)
            if (!r.contains(x, y) && vorher.pixel(x, y) != nachher.pixel(x, y))
                return QStringLiteral("changed outside the repainted part at %1,%2").arg(x).arg(y);
    return QString();
}

// Runs one case twice from the same start, once keeping the layers and once without them, and
// compares the pictures. The start values are copied in SetUp, because the case's functions change
// the globals and the second run must not inherit what the first one left.
class ScheibeEbenen : public ScheibeTest, public ::testing::WithParamInterface<EbenenFall> {
protected:
    void SetUp() override
    {
        // The base sets up first, so the copies below hold the fixture's settings and not those of
        // an earlier test.
        ScheibeTest::SetUp();
        // Layers draw only for a lane without an observer of the drawings.
        beobachter_ = Zeichnung::BeobachterSetzen(nullptr);
        einstellungen_ = LinienEinstellungen;
        scheibe_ = AktScheibe;
        wettbewerb_ = AktWettbewerb;
    }
    void TearDown() override
    {
        // The layer kept from this case's last drawing is dropped and the observer handed back, so
        // that the next test starts with neither changed.
        Scheibe().Bild.EbenenVergessen();
        Zeichnung::BeobachterSetzen(beobachter_);
        ScheibeTest::TearDown();
    }

    // The case run from an empty record: the picture after each redraw, with layers or
    // with the kept layer forgotten before each redraw (a full redraw). With layers, the
    // part reported as changed is checked to hold every changed pixel.
    std::vector<QImage> Ablauf(const EbenenFall& fall, bool voll)
    {
        // Settings, target and competition go back to the start values, and the record is emptied.
        // Without this the second run would begin with, say, the changed caption or the sighting
        // flag of the first.
        LinienEinstellungen = einstellungen_;
        AktScheibe = scheibe_;
        AktWettbewerb = wettbewerb_;
        AktDaten = SchussDaten{};
        // Print mode and window size belong to the view and outlast a case too: one case switches
        // Ausdruck on, another leaves the view at 700 x 700. The scale is set after the size.
        Scheibe().Ausdruck = false;
        Scheibe().resize(911, 911);
        Ansicht(17000);
        if (fall.vorher)
            fall.vorher();
        ScheibeForm& f = Scheibe();
        // A target window loaded by another test would take the changed part itself.
        const QSignalBlocker ohneFenster(&f);
        // The first drawing is a full one in both runs, so they start from the same picture.
        f.Bild.EbenenVergessen();
        std::vector<QImage> bilder;
        f.Scheiben_Aufbau();
        // The report of the first drawing is taken and dropped; otherwise it would count towards
        // step 1 and hide a part missing from that step's own report.
        f.Bild.AenderungNehmen();
        // A deep copy, since the next redraw goes on drawing into the same picture.
        bilder.push_back(f.Bild.Bild().copy());
        for (std::size_t i = 0; i < fall.schritte.size(); ++i) {
            fall.schritte[i]();
            // Forgotten after the step and right before the redraw, so that nothing drawn earlier
            // can be reused for this picture.
            if (voll)
                f.Bild.EbenenVergessen();
            f.Scheiben_Aufbau();
            // Taken after each redraw, so the rectangle speaks for this step alone.
            const QRect geaendert = f.Bild.AenderungNehmen();
            bilder.push_back(f.Bild.Bild().copy());
            if (!voll) {
                // The new picture is already in the list, so the one before it is at size - 2. The
                // first drawing is in the list as well, which makes this valid from step 1 on.
                const QString fehler = AusserhalbGleich(bilder[bilder.size() - 2], bilder.back(), geaendert);
                EXPECT_TRUE(fehler.isEmpty()) << "step " << i + 1 << ": " << fehler.toStdString();
            }
        }
        return bilder;
    }

private:
    // Not owned: the observer that was set before, kept only to be put back in TearDown.
    ZeichnungsBeobachter* beobachter_ = nullptr;
    // This copy and the two below are the start values for each call of Ablauf.
    LinienEinstellungenTyp einstellungen_;
    ScheibenDef scheibe_;
    WettbewerbDef wettbewerb_;
};

TEST_P(ScheibeEbenen, PicturesAsTheFullRedraw)
{
    const EbenenFall& fall = GetParam();
    const std::vector<QImage> schichten = Ablauf(fall, false);
    const std::vector<QImage> ganz = Ablauf(fall, true);
    // Fatal, because the loop below indexes both lists by the length of one.
    ASSERT_EQ(schichten.size(), ganz.size());
    // Index 0 is the drawing before any step, so "after step 0" in a message means that the first
    // pictures already differ.
    for (std::size_t i = 0; i < ganz.size(); ++i)
        EXPECT_TRUE(schichten[i] == ganz[i]) << "after step " << i << ": " << Unterschied(schichten[i], ganz[i]).toStdString();
}

// Names of the corner and edge hits: the field ends 7650 from the centre (5 % margin of 17000).
const EbenenFall Faelle[] = {
    {"FirstHit", {}, {Ein(0, 0, 10.9f)}},
    {"ManyHits", {}, Mal(40, Treffer(1))},
    {"SeveralHitsAtOnce", {}, {Treffer(3), Treffer(5), Treffer(1)}},
    {"HitsAtTheEdgeAndCorner",
     {},
     {Treffer(3), Ein(7600, 0), Ein(-7640, 7640), Ein(7700, -7700, 0), Ein(0, -7660, 0), Ein(200, 200), Ein(8400, 8400, 0)}},
    {"OverlappingHits", {}, {Ein(100, 100), Ein(120, 110), Ein(100, 100), Ein(90, 130), Ein(100, 100)}},
    {"NewestHitEnlargedWithCrossesAndWidePens",
     [] { LinienEinstellungen.TrefferVergroessern = 1; },
     Verbinden({Mal(6, Treffer(1)), {Ein(7500, 7500), Ein(-7600, -7000)}})},
    {"CrossesInsteadOfCircles", [] { LinienEinstellungen.TrefferKreise = 0; }, Mal(8, Treffer(1))},
    {"NewestAsResultColour",
     [] {
         // The three settings are switched on together, so the newest hit is drawn differently
         // from how it looks once it is an older one.
         LinienEinstellungen.TrefferAlsErgMarke = 1;
         LinienEinstellungen.AktTrefferAlsErgMarke = 1;
         LinienEinstellungen.ErgMarkeZeigen = 1;
     },
     Mal(6, Treffer(1))},
    {"NewestNotSetApart", [] { LinienEinstellungen.AktTrefferHerausheben = 0; }, Mal(6, Treffer(1))},
    {"MeanAndGroupCircle",
     [] {
         // Both marks depend on all hits and so can move with each new one, which means the old
         // mark has to vanish from the picture as well.
         LinienEinstellungen.MittlereTrefferLage = 1;
         LinienEinstellungen.StreuKreis = 3;
     },
     Mal(8, Treffer(1))},
    {"SelectedOlderHit",
     {},
     {Treffer(5), [] { AktDaten.MarkSchuss = 1; }, Treffer(1), [] { AktDaten.MarkSchuss = 3; }, Treffer(1)}},
    {"ZoomInAndOut",
     {},
     {Treffer(5), [] { Sicht(6000); }, Treffer(1), Treffer(1), [] { Sicht(17000); }, Treffer(1)}},
    {"PanAndBack",
     {},
     {Treffer(4), [] { ZentrumX += 1000; }, Treffer(1), [] { ZentrumX -= 1000; }, Treffer(1)}},
    {"SeriesView",
     [] { LinienEinstellungen.SerienAnzeige = 1; },
     Verbinden({Mal(12, Treffer(1)), {[] { AktDaten.MarkSerie = 0; }, Treffer(1), [] { AktDaten.MarkSerie = 1; }}})},
    {"HitRemovedAndAddedAgain",
     {},
     {Treffer(5),
      [] {
          // Only the counters step back; the removed hit's coordinates and value stay in the
          // arrays. The next hit takes the freed slot, so the record has its old length again with
          // different content.
          AktDaten.Index -= 1;
          AktDaten.Anzahl -= 1;
          AktDaten.MarkSchuss = AktDaten.Index;
      },
      Treffer(1), Treffer(1)}},
    {"OlderHitCorrected", {}, {Treffer(5), [] { AktDaten.X_Pos[2] += 300; }, Treffer(1)}},
    {"RecordCleared", {}, {Treffer(6), [] { AktDaten = SchussDaten{}; }, Treffer(1), Treffer(1)}},
    {"DrawingClearedBetween", {}, {Treffer(3), [] { Scheibe().Bild.Cls(); }, Treffer(1), Treffer(1)}},
    {"DrawnOverBetweenRedraws",
     {},
     {Treffer(3),
      [] {
          // Draws straight into the picture, past Scheiben_Aufbau, a thick line from (100, 100) to
          // (16900, 8500) at a width of 17000. The redraw after it has to equal the full one, so
          // no trace of the line may remain. The pen goes back to width 1 because it is state of
          // the drawing.
          Zeichnung& z = Scheibe().Bild;
          z.ForeColor = 0x00FF00u;
          z.DrawWidth = 9;
          z.Line(100, 100, SichtBreite - 100, SichtBreite / 2);
          z.DrawWidth = 1;
      },
      Treffer(1), Treffer(1)}},
    {"PrintModeBetween",
     {},
     {Treffer(3), [] { Scheibe().Ausdruck = true; }, Treffer(1), [] { Scheibe().Ausdruck = false; }, Treffer(1)}},
    {"CaptionChanged",
     [] { LinienEinstellungen.DisziplinAnzeige = 1; },
     {Treffer(3), [] { AktWettbewerb.Bezeichnung = QStringLiteral("LG 60 anders"); }, Treffer(1)}},
    {"ViewResized", {}, {Treffer(3), [] { Scheibe().resize(700, 700); }, Treffer(1), Treffer(1)}},
    {"BlackDiscTarget", [] { AktScheibe.ScheibenArt = 5; }, Mal(5, Treffer(1))},
    {"SightingCorner", [] { AktScheibe.Probe = 1; }, {Treffer(2), Ein(7000, 7000), Treffer(1)}},
};

// The case names become parts of the test names, so they have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Faelle, ScheibeEbenen, ::testing::ValuesIn(Faelle),
                         [](const ::testing::TestParamInfo<EbenenFall>& info) { return std::string(info.param.name); });

// The layers do their work: a hit added to many redraws far less than the whole picture.
TEST_F(ScheibeTest, AHitAddedChangesOnlyItsSurroundings)
{
    // The observer is set aside for the drawings and put back before the checks.
    ZeichnungsBeobachter* beobachter = Zeichnung::BeobachterSetzen(nullptr);
    ScheibeForm& f = Scheibe();
    const QSignalBlocker ohneFenster(&f);
    // Thirty hits on a slanting line, from (-750, -600) to (700, 560), so the redraw measured
    // below has a well-filled picture to start from.
    for (int i = 0; i < 30; ++i)
        Treffer(static_cast<float>(i * 50 - 750), static_cast<float>(i * 40 - 600), 9.0f);
    f.Bild.EbenenVergessen();
    f.Scheiben_Aufbau();
    // Takes the report of the full drawing, which would otherwise be mixed into that of the single
    // hit.
    f.Bild.AenderungNehmen();
    Treffer(500, 500, 10.0f);
    f.Scheiben_Aufbau();
    const QRect r = f.Bild.AenderungNehmen();
    f.Bild.EbenenVergessen();
    Zeichnung::BeobachterSetzen(beobachter);
    // An empty rectangle has area 0 and would pass the next check, although the hit must have
    // changed something.
    EXPECT_FALSE(r.isEmpty());
    // The bound is a quarter of the picture: 207480 pixels at 911 x 911.
    EXPECT_LT(r.width() * r.height(), f.Bild.Pixel().width() * f.Bild.Pixel().height() / 4) << "changed: " << r.x()
        << "," << r.y() << " " << r.width() << "x" << r.height();
}

} // namespace

namespace {

// The window repaints only what changed: what it shows after hits drawn in layers is the
// picture, pixel for pixel, inside the margin (the arrow buttons lie over the margin).
TEST_F(ScheibeTest, TheWindowShowsThePictureAfterHitsInLayers)
{
    ZeichnungsBeobachter* beobachter = Zeichnung::BeobachterSetzen(nullptr);
    ScheibeForm& f = Scheibe();
    ScheibeFenster& w = ScheibeFensterLaden();
    // The window has to be on the screen, since the comparison reads it back from there.
    f.Zeigen();
    f.Bild.EbenenVergessen();
    f.Scheiben_Aufbau();
    // Paints the first, full drawing and lets pending events run, so the window shows a complete
    // picture before the hits come.
    f.SofortMalen();
    QCoreApplication::processEvents();
    // Six hits from (-1000, 700) to (1000, -800), each drawn and painted by itself. A changed part
    // left unpainted after one of them would still show old pixels when the window is grabbed.
    for (int i = 0; i < 6; ++i) {
        Treffer(static_cast<float>(i * 400 - 1000), static_cast<float>(700 - i * 300), 9.5f);
        f.Scheiben_Aufbau();
        f.SofortMalen();
    }
    QCoreApplication::processEvents();
    // Converted to RGB32, so that a differing pixel value means a different colour and not another
    // format of the grabbed picture.
    const QImage gezeigt = QGuiApplication::primaryScreen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage bild = f.Bild.Bild();
    // Cleaned up before the first fatal check, which would leave the test and skip it.
    f.Bild.EbenenVergessen();
    Zeichnung::BeobachterSetzen(beobachter);
    // Both pictures are read with the same coordinates below, so they must have the same size.
    ASSERT_EQ(gezeigt.size(), bild.size());
    // Compared where the window shows its picture: inside the margin, and not under a
    // control an earlier test may have left showing (the readout, a picture).
    const int rand = static_cast<int>(std::ceil(RandBreite * bild.width() / SichtBreite)) + 2;
    // With a margin of 850 in 17000 and 911 pixels, rand is 45.55 rounded up to 46, plus 2 spare
    // pixels, 48 in all. The field compared is then 815 pixels wide.
    const QRect feld = bild.rect().adjusted(rand, rand, -rand, -rand);
    std::vector<QRect> darueber;
    // Direct children only, because geometry is relative to the parent: for these it is in the
    // window's own coordinates, the same as those of the pictures.
    for (const QWidget* k : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (k->isVisible())
            darueber.push_back(k->geometry());
    int verglichen = 0;
    for (int y = feld.top(); y <= feld.bottom(); ++y)
        for (int x = feld.left(); x <= feld.right(); ++x) {
            if (std::any_of(darueber.begin(), darueber.end(), [&](const QRect& r) { return r.contains(x, y); }))
                continue;
            ++verglichen;
            if (gezeigt.pixel(x, y) != bild.pixel(x, y)) {
                // Names the control at this place, if there is one, to tell a wrongly painted
                // picture from a control lying over it.
                const QWidget* k = w.childAt(x, y);
                ADD_FAILURE() << "first at " << x << "," << y << ": " << std::hex << gezeigt.pixel(x, y) << " against "
                              << bild.pixel(x, y) << (k ? " under " + k->objectName().toStdString() : std::string());
                // One differing pixel is enough; going on could report hundreds of thousands.
                return;
            }
        }
    // Guards against passing with next to nothing compared, should controls cover most of the
    // field.
    EXPECT_GT(verglichen, feld.width() * feld.height() / 2);
}

} // namespace
