// The projector window: where the card is placed in the projection area, and the drawn target
// found again in the window's rendered pixels.
#include "target/ScheibeTestHilfe.h"

#include "extras/fenster/frmProjektor.h"
#include "target/Scheibe.h"

#include <QPainter>

using namespace rux;

namespace {

struct LageFall {
    const char* name;
    double fensterB, fensterH, virtB, virtH, kartonB, kartonH, faktor;
    TwipRechteck lage;
};

class ProjektorLageTest : public ::testing::TestWithParam<LageFall> {};

TEST_P(ProjektorLageTest, PlacesTheCardInTheProjectionArea)
{
    const LageFall& f = GetParam();
    const TwipRechteck r = ProjektorBildLage(f.fensterB, f.fensterH, f.virtB, f.virtH, f.kartonB, f.kartonH, f.faktor);
    EXPECT_EQ(r.Links, f.lage.Links);
    EXPECT_EQ(r.Oben, f.lage.Oben);
    EXPECT_EQ(r.Breite, f.lage.Breite);
    EXPECT_EQ(r.Hoehe, f.lage.Hoehe);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, ProjektorLageTest,
    ::testing::Values(
        // 1024 x 768 pixels, default area, ring target of 17000: f = 0.9, scale 0.13824.
        LageFall{"Ringscheibe", 15360, 11520, 100000, 75000, 17000, 17000, 0.9, {5737, 4009, 2350, 2350}},
        // Hit-zone card of 50000: half the width, two thirds of the height, centred.
        LageFall{"TrefferzonenKarte", 15360, 11520, 100000, 75000, 50000, 50000, 1, {3840, 1920, 7680, 7680}},
        // A card larger than the area starts beyond the window's edges.
        LageFall{"GrosseKarte", 15360, 11520, 100000, 75000, 120000, 90000, 1, {-1536, -1152, 18432, 13824}},
        // The offsets are whole 1/100 mm, cut towards zero: (75000 - 16999) \ 2 = 29000.
        LageFall{"UngeradeDifferenz", 15000, 7500, 100000, 75000, 17001, 16999, 1, {6225, 2900, 2550, 1700}}),
    [](const ::testing::TestParamInfo<LageFall>& i) { return std::string(i.param.name); });

class ProjektorTest : public ruxtest::ScheibeTest {
protected:
    void TearDown() override
    {
        rux::Fenster::Unload(&frmProjektor());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ScheibeTest::TearDown();
    }
};

TEST_F(ProjektorTest, ShowsTheCapturedTargetAtTheCardsPlace)
{
    LinienEinstellungen.ProjektorVirtB = 100000;
    LinienEinstellungen.ProjektorVirtH = 75000;
    AktScheibe.KartonBreite = 17000;
    AktScheibe.KartonHoehe = 17000;
    Zeichnen();
    FlaecheProzent = 90;
    frmProjektorFenster& p = frmProjektor();
    p.Move(0, 0, 1024 * 15, 768 * 15);
    p.Show();
    p.BildZeigen();

    const TwipRechteck& lage = p.imgZielLage();
    EXPECT_EQ(lage.Links, 5737);
    EXPECT_EQ(lage.Oben, 4009);
    EXPECT_EQ(lage.Breite, 2350);
    EXPECT_EQ(lage.Hoehe, 2350);
    QWidget* img = p.findChild<QWidget*>(QStringLiteral("imgZiel"));
    EXPECT_EQ(img->geometry(), Form::TwRect(5737, 4009, 2350, 2350));

    // The capture: 89.9 % of the target window's drawing from 5 % of it, with both the black
    // centre and white rings in it.
    const QImage ziel = Scheibe().CaptureBild();
    EXPECT_NEAR(ziel.width(), Scheibe().width() * 0.899, 1.5);

    // Rendered: the picture stretched into the image control, black around it.
    const QImage bild = p.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage erwartet(img->size(), QImage::Format_RGB32);
    {
        QPainter m(&erwartet);
        m.drawImage(erwartet.rect(), ziel);
    }
    EXPECT_EQ(bild.copy(img->geometry()), erwartet);
    int hell = 0;
    for (int y = 0; y < erwartet.height(); y += 4)
        for (int x = 0; x < erwartet.width(); x += 4)
            hell += qGray(erwartet.pixel(x, y)) > 128;
    EXPECT_GT(hell, 10) << "the rings show, not only black";
    EXPECT_EQ(bild.pixelColor(img->x() - 3, img->y() - 3), QColor(Qt::black));
    EXPECT_EQ(bild.pixelColor(img->geometry().right() + 3, img->geometry().bottom() + 3), QColor(Qt::black));
}

} // namespace
