/*
 * Checks the window for the hit colours: which colours its preview shows, which controls are
 * hidden or disabled, and how the colour dialog and the closing behave. SetUp writes fixed colours
 * and switches into the settings before f() loads the window, and the tests then work through its
 * buttons and boxes. Each click changes a switch, a swatch or the preview value, and the preview
 * hits are read back by object name. The hits show either their own colours or the colour of the
 * chosen value, depending on the switches and on the kind of target.
 */
#include "programme/BedienDialogeTestHilfe.h"

#include "config/Einstellungen.h"
#include "programme/fenster/frmTrefferDarstellung.h"
#include "settings/fenster/Steuerelemente.h"
#include "support/Sprachtexte.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <optional>
#include <set>
#include <string>

namespace {

using ruxtest::Element;

// Colours are stored with red in the lowest byte, then green, then blue. So 255 is red, 65280 is
// 255 * 256 and green, and 16711680 is 255 * 65536 and blue; yellow is red plus green, 65535.
constexpr int32_t Gruen = 65280, Gelb = 65535, Blau = 16711680, Rot = 255, Grau = 12632256;
// The colours of the values 10 and 9. They differ from each other and from the hit colours, so a
// fill shows which source it came from.
constexpr int32_t Wert10 = 5462015, Wert9 = 904243;

class TrefferDarstellungTest : public ruxtest::BedienDialogTest {
protected:
    void SetUp() override
    {
        BedienDialogTest::SetUp();
        // The built-in defaults of the hit colours and switches.
        auto& E = rux::LinienEinstellungen;
        E.FarbeAllerTreffer = Gruen;
        E.FarbeAllerTrefferRaender = Gelb;
        E.FarbeMarkTreffer = Blau;
        E.FarbeMarkTrefferRand = Gelb;
        E.FarbeAktTreffer = Rot;
        E.FarbeAktTrefferRand = Gelb;
        // The values 0 to 7 share one colour, so a test that needs to tell values apart has to use
        // a higher one or set its own.
        for (int i = 0; i <= 7; ++i)
            E.FarbeErgMarke[i] = 16776960;
        E.FarbeErgMarke[8] = 65535;
        E.FarbeErgMarke[9] = Wert9;
        E.FarbeErgMarke[10] = Wert10;
        E.FarbeErgMarke[11] = 16777215;
        E.FarbeErgMarke[12] = 0;
        // With these switches the window opens with the inner value dots hidden and the current
        // hit's colour buttons enabled.
        E.AktTrefferHerausheben = 1;
        E.ErgMarkeZeigen = 0;
        E.TrefferAlsErgMarke = 0;
        E.AktTrefferAlsErgMarke = 0;
    }

    // The first call loads the window from the settings, so it must not happen before SetUp has
    // written them. Later calls return the same window.
    rux::frmTrefferDarstellungFenster& f() { return rux::frmTrefferDarstellung(); }
    rux::TrefferFigur* figur(const char* n) { return Element<rux::TrefferFigur>(&f(), n); }
    int32_t fuellung(const char* n) { return figur(n)->FillColor(); }
    int32_t swatch(const char* n) { return Element<rux::Farbfeld>(&f(), n)->BackColor(); }
    // isHidden asks whether the element itself was hidden. isVisible would be false for every
    // element here as long as the window is not shown, which most tests never do.
    bool verborgen(const char* n) { return Element<QWidget>(&f(), n)->isHidden(); }
    // Goes through click() so that the window reacts as it does to a user. A box already in the
    // wanted state is left alone, since a click would turn it over.
    void haken(const char* n, bool an)
    {
        auto* k = Element<QCheckBox>(&f(), n);
        if (k->isChecked() != an)
            k->click();
    }

    // The controls among the colour buttons, swatches and inner dots that are hidden.
    std::set<std::string> verborgene()
    {
        // A set makes the comparison independent of order. Only the names listed here are looked
        // at, so another hidden control goes unreported.
        std::set<std::string> s;
        for (const char* n : {"cmdAlleTreffer", "shpAlleTreffer", "cmdAktuellerTreffer", "shpAktuellerTreffer",
                              "cmdMarkierterTreffer", "shpMarkierteTreffer", "shpSimAlleTrefferKreisErg",
                              "shpSimMarkieterTrefferKreisErg", "shpSimAktTrefferErg", "chkVollausgefuellterPunkt",
                              "chkNurAktuellenTreffer"})
            if (verborgen(n))
                s.insert(n);
        return s;
    }

