// The value editors of the settings window driven through their real controls: steppers at
// their limits, check boxes and option groups with their side effects, scroll bars with
// their range rules, the language flags and the colour dialog.
#include "settings/NetzwerkTestHilfe.h"

#include "print/fenster/Druckmenu.h"
#include "settings/fenster/Steuerelemente.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

using ruxtest::NetzwerkFensterTest;

// Returns the text exactly as shown, so the blank in front of a number counts: " 1" and "1" are
// different results in the checks below.
QString Label(const char* name)
{
    return NetzwerkFensterTest::E<QLabel>(name)->text();
}

// click() runs the connected handlers before it returns, so a check may follow directly. It does
// nothing on a disabled button. The control is looked up again on each pass.
void Klick(const char* name, int mal = 1)
{
    for (int i = 0; i < mal; ++i)
        NetzwerkFensterTest::E<QPushButton>(name)->click();
}

// setValue clamps to the range of the bar and signals only a real change. A case that sets 65 or
// 256 therefore also shows that the bar reaches that far, and setting the current value again
// would trigger nothing.
void Balken(const char* name, int wert)
{
    NetzwerkFensterTest::E<QScrollBar>(name)->setValue(wert);
}

// One row of the table: the start values as ini lines, each ended by \r\n, and the steps to run on
// the opened window. The name becomes part of the test name, so it must be unique and consist of
// letters, digits or underscores.
struct WertFall {
    const char* name;
    QByteArray linieX;
    QByteArray drucker;
    std::function<void(rux::NetzwerkFenster&)> pruefen;
};

// googletest finds this overload through the namespace of the type. Without it a failing case
// would be reported as a dump of the bytes of the struct.
void PrintTo(const WertFall& f, std::ostream* os)
{
    *os << f.name;
}

class WertEditorFall : public NetzwerkFensterTest, public ::testing::WithParamInterface<WertFall> {};

