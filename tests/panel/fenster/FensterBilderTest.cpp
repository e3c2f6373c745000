// Pictures of the lane's windows for a person to look at (scripts/screenshots): the four
// main windows as one screen, every settings tab, the programme selection, the main menu,
// the print menu, the serial-link window and the other dialogs, on a 1024 x 768 and a 1280 x 1024 screen with the demo lane's language file. Runs
// only when asked for (RUX_BILDER_ORDNER names the folder for the PNG files).
#include "shots/TabellenTestHilfe.h"

#include "lang/SpracheLaden.h"
#include "lang/fenster/TexteSetzen.h"
#include "panel/Anzeige.h"
#include "panel/fenster/AnzeigeFenster.h"
#include "panel/Bedienfeld.h"
#include "panel/Titelleiste.h"
#include "programme/fenster/Programm.h"
#include "settings/fenster/Netzwerk.h"
#include "settings/fenster/Steuerelemente.h"
#include "shots/AutoZoom.h"
#include "config/Layout.h"
#include "shots/Menu.h"
#include "shots/fenster/MenuFenster.h"
#include "target/Scheibe.h"
#include "target/fenster/ScheibeFenster.h"
#include "support/DemoLaneFenster.h"
#include "support/LaneDialoge.h"
#include "panel/fenster/BedienfeldFenster.h"
#include "panel/fenster/TitelleisteFenster.h"

#include <QDir>
#include <QImage>
#include <QPainter>

using namespace rux;

namespace {

// One screen size to draw the pictures on; its name ends up both in the test's name and in the
// names of the PNG files.
struct Schirm {
    const char* name;
    int breite, hoehe;
};

// GoogleTest finds this by argument lookup and prints the screen's name in its messages instead of
// the struct's raw bytes.
void PrintTo(const Schirm& s, std::ostream* os)
{
    *os << s.name;
}

// Builds the demo lane at the parameter's size and takes it down again. The folder name in ordner_
// is the switch for both ends: while it is empty, neither SetUp nor TearDown touches the lane.
class FensterBilder : public ruxtest::LaneTest, public ::testing::WithParamInterface<Schirm> {
protected:
    void SetUp() override
    {
        // Read before the base class sets anything up, so a skipped run has nothing to undo.
        ordner_ = qEnvironmentVariable("RUX_BILDER_ORDNER");
        if (ordner_.isEmpty())
            GTEST_SKIP() << "RUX_BILDER_ORDNER names no folder";
        QDir().mkpath(ordner_);
        LaneTest::SetUp();
        tmp.write(QStringLiteral("platform.ini"), "[Seriell]\r\nCOM1=kein-port\r\nCOM2=kein-port\r\n");
        // Answers message boxes at once; otherwise one could wait for a click nobody makes.
        MsgBoxAntwort = [](const MsgBoxAufruf&) { return vbOK; };
        LinienEinstellungen.ZehntelAnzeige = 1;
        LinienEinstellungen.NummerierteTreffer = 1;
        ruxtest::DemoLaneFensterAufbauen(GetParam().breite, GetParam().hoehe);
        RingScheibe();
        AutoZoomBerechnen(0);
        Scheibe().KnoepfeBerrechnen();
    }

    void TearDown() override
    {
        // GoogleTest calls TearDown even after a skip in SetUp, and then LaneTest::SetUp has not
        // run.
        if (ordner_.isEmpty())
            return;
        ruxtest::DialogeEntladen();
        MsgBoxAntwort = nullptr;
        for (const char* name : {"Netzwerk", "Programm", "frmTrefferDarstellung", "frmPreisschiessenEinstellung",
                                 "frmSchussZaehler", "frmDemoAnzeigen"})
            if (Fenster::IsLoaded(QString::fromLatin1(name)))
                Fenster::Unload(QString::fromLatin1(name));
        // Unloaded windows are deleted only later; delivering the deferred deletes here gets rid
        // of them before the layout and settings they were built with are reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AnzeigeLayout = {};
        LinienEinstellungen = {};
        Anzeige().azUmschalten();
        LaneTest::TearDown();
    }

    void Speichern(const QImage& bild, const QString& name) const
    {
        // The screen's name keeps the two runs apart in one folder: "menu" becomes
        // menu_1024x768.png and menu_1280x1024.png.
        const QString datei = QDir(ordner_).filePath(name + QLatin1Char('_') + QLatin1String(GetParam().name) + ".png");
        EXPECT_TRUE(bild.save(datei)) << datei.toStdString();
    }

