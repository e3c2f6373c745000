// A two-target universal programme (tests/target/universal) on a lane that takes hits: the
// files read by the target selection, hits scored by the zone lines through the hit
// processing, and the target drawn over its background picture at the first zoom step.
//
// RUX_BILDER_ORDNER=<folder> saves the drawn target view there as a PNG (run the tests with
// RUX_TEST_QPA=xcb under Xvfb for a picture as a screen shows it).
#include "shots/SchussVerarbeitenTestHilfe.h"
#include "target/fenster/ScheibeFenster.h"

#include "config/Layout.h"
#include "target/Farbe.h"

#include <QFile>
#include <QPainter>

using namespace rux;

namespace {

class UniversalTreffer : public ruxtest::TrefferTest {
protected:
    void SetUp() override
    {
        TrefferTest::SetUp();
        for (const char* name : {"UNI_EINS.DEF", "UNI_ZWEI.DEF"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(RUX_SOURCE_DIR "/tests/target/universal/") + QLatin1String(name),
                                    tmp.file(QLatin1String(name))));
        Hintergrund(QColor(255, 200, 200), QColor(200, 255, 200), QColor(200, 200, 255), QColor(255, 255, 180))
            .save(tmp.file(QStringLiteral("uni_eins.bmp")), "BMP");
        Hintergrund(QColor(230, 230, 230), QColor(230, 230, 230), QColor(180, 230, 230), QColor(180, 230, 230))
            .save(tmp.file(QStringLiteral("uni_zwei.bmp")), "BMP");

        LinienEinstellungenTyp& e = LinienEinstellungen;
        e.UITZoom = 1;
        e.AutoZoom = 0;
        e.NummerierteTreffer = 1;
        e.TrefferKreise = 1;
        e.AktTrefferHerausheben = 1;
        e.FarbeAllerTreffer = 65280;
        e.FarbeAllerTrefferRaender = 0;
        e.FarbeMarkTreffer = 16711680;
        e.FarbeMarkTrefferRand = 0;
        e.FarbeAktTreffer = 255;
        e.FarbeAktTrefferRand = 0;
        AktWettbewerb.WertungsRadius = 0;
        AktWettbewerb.DateiScheibe2 = QStringLiteral("UNI_ZWEI.DEF");
        Scheibe().resize(911, 911);
        FlaecheProzent = 90;
        RandProzent = 5;
        Scheibe().ScheibenSelection(tmp.file(QStringLiteral("UNI_EINS.DEF")), tmp.file(QStringLiteral("UNI_ZWEI.DEF")),
                                    2100);
    }

    // A background picture of 400 x 400 pixels in four quarters with a grid every tenth.
    static QImage Hintergrund(QColor obenLinks, QColor obenRechts, QColor untenLinks, QColor untenRechts)
    {
        QImage bild(400, 400, QImage::Format_RGB32);
        QPainter p(&bild);
        p.fillRect(0, 0, 200, 200, obenLinks);
        p.fillRect(200, 0, 200, 200, obenRechts);
        p.fillRect(0, 200, 200, 200, untenLinks);
        p.fillRect(200, 200, 200, 200, untenRechts);
        p.setPen(QColor(150, 150, 150));
        for (int i = 20; i < 400; i += 40) {
            p.drawLine(i, 0, i, 399);
            p.drawLine(0, i, 399, i);
        }
        return bild;
    }

    static QColor Ziel(const QImage& bild, double x, double y)
    {
        const ScheibeForm& f = Scheibe();
        return bild.pixelColor(static_cast<int>((ZentrumX + x) * bild.width() / f.ScaleWidth),
                               static_cast<int>((ZentrumY - y) * bild.height() / f.ScaleHeight));
    }
};

TEST_F(UniversalTreffer, SelectionAppliesTheFirstHeaderAndZoomsToItsIssfLevel)
{
    EXPECT_EQ(AktScheibe.Bezeichnung, QVariant(QStringLiteral("Feldscheibe")));
    EXPECT_EQ(DefGanz(AktScheibe.ScheibenArt), 2100);
    EXPECT_EQ(ScheibeDruckLayout, 1);
    EXPECT_EQ(AktScheibe.HinterGrundBildDatei, QVariant(QStringLiteral("uni_eins.bmp")));
    EXPECT_EQ(AktScheibenIndex, 0);
    EXPECT_EQ(ZoomIndex, 1) << "the only ISSF level";
    EXPECT_EQ(SichtBreite, 8500);
    EXPECT_EQ(Scheibe().lbxObjekte[1].size(), 3);
}

TEST_F(UniversalTreffer, HitsAreScoredByTheZonesOfTheActiveTarget)
{
    struct Fall {
        float x, y, wert;
    };
    const Fall faelle[] = {{0, 0, 10}, {3000, 0, 7}, {5000, 0, 4}, {-6000, -7000, 1}, {4000, -5500, 2},
                           {7000, 7000, 0}};
    int i = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(i);
        treffer(f.x, f.y);
        ASSERT_EQ(AktDaten.Index, static_cast<float>(i));
        EXPECT_EQ(AktDaten.Ringwert[i], f.wert);
        ++i;
    }

