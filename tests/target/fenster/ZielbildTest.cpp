// Hit-zone picture targets in the target window: loading and fitting the pictures, the
// markers burnt into the working picture, scoring by the zone map with the lane devices,
// zoom, pan, the zoom level from the range server and the saved picture.
#include "support/Platzhalter.h"
#include "target/fenster/ScheibeFenster.h"
#include "support/Elemente.h"
#include "support/Zielbilder.h"
#include "target/ScheibeTestHilfe.h"

#include "config/Diagnose.h"
#include "devices/fenster/KST.h"
#include "devices/fenster/frmDZORM.h"
#include "support/Doppelscheibe.h"
#include "config/Netzwerk.h"
#include "shots/AutoZoom.h"
#include "config/Layout.h"
#include "shots/SchussVerarbeiten.h"
#include "target/Trefferzonen.h"

#include <QFile>
#include <QTest>

using namespace rux;
using ruxtest::ScheibeTest;

namespace {

class ZielbildTest : public ScheibeTest {
protected:
    void SetUp() override
    {
        ScheibeTest::SetUp();
        LinienEinstellungenTyp& e = LinienEinstellungen;
        e.TrefferZone = 1;
        e.ErgMarkeZeigen = 0;
        ScheibenDef& s = AktScheibe;
        s.ScheibenArt = 2;
        s.HinterGrundBildDatei = QStringLiteral("ziel.bmp");
        s.ZoomLevels = 4;
        s.OffsetX = 0;
        s.OffsetY = 0;
        AktWaffe.AnzeigeRadius = 100;
        AktWettbewerb.WertungsRadius = 0;
        PanRichtungX = {1, 0, -1, -1, -1, 0, 1, 1, 0};
        PanRichtungY = {1, 1, 1, 0, -1, -1, -1, 0, 0};
        KST().Unload();
        Karte(1000, 1000, 10000, 10000);
    }

    // Pictures of px x py pixels for a card kb x kh, in the program folder; the view scaled
    // to the larger card side.
    void Karte(int px, int py, double kb, double kh)
    {
        ruxtest::ZielbilderSchreiben(tmp.path(), QStringLiteral("ziel.bmp"), QSize(px, py));
        AktScheibe.KartonBreite = kb;
        AktScheibe.KartonHoehe = kh;
        Ansicht(std::max(kb, kh));
    }

    static void Laden() { Scheibe().TrefferZonenScheibe_Laden(platform::ProgramFolder()); }

    // Pixel of the working picture at a hit position (1/100 mm from the target centre).
    static QRgb Punkt(double x, double y)
    {
        const BildAblage& z = Scheibe().Zielbild;
        const QPointF k = KartenPunkt({z.ScaleWidth, z.ScaleHeight, 0, 0}, x, y);
        return z.Picture.pixel(static_cast<int>(k.x() * z.Picture.width() / z.ScaleWidth),
                               static_cast<int>(k.y() * z.Picture.height() / z.ScaleHeight)) & 0xFFFFFFu;
    }

    // Pixels of colour c below and right of the hit at (x, y) that lie outside its marker:
    // the visible part of a shot number.
    static int ZahlPixel(double x, double y, QRgb c)
    {
        const BildAblage& z = Scheibe().Zielbild;
        const QPointF k = KartenPunkt({z.ScaleWidth, z.ScaleHeight, 0, 0}, x, y);
        const int mx = static_cast<int>(k.x() * z.Picture.width() / z.ScaleWidth);
        const int my = static_cast<int>(k.y() * z.Picture.height() / z.ScaleHeight);
        int n = 0;
        for (int dy = 0; dy < 20; ++dy)
            for (int dx = 0; dx < 30; ++dx)
                if (dx * dx + dy * dy > 7 * 7 && (z.Picture.pixel(mx + dx, my + dy) & 0xFFFFFFu) == c)
                    ++n;
        return n;
    }