    QString ordner_;
};

// The DISABLED_ prefix keeps this out of normal runs, so it needs --gtest_also_run_disabled_tests
// as well as the folder variable.
TEST_P(FensterBilder, DISABLED_Fenster)
{
    // 43 shots of a match, series of 10, a four-digit total shown.
    AktWettbewerb.Serienlaenge = 10;
    AktWettbewerb.GesamtSchussZahl = 60;
    SchussDaten& d = AktDaten;
    float summe = 0;
    for (int i = 0; i < 43; ++i) {
        // The remainders scatter the hits but repeat exactly on every run: x stays within -250 to
        // 250, y within -240 to 240. Shot i = 1 lands at x = (16 - 10) * 25 = 150 and y = (2 - 8)
        // * 30 = -180.
        const float x = static_cast<float>(((i * 37) % 21 - 10) * 25);
        const float y = static_cast<float>(((i * 53) % 17 - 8) * 30);
        // Values fall by tenths from 10.9 to 9.8 and start again every 12 shots; the letter cycles
        // through the nine in the string.
        Schuss(d, 10.9f - static_cast<float>(i % 12) / 10.0f, x, y, QStringLiteral("fghijklmR").mid(i % 9, 1),
               static_cast<float>(i + 1));
        summe += d.Ringwert[i];
        // Indexes count from 0, series numbers from 1: the last shot, i = 42, falls in index 4,
        // series 5, which holds only three shots.
        d.SerienNr[i / 10] = static_cast<float>(i / 10 + 1);
        d.SerienSumme[i / 10] += d.Ringwert[i];
        d.SerienIndex = static_cast<float>(i / 10);
    }
    d.Summe = summe;
    d.MarkSerie = d.SerienIndex;
    AnzeigeAktualisieren(0);
    AnzeigeForm& a = Anzeige();
    // Set by hand after the refresh, so the refresh cannot replace it: the 43 shots add up to only
    // about 446.8, which would not show a four-digit total.
    a.Summe.Caption = QStringLiteral("1043.5");
    a.LSchuss.Caption = QStringLiteral("10.9");
    a.Rahmen_LSchuss.Visible = true;
    a.LSchuss.Visible = true;
    a.Abgleichen();
    Titelleiste().Linie.Caption = QStringLiteral("Linie 1 - Ehrenscheibe Luftgewehr");
    Titelleiste().Schuetze.Caption = QStringLiteral("Linie 1");
    Titelleiste().Abgleichen();
    Scheibe().Scheiben_Aufbau();

    // The four main windows where the layout put them, as one screen.
    QImage schirm(GetParam().breite, GetParam().hoehe, QImage::Format_RGB32);
    // A new QImage holds undefined pixels; black fills whatever no window covers.
    schirm.fill(Qt::black);
    {
        // The inner block ends the painter before the image is saved. Windows are drawn in list
        // order, so a later one covers an earlier one where they overlap.
        QPainter p(&schirm);
        for (QWidget* w : {static_cast<QWidget*>(&ScheibeFensterLaden()), static_cast<QWidget*>(&AnzeigeFensterLaden()),
                           static_cast<QWidget*>(&TitelleisteFensterLaden()), static_cast<QWidget*>(&BedienfeldFensterLaden())})
            p.drawPixmap(w->geometry().topLeft(), w->grab());
    }
    Speichern(schirm, QStringLiteral("lane"));

    NetzwerkFenster& f = Netzwerk();
    platform::LetQueueRun();
    f.show();
    auto* kartei = f.findChild<SystemKarteiWidget*>(QStringLiteral("SystemKartei"));
    ASSERT_NE(kartei, nullptr);
    for (int n = 0; n < kartei->Tabs(); ++n) {
        kartei->setTab(n);
        // Tab numbers are padded to two digits, as in settings_tab03, so the files sort in tab
        // order.
        Speichern(f.grab().toImage(), QStringLiteral("settings_tab%1").arg(n, 2, 10, QLatin1Char('0')));
    }
    Speichern(Programm().Fenster().grab().toImage(), QStringLiteral("programme"));
    Speichern(MenuAnsicht().grab().toImage(), QStringLiteral("menu"));
    for (const ruxtest::LaneDialog& d : ruxtest::LaneDialoge())
        if (QWidget* w = ruxtest::DialogOeffnen(d))
            Speichern(w->grab().toImage(), QStringLiteral("dialog_") + QLatin1String(d.form));
}

INSTANTIATE_TEST_SUITE_P(Bildschirme, FensterBilder,
                         ::testing::Values(Schirm{"1024x768", 1024, 768}, Schirm{"1280x1024", 1280, 1024}),
                         [](const auto& info) { return std::string("Screen") + info.param.name; });

} // namespace