    // The second target, its zones in 1/10000 inch: radius 10000 is 2540.
    AktScheibenIndex = 1;
    Scheibe().SetUniversalTargetLbxScheibe(1, 1);
    EXPECT_EQ(DefGanz(AktScheibe.ScheibenArt), 3100);
    treffer(0, 2539);
    EXPECT_EQ(AktDaten.Ringwert[i], 9.0f);
    treffer(0, 2541);
    EXPECT_EQ(AktDaten.Ringwert[i + 1], 5.0f);
}

TEST_F(UniversalTreffer, BrokenZoneStoresZeroWithADiagnosisLine)
{
    Diagnose().Zuruecksetzen();
    Diagnose().Auswaehlen(3, true);
    Scheibe().lbxAuswertung[0] = {QStringLiteral("C;0;0;6000;4"), QStringLiteral("U;0;0;0;1000;4")};
    treffer(0, 500);
    EXPECT_EQ(AktDaten.Ringwert[0], 0.0f);
    const QStringList log = logTexte();
    EXPECT_TRUE(log.contains(QStringLiteral(" SV: treffer 0 nicht auswertbar (Universalscheibe), Wert 0")))
        << log.join('|').toStdString();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const QString& z) {
        return z.contains(QStringLiteral("Zone 2")) && z.contains(QStringLiteral("U;0;0;0;1000;4"));
    })) << log.join('|').toStdString();
}

TEST_F(UniversalTreffer, ScoringKeyFillerIsMarkedEvenOnARotatedStation)
{
    // The station turns every hand-over: the filler is known by the hand-over as it came.
    LinienEinstellungen.Drehung = 90;
    LinienEinstellungen.ScheibenBegrenzung = 0;
    treffer(TastenFuellerMarke, TastenFuellerMarke);
    EXPECT_EQ(AktDaten.Ringwert[0], 0.0f);
    EXPECT_EQ(AktDaten.Lage[0], QStringLiteral("\u00AC"));

    // Only one coordinate at the mark: a hit like any other.
    treffer(TastenFuellerMarke, 0);
    EXPECT_NE(AktDaten.Lage[1], QStringLiteral("\u00AC"));

    // Without zone lines the filler keeps the position text the processing gave it.
    Scheibe().lbxAuswertung[0].clear();
    treffer(TastenFuellerMarke, TastenFuellerMarke);
    EXPECT_EQ(AktDaten.Ringwert[2], 0.0f);
    EXPECT_NE(AktDaten.Lage[2], QStringLiteral("\u00AC"));
}

TEST_F(UniversalTreffer, TargetDrawnOverItsBackgroundAtTheZoomStep)
{
    // Every hit of the view drawn, as large as the weapon's mark.
    LinienEinstellungen.TrefferKreuze = 1;
    AktWettbewerb.WertungsRadius = -1;
    AktWaffe.AnzeigeRadius = 225;
    treffer(0, 0);
    treffer(3000, 0);
    treffer(-2500, 2500);
    treffer(1500, -3500);
    Scheibe().Scheiben_Aufbau();
    const QImage bild = ScheibeFensterLaden().grab().toImage();
    const QString ordner = qEnvironmentVariable("RUX_BILDER_ORDNER");
    if (!ordner.isEmpty())
        bild.save(ordner + QStringLiteral("/Universalscheibe.png"));

    // At the first step (8500 wide) the view shows the middle of the picture: its quarters
    // lie where the target's are.
    EXPECT_EQ(Ziel(bild, -3300, 3300), QColor(255, 200, 200));
    EXPECT_EQ(Ziel(bild, 3300, 3300), QColor(200, 255, 200));
    EXPECT_EQ(Ziel(bild, -3300, -3300), QColor(200, 200, 255));
    EXPECT_EQ(Ziel(bild, 3300, -3300), QColor(255, 255, 180));
    EXPECT_EQ(Ziel(bild, 1000, 1000), QColor(Qt::black)) << "the black centre disc";
    EXPECT_NE(Ziel(bild, -2500, 2500), QColor(255, 200, 200)) << "a hit";
    EXPECT_NE(Ziel(bild, 1500, -3500), QColor(255, 255, 180)) << "the newest hit";
    EXPECT_EQ(bild.pixelColor(5, bild.height() / 4), FarbeAusNummer(SystemFarbeKnopf)) << "margin";

    // The second target, unzoomed: its own background.
    AktScheibenIndex = 1;
    Scheibe().SetUniversalTargetLbxScheibe(1, 1);
    const QImage zwei = ScheibeFensterLaden().grab().toImage();
    if (!ordner.isEmpty())
        zwei.save(ordner + QStringLiteral("/Universalscheibe2.png"));
    EXPECT_EQ(Ziel(zwei, -5000, 6000), QColor(230, 230, 230));
    EXPECT_EQ(Ziel(zwei, 6500, -6500), QColor(180, 230, 230));
}

} // namespace