// The order matters: the ini values come first, then the snapshot of the global settings, then the
// window. The case works on f.Kopie, and the final comparison catches a handler that writes
// through to the global record.
TEST_P(WertEditorFall, AendertNurSeineArbeitskopie)
{
    Ini(GetParam().linieX, GetParam().drucker);
    const rux::LinienEinstellungenTyp vorher = rux::LinienEinstellungen;
    rux::NetzwerkFenster& f = rux::Netzwerk();
    f.show();
    GetParam().pruefen(f);
    // No handler writes a setting.
    EXPECT_EQ(Satz(rux::LinienEinstellungen), Satz(vorher));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, WertEditorFall,
    ::testing::Values(
        WertFall{"StandnummerPlusBei99FaengtBei1An", "Standnummer=99\r\n", {},
                 [](rux::NetzwerkFenster& f) {
                     // The stepper wraps upwards only: 99 + 1 gives 1, while minus at 1 stays at 1
                     // and does not jump back to 99.
                     Klick("PlusStand");
                     EXPECT_EQ(Label("Standnummer"), QStringLiteral(" 1"));
                     EXPECT_EQ(f.Kopie.Standnummer, 1);
                     Klick("MinusStand");
                     EXPECT_EQ(Label("Standnummer"), QStringLiteral(" 1"));
                 }},
        WertFall{"LiniennummerBleibtBei999", "Liniennummer=999\r\n", {},
                 [](rux::NetzwerkFenster& f) {
                     // Unlike the stand number, the line number stops at its upper limit and does
                     // not wrap.
                     Klick("Plus");
                     EXPECT_EQ(Label("Nummer"), QStringLiteral(" 999"));
                     EXPECT_EQ(f.Kopie.LinienNummer, 999);
                 }},
        WertFall{"DrehungSpringtAnDasAndereEnde", "Drehung=360\r\n", {},
                 [](rux::NetzwerkFenster& f) {
                     // 0 and 360 are both kept as separate values, so a step past one end lands on
                     // the other: plus at 360 gives 0, minus at 0 gives 360.
                     Klick("cmdDrehungPlus");
                     EXPECT_EQ(Label("lblDrehung"), QStringLiteral("0"));
                     Klick("cmdDrehungMinus");
                     EXPECT_EQ(Label("lblDrehung"), QStringLiteral("360"));
                     // The buttons calculate from Kopie and not from the label, so a start value
                     // can be set here directly. 355 + 10 = 365 gives 0, not the remainder 5;
                     // likewise 5 - 10 = -5 gives 360, not 355.
                     f.Kopie.Drehung = 355;
                     Klick("cmdDrehungPlus10");
                     EXPECT_EQ(Label("lblDrehung"), QStringLiteral("0"));
                     f.Kopie.Drehung = 5;
                     Klick("cmdDrehungMinus10");
                     EXPECT_EQ(Label("lblDrehung"), QStringLiteral("360"));
                     EXPECT_EQ(f.Kopie.Drehung, 360);
                 }},
        WertFall{"NachkommastellenNach3Kommt0", "BerechnungsArt=0\r\nNachKommaStellen=3\r\n", {},
                 [](rux::NetzwerkFenster& f) {
                     // The decimal places wrap in both directions between 0 and 3: plus at 3 gives
                     // 0, and minus at 0 returns to 3.
                     Klick("NKSPlus");
                     EXPECT_EQ(Label("NKStellen"), QStringLiteral(" 0"));
                     Klick("NKSMinus");
                     EXPECT_EQ(f.Kopie.NachKommaStellen, 3);
                 }},
        WertFall{"BerechnungsArt4NurGespeichert", "BerechnungsArt=4\r\n", {},
                 [](rux::NetzwerkFenster& f) {
                     EXPECT_EQ(Label("BArt"), QStringLiteral("test"));
                     // A stored 4 is shown and kept, but plus does not move on from it.
                     Klick("BArtPlus");
                     EXPECT_EQ(Label("BArt"), QStringLiteral("test"));
                     EXPECT_EQ(f.Kopie.BerechnungsArt, 4);
                     Klick("BArtMinus");
                     EXPECT_EQ(Label("BArt"), QStringLiteral("RUXK4V"));
                     EXPECT_EQ(f.Kopie.NachKommaStellen, 2);
                     // Raises the places from 2 to 3 so that a reset would show. The next plus
                     // ends at type 3, not at 4, and leaves the 3 places alone: once left, type 4
                     // cannot be reached again with the button.
                     Klick("NKSPlus");
                     Klick("BArtPlus");
                     EXPECT_EQ(f.Kopie.BerechnungsArt, 3);
                     EXPECT_EQ(f.Kopie.NachKommaStellen, 3);
                 }},
        WertFall{"BerechnungsArtSetztDieStellenZurueck", "BerechnungsArt=0\r\nNachKommaStellen=3\r\n", {},
                 [](rux::NetzwerkFenster& f) {
                     // Steps down to 2 first, so the 1 expected after the change of type can only
                     // come from that change.
                     Klick("NKSMinus");
                     EXPECT_EQ(f.Kopie.NachKommaStellen, 2);
                     Klick("BArtPlus");
                     EXPECT_EQ(Label("BArt"), QStringLiteral("RUX100J"));
                     EXPECT_EQ(f.Kopie.NachKommaStellen, 1);
                     // The reset writes the label without the leading blank that the NKSPlus
                     // button puts there.
                     EXPECT_EQ(Label("NKStellen"), QStringLiteral("1"));
                 }},
        WertFall{"UmschaltVorschubAusOderAbVier", "UmschaltVS=0\r\n", {},
                 [](rux::NetzwerkFenster& f) {
                     // The values 1 to 3 are skipped: plus at 0 goes straight to 4, and minus at 4
                     // goes straight back to 0. The upper limit is 100.
                     Klick("cmdUmSVPlus");
                     EXPECT_EQ(Label("lblUmschaltVS"), QStringLiteral(" 4"));
                     Klick("cmdUmSVMinus");
                     EXPECT_EQ(Label("lblUmschaltVS"), QStringLiteral(" 0"));
                     f.Kopie.UmschaltVS = 100;
                     Klick("cmdUmSVPlus");
                     EXPECT_EQ(Label("lblUmschaltVS"), QStringLiteral(" 100"));
                 }},
        WertFall{"VorschubVerzoegerungInSekunden", "VorschubVerzoegerung=6\r\n", {},
                 [](rux::NetzwerkFenster& f) {
                     // The value is held in tenths and shown in seconds: 6 - 1 = 5 appears as "
                     // .5", with no zero before the point. The limit of 100 below is thus 10
                     // seconds.
                     Klick("cmdVVMinus");
                     EXPECT_EQ(Label("lblVorschubVerzoegerung"), QStringLiteral(" .5"));
                     EXPECT_EQ(f.Kopie.VorschubVerzoegerung, 5);
                     f.Kopie.VorschubVerzoegerung = 100;
                     Klick("cmdVVPlus");
                     EXPECT_EQ(f.Kopie.VorschubVerzoegerung, 100);
                 }},
        WertFall{"DruckZoomZwischen0Und250", {}, "DruckZoom=7\r\nDruckXPos=245\r\nDruckYPos=0\r\n",
                 [](rux::NetzwerkFenster& f) {
                     // A step of ten that overshoots is cut to the limit and not refused: 7 - 10
                     // gives 0, and 245 + 10 gives 250.
                     Klick("DruckZoomMinus10");
                     EXPECT_EQ(Label("lblDruckZoom"), QStringLiteral(" 0"));
                     Klick("DruckXPosPlus10");
                     EXPECT_EQ(Label("lblDruckXPos"), QStringLiteral(" 250"));
                     Klick("DruckYPosMinus");
                     EXPECT_EQ(f.Kopie.DruckYPos, 0);
                     Klick("DruckYPosPlus", 2);
                     EXPECT_EQ(Label("lblDruckYPos"), QStringLiteral(" 2"));
                 }},
        WertFall{"SeriellerPortUmlaufend", "SerialSyncAkt=1\r\nSerialSyncComPort=64\r\n", {},
                 [](rux::NetzwerkFenster& f) {
                     // isHidden asks about the frame itself. isVisible would also depend on
                     // whether the parents of the frame are showing.
                     EXPECT_FALSE(NetzwerkFensterTest::E<QWidget>("fraSerialSync")->isHidden());
                     // Button 0 counts up and button 1 counts down, both in a ring: 64 goes to 1,
                     // and 1 goes back to 64.
                     Klick("ComPortTaste0");
                     EXPECT_EQ(NetzwerkFensterTest::E<QLineEdit>("Eingabe_ComNr")->text(), QStringLiteral("1"));
                     Klick("ComPortTaste1");
                     EXPECT_EQ(f.Kopie.SerialSyncComPort, 64);
                     NetzwerkFensterTest::E<QCheckBox>("chkSerialIn")->click();
                     EXPECT_TRUE(NetzwerkFensterTest::E<QWidget>("fraSerialSync")->isHidden());
                     EXPECT_EQ(f.Kopie.SerialSyncAkt, 0);
                 }},
        WertFall{"ZormPortUnter1Gibt64", "ZORMComPort=5\r\n", {},
                 [](rux::NetzwerkFenster& f) {
                     EXPECT_EQ(Label("lblDZORMComPortNr"), QStringLiteral("5"));
                     // The bar reaches one step beyond the ports at each end, and those end
                     // positions make the wrap: 0 becomes 64 and 65 becomes 1.
                     Balken("hscDZORMComPortNr", 0);
                     EXPECT_EQ(Label("lblDZORMComPortNr"), QStringLiteral("64"));
                     EXPECT_EQ(f.Kopie.ZORMComPort, 64);
                     Balken("hscDZORMComPortNr", 65);
                     EXPECT_EQ(f.Kopie.ZORMComPort, 1);
                 }},
        WertFall{"ZormPort0BleibtBisZurBewegung", "ZORMComPort=0\r\n", {},
                 [](rux::NetzwerkFenster& f) {
                     // A stored 0 survives opening the window. The rule that turns 0 into 64
                     // applies to a movement of the bar, not to loading.
                     EXPECT_EQ(Label("lblDZORMComPortNr"), QStringLiteral("0"));
                     EXPECT_EQ(f.Kopie.ZORMComPort, 0);
                     Balken("hscDZORMComPortNr", 1);
                     EXPECT_EQ(Label("lblDZORMComPortNr"), QStringLiteral("1"));
                 }},
        WertFall{"GruppeBehaeltIhreGroesseBis255", "ErsteLinie=10\r\nLetzteLinie=250\r\n", {},
                 [](rux::NetzwerkFenster& f) {
                     // Filling the bars on opening must not shift the last line as a movement of
                     // the first one does.
                     EXPECT_EQ(f.Kopie.LetzteLinie, 250);
                     // Moving the first line takes the last one along: the distance is 250 - 10 =
                     // 240, and 20 + 240 = 260 is cut to 255.
                     Balken("hscErsteLinie", 20);
                     EXPECT_EQ(f.Kopie.ErsteLinie, 20);
                     EXPECT_EQ(f.Kopie.LetzteLinie, 255);
                     EXPECT_EQ(Label("lblLetzteLinie"), QStringLiteral("255"));
                     Balken("hscErsteLinie", 0);
                     EXPECT_EQ(f.Kopie.ErsteLinie, 1);
                     Balken("hscErsteLinie", 256);
                     EXPECT_EQ(f.Kopie.ErsteLinie, 255);
                     EXPECT_EQ(f.Kopie.LetzteLinie, 255);
                 }},
        WertFall{"KameraRandUndGroesseHoechstens100", "CamWin=1\r\nCamWinRand=10\r\nCamWinSize=50\r\n", {},
                 [](rux::NetzwerkFenster& f) {
                     // The margin has priority and the size gives way: 60 + 50 would be 110, so
                     // the size drops to 100 - 60 = 40.
                     Balken("vscRuxCamRand", 60);
                     EXPECT_EQ(f.Kopie.CamWinSize, 40);
                     EXPECT_EQ(Label("lblRuxCamSize"), QStringLiteral("40"));
                     // The size keeps at least 1, so a margin of 100 is taken back to 99.
                     Balken("vscRuxCamRand", 100);
                     EXPECT_EQ(f.Kopie.CamWinRand, 99);
                     EXPECT_EQ(f.Kopie.CamWinSize, 1);
                     Balken("vscRuxCamSize", 0);
                     EXPECT_EQ(f.Kopie.CamWinSize, 1);
                     // The camera off: the bars go grey and keep their values.
                     NetzwerkFensterTest::E<QCheckBox>("chkRuxCamEin")->click();
                     EXPECT_EQ(f.Kopie.CamWinEin, 0);
                     // The name is streamed into the message because the loop would otherwise not
                     // tell which control failed.
                     for (const char* n : {"vscRuxCamRand", "lblRuxCamSizeBez", "chkRuxCamAutomatik"})
                         EXPECT_FALSE(NetzwerkFensterTest::E<QWidget>(n)->isEnabled()) << n;
                     EXPECT_EQ(f.Kopie.CamWinRand, 99);
                 }},
        WertFall{"TastaturmodulErzwingtDasSchnellmenue",
                 "TastaturModulTyp=2\r\nShutDownStattDruck=1\r\nModeProgrammAuswahl=0\r\n", {},
                 [](rux::NetzwerkFenster& f) {
                     auto* quick = NetzwerkFensterTest::E<QCheckBox>("chkQuickMenu");
                     auto* statt = NetzwerkFensterTest::E<QCheckBox>("chkShutDownStattDruck");
                     // Confirms the start state, so that the cleared and disabled box further down
                     // is clearly the effect of choosing module 3.
                     EXPECT_EQ(f.Kopie.ShutDownStattDruck, 1);
                     EXPECT_TRUE(statt->isEnabled());
                     NetzwerkFensterTest::E<QRadioButton>("optTastaturModul3")->click();
                     EXPECT_EQ(f.Kopie.TastaturModulTyp, 3);
                     // The third state of the box stands for ModeProgrammAuswahl 2, which module 3
                     // forces; the box is locked so that the user cannot undo it.
                     EXPECT_EQ(quick->checkState(), Qt::PartiallyChecked);
                     EXPECT_FALSE(quick->isEnabled());
                     EXPECT_EQ(f.Kopie.ModeProgrammAuswahl, 2);
                     EXPECT_EQ(f.Kopie.ShutDownStattDruck, 0);
                     EXPECT_FALSE(statt->isEnabled());
                     // Leaving module 3 unlocks the box but does not bring back the 0 from the
                     // ini: the mode goes from 2 to 1.
                     NetzwerkFensterTest::E<QRadioButton>("optTastaturModul0")->click();
                     EXPECT_EQ(f.Kopie.ModeProgrammAuswahl, 1);
                     EXPECT_EQ(quick->checkState(), Qt::Checked);
                     EXPECT_TRUE(quick->isEnabled());
                 }},
        WertFall{"FreierSlaveNurFuerDenSlave", "Rechnerfunktion=0\r\nFreierSlave=1\r\n", {},
                 [](rux::NetzwerkFenster& f) {
                     auto* frei = NetzwerkFensterTest::E<QCheckBox>("chkFreierSlave");
                     NetzwerkFensterTest::E<QRadioButton>("optHostOSlave1")->click();
                     EXPECT_TRUE(frei->isEnabled());
                     EXPECT_EQ(f.Kopie.Rechnerfunktion, 1);
                     // Going back to 0 only locks the box. The tick and the stored 1 stay, so they
                     // are there again when option 1 is next chosen.
                     NetzwerkFensterTest::E<QRadioButton>("optHostOSlave0")->click();
                     EXPECT_FALSE(frei->isEnabled());
                     EXPECT_TRUE(frei->isChecked());
                     EXPECT_EQ(f.Kopie.FreierSlave, 1);
                 }},
        WertFall{"FlaggenWaehlenDieSprache", "Sprache=0\r\n", {},
                 [](rux::NetzwerkFenster& f) {
                     for (int i : {5, 6, 9}) {
                         EXPECT_FALSE(NetzwerkFensterTest::E<QLabel>(QStringLiteral("Flage%1").arg(i).toLatin1())->isEnabled());
                         // A disabled label gets no mouse clicks, so the handler is called
                         // directly to show that it also refuses these numbers itself.
                         f.Flage_Click(i);
                     }
                     EXPECT_EQ(f.Kopie.SprachNr, 0);
                     // QLabel has no click(), so a real mouse event is sent. The flag must also
                     // move the matching option button, not just the number.
                     QTest::mouseClick(NetzwerkFensterTest::E<QLabel>("Flage3"), Qt::LeftButton);
                     EXPECT_EQ(f.Kopie.SprachNr, 3);
                     EXPECT_TRUE(NetzwerkFensterTest::E<QRadioButton>("optSprache3")->isChecked());
                 }},
        WertFall{"KaestchenUndOptionen", "ISSFZehntel=0\r\nDruckmenu=0\r\nNeueScheibe=0\r\n", {},
                 [](rux::NetzwerkFenster& f) {
                     NetzwerkFensterTest::E<QCheckBox>("cbxISSFZehntel")->click();
                     EXPECT_EQ(f.Kopie.ISSFZehntel, 1);
                     EXPECT_FALSE(NetzwerkFensterTest::E<QWidget>("cbxZehntel")->isEnabled());
                     NetzwerkFensterTest::E<QCheckBox>("chkBlockieren")->click();
                     EXPECT_EQ(f.Kopie.Blockieren, 1);
                     // The two options set a pair of opposite values: option 0 gives Druckmenu 1
                     // and NeueScheibe 0, option 1 the reverse.
                     NetzwerkFensterTest::E<QRadioButton>("optDruckKnopfFunktion0")->click();
                     EXPECT_EQ(f.Kopie.Druckmenu, 1);
                     EXPECT_EQ(f.Kopie.NeueScheibe, 0);
                     NetzwerkFensterTest::E<QRadioButton>("optDruckKnopfFunktion1")->click();
                     EXPECT_EQ(f.Kopie.Druckmenu, 0);
                     EXPECT_EQ(f.Kopie.NeueScheibe, 1);
                     // The two literals join to "optZORM11", which is the group optZORM1 with
                     // index 1.
                     NetzwerkFensterTest::E<QRadioButton>("optZORM1" "1")->click();
                     EXPECT_EQ(f.Kopie.ZORM1Mode, 1);
                 }}),
    [](const ::testing::TestParamInfo<WertFall>& i) { return std::string(i.param.name); });