    static QString Log() { return Diagnose().Zeilen.join(QLatin1Char('\n')); }
};

constexpr QRgb Gruen = 0x00FF00u; // FarbeAllerTreffer 65280
constexpr QRgb Blau = 0x0000FFu;  // FarbeMarkTreffer 16711680
constexpr QRgb Rot = 0xFF0000u;   // FarbeAktTreffer 255

// ---- loading ---------------------------------------------------------------------------

struct EinpassFall {
    const char* name;
    int px, py;
    double kb, kh;
};

class ZielbildEinpassen : public ZielbildTest, public testing::WithParamInterface<EinpassFall> {};

TEST_P(ZielbildEinpassen, PictureFillsTheFieldAcrossOrDownAndIsShown)
{
    const EinpassFall& f = GetParam();
    Karte(f.px, f.py, f.kb, f.kh);
    Laden();
    ScheibeForm& s = Scheibe();
    EXPECT_EQ(s.Zielbild.Picture.size(), QSize(f.px, f.py));
    EXPECT_EQ(s.Hitzone.Picture.size(), QSize(f.px, f.py));
    EXPECT_EQ(s.Hitzone.ScaleWidth, f.kb);
    EXPECT_EQ(s.Hitzone.ScaleHeight, f.kh);
    EXPECT_EQ(s.ZoomLeft, 0);
    EXPECT_EQ(s.ZoomTop, 0);
    EXPECT_EQ(s.ZoomWidth, f.kb);
    EXPECT_EQ(s.ZoomHeight, f.kh);
    EXPECT_EQ(ZoomIndex, 0);

    // In pixels of the 911-pixel window.
    const double k = 911.0 / SichtBreite;
    const QRectF soll = Einpassen(ScheibenFeld * k, RandBreite * k, f.px, f.py);
    const QRect g = s.ZielBild_Darstellung->geometry();
    EXPECT_NEAR(g.left(), soll.left(), 1);
    EXPECT_NEAR(g.top(), soll.top(), 1);
    EXPECT_NEAR(g.width(), soll.width(), 1);
    EXPECT_NEAR(g.height(), soll.height(), 1);

    // The view drawn as the lane draws it once the target is set up.
    s.Scheiben_Aufbau();
    s.TrefferZonenScheibe_darstellen(0);
    const QImage bild = ScheibeFensterLaden().grab().toImage();
    // The zone picture (TrefferZone 1): green in the middle, white at the card's corner.
    EXPECT_EQ(bild.pixel(g.center()) & 0xFFFFFFu, 0x00FF00u);
    EXPECT_EQ(bild.pixel(g.topLeft() + QPoint(2, 2)) & 0xFFFFFFu, 0xFFFFFFu);
    // Beside the picture the window shows its own drawing.
    const QPoint daneben = f.px < f.py ? QPoint(g.left() - 3, g.center().y()) : QPoint(g.center().x(), g.top() - 3);
    EXPECT_NE(bild.pixel(daneben) & 0xFFFFFFu, 0xFFFFFFu);
}

INSTANTIATE_TEST_SUITE_P(Faelle, ZielbildEinpassen,
                         testing::Values(EinpassFall{"wide", 600, 400, 6000, 4000},
                                         EinpassFall{"tall", 400, 600, 4000, 6000}),
                         [](const testing::TestParamInfo<EinpassFall>& i) { return std::string(i.param.name); });

TEST_F(ZielbildTest, PlainPictureFromTheFolderGivenZoneMapAlwaysFromTheProgramFolder)
{
    const QString netz = tmp.file(QStringLiteral("netz"));
    ruxtest::ZielbilderSchreiben(netz, QStringLiteral("ziel.bmp"), QSize(300, 300));
    LinienEinstellungen.TrefferZone = 0;
    Scheibe().TrefferZonenScheibe_Laden(netz);
    EXPECT_EQ(Scheibe().Zielbild.Picture.size(), QSize(300, 300));
    EXPECT_EQ(Scheibe().Zielbild.Picture.pixel(150, 150) & 0xFFFFFFu, (ruxtest::ZielbildGrau & 0xFFFFFFu)) << "the plain picture";
    EXPECT_EQ(Scheibe().Hitzone.Picture.size(), QSize(1000, 1000)) << "the map of the program folder";

    LinienEinstellungen.TrefferZone = 1;
    Scheibe().TrefferZonenScheibe_Laden(netz);
    EXPECT_EQ(Scheibe().Zielbild.Picture.pixel(150, 150) & 0xFFFFFFu, 0x00FF00u) << "the zone picture";
}

TEST_F(ZielbildTest, APictureThatCannotBeLoadedLeavesItsStoreEmptyAndIsLogged)
{
    Laden();
    ASSERT_FALSE(Scheibe().Zielbild.Picture.isNull());
    AktScheibe.HinterGrundBildDatei = QStringLiteral("fehlt.bmp");
    Laden();
    EXPECT_TRUE(Scheibe().Zielbild.Picture.isNull()) << "never the previous target's picture";
    EXPECT_TRUE(Scheibe().Hitzone.Picture.isNull());
    EXPECT_TRUE(Log().contains(QStringLiteral("HZ_fehlt.bmp"))) << Log().toStdString();
    float x = 0, y = 0;
    int16_t wert = 99;
    EXPECT_FALSE(Scheibe().HitDetection(x, y, 0, wert)) << "no map: cannot score";
    EXPECT_EQ(wert, 99);

    // A name from a definition is a bare name inside the folder.
    AktScheibe.HinterGrundBildDatei = QStringLiteral("../ziel.bmp");
    Laden();
    EXPECT_TRUE(Scheibe().Zielbild.Picture.isNull());

    // An empty name reads nothing and changes nothing.
    AktScheibe.HinterGrundBildDatei = QStringLiteral("ziel.bmp");
    Laden();
    AktScheibe.HinterGrundBildDatei = QString();
    Scheibe().ZoomWidth = 123;
    Laden();
    EXPECT_FALSE(Scheibe().Zielbild.Picture.isNull());
    EXPECT_EQ(Scheibe().ZoomWidth, 123);
}

struct KopfFall {
    const char* name;
    int32_t breite, hoehe;
    bool geladen;
};

class ZielbildKopf : public ZielbildTest, public testing::WithParamInterface<KopfFall> {};

TEST_P(ZielbildKopf, APictureLargerThanATargetShowsIsRefusedByItsHeader)
{
    const KopfFall& f = GetParam();
    for (const char* name : {"ziel.bmp", "HZ_ziel.bmp"})
        tmp.write(QLatin1String(name), ruxtest::BitmapKopf(f.breite, f.hoehe));
    Diagnose().Zuruecksetzen();
    Laden();
    EXPECT_EQ(!Scheibe().Zielbild.Picture.isNull(), f.geladen);
    EXPECT_EQ(!Scheibe().Hitzone.Picture.isNull(), f.geladen);
    EXPECT_EQ(Log().contains(QStringLiteral("Zielbild zu gross")), !f.geladen) << Log().toStdString();
    float x = 0, y = 0;
    int16_t wert = 99;
    EXPECT_EQ(Scheibe().HitDetection(x, y, 1, wert), f.geladen);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, ZielbildKopf,
    testing::Values(KopfFall{"SmallPictureShortOfPixels", 64, 48, true},
                    KopfFall{"TopDownPicture", 64, -48, true},
                    KopfFall{"TwoMillionPixelsWide", 2097160, 6, false},
                    KopfFall{"TopDownSixtyFiveThousandHigh", 8, -65530, false},
                    KopfFall{"OneSideTooLong", 5000, 10, false},
                    KopfFall{"BothSidesAllowedTooManyPixels", 4000, 4000, false}),
    [](const testing::TestParamInfo<KopfFall>& info) { return std::string(info.param.name); });

// ---- markers -------------------------------------------------------------------------------

TEST_F(ZielbildTest, MarkersAreBurntInWithNumbersForAllButTheNewest)
{
    LinienEinstellungen.TrefferZone = 0;
    AktWaffe.AnzeigeRadius = 50;
    Laden();
    Schuss(-3000, 3000, 5);
    Schuss(0, 3000, 5);
    Schuss(3000, 3000, 10);
    AktDaten.MarkSchuss = 0;
    Scheibe().TrefferZonenScheibe_darstellen(0);
    EXPECT_EQ(Punkt(-3000, 3000), Blau) << "selected";
    EXPECT_EQ(Punkt(0, 3000), Gruen) << "any other";
    EXPECT_EQ(Punkt(3000, 3000), Rot) << "newest";
    EXPECT_EQ(Punkt(0, -3000), (ruxtest::ZielbildGrau & 0xFFFFFFu));
    EXPECT_GT(ZahlPixel(-3000, 3000, Blau), 0);
    EXPECT_GT(ZahlPixel(0, 3000, Gruen), 0);
    EXPECT_EQ(ZahlPixel(3000, 3000, Rot), 0) << "the newest shot has no number";
    // The border of every marker is drawn in its border colour (yellow).
    EXPECT_EQ(Punkt(3000 + 52, 3000), 0xFFFF00u);
    // The display shows the picture with its markers.
    EXPECT_EQ(Scheibe().ZielBild_Darstellung->Picture().constBits(), Scheibe().Zielbild.Picture.constBits());

    // Without numbering and highlighting, fill by value: the newest keeps its own colours.
    LinienEinstellungen.NummerierteTreffer = 0;
    LinienEinstellungen.AktTrefferHerausheben = 0;
    LinienEinstellungen.ErgMarkeZeigen = 1;
    LinienEinstellungen.FarbeErgMarke[4] = 0x00FFFF; // yellow
    LinienEinstellungen.FarbeErgMarke[10] = 0xFF00FF; // magenta
    AktDaten.Ringwert[1] = -4; // a friend hit of the double target unit
    Scheibe().TrefferZonenScheibe_darstellen(1);
    EXPECT_EQ(Punkt(0, 3000), 0xFFFF00u) << "filled by the size of its value";
    EXPECT_EQ(Punkt(3000, 3000), 0xFF00FFu);
    EXPECT_EQ(Punkt(-3000, 3000), Blau);
    EXPECT_EQ(ZahlPixel(-3000, 3000, Blau), 0);
}

TEST_F(ZielbildTest, ARedrawKeepsThePicturesAChangedZoneSettingReloadsThem)
{
    LinienEinstellungen.TrefferZone = 0;
    Scheibe().TrefferZonenScheibe_darstellen(1);
    EXPECT_EQ(Punkt(0, 0), (ruxtest::ZielbildGrau & 0xFFFFFFu)) << "no shot: no marker";
    Schuss(0, 0, 10);
    Scheibe().Zielbild.Picture.setPixel(0, 0, qRgb(1, 2, 3));
    Scheibe().TrefferZonenScheibe_darstellen(0);
    EXPECT_EQ(Scheibe().Zielbild.Picture.pixel(0, 0) & 0xFFFFFFu, 0x010203u) << "not reloaded";
    EXPECT_EQ(Punkt(0, 0), Rot);

    LinienEinstellungen.TrefferZone = 1;
    Scheibe().TrefferZonenScheibe_darstellen(0);
    EXPECT_EQ(Scheibe().Zielbild.Picture.pixel(0, 0) & 0xFFFFFFu, 0xFFFFFFu) << "the zone picture";
    EXPECT_EQ(Punkt(0, 0), Rot) << "markers drawn again";
    EXPECT_EQ(Punkt(2000, 0), 0xFFFF00u);

    // A reload asked for by the reader applies the next zoom step after the markers have
    // shown the whole card again.
    Scheibe().mZielbildNeuLaden = -1;
    ZoomIndex = 2;
    Scheibe().TrefferZonenScheibe_darstellen(0);
    EXPECT_EQ(Scheibe().mZielbildNeuLaden, 0);
    EXPECT_EQ(ZoomIndex, 3);
}

// A lane that starts on a picture target with the plain picture chosen: nothing has been
// loaded yet, so the first showing loads both pictures (the zone setting alone would not ask
// for it, and every hit would score 0 on an empty map).
TEST_F(ZielbildTest, TheFirstShowingOfANewViewLoadsThePicturesWhateverTheZoneSetting)
{
    ScheibeZuruecksetzen();
    LinienEinstellungen.TrefferZone = 0;
    Scheibe().TrefferZonenScheibe_darstellen(0);
    EXPECT_EQ(Scheibe().Zielbild.Picture.size(), QSize(1000, 1000));
    EXPECT_EQ(Scheibe().Zielbild.Picture.pixel(500, 500) & 0xFFFFFFu, (ruxtest::ZielbildGrau & 0xFFFFFFu)) << "the plain picture";
    EXPECT_FALSE(Scheibe().Hitzone.Picture.isNull()) << "the zone map for scoring";
}

TEST_F(ZielbildTest, ProgrammeSetFromOutsideTakesThePicturesFromTheStoredServerFolder)
{
    const QString server = tmp.file(QStringLiteral("server"));
    ruxtest::ZielbilderSchreiben(server, QStringLiteral("ziel.bmp"), QSize(200, 200));
    LinienEinstellungen.NetzwerkPfad = server;
    LinienEinstellungen.NetzwerkPfad_Aktiv = tmp.path();
    ProgrammGesperrt = -1;
    Scheibe().TrefferZonenScheibe_darstellen(1);
    EXPECT_EQ(Scheibe().Zielbild.Picture.size(), QSize(200, 200));
    // That folder out of reach: the working one.
    LinienEinstellungen.NetzwerkPfad = tmp.file(QStringLiteral("weg"));
    Scheibe().TrefferZonenScheibe_darstellen(1);
    EXPECT_EQ(Scheibe().Zielbild.Picture.size(), QSize(1000, 1000));
    ProgrammGesperrt = 0;
}

// ---- scoring -------------------------------------------------------------------------------

struct GeraetFall {
    const char* name;
    int art;
    double x, y;
    uint32_t spiegel;  // fill colour of the hit side's aiming mark (kind 6)
    uint8_t modus;     // ZORM mode of the hit side
    int wert;
    bool kstRunter;
    const char* dzorm;  // command given to the double unit, "" none
};

void PrintTo(const GeraetFall& f, std::ostream* os)
{
    *os << f.name;
}

class ZielbildGeraete : public ZielbildTest, public testing::WithParamInterface<GeraetFall> {};

TEST_P(ZielbildGeraete, ValueAndLaneDevicesByKind)
{
    const GeraetFall& f = GetParam();
    AktScheibe.ScheibenArt = f.art;
    Laden();
    const int seite = f.x >= 0 ? 1 : 0;
    if (f.art == 6)
        ruxtest::SpiegelSetzen(static_cast<int16_t>(seite), f.spiegel);
    (seite == 1 ? LinienEinstellungen.ZORM1Mode : LinienEinstellungen.ZORM0Mode) = f.modus;
    if (f.art == 1) {
        // The lift window as the target selection leaves it: loaded, the target up and
        // the pulse of its load over.
        KST().Load();
        KST().Fenster()->ImpulsZeit_Timer();
    }
    SchussSperre.AllesAufheben();
    Schuss(static_cast<float>(f.x), static_cast<float>(f.y), 0);
    AktDaten.XEingabe = static_cast<float>(f.x);
    float x = static_cast<float>(f.x), y = static_cast<float>(f.y);
    int16_t wert = 99;
    ASSERT_TRUE(Scheibe().HitDetection(x, y, 0, wert));
    EXPECT_EQ(wert, f.wert);
    EXPECT_EQ(KST().IsLoaded() && !KST().Fenster()->Oben(), f.kstRunter) << "the lift window shows the target down";
    EXPECT_EQ(SchussSperre.Hat(Sperrgrund::ScheibeUnten), f.kstRunter);
    if (f.art == 6) {
        // A command on the side starts its lock and leaves the picture lowered (a low
        // strip) or turned away (a narrow strip).
        frmDZORMFenster& z = frmDZORM();
        EXPECT_EQ(z.ImpulsLaeuft(static_cast<int16_t>(seite)), *f.dzorm != 0);
        EXPECT_FALSE(z.ImpulsLaeuft(static_cast<int16_t>(1 - seite))) << "the other side";
        if (*f.dzorm) {
            const QWidget* bild = z.findChild<QWidget*>(QStringLiteral("Scheibe") + QString::number(seite));
            const std::string befehl = bild->width() == Form::Tw(160) ? "ScheibeWeg"
                                       : bild->height() == Form::Tw(160) ? "ScheibeRunter"
                                                                         : "";
            EXPECT_EQ(befehl, f.dzorm);
            EXPECT_EQ(z.Spiegel(static_cast<int16_t>(seite)).FillColor, frmDZORMFenster::Weiss);
        }
    }
    // The new marker is in the picture.
    EXPECT_EQ(Punkt(f.x, f.y), Rot);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, ZielbildGeraete,
    testing::Values(
        GeraetFall{"kind1_hit_lowers", 1, 0, 0, 0xFF, 0, 10, true, ""},
        GeraetFall{"kind1_zero_does_not", 1, 4000, -4000, 0xFF, 0, 0, false, ""},
        GeraetFall{"kind2_no_device", 2, 0, 1300, 0xFF00, 0, 5, false, ""},
        GeraetFall{"kind7_no_device", 7, 0, 1300, 0xFF00, 0, 5, false, ""},
        GeraetFall{"kind6_foe_right_lowered", 6, 500, 0, 0xFF, 0, 10, false, "ScheibeRunter"},
        GeraetFall{"kind6_friend_left_turned", 6, -500, 0, 0xFF00, 1, -10, false, "ScheibeWeg"},
        GeraetFall{"kind6_down_scores_zero_command_given", 6, 0, 1300, 0xFFFFFF, 0, 0, false, "ScheibeRunter"},
        GeraetFall{"kind6_other_mode_no_command", 6, 0, 1300, 0xFF00, 2, -5, false, ""},
        GeraetFall{"kind6_zero_no_command", 6, 4000, 4000, 0xFF00, 0, 0, false, ""}),
    [](const testing::TestParamInfo<GeraetFall>& i) { return std::string(i.param.name); });

TEST_F(ZielbildTest, ScoringRadiusFromTheCompetitionElseTheWeapon)
{
    Laden();
    AktWaffe.AnzeigeRadius = 400;
    const auto wert = [](float x, float y) {
        Schuss(x, y, 0);
        int16_t w = -1;
        EXPECT_TRUE(Scheibe().HitDetection(x, y, 0, w));
        return w;
    };
    AktWettbewerb.WertungsRadius = 0;
    EXPECT_EQ(wert(0, 1300), 5) << "only the centre pixel";
    AktWettbewerb.WertungsRadius = -1;
    EXPECT_EQ(wert(0, 1300), 10) << "the weapon's mark radius";
    AktWettbewerb.WertungsRadius = 350;
    EXPECT_EQ(wert(0, 1300), 10);
    AktWettbewerb.WertungsRadius = 250;
    EXPECT_EQ(wert(0, 1300), 5);
}

// ---- zoom and pan ----------------------------------------------------------------------------

TEST_F(ZielbildTest, ZoomStepsCropTheMarkedPictureAndFitTheCrop)
{
    Karte(600, 400, 6000, 4000);
    Laden();
    Schuss(0, 0, 10);
    // Drawing the markers shows the current step again: after a load, the whole card.
    Scheibe().TrefferZonenScheibe_darstellen(0);
    EXPECT_EQ(ZoomIndex, 4);
    EXPECT_EQ(Scheibe().Hardcopy.Picture.size(), QSize(600, 400));
    Scheibe().ZielbildZoomen();
    EXPECT_EQ(ZoomIndex, 3);
    EXPECT_EQ(Scheibe().ZoomWidth, 3000);
    EXPECT_EQ(Scheibe().ZoomLeft, 1500);
    EXPECT_EQ(Scheibe().ZoomTop, 500);
    const QImage& crop = Scheibe().Hardcopy.Picture;
    ASSERT_EQ(crop.size(), QSize(300, 300));
    EXPECT_EQ(crop.pixel(150, 150) & 0xFFFFFFu, Rot) << "the marker is in the crop";
    EXPECT_EQ(Scheibe().ZielBild_Darstellung->Picture().size(), QSize(300, 300));
    // A square crop fills the whole field.
    const double k = 911.0 / SichtBreite;
    const QRect g = Scheibe().ZielBild_Darstellung->geometry();
    EXPECT_NEAR(g.width(), ScheibenFeld * k, 1);
    EXPECT_NEAR(g.height(), ScheibenFeld * k, 1);
    EXPECT_NEAR(g.left(), RandBreite * k, 1);

    // A new hit shows the same step again, with the hit.
    Schuss(1000, 0, 10);
    float x = 1000, y = 0;
    int16_t w = 0;
    Scheibe().HitDetection(x, y, 1, w);
    EXPECT_EQ(ZoomIndex, 3);
    EXPECT_EQ(Scheibe().Hardcopy.Picture.pixel(250, 150) & 0xFFFFFFu, Rot);

    // A left click on the picture shows the same step again.
    QTest::mouseClick(ruxtest::Element<QWidget>(&ScheibeFensterLaden(), "ZielBild_Darstellung"), Qt::LeftButton);
    EXPECT_EQ(ZoomIndex, 3);
    EXPECT_EQ(Scheibe().ZoomWidth, 3000);
}

TEST_F(ZielbildTest, ArrowButtonsMoveTheCropAndStopOneUnitInside)
{
    // As on a lane, the window is there and its arrows are placed before the picture is
    // loaded; the arrows are pressed.
    ScheibeFenster& fenster = ScheibeFensterLaden();
    Karte(600, 400, 6000, 4000);
    Scheibe().KnoepfeBerrechnen();
    Laden();
    Scheibe().ZielbildZoomen();
    Scheibe().ZielbildZoomen(); // 3000 x 3000 at (1500, 500)
    // Up: the crop moves down in the picture.
    QTest::mousePress(ruxtest::Element<QPushButton>(&fenster, "Richtung1"), Qt::LeftButton);
    EXPECT_EQ(Scheibe().ZoomTop, 999);
    EXPECT_EQ(Scheibe().ZoomLeft, 1500);
    QTest::mousePress(ruxtest::Element<QPushButton>(&fenster, "Richtung7"), Qt::LeftButton); // left
    EXPECT_EQ(Scheibe().ZoomLeft, 2100);
    for (int i = 0; i < 5; ++i)
        QTest::mousePress(ruxtest::Element<QPushButton>(&fenster, "Richtung6"), Qt::LeftButton);
    EXPECT_EQ(Scheibe().ZoomLeft, 2999);
    EXPECT_EQ(Scheibe().ZoomTop, 1);
    EXPECT_EQ(Scheibe().Hardcopy.Picture.size(), QSize(300, 300));
}

TEST_F(ZielbildTest, ArrowButtonsPanDrawnTargetsWithinTheField)
{
    AktScheibe.ScheibenArt = 0;
    Ansicht(17000);
    const double mitte = ZentrumX;
    Scheibe().Richtung_MouseDown(3); // right: the centre moves left
    EXPECT_EQ(ZentrumX, mitte - PanSchritt);
    EXPECT_EQ(ZentrumY, mitte);
    for (int i = 0; i < 10; ++i)
        Scheibe().Richtung_MouseDown(4);
    EXPECT_EQ(ZentrumX, RandBreite);
    EXPECT_EQ(ZentrumY, RandBreite);
    EXPECT_FALSE(Kreise(1525).empty()) << "redrawn";

    AktScheibe.ScheibenArt = 3000;
    Scheibe().lbxObjekte[0] = {QStringLiteral("C;0;0;10000;255;1;1")};
    Scheibe().Richtung_MouseDown(0);
    EXPECT_EQ(ZentrumX, RandBreite + PanSchritt);
    EXPECT_EQ(Kreise(2540).size(), 1u) << "the universal target drawn about the panned centre";
}

// ---- from the range server -----------------------------------------------------------------

TEST_F(ZielbildTest, ExternalZoomShowsALevelWhoseFlagIsOffAndLeavesTheFlagOff)
{
    AktScheibe.ScheibenArt = 0;
    LinienEinstellungen.UITZoom = 0;
    for (uint8_t& f : LinienEinstellungen.ZoomStufe)
        f = 0;
    LinienEinstellungen.ZoomStufe[5] = 1;
    double l = 3;
    ASSERT_TRUE(Scheibe().ExternalZoom(l));
    EXPECT_EQ(ZoomIndex, 3);
    EXPECT_EQ(l, 2);
    EXPECT_EQ(LinienEinstellungen.ZoomStufe[3], 0);
    // Halves go to the even neighbour: 4.5 is level 4.
    l = 4.5;
    ASSERT_TRUE(Scheibe().ExternalZoom(l));
    EXPECT_EQ(ZoomIndex, 4);
}

TEST_F(ZielbildTest, ExternalZoomRefusesLevelsOutsideTheFlags)
{
    AktScheibe.ScheibenArt = 0;
    ZoomIndex = 2;
    for (double l : {-1.0, 25.5, 26.0, 1e9, std::nan("")}) {
        double kopie = l;
        Diagnose().Zuruecksetzen();
        EXPECT_FALSE(Scheibe().ExternalZoom(kopie)) << l;
        EXPECT_EQ(ZoomIndex, 2) << l;
        EXPECT_TRUE(Log().contains(QStringLiteral("Zoomstufe"))) << l;
    }
}

TEST_F(ZielbildTest, SavedPictureIsAPlainBitmapReplacedWhole)
{
    LinienEinstellungen.LinienNummer = 3;
    LinienEinstellungen.NetzwerkPfad_Aktiv = tmp.path();
    Karte(600, 400, 6000, 4000);
    Laden();
    Scheibe().ZielbildZoomen();
    Scheibe().ZielbildZoomen();
    ASSERT_TRUE(Scheibe().ZielbildSpeichern());
    const QByteArray b = tmp.read(QStringLiteral("Bild3.bmp"));
    ASSERT_GE(b.size(), 54);
    EXPECT_EQ(b.left(2), QByteArray("BM"));
    const auto wort = [&](int i) { return static_cast<uint8_t>(b[i]) | static_cast<uint8_t>(b[i + 1]) << 8; };
    EXPECT_EQ(wort(28), 24) << "bits a pixel";
    EXPECT_EQ(wort(30) | wort(32) << 16, 0) << "uncompressed";
    QImage gelesen;
    ASSERT_TRUE(gelesen.loadFromData(b, "BMP"));
    EXPECT_EQ(gelesen.size(), QSize(300, 300));
    EXPECT_EQ(gelesen.pixel(150, 150) & 0xFFFFFFu, 0x00FF00u);

    Scheibe().ZielbildZoomen();
    ASSERT_TRUE(Scheibe().ZielbildSpeichern());
    ASSERT_TRUE(gelesen.load(tmp.file(QStringLiteral("Bild3.bmp"))));
    EXPECT_EQ(gelesen.size(), QSize(200, 200)) << "replaced";

    LinienEinstellungen.NetzwerkPfad_Aktiv = tmp.file(QStringLiteral("weg"));
    EXPECT_FALSE(Scheibe().ZielbildSpeichern());
    EXPECT_TRUE(Log().contains(QStringLiteral("Bild3.bmp"))) << Log().toStdString();
}

} // namespace
