// Layout of the results panel: the computation alone, in twips and points.
#include "panel/AnzeigeAnordnung.h"

#include <gtest/gtest.h>

namespace {

using rux::anzeige::Anordnen;
using rux::anzeige::Anordnung;
using rux::anzeige::E;
using rux::anzeige::Eingaben;
using rux::anzeige::FormDefinition;

// A 5100 x 10245 panel on a work area of 1280 pixels.
Eingaben Beispiel(int modus = 0)
{
    // The tests vary this base case. Fields not set here, such as ErgebnisAnzGross, keep their
    // defaults until a test sets them. The work area is given in twips: 1280 pixels of 15 twips
    // make 19200.
    Eingaben in;
    in.Fw = 5100;
    in.Fh = 10245;
    in.ArbeitsBreite = 1280 * 15;
    in.TwipsProPixel = 15;
    in.Modus = modus;
    return in;
}

// The expected lengths are written to one decimal, so half a tenth is the most that rounding them
// can add.
constexpr double Zehntel = 0.05;

TEST(AnzeigeAnordnung, WorkedExampleOrdinaryPass)
{
    // The margin m is 2 % of the width, 102 of 5100. One margin on each side leaves Wi = 5100 -
    // 204 and Hi = 10245 - 204; Wh is half of what five margins leave, (5100 - 510) / 2 = 2295.
    const auto g = rux::anzeige::MasseBerechnen(Beispiel());
    EXPECT_EQ(g.m, 102);
    EXPECT_EQ(g.Wi, 4896);
    EXPECT_EQ(g.Hi, 10041);
    EXPECT_EQ(g.Wh, 2295);

    Anordnung a = FormDefinition();
    // The pass needs the form definition as its starting layout, and true means that it ran.
    ASSERT_TRUE(Anordnen(Beispiel(), a));
    const auto& as = a[E::Aktueller_Schuss];
    EXPECT_EQ(as.Left, 120);
    EXPECT_EQ(as.Top, 120);
    EXPECT_EQ(as.Width, 4896);
    EXPECT_NEAR(as.Height, 1941.1, Zehntel);
    EXPECT_NEAR(as.Schrift, 10.725, 1e-9);
    EXPECT_NEAR(a[E::Rahmen_Nummer].Width, 1778.1, Zehntel);
    // The frame is 360 lower than the current shot around it (1941.1 - 360), and the number inside
    // is 480 lower than the frame (1581.1 - 480).
    EXPECT_NEAR(a[E::Rahmen_Nummer].Height, 1581.1, Zehntel);
    EXPECT_NEAR(a[E::Nummer].Height, 1101.1, Zehntel);
    EXPECT_EQ(a[E::Nummer].Top, 360);
    // At 20 twips a point the label's 1101.1 twips are 55.06 points; the font comes to three
    // quarters of that.
    EXPECT_NEAR(a[E::Nummer].Schrift, 41.29, 0.005);
    EXPECT_NEAR(a[E::Rahmen_Ringe].Left, 2018.1, Zehntel);
    EXPECT_NEAR(a[E::Rahmen_Ringe].Width, 2557.6, Zehntel);
    // The three blocks stack without a gap: 120 + 1941.1 = 2061.1, and 2061.1 + 4816.8 = 6877.9.
    // Their heights add up to Hi, 10041, so a change to one must be taken from another.
    EXPECT_NEAR(a[E::Ergebnis_Rahmen].Top, 2061.1, Zehntel);
    EXPECT_NEAR(a[E::Ergebnis_Rahmen].Height, 4816.8, Zehntel);
    EXPECT_NEAR(a[E::Gesamt_Ergebnis].Top, 6877.9, Zehntel);
    EXPECT_NEAR(a[E::Gesamt_Ergebnis].Height, 3283.1, Zehntel);
    EXPECT_EQ(a[E::Gesamt_Ergebnis].Width, 4896);
    EXPECT_NEAR(a[E::Rahmen_Anzahl].Height, 1366, 0.5);
    EXPECT_NEAR(a[E::LSchuss].Schrift, 60.33, 0.005);
    // The value labels share the font of Nummer.
    for (E e : {E::Ringe, E::Anzahl, E::Summe, E::Rang, E::DurchSchnitt})
        EXPECT_EQ(a[e].Schrift, a[E::Nummer].Schrift) << rux::anzeige::Steuerelementname(e);
    // Ordinary pass: list fonts 18, the direction column 17, nothing bold.
    EXPECT_EQ(a[E::Tab_Nr].Schrift, 18);
    EXPECT_EQ(a[E::Tab_Lg].Schrift, 17);
    EXPECT_EQ(a[E::Tabelle_Lage].Schrift, 17);
    EXPECT_EQ(a[E::Tab_Nr].Top, 600);
    EXPECT_FALSE(a[E::Tab_Nr].Fett);
    EXPECT_FALSE(a[E::Nummer].Fett);
    // Series-view columns with gaps of 105, the full list's ring column after a gap of 225.
    EXPECT_NEAR(a[E::Tab_Rg].Left, 120 + 4896.0 * 375 / 3015 + 105, 1e-6);
    // Time and direction share one left edge, so the two columns occupy the same place.
    EXPECT_EQ(a[E::Tab_Zt].Left, a[E::Tab_Lg].Left);
    EXPECT_EQ(a[E::Schild_Erg].Left, a[E::Tab_Erg].Left);
    EXPECT_NEAR(a[E::Tabelle_Ringe].Left - (a[E::Tabelle_Nummern].Left + a[E::Tabelle_Nummern].Width), 225, 1e-6);
    // This label is left out of the scaling and keeps its position, size and font from the form
    // definition.
    EXPECT_EQ(a[E::Schild_Nummern], FormDefinition()[E::Schild_Nummern]);
    // The last-shot frames over the current shot and directly below it.
    const auto& rls = a[E::Rahmen_LSchuss];
    EXPECT_EQ(rls.Left, as.Left);
    EXPECT_EQ(rls.Top, as.Top);
    EXPECT_EQ(rls.Width, as.Width);
    EXPECT_EQ(rls.Height, as.Height);
    EXPECT_EQ(a[E::Rahmen_LTeiler].Top, as.Top + as.Height);
}

TEST(AnzeigeAnordnung, WorkedExampleLeaguePass)
{
    // Both league modes must give the same numbers.
    for (int modus : {1, 2}) {
        const Eingaben in = Beispiel(modus);
        Anordnung a = FormDefinition();
        rux::anzeige::LogoPlatzieren(in, a);
        const auto& logo = a[E::Bild_Firma];
        EXPECT_EQ(logo.Width, 4590);
        EXPECT_NEAR(logo.Height, 1311.4, Zehntel);
        EXPECT_NEAR(logo.Top, 8868, 1e-6);
        // Centred: (5100 - 4590) / 2 = 255.
        EXPECT_EQ(logo.Left, 255);
        Anordnen(in, a);
        const auto& tl = a[E::Treffer_Liste];
        EXPECT_EQ(tl.Height, 8730);
        EXPECT_NEAR(tl.Schrift, 31.35, 0.005);
        EXPECT_EQ(tl.Left, 204);
        EXPECT_EQ(tl.Top, 102);
        EXPECT_EQ(tl.Width, 2295);
        // The second column starts after a gap of two margins: 204 + 2295 + 204 = 2703.
        EXPECT_EQ(a[E::Serien_Liste].Left, 2295 + 408);
        EXPECT_EQ(a[E::Serien_Liste].Height, 8730.0 / 4 * 3);
        // The shot list and the total box end at the same height, m + Hl.
        const auto& rg = a[E::Rahmen_Gesamt];
        // At 8832 this leaves 36 twips before the logo's top at 8868.
        EXPECT_NEAR(rg.Top + rg.Height, 102 + 8730, 1e-6);
        EXPECT_NEAR(a[E::Schild_Gesamt].Schrift, 1.5 * tl.Schrift, 1e-9);
        EXPECT_NEAR(a[E::RangAnzeige].Schrift, 2.25 * tl.Schrift, 1e-9);
        EXPECT_TRUE(a[E::RangAnzeige].Fett);
        EXPECT_EQ(a[E::RangAnzeige].Top, logo.Top);
        // As wide as both columns and the gap between them, 4794 twips.
        EXPECT_EQ(a[E::Rahmen_LSchuss].Width, 2 * 2295 + 204);
        // The league pass has no guard and gives the same result again.
        Anordnung b = a;
        // The second run starts from the finished layout, so a font or length scaled from its
        // previous value would grow here and fail the comparison.
        Anordnen(in, b);
        EXPECT_EQ(a, b);
    }
}

TEST(AnzeigeAnordnung, HalfMarginGoesToTheEvenNeighbour)
{
    // At this width two values fall on a half: 2 % of 4275 is 85.5, and (4275 - 430) / 2 is
    // 1922.5. The first gives 86 under ordinary rounding too; only Wh = 1922 shows that halves go
    // to the even number.
    Eingaben in = Beispiel();
    in.Fw = 4275;
    const auto g = rux::anzeige::MasseBerechnen(in);
    EXPECT_EQ(g.m, 86);
    EXPECT_EQ(g.Wi, 4103);
    EXPECT_EQ(g.Wh, 1922);
}

TEST(AnzeigeAnordnung, EightHundredPixelCase)
{
    // With ErgebnisAnzGross set, 800 pixels get a variant of their own: every list font is 13.5,
    // the direction column included, and the lists start at 550 instead of 600.
    Eingaben in = Beispiel();
    in.ArbeitsBreite = 800 * 15;
    in.ErgebnisAnzGross = 1;
    Anordnung a = FormDefinition();
    ASSERT_TRUE(Anordnen(in, a));
    for (E e : {E::Tab_Nr, E::Tab_Rg, E::Tab_Lg, E::Tab_Zt, E::Tab_SrNr, E::Tab_Erg, E::Tabelle_Nummern,
                E::Tabelle_Lage}) {
        EXPECT_EQ(a[e].Schrift, 13.5) << rux::anzeige::Steuerelementname(e);
        EXPECT_EQ(a[e].Top, 550) << rux::anzeige::Steuerelementname(e);
    }
    EXPECT_NEAR(a[E::Tab_Nr].Height, a[E::Ergebnis_Rahmen].Height - 400, 1e-9);
    for (E e : {E::Nummer, E::Ringe, E::Anzahl, E::Summe, E::Rang, E::DurchSchnitt, E::Tab_Nr, E::Tab_Lg, E::Tab_Erg})
        EXPECT_TRUE(a[e].Fett) << rux::anzeige::Steuerelementname(e);
    // The full list takes the smaller font but not the bold type of the series view.
    for (E e : {E::Tabelle_Nummern, E::Tabelle_Ringe, E::Tabelle_Lage, E::Tabelle_Zeit})
        EXPECT_FALSE(a[e].Fett) << rux::anzeige::Steuerelementname(e);
}

// One work-area width with the ErgebnisAnzGross setting, and whether the ordinary pass is expected
// to run.
struct SchmalFall {
    const char* name;
    int pixel;
    int gross;
    bool passLaeuft;
};

class AnzeigeAnordnungSchmal : public ::testing::TestWithParam<SchmalFall> {};

TEST_P(AnzeigeAnordnungSchmal, PassByWorkAreaWidth)
{
    Eingaben in = Beispiel();
    in.ArbeitsBreite = GetParam().pixel * 15.0;
    in.ErgebnisAnzGross = GetParam().gross;
    Anordnung a = FormDefinition();
    // Without the setting, 640 and 800 pixels are refused and 1024 runs; with it, 640 runs as well
    // and gets the ordinary fonts, not those of the 800-pixel case.
    EXPECT_EQ(Anordnen(in, a), GetParam().passLaeuft);
    if (GetParam().passLaeuft) {
        // The ordinary pass: fonts 18 and 17, not bold.
        EXPECT_EQ(a[E::Tab_Nr].Schrift, 18);
        EXPECT_EQ(a[E::Tab_Lg].Schrift, 17);
        EXPECT_FALSE(a[E::Tab_Nr].Fett);
        EXPECT_EQ(a[E::Aktueller_Schuss].Width, 4896);
    } else {
        // The form definition stands; the last-shot frames still follow the current shot.
        const auto& as = a[E::Aktueller_Schuss];
        EXPECT_EQ(as, FormDefinition()[E::Aktueller_Schuss]);
        // 3015 and the 1215 below are the current shot's unscaled width and height. False
        // therefore does not mean that nothing moved: the frames are placed even when the pass is
        // refused.
        EXPECT_EQ(a[E::Rahmen_LSchuss].Width, 3015);
        EXPECT_EQ(a[E::Rahmen_LSchuss].Top, 120);
        EXPECT_EQ(a[E::Rahmen_LTeiler].Top, 120 + 1215);
    }
}

INSTANTIATE_TEST_SUITE_P(Faelle, AnzeigeAnordnungSchmal,
                         ::testing::Values(SchmalFall{"Px800OhneGross", 800, 0, false},
                                           SchmalFall{"Px640OhneGross", 640, 0, false},
                                           SchmalFall{"Px640MitGross", 640, 1, true},
                                           SchmalFall{"Px1024OhneGross", 1024, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnzeigeAnordnung, RepeatedPassChangesNothingAndFontsDoNotGrow)
{
    Anordnung a = FormDefinition();
    Anordnen(Beispiel(), a);
    const Anordnung erst = a;
    // Unchanged inputs are recognised and the layout is left alone, which the false result
    // reports.
    EXPECT_FALSE(Anordnen(Beispiel(), a));
    EXPECT_EQ(a, erst);
    // Another width and back: each pass starts from the form definition.
    Eingaben breiter = Beispiel();
    breiter.Fw = 6000;
    EXPECT_TRUE(Anordnen(breiter, a));
    // The font is the same at width 6000 as at 5100; scaling the previous result would have
    // enlarged it.
    EXPECT_NEAR(a[E::Aktueller_Schuss].Schrift, 10.725, 1e-9);
    // The guard looks at the latest pass only, so returning to an earlier size runs again.
    EXPECT_TRUE(Anordnen(Beispiel(), a));
    EXPECT_EQ(a, erst);
}

TEST(AnzeigeAnordnung, OtherModeMovesNothing)
{
    Anordnung a = FormDefinition();
    // Unlike the refusal on a narrow screen, a mode outside 0 to 2 leaves even the last-shot
    // frames where they were.
    EXPECT_FALSE(Anordnen(Beispiel(5), a));
    EXPECT_EQ(a, FormDefinition());
    // The choice of visible sets is separate from the layout: mode 5 still shows the standard set,
    // although nothing is laid out for it.
    const auto s = rux::anzeige::SatzWaehlen(5, 1);
    EXPECT_TRUE(s.Standard);
    EXPECT_FALSE(s.Liga);
    EXPECT_FALSE(s.Logo);
}

TEST(AnzeigeAnordnung, ResultSettingOffHidesTheSetsButNotTheLogo)
{
    // The second argument is the result setting; at 0 neither set is chosen, while the logo
    // depends on the mode alone.
    const auto standard = rux::anzeige::SatzWaehlen(0, 0);
    EXPECT_FALSE(standard.Standard);
    EXPECT_FALSE(standard.Liga);
    const auto liga = rux::anzeige::SatzWaehlen(2, 0);
    EXPECT_FALSE(liga.Liga);
    EXPECT_TRUE(liga.Logo);
    // Still laid out.
    Anordnung a = FormDefinition();
    EXPECT_TRUE(Anordnen(Beispiel(), a));
}

} // namespace
