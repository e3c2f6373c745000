/*
 * Fills the shot, colour and counter settings, opens five operator windows and checks the picture
 * each one paints. The base fixture supplies the temporary program folder and cleared records, and
 * unloads the windows afterwards. Settings and target files are written first, then each window is
 * shown, activated, grabbed and measured in turn.
 */
#include "programme/BedienDialogeTestHilfe.h"

#include "support/Sprachtexte.h"

#include "config/Einstellungen.h"
#include "programme/fenster/MultiEditor.h"
#include "programme/fenster/frmDemoAnzeigen.h"
#include "programme/fenster/frmGeheimesMenu.h"
#include "programme/fenster/frmSchussZaehler.h"
#include "programme/fenster/frmTrefferDarstellung.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>

namespace {

// The language member is built with the fixture object, so it exists before SetUp and before the
// test body opens a window.
class BedienDialogeBildTest : public ruxtest::BedienDialogTest {
protected:
    // The demo window takes its captions from the language texts at its activation.
    ruxtest::DeutscheSprache deutsch;
};

// The five operator windows drawn (set RUX_BILDER_ORDNER to keep the pictures): each has
// its size and draws its controls, not an empty face.
TEST_F(BedienDialogeBildTest, JedesFensterWirdGezeichnet)
{
    tmp.write("0_HS_LG10.DEF", "\"Bezeichnung\"\r\n\"Luftgewehr 10m\"\r\n\"AussenRadius\"\r\n\"2275\"\r\n");
    tmp.write("0_HS_LP10.DEF", "\"Bezeichnung\"\r\n\"Luftpistole 10m\"\r\n");
    auto& E = rux::LinienEinstellungen;
    E.FarbeAllerTreffer = 65280;
    E.FarbeAllerTrefferRaender = 65535;
    E.FarbeMarkTreffer = 16711680;
    E.FarbeMarkTrefferRand = 65535;
    E.FarbeAktTreffer = 255;
    E.FarbeAktTrefferRand = 65535;
    E.FarbeErgMarke[10] = 5462015;
    E.ErgMarkeZeigen = 1;
    E.AktTrefferHerausheben = 1;
    E.SchussZaehler = 1;
    E.SchussZGrenze = 1000;
    E.SchussZGrenzeakt = 1000;
    E.SchussZStand = 417;
    E.SchussZMeldung = QStringLiteral("Hinweis Schusszaehler");
    E.DoppelerUnterdrueckung = 1;

    // The names match those TearDown unloads; the pointers are used only before that.
    const std::pair<const char*, rux::Form*> fenster[] = {
        {"MultiEditor", &rux::MultiEditor()},
        {"frmTrefferDarstellung", &rux::frmTrefferDarstellung()},
        {"frmSchussZaehler", &rux::frmSchussZaehler()},
        {"frmDemoAnzeigen", &rux::frmDemoAnzeigen()},
        {"frmGeheimesMenu", &rux::frmGeheimesMenu()},
    };
    const QString ordner = qEnvironmentVariable("RUX_BILDER_ORDNER");
    for (const auto& [name, w] : fenster) {
        w->show();
        Aktivieren(*w);
        // Runs the queued events, so pending layout and paint work is done before the grab.
        QCoreApplication::processEvents();
        const QImage bild = w->grab().toImage();
        ASSERT_FALSE(bild.isNull()) << name;
        // The grab is in device pixels: at ratio 2 a 400x300 window gives 800x600, divided back to
        // 400x300.
        EXPECT_EQ(bild.size() / bild.devicePixelRatio(), w->size()) << name;
        // Text and frames: many dark pixels on the window face.
        int dunkel = 0;
        // qGray weights the channels: pure blue gives 39 and counts as dark, pure red gives 87 and
        // does not.
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (qGray(bild.pixel(x, y)) < 80)
                    ++dunkel;
        EXPECT_GT(dunkel, 200) << name;
        if (!ordner.isEmpty())
            bild.save(ordner + QStringLiteral("/%1.png").arg(QString::fromLatin1(name)));
    }
}

} // namespace
