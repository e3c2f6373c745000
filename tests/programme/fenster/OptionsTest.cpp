// Display options: what the window shows by target kind and station, the zoom list, the
// reference distance, the delay and how the window closes.
#include "programme/DialogTestHilfe.h"

#include "programme/fenster/Options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace rux;
using namespace ruxtest;

namespace {

// Gives each case the same start: a ring target of kind 0 with ten rings, fixed ISSF zoom steps
// and a delay of 1. A case that needs something else changes the globals before oeffnen(), because
// the window takes its state from them when it loads.
class OptionsTest : public DialogFixture {
protected:
    void SetUp() override
    {
        // The base setup runs first, so the values below are the ones that stand when a case
        // begins.
        DialogFixture::SetUp();
        auto& E = LinienEinstellungen;
        E.Verzoegerung = 1;
        E.TrefferKreuze = 1;
        E.NummerierteTreffer = 1;
        E.TrefferKreise = 1;
        E.UITZoom = 1;
        E.RefDist = 100;
        AktScheibe.ScheibenArt = 0;
        AktScheibe.RingAnzahl = 10;
        AktScheibe.ZoomLevels = 3;
    }

    // Shown and activated, as an opening does: the texts are applied at the load and again
    // at the activation.
    OptionsFenster& oeffnen()
    {
        OptionsFenster& f = Options();
        f.show();
        // Sent directly, so the case does not depend on the desktop really activating the window.
        // sendEvent returns once the event is handled, which is why it may live on the stack.
        QEvent aktiv(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&f, &aktiv);
        return f;
    }
    // Tells whether the control would show once its window does. It says nothing about a control
    // that lies beyond the window's edge; the visible region has to be asked for that.
    static bool sichtbar(QWidget* f, const char* name) { return el(f, name)->isVisibleTo(f); }

    static QList<int> gewaehlt(QWidget* f)
    {
        // Collected by row, so the numbers come out in ascending order whatever order the rows
        // were chosen in.
        QList<int> g;
        auto* l = el<QListWidget>(f, "ZoomStufen");
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->isSelected())
                g << i;
        return g;
    }
    // A click on the box or the button itself (its caption is shorter than the control).
    static void ankreuzen(QWidget* f, const char* name)
    {
        // QAbstractButton covers check boxes, radio buttons and push buttons alike, so one helper
        // serves them all.
        auto* k = el<QAbstractButton>(f, name);
        QTest::mouseClick(k, Qt::LeftButton, {}, QPoint(6, k->height() / 2));
    }
    static void druecken(QWidget* f, int eintrag)
    {
        auto* l = el<QListWidget>(f, "ZoomStufen");
        QTest::mousePress(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(eintrag)).center());
        QTest::mouseRelease(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(eintrag)).center());
    }
};

// One target kind with the groups it should show. Exactly one of zoom and zonen is true in each
// row, and the name becomes the test's name.
struct ArtFall {
    const char* name;
    int art;
    int ballistics;
    bool zoom;       // Rahmen_Zoom with the hit-mark boxes
    bool zonen;      // Zoomangaben and TrefferZone
    int breite;      // window width in twips
};

class OptionsArt : public OptionsTest, public ::testing::WithParamInterface<ArtFall> {};

TEST_P(OptionsArt, GroupsByTargetKindAndTheBallisticHalf)
{
    const ArtFall& c = GetParam();
    AktScheibe.ScheibenArt = c.art;
    LinienEinstellungen.Ballistics = static_cast<uint8_t>(c.ballistics);
    // Both start different from 0, so that their being reset on a station without ballistics can
    // be seen at the end of the case.
    LinienEinstellungen.StreuKreis = 2;
    LinienEinstellungen.Koordinaten = 1;
    OptionsFenster& f = oeffnen();

    for (const char* n : {"Rahmen_Zoom", "TrefferKreuz", "chkTrefferKreise", "chkTrefferVergroessern",
                          "MittlereTrefferLage"})
        EXPECT_EQ(sichtbar(&f, n), c.zoom) << n;
    EXPECT_TRUE(sichtbar(&f, "Nummerierung"));
    EXPECT_EQ(sichtbar(&f, "Zoomangaben"), c.zonen);
    EXPECT_EQ(sichtbar(&f, "TrefferZone"), c.zonen);
    if (c.zonen) {
        // The 3 is the ZoomLevels value from SetUp; the leading blank belongs to the caption.
        EXPECT_EQ(el<QLabel>(&f, "Zoomangaben")->text(), QStringLiteral(" 3 Zoomstufen"));
    }
    EXPECT_EQ(f.width(), Form::Tw(c.breite));
    // The right half lies beyond the window's edge on a station without ballistics.
    EXPECT_EQ(el(&f, "chkKoordinaten")->visibleRegion().isEmpty(), c.ballistics == 0);
    // Opening the window changes the settings themselves here: without ballistics the 2 and the 1
    // set above become 0, with ballistics they stay.
    EXPECT_EQ(LinienEinstellungen.StreuKreis, c.ballistics == 1 ? 2 : 0);
    EXPECT_EQ(LinienEinstellungen.Koordinaten, c.ballistics == 1 ? 1 : 0);
}