    // Answers the colour dialog the next button opens: a colour chosen, or dismissed.
    void farbdialogBeantworten(std::optional<QColor> farbe)
    {
        // Must be called before the button is clicked: the timer fires once the event loop runs
        // again, which is while the dialog waits for its answer. The colour is captured by value
        // because this function has returned by then.
        QTimer::singleShot(0, &f(), [this, farbe] {
            auto* d = f().findChild<QColorDialog*>("cdlTrefferFarbe");
            ASSERT_NE(d, nullptr);
            ASSERT_TRUE(d->isVisible());
            if (farbe) {
                // The colour has to be set before accept(), which takes the dialog's current
                // colour as the result.
                d->setCurrentColor(*farbe);
                d->accept();
            } else {
                d->reject();
            }
        });
    }
};

TEST_F(TrefferDarstellungTest, OeffnetMitDenVorgabefarbenUndOhneWertpunkte)
{
    EXPECT_EQ(f().windowTitle(), QStringLiteral("Trefferdarstellung"));
    EXPECT_EQ(f().VorschauModus(), 0);
    // The preview starts at value 10, which is why the dots take Wert10 as soon as they appear.
    EXPECT_EQ(f().VorschauWert(), 10);
    EXPECT_TRUE(Element<QRadioButton>(&f(), "optSimScheibe0")->isChecked());
    EXPECT_EQ(fuellung("shpSimAlleTrefferKreis"), Gruen);
    EXPECT_EQ(fuellung("shpSimMarkieterTrefferKreis"), Blau);
    EXPECT_EQ(fuellung("shpSimAktTrefferKreis"), Rot);
    for (const char* k : {"shpSimAlleTrefferKreis", "shpSimMarkieterTrefferKreis", "shpSimAktTrefferKreis"})
        EXPECT_EQ(figur(k)->BorderColor(), Gelb) << k;
    EXPECT_EQ(fuellung("shpSimAlleTrefferKreutzH"), Gruen);
    EXPECT_EQ(fuellung("shpSimMarkierterTrefferKreutzV"), Blau);
    EXPECT_EQ(fuellung("shpHintergrundAlle"), Grau);
    EXPECT_EQ(verborgene(), (std::set<std::string>{"shpSimAlleTrefferKreisErg", "shpSimMarkieterTrefferKreisErg",
                                                    "shpSimAktTrefferErg"}));
    // As long as value colouring is off, the buttons and hot spots of all 13 values are disabled.
    for (int i = 0; i <= 12; ++i) {
        EXPECT_FALSE(Element<QPushButton>(&f(), QStringLiteral("cmdErgebnisWert%1").arg(i))->isEnabled()) << i;
        EXPECT_FALSE(Element<QWidget>(&f(), QStringLiteral("lblHotSpot%1").arg(i))->isEnabled()) << i;
    }
    EXPECT_TRUE(Element<QPushButton>(&f(), "cmdAktuellerTreffer")->isEnabled());

    // The current hit's own colours are switched off: its buttons go grey.
    haken("chkFarbeAktuellerTreffer", false);
    EXPECT_FALSE(Element<QPushButton>(&f(), "cmdAktuellerTreffer")->isEnabled());
    EXPECT_FALSE(Element<QPushButton>(&f(), "cmdAktuellerTrefferRand")->isEnabled());

    // What the operator sees: the three preview hits in their colours.
    f().show();
    const QImage bild = f().grab().toImage();
    for (auto [kreis, farbe] : {std::pair{"shpSimAlleTrefferKreis", QColor(0, 255, 0)},
                                std::pair{"shpSimMarkieterTrefferKreis", QColor(0, 0, 255)},
                                std::pair{"shpSimAktTrefferKreis", QColor(255, 0, 0)}}) {
        const QWidget* k = figur(kreis);
        // A quarter of the size off the centre stays clear of both the middle and the rim. In a
        // circle 40 wide the point lies 10 right and 10 down, about 14 from the centre and inside
        // the radius of 20.
        const QPoint mitte = k->mapTo(&f(), k->rect().center() + QPoint(k->width() / 4, k->height() / 4));
        // The grabbed image counts device pixels. At a ratio of 2 the window point (30, 20) is
        // found at (60, 40), so the point is scaled first.
        EXPECT_EQ(bild.pixelColor(mitte * bild.devicePixelRatio()), farbe) << kreis;
    }
}

TEST_F(TrefferDarstellungTest, WertpunkteNehmenDieFarbeDesGewaehltenWerts)
{
    haken("chkFarbeErgebniswerte", true);
    EXPECT_TRUE(Element<QPushButton>(&f(), "cmdErgebnisWert0")->isEnabled());
    EXPECT_TRUE(verborgene().empty());
    for (const char* p : {"shpSimAlleTrefferKreisErg", "shpSimMarkieterTrefferKreisErg", "shpSimAktTrefferErg"}) {
        EXPECT_EQ(fuellung(p), Wert10) << p;
        EXPECT_EQ(figur(p)->BorderColor(), Wert10) << p;
    }
    // The hot spots are disabled until value colouring is on, so the box has to be ticked before
    // this click.
    QTest::mouseClick(Element<QWidget>(&f(), "lblHotSpot9"), Qt::LeftButton);
    EXPECT_EQ(f().VorschauWert(), 9);
    for (const char* p : {"shpSimAlleTrefferKreisErg", "shpSimMarkieterTrefferKreisErg", "shpSimAktTrefferErg"})
        EXPECT_EQ(fuellung(p), Wert9) << p;
}

// The preview of the ring target by the three switches of the value colouring.
struct Vorschau {
    const char* fall;
    // Value colouring on, the whole hit filled instead of an inner dot, and the colouring limited
    // to the current hit.
    bool werte, voll, nur;
    std::set<std::string> verborgen;
    int32_t alleKreis, aktKreis;
};

class TrefferVorschauTest : public TrefferDarstellungTest, public ::testing::WithParamInterface<Vorschau> {};

TEST_P(TrefferVorschauTest, RingscheibeZeigtWasDieSchalterVerlangen)
{
    const Vorschau& v = GetParam();
    // Switched in an order that passes through other states first.
    haken("chkVollausgefuellterPunkt", !v.voll);
    haken("chkNurAktuellenTreffer", v.nur);
    haken("chkFarbeErgebniswerte", v.werte);
    haken("chkVollausgefuellterPunkt", v.voll);
    EXPECT_EQ(verborgene(), v.verborgen);
    EXPECT_EQ(fuellung("shpSimAlleTrefferKreis"), v.alleKreis);
    EXPECT_EQ(fuellung("shpSimAktTrefferKreis"), v.aktKreis);
    // The marked hit keeps its own colour in each case; even when all hits are filled by value it
    // stays blue.
    EXPECT_EQ(fuellung("shpSimMarkieterTrefferKreis"), Blau);
}

const std::set<std::string> kKeinePunkte = {"shpSimAlleTrefferKreisErg", "shpSimMarkieterTrefferKreisErg",
                                            "shpSimAktTrefferErg"};

// With value colouring off the other two switches have no effect. Otherwise a filled hit needs no
// inner dot, so the dots disappear, and the hit that takes the value colour loses its own colour
// button and swatch. Filling all hits still leaves the current one red; with the limit on, only
// the current one becomes Wert10.
INSTANTIATE_TEST_SUITE_P(
    Schalter, TrefferVorschauTest,
    ::testing::Values(
        Vorschau{"WerteAus", false, true, true, kKeinePunkte, Gruen, Rot},
        Vorschau{"AllePunkte", true, false, false, {}, Gruen, Rot},
        Vorschau{"NurAktuellerPunkt", true, false, true,
                 {"shpSimAlleTrefferKreisErg", "shpSimMarkieterTrefferKreisErg"}, Gruen, Rot},
        Vorschau{"AlleVoll", true, true, false,
                 {"shpSimAlleTrefferKreisErg", "shpSimMarkieterTrefferKreisErg", "shpSimAktTrefferErg",
                  "cmdAlleTreffer", "shpAlleTreffer"},
                 Wert10, Rot},
        Vorschau{"AktuellerVoll", true, true, true,
                 {"shpSimAlleTrefferKreisErg", "shpSimMarkieterTrefferKreisErg", "shpSimAktTrefferErg",
                  "cmdAktuellerTreffer", "shpAktuellerTreffer"},
                 Gruen, Wert10}),
    [](const ::testing::TestParamInfo<Vorschau>& i) { return std::string(i.param.fall); });

TEST_F(TrefferDarstellungTest, TrefferzonenscheibeOhneKreuzUndOhneWertpunkte)
{
    haken("chkFarbeErgebniswerte", true);
    Element<QRadioButton>(&f(), "optSimScheibe1")->click();
    EXPECT_EQ(f().VorschauModus(), 1);
    // On this target the dots and both detail switches are hidden although value colouring is on.
    // The ordinary hit takes the value colour as a whole, so its own button and swatch go too.
    EXPECT_EQ(verborgene(), (std::set<std::string>{"cmdAlleTreffer", "shpAlleTreffer", "shpSimAlleTrefferKreisErg",
                                                    "shpSimMarkieterTrefferKreisErg", "shpSimAktTrefferErg",
                                                    "chkVollausgefuellterPunkt", "chkNurAktuellenTreffer"}));
    EXPECT_EQ(fuellung("shpSimAlleTrefferKreis"), Wert10);
    for (const char* k : {"shpSimAlleTrefferKreutzH", "shpSimAlleTrefferKreutzV", "shpSimMarkierterTrefferKreutzH",
                          "shpSimMarkierterTrefferKreutzV"}) {
        // The cross is not hidden but painted in the background's grey, fill and border alike, so
        // verborgene() would not show the difference.
        EXPECT_EQ(fuellung(k), Grau) << k;
        EXPECT_EQ(figur(k)->BorderColor(), Grau) << k;
    }
    haken("chkFarbeErgebniswerte", false);
    EXPECT_EQ(fuellung("shpSimAlleTrefferKreis"), Gruen);

    Element<QRadioButton>(&f(), "optSimScheibe0")->click();
    // Back on the ring target with value colouring off, the same controls are hidden as at
    // opening, and the cross has its colour again.
    EXPECT_EQ(verborgene(), kKeinePunkte);
    EXPECT_EQ(fuellung("shpSimAlleTrefferKreutzH"), Gruen);
}

TEST_F(TrefferDarstellungTest, DerFarbdialogSetztDasFeldUndAbbrechenLaesstEs)
{
    farbdialogBeantworten(QColor(0x12, 0x34, 0x56));
    Element<QPushButton>(&f(), "cmdAlleTreffer")->click();
    // The byte order turns around: red 0x12 ends up lowest and blue 0x56 highest, which gives
    // 0x563412.
    EXPECT_EQ(swatch("shpAlleTreffer"), 0x563412);
    EXPECT_EQ(fuellung("shpSimAlleTrefferKreis"), 0x563412);

    farbdialogBeantworten(std::nullopt);
    Element<QPushButton>(&f(), "cmdAlleTrefferRand")->click();
    // Dismissing the dialog keeps the old colour; storing the dialog's colour anyway would be
    // noticed here.
    EXPECT_EQ(swatch("shpAlleTrefferRand"), Gelb);

    // The value buttons are disabled before this, and click() on a disabled button does nothing,
    // so no dialog would open.
    haken("chkFarbeErgebniswerte", true);
    farbdialogBeantworten(QColor(1, 2, 3));
    Element<QPushButton>(&f(), "cmdErgebnisWert3")->click();
    EXPECT_EQ(swatch("shpErgebnisWert3"), 0x030201);
    // Choosing a colour for value 3 also makes 3 the preview value instead of 10, so the new
    // colour shows at once.
    EXPECT_EQ(f().VorschauWert(), 3);
    EXPECT_EQ(fuellung("shpSimAktTrefferErg"), 0x030201);
}

TEST_F(TrefferDarstellungTest, SchliessenVerbirgtNurUndAktivierenSetztDieTexte)
{
    ruxtest::SprachtexteBehalten sprache;
    // Set before f() is first called, so the check that follows shows that loading alone does not
    // use the language text.
    rux::Sprache.TrefferDarstellung.Form_Caption = QStringLiteral("Hit display");
    // The load leaves the design's caption; the activation puts the language text on.
    EXPECT_EQ(f().windowTitle(), QStringLiteral("Trefferdarstellung"));
    f().show();
    Aktivieren(f());
    EXPECT_EQ(f().windowTitle(), QStringLiteral("Hit display"));
    haken("chkFarbeErgebniswerte", true);
    Element<QPushButton>(&f(), "cmdOK")->click();
    EXPECT_TRUE(f().isHidden());
    EXPECT_TRUE(Geladen("frmTrefferDarstellung"));
    // The tick is still there because OK only hides the window and does not unload it.
    EXPECT_TRUE(Element<QCheckBox>(&f(), "chkFarbeErgebniswerte")->isChecked());
}

} // namespace