class FarbDialogTest : public NetzwerkFensterTest {};

// Answers the colour dialog once it is open.
void FarbDialogBeantworten(const QColor& farbe, bool annehmen)
{
    // Must be called before the click that opens the dialog, because that click does not return
    // until the dialog closes. The timer fires inside the event loop of the dialog. The values are
    // captured by copy since this function has returned by then.
    QTimer::singleShot(0, [farbe, annehmen] {
        auto* d = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        // Leaves only the lambda, not the test, but prevents the calls below from using a null
        // pointer.
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->objectName(), QStringLiteral("cdlFarbauswahl"));
        d->setCurrentColor(farbe);
        annehmen ? d->accept() : d->reject();
    });
}

TEST_F(FarbDialogTest, AbbrechenBehaeltDieFarbeUndAnnehmenUebernimmtSie)
{
    Ini("FarbeDerProbeEcke=255\r\n");
    rux::NetzwerkFenster& f = rux::Netzwerk();
    f.show();
    auto* feld = E<rux::Farbfeld>("shpFarbTestProbeEcke");
    // Black differs from the stored 255, so a cancelled dialog that still passed on its colour
    // would be noticed.
    FarbDialogBeantworten(QColor(0, 0, 0), false);
    E<QPushButton>("cmdFarbTestProbeEcke")->click();
    EXPECT_EQ(f.Kopie.FarbeDerProbeEcke, 255);
    EXPECT_EQ(feld->BackColor(), 255);
    FarbDialogBeantworten(QColor(0x10, 0x20, 0x30), true);
    E<QPushButton>("cmdFarbTestProbeEcke")->click();
    // The colour is stored with red in the lowest byte: red 0x10, green 0x20 and blue 0x30 give
    // 0x302010. In the same order the 255 from the ini is pure red.
    EXPECT_EQ(f.Kopie.FarbeDerProbeEcke, 0x302010);
    EXPECT_EQ(feld->BackColor(), 0x302010);
    // Even an accepted colour reaches the working copy only; the global record keeps the value
    // from the ini.
    EXPECT_EQ(rux::LinienEinstellungen.FarbeDerProbeEcke, 255);
}

TEST_F(FarbDialogTest, DruckEinstellungZeigtDasDruckmenuOhneDruckknopf)
{
    Ini({});
    rux::Netzwerk().show();
    E<QPushButton>("cmdDruckEinstellung")->click();
    // Has to stop the test on failure, because the pointer fetched next is used without a further
    // check.
    ASSERT_TRUE(rux::Fenster::IsLoaded(QStringLiteral("Druckmenu")));
    QWidget* menu = rux::Fenster::Suchen(QStringLiteral("Druckmenu"));
    EXPECT_TRUE(menu->isVisible());
    // Opened from the settings, the print menu serves for adjusting only, so its print button is
    // hidden.
    EXPECT_TRUE(ruxtest::Element<QPushButton>(menu, "cmdDrucken")->isHidden());
    // Not modal: the settings window stays usable.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The menu is still loaded at this point and is registered by name, so it is removed here to
    // keep it out of the tests that follow.
    rux::Fenster::Unload(QStringLiteral("Druckmenu"));
}

} // namespace