// Kinds 2 and 7 are the ones with zones; 0, 4, 5 and 2000 get the zoom frame. Kinds 5 and 7 are
// the two that run without ballistics and so with the narrow window.
INSTANTIATE_TEST_SUITE_P(Faelle, OptionsArt,
                         ::testing::Values(ArtFall{"Ring", 0, 1, true, false, OptionsFenster::BreiteBallistik},
                                           ArtFall{"Drehscheibe", 4, 1, true, false, OptionsFenster::BreiteBallistik},
                                           ArtFall{"Zonen", 2, 1, false, true, OptionsFenster::BreiteBallistik},
                                           ArtFall{"Universal", 2000, 1, true, false, OptionsFenster::BreiteBallistik},
                                           ArtFall{"RingOhneBallistik", 5, 0, true, false, OptionsFenster::BreiteSchmal},
                                           ArtFall{"ZonenOhneBallistik", 7, 0, false, true, OptionsFenster::BreiteSchmal}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(OptionsTest, IssfStepsOfARingTargetAreFixedAndPressesChangeNoFlag)
{
    OptionsFenster& f = oeffnen();
    auto* l = el<QListWidget>(&f, "ZoomStufen");
    // Ten rings give eleven rows, because the rows count from 0; row 3 is therefore ring 3.
    ASSERT_EQ(l->count(), 11);
    EXPECT_EQ(l->item(3)->text(), QStringLiteral("Ring  3"));
    EXPECT_EQ(gewaehlt(&f), (QList<int>{1, 6, 8}));

    // Row 1 is one of the fixed steps, rows 0 and 3 are not, so a press is tried both on a chosen
    // and on an unchosen row.
    for (int i : {0, 1, 3})
        druecken(&f, i);
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(LinienEinstellungen.ZoomStufe[i], 0) << i;
    EXPECT_EQ(gewaehlt(&f), (QList<int>{1, 6, 8}));
}

TEST_F(OptionsTest, OwnZoomStepsFollowTheirFlagsAndTwoPressesRestoreOne)
{
    // With the fixed steps off, the selection comes from the ZoomStufe flags, one for each row.
    LinienEinstellungen.UITZoom = 0;
    LinienEinstellungen.ZoomStufe[2] = 1;
    OptionsFenster& f = oeffnen();
    EXPECT_EQ(gewaehlt(&f), (QList<int>{2}));

    druecken(&f, 4);
    EXPECT_EQ(LinienEinstellungen.ZoomStufe[4], 1);
    EXPECT_EQ(gewaehlt(&f), (QList<int>{2, 4}));
    druecken(&f, 4);
    EXPECT_EQ(LinienEinstellungen.ZoomStufe[4], 0);
    EXPECT_EQ(gewaehlt(&f), (QList<int>{2}));

    // Ticking the ISSF box shows the fixed steps; the own flags stay.
    ankreuzen(&f, "UIT_Zoom");
    EXPECT_EQ(LinienEinstellungen.UITZoom, 1);
    EXPECT_EQ(gewaehlt(&f), (QList<int>{1, 6, 8}));
    // Row 2 is no longer selected, yet its flag is kept, so the own steps are not lost while the
    // fixed ones are shown.
    EXPECT_EQ(LinienEinstellungen.ZoomStufe[2], 1);
}

TEST_F(OptionsTest, UniversalTargetListsItsZoomLinesAndTheirIssfMarks)
{
    AktScheibe.ScheibenArt = 2000;
    // The sixth field is the text of the row and the last one its mark. Marks 0, 1 and 2 give rows
    // 1 and 2 as chosen, so any mark other than 0 seen here counts.
    Scheibe().lbxZoomLevels[0] = {QStringLiteral("A;0;0;5000;5000;Gesamt;0"), QStringLiteral("A;0;0;800;900;Zehn;1"),
                                  QStringLiteral("A;0;0;300;400;Innen;2")};
    OptionsFenster& f = oeffnen();
    auto* l = el<QListWidget>(&f, "ZoomStufen");
    ASSERT_EQ(l->count(), 3);
    EXPECT_EQ(l->item(1)->text(), QStringLiteral("Zehn"));
    EXPECT_EQ(gewaehlt(&f), (QList<int>{1, 2}));
}

TEST_F(OptionsTest, ReferenceDistanceShowsItsDigitsAndItsCaption)
{
    auto& E = LinienEinstellungen;
    E.Ballistics = 1;
    E.Koordinaten = 1;
    // The frame for the reference distance depends on this unit; choosing unit 0 at the end hides
    // it.
    E.MassEinheit = 2;
    E.RefDist = 250;
    OptionsFenster& f = oeffnen();

    EXPECT_TRUE(sichtbar(&f, "fraRefDist"));
    QStringList ziffern;
    // The box number is the power of ten, so counting down reads the digits from the left: 250
    // gives 0, 2, 5, 0.
    for (int k = 3; k >= 0; --k)
        ziffern << el<QComboBox>(&f, QStringLiteral("RefDistStelle%1").arg(k).toLatin1())->currentText();
    EXPECT_EQ(ziffern, (QStringList{"0", "2", "5", "0"}));
    EXPECT_EQ(el<QGroupBox>(&f, "fraRefDist")->title(), QStringLiteral("ReferenzDistanz : 250m."));
    EXPECT_FALSE(el<QComboBox>(&f, "RefDistStelle0")->isEditable());

    // A choice in a digit box and the unit button: the distance and the caption follow.
    auto* zehner = el<QComboBox>(&f, "RefDistStelle1");
    zehner->setCurrentIndex(7);
    // Setting the index from code does not emit activated, which Qt sends only for a choice by the
    // user, so the signal is raised by hand. The tens digit goes from 5 to 7 and 250 becomes 270.
    emit zehner->activated(7);
    EXPECT_EQ(E.RefDist, 270);
    ankreuzen(&f, "optRefDistEinheit1");
    EXPECT_EQ(E.RefDistEinheit, 1);
    // The number stays 270: changing the unit relabels the distance and does not convert it.
    EXPECT_EQ(el<QGroupBox>(&f, "fraRefDist")->title(), QStringLiteral("ReferenzDistanz : 270yrds."));

    // Another unit hides the frame.
    ankreuzen(&f, "optMassEinheit0");
    EXPECT_EQ(E.MassEinheit, 0);
    EXPECT_FALSE(sichtbar(&f, "fraRefDist"));
}

TEST_F(OptionsTest, CoordinatesSwitchTheUnitButtonsAndTheReadout)
{
    auto& E = LinienEinstellungen;
    E.Ballistics = 1;
    E.Koordinaten = 0;
    OptionsFenster& f = oeffnen();
    EXPECT_FALSE(el(&f, "optMassEinheit1")->isEnabled());
    ankreuzen(&f, "chkKoordinaten");
    EXPECT_EQ(E.Koordinaten, 1);
    EXPECT_TRUE(el(&f, "optMassEinheit1")->isEnabled());
    // The box acts beyond its own window: the target view's readout appears at once.
    EXPECT_FALSE(Scheibe().pbxKoordinaten->isHidden());
}

TEST_F(OptionsTest, PlusAndMinusStayWithinZeroToNine)
{
    LinienEinstellungen.Verzoegerung = 5;
    OptionsFenster& f = oeffnen();
    auto* anzeige = el<QLabel>(&f, "Verzoegerung");
    EXPECT_EQ(anzeige->text(), QStringLiteral(" 5"));
    // More presses than there is room for: 5 + 10 would be 15 but stops at 9, and the twelve
    // presses down then stop at 0.
    for (int i = 0; i < 10; ++i)
        QTest::mouseClick(el<QPushButton>(&f, "Plus"), Qt::LeftButton);
    EXPECT_EQ(anzeige->text(), QStringLiteral(" 9"));
    for (int i = 0; i < 12; ++i)
        QTest::mouseClick(el<QPushButton>(&f, "Minus"), Qt::LeftButton);
    EXPECT_EQ(anzeige->text(), QStringLiteral(" 0"));
}

TEST_F(OptionsTest, LosingActivationKeepsTheDelayAndWritesNoFile)
{
    OptionsFenster& f = oeffnen();
    ankreuzen(&f, "Uhr");
    // Changes the delay in the window only. The setting stays 1, unlike the clock box, which
    // writes to memory as soon as it is clicked.
    QTest::mouseClick(el<QPushButton>(&f, "Plus"), Qt::LeftButton);
    Deaktivieren(&f);
    EXPECT_FALSE(IstGeladen("Options"));
    EXPECT_EQ(LinienEinstellungen.Verzoegerung, 1);
    // The box took effect in memory at once.
    EXPECT_EQ(LinienEinstellungen.Uhr, 1);
    EXPECT_FALSE(tmp.exists(QStringLiteral("rux.ini")));
}

TEST_F(OptionsTest, TheCloseButtonAppliesTheDelayAndWritesTheSettings)
{
    // Filled beforehand, so the empty caption at the end shows that closing cleared the clock,
    // which is not switched on in this case.
    Titelleiste().Uhr.Caption = QStringLiteral("12:00:00");
    OptionsFenster& f = oeffnen();
    QTest::mouseClick(el<QPushButton>(&f, "Plus"), Qt::LeftButton);
    QTest::mouseClick(el<QPushButton>(&f, "OptionSchliessen"), Qt::LeftButton);
    EXPECT_FALSE(IstGeladen("Options"));
    // The starting value of 1 plus one press. The line read back from the file shows that the new
    // delay was applied before the settings were written.
    EXPECT_EQ(LinienEinstellungen.Verzoegerung, 2);
    EXPECT_TRUE(tmp.read(QStringLiteral("rux.ini")).contains("Verzoegerung=2"));
    EXPECT_TRUE(Titelleiste().Uhr.Caption.isEmpty());
}

TEST_F(OptionsTest, HitCrossesEnableNumberingAndCircles)
{
    OptionsFenster& f = oeffnen();
    // The crosses start switched on, so the first click clears them and disables the two boxes
    // that depend on them; the second brings both back.
    ankreuzen(&f, "TrefferKreuz");
    EXPECT_EQ(LinienEinstellungen.TrefferKreuze, 0);
    EXPECT_FALSE(el(&f, "Nummerierung")->isEnabled());
    EXPECT_FALSE(el(&f, "chkTrefferKreise")->isEnabled());
    ankreuzen(&f, "TrefferKreuz");
    EXPECT_TRUE(el(&f, "Nummerierung")->isEnabled());
    EXPECT_TRUE(el(&f, "chkTrefferKreise")->isEnabled());
}

TEST_F(OptionsTest, ClearingTheNumberingReloadsTheTargetPicture)
{
    OptionsFenster& f = oeffnen();
    // Reset only after the opening, so that the -1 found below comes from the click and not from
    // anything the load did.
    Scheibe().mZielbildNeuLaden = 0;
    ankreuzen(&f, "Nummerierung");
    EXPECT_EQ(LinienEinstellungen.NummerierteTreffer, 0);
    EXPECT_EQ(Scheibe().mZielbildNeuLaden, -1);
}

TEST_F(OptionsTest, AStoredGreyStateShowsGreyAndAChoiceOfTheCircleIsStored)
{
    auto& E = LinienEinstellungen;
    E.Ballistics = 1;
    // The stored 2 stands for grey, whereas Qt's PartiallyChecked has the value 1 and Checked the
    // value 2. The stored number must therefore be translated, not cast.
    E.TrefferKreise = 2;
    // Keeps its value only because Ballistics is 1; without it, opening the window would set it to
    // 0.
    E.StreuKreis = 1;
    OptionsFenster& f = oeffnen();
    EXPECT_EQ(el<QCheckBox>(&f, "chkTrefferKreise")->checkState(), Qt::PartiallyChecked);
    auto* kreis = el<QComboBox>(&f, "StreuKreis");
    EXPECT_EQ(kreis->currentIndex(), 1);
    kreis->setCurrentIndex(3);
    emit kreis->activated(3);
    EXPECT_EQ(E.StreuKreis, 3);
}

} // namespace
