// The keypad of the settings window: key sequences per field give the label and working
// copy of the range check; the number text boxes typed key by key and pasted; keyed values
// reach rux.ini on accept, the operator code only as a hash.
#include "settings/NetzwerkTestHilfe.h"
#include "settings/UebernehmenTestHilfe.h"

#include "config/Diagnose.h"
#include "platform/Secret.h"
#include "settings/Eingabe.h"
#include "settings/fenster/Steuerelemente.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using ruxtest::NetzwerkFensterTest;

QString Label(const char* name)
{
    return NetzwerkFensterTest::E<QLabel>(name)->text();
}

// Keys as typed: digits, 'C' for "CE", '-' for "-".
void Tasten(int tab, int anwahl, const char* tasten)
{
    // The tab comes first because the keys act on the field selected on the current tab. Selecting
    // a field again does not clear it, so several calls in a row continue one entry; 'C' is needed
    // to start afresh.
    NetzwerkFensterTest::E<rux::SystemKarteiWidget>("SystemKartei")->setTab(tab);
    NetzwerkFensterTest::E<QRadioButton>(QStringLiteral("Anwahl%1").arg(anwahl).toLatin1())->click();
    for (const char* t = tasten; *t; ++t) {
        // Maps a character to the number in the button's name: '0' to '9' give Taste0 to Taste9,
        // 'C' gives Taste10 and '-' gives Taste11. Other characters have no button and must not be
        // passed.
        const int index = *t == 'C' ? 10 : *t == '-' ? 11 : *t - '0';
        NetzwerkFensterTest::E<QPushButton>(QStringLiteral("Taste%1").arg(index).toLatin1())->click();
    }
}

// One key sequence with its start and its result. The ini line sets the value the keys are
// appended to, and label and working copy are both stated because they are updated separately and
// must agree.
struct TastenFall {
    const char* name;
    QByteArray linieX;
    int tab, anwahl;
    const char* tasten;
    const char* label;        // the label's name
    QString gezeigt;          // what it shows afterwards
    // Pointer to the working copy to be checked. The working copies are doubles, so they can hold
    // values that the stored type could not take.
    double rux::NetzwerkArbeitskopien::*kopie;
    double wert;
};

// GoogleTest finds this by its name and argument type and prints the case name in messages, in
// place of a dump of the object's bytes.
void PrintTo(const TastenFall& f, std::ostream* os)
{
    *os << f.name;
}

class TastenfeldFall : public NetzwerkFensterTest, public ::testing::WithParamInterface<TastenFall> {};

// The window is shown before keys are pressed, and label and copy are compared after the last key.
// A value refused on the way therefore shows through its effect on the keys that follow.
TEST_P(TastenfeldFall, GibtDenGeprueftenWert)
{
    const TastenFall& f = GetParam();
    Ini(f.linieX, "DruckZoom=80\r\n");
    rux::NetzwerkFenster& w = rux::Netzwerk();
    w.show();
    Tasten(f.tab, f.anwahl, f.tasten);
    EXPECT_EQ(Label(f.label), f.gezeigt);
    EXPECT_EQ(w.Kopie.*f.kopie, f.wert);
}

using K = rux::NetzwerkArbeitskopien;
// Keys are appended to the shown number, which is then checked. Drehung 45 and "1" make 451,
// outside the circle, so 0. A line number 9999 and "1" make 99991, held at 9999. CE leaves the
// lowest allowed value: 0 for angle and print fields, but 1 for line and slots, so "C5" gives 15
// there and "C05" goes 1, 10, 105. Minus turns the sign of an offset (12, -12, then -123 with "3")
// and does nothing to the angle.
INSTANTIATE_TEST_SUITE_P(
    Faelle, TastenfeldFall,
    ::testing::Values(
        TastenFall{"Drehung451WirdNull", "Drehung=45\r\n", 2, 0, "1", "lblDrehung", "0", &K::Drehung, 0},
        TastenFall{"DrehungCeNeunNull", "Drehung=45\r\n", 2, 0, "C90", "lblDrehung", "90", &K::Drehung, 90},
        TastenFall{"DrehungFuehrendeNullFaellt", "Drehung=45\r\n", 2, 0, "C9", "lblDrehung", "9", &K::Drehung, 9},
        TastenFall{"DrehungMinusAendertNichts", "Drehung=45\r\n", 2, 0, "-", "lblDrehung", "45", &K::Drehung, 45},
        TastenFall{"XOffsetMinus", "XOffset=12\r\n", 2, 1, "-", "XOffset", "-12", &K::XOffset, -12},
        TastenFall{"XOffsetMinusMinus", "XOffset=12\r\n", 2, 1, "--", "XOffset", "12", &K::XOffset, 12},
        TastenFall{"XOffsetZuGross", "XOffset=99999999\r\n", 2, 1, "5", "XOffset", "0", &K::XOffset, 0},
        TastenFall{"YOffsetMinusDann3", "YOffset=12\r\n", 2, 2, "-3", "YOffset", "-123", &K::YOffset, -123},
        TastenFall{"DruckZoomCe", {}, 5, 0, "C", "lblDruckZoom", "0", &K::DruckZoom, 0},
        TastenFall{"DruckZoomCe5", {}, 5, 0, "C5", "lblDruckZoom", "5", &K::DruckZoom, 5},
        TastenFall{"DruckXPosUeber250", {}, 5, 1, "C300", "lblDruckXPos", "300", &K::DruckXPos, 300},
        TastenFall{"DruckYPosHoechstens9999", {}, 5, 2, "12345", "lblDruckYPos", "9999", &K::DruckYPos, 9999},
        TastenFall{"LinieCeGibt1", "Liniennummer=7\r\n", 6, 0, "C", "Nummer", "1", &K::LinienNummer, 1},
        TastenFall{"LinieCe5Gibt15", "Liniennummer=7\r\n", 6, 0, "C5", "Nummer", "15", &K::LinienNummer, 15},
        TastenFall{"Linie9999Bleibt", "Liniennummer=9999\r\n", 6, 0, "1", "Nummer", "9999", &K::LinienNummer, 9999},
        TastenFall{"Stand9Und9", "Standnummer=9\r\n", 6, 1, "9", "Standnummer", "99", &K::Standnummer, 99},
        TastenFall{"Stand9Und99", "Standnummer=9\r\n", 6, 1, "99", "Standnummer", "99", &K::Standnummer, 99},
        TastenFall{"SlotsCeGibt1", "ErgMax=9\r\n", 6, 3, "C", "lblSlots", "1", &K::Slots, 1},
        TastenFall{"SlotsCe05Gibt105", "ErgMax=9\r\n", 6, 3, "C05", "lblSlots", "105", &K::Slots, 105}),
    [](const ::testing::TestParamInfo<TastenFall>& i) { return std::string(i.param.name); });

class TastenfeldTest : public NetzwerkFensterTest {};

TEST_F(TastenfeldTest, NachDerEingabeGiltNurDieRegelDesSteppers)
{
    // The slots shown are one more than ErgMax, so 4 starts the field at 5 and the two zeros make
    // 500. The keypad check lets that pass.
    Ini("ErgMax=4\r\n");
    rux::NetzwerkFenster& w = rux::Netzwerk();
    w.show();
    Tasten(6, 3, "00");
    EXPECT_EQ(w.Kopie.Slots, 500);
    // The stepper has a lower limit of its own: one step up from 500 ends at 100 and not at 501.
    // Its label text also carries a leading blank, which keyed values do not have.
    E<QPushButton>("cmdSlotsPlus")->click();
    EXPECT_EQ(Label("lblSlots"), QStringLiteral(" 100"));
    EXPECT_EQ(w.Kopie.Slots, 100);
}

TEST_F(TastenfeldTest, DerBedienercodeWirdNurMaskiertGezeigt)
{
    Ini("SysOpCode=" + rux::platform::HashSecret(QStringLiteral("4711")).toLatin1() + "\r\n");
    rux::NetzwerkFenster& w = rux::Netzwerk();
    w.show();
    const QString gespeichert = w.Kopie.SysOpCode;
    // Minus is no part of a code. It must leave the flag for a new code unset too, or an accept
    // would treat the untouched hash as newly entered.
    Tasten(6, 2, "-");
    EXPECT_EQ(w.Kopie.SysOpCode, gespeichert);
    EXPECT_FALSE(w.Kopie.SysOpCodeNeu);
    // CE empties the code and marks it as new. From here the working copy holds typed digits
    // instead of the stored hash.
    Tasten(6, 2, "C");
    EXPECT_EQ(Label("lblSysOpCode"), QString());
    EXPECT_TRUE(w.Kopie.SysOpCodeNeu);
    EXPECT_EQ(w.Kopie.SysOpCode, QString());
    Tasten(6, 2, "2580");
    EXPECT_EQ(Label("lblSysOpCode"), QStringLiteral("****"));
    EXPECT_EQ(w.Kopie.SysOpCode, QStringLiteral("2580"));
    // The digits go on from 2580: 25801 and 258012 still fit, 2580123 is above 999999 and turns
    // into "0". The label then shows one star for that single character.
    Tasten(6, 2, "123");
    EXPECT_EQ(w.Kopie.SysOpCode, QStringLiteral("0"));
    EXPECT_EQ(Label("lblSysOpCode"), QStringLiteral("*"));
}

TEST_F(TastenfeldTest, AufAnderenTabsTunDieTastenNichts)
{
    Ini("Liniennummer=7\r\n");
    rux::NetzwerkFenster& w = rux::Netzwerk();
    w.show();
    E<rux::SystemKarteiWidget>("SystemKartei")->setTab(3);
    // The handlers are called directly, with tab 3 in front, so the test does not depend on
    // whether the buttons can be clicked there. Neither the line number nor the selection kept for
    // tab 6 may change.
    w.Taste_Click(5);
    w.Anwahl_Click(2);
    EXPECT_EQ(w.Kopie.LinienNummer, 7);
    EXPECT_EQ(*w.AnwahlVonTab(6), 0);
}

TEST(EingabePruefen, GrenzenJeArt)
{
    struct Fall { int art; const char* text; const char* ergebnis; };
    // Each kind of field has its own way out of range. Line and slots are pulled to 1 or 9999 and
    // the stand to 99, while angle, offset and code fall back to "0". Leading zeros stay in a code
    // ("0012") and a print value ("05") but go from an angle ("09" gives "9"). The angle of eleven
    // digits is beyond a 32-bit integer and must still end as "0". Kind 3 has no rule here and
    // returns its text unchanged.
    for (const Fall& f : {Fall{rux::EingabeLinieOderSlots, "0", "1"}, Fall{rux::EingabeLinieOderSlots, "10000", "9999"},
                          Fall{rux::EingabeStand, "100", "99"}, Fall{rux::EingabeCode, "", ""},
                          Fall{rux::EingabeCode, "1000000", "0"}, Fall{rux::EingabeCode, "0012", "0012"},
                          Fall{rux::EingabeDrehung, "09", "9"}, Fall{rux::EingabeDrehung, "360", "0"},
                          Fall{rux::EingabeDrehung, "-1", "0"}, Fall{rux::EingabeDrehung, "99999999999", "0"},
                          Fall{rux::EingabeOffset, "-99999999", "-99999999"}, Fall{rux::EingabeOffset, "100000000", "0"},
                          Fall{rux::EingabeDruck, "-5", "0"}, Fall{rux::EingabeDruck, "05", "05"},
                          Fall{3, "abc", "abc"}}) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(rux::EingabePruefen(f.art, QLatin1String(f.text)), QLatin1String(f.ergebnis));
    }
}

// ---- number text boxes ---------------------------------------------------------------------

class TextfeldTest : public NetzwerkFensterTest {};

TEST_F(TextfeldTest, ZahlenfelderLesenIhreZahlBeiJederAenderung)
{
    Ini("DLXOffset=0\r\nBaseAdress=768\r\nKX90PCWertungsKey1=7\r\n");
    rux::NetzwerkFenster& w = rux::Netzwerk();
    w.show();
    auto* dlx = E<QLineEdit>("tbxDLXOffset");
    struct Fall { const char* getippt; const char* text; double wert; };
    // The text is read again after every key, so unfinished input does not survive: "1." is back
    // to "1" at once, and a lone "-" becomes "0", which loses the sign before the 2 of "-2"
    // arrives.
    for (const Fall& f : {Fall{"1.", "1", 1}, Fall{"-", "0", 0}, Fall{"12a", "12", 12}, Fall{"-2", "2", 2}}) {
        SCOPED_TRACE(f.getippt);
        dlx->clear();
        QTest::keyClicks(dlx, QLatin1String(f.getippt));
        EXPECT_EQ(dlx->text(), QLatin1String(f.text));
        EXPECT_EQ(w.Kopie.DLXOffset, f.wert);
    }
    // Pasted at once.
    for (const Fall& f : {Fall{"1.5", "1.5", 1.5}, Fall{"abc", "0", 0}, Fall{"-2.25", "-2.25", -2.25}}) {
        SCOPED_TRACE(f.getippt);
        dlx->setText(QLatin1String(f.getippt));
        EXPECT_EQ(dlx->text(), QLatin1String(f.text));
        EXPECT_EQ(w.Kopie.DLXOffset, f.wert);
    }
    auto* basis = E<QLineEdit>("txtBaseAdress");
    // 40000 is above 32767, the top of a 16-bit integer. The copy keeps 768 and the box is set
    // back to it.
    basis->setText(QStringLiteral("40000"));
    EXPECT_EQ(w.Kopie.BaseAdress, 768);
    EXPECT_EQ(basis->text(), QStringLiteral("768"));
    // Within the range the fraction is dropped and the box shows the whole number that was taken.
    basis->setText(QStringLiteral("-300.5"));
    EXPECT_EQ(w.Kopie.BaseAdress, -300);
    EXPECT_EQ(basis->text(), QStringLiteral("-300"));
    auto* code = E<QLineEdit>("txbWertungsCode0");
    code->setText(QStringLiteral("123"));
    EXPECT_EQ(w.Kopie.KX90PCWertungsKey1, 123);
    EXPECT_EQ(code->text(), QStringLiteral("123"));
    // 300 is refused by the copy, which keeps 123, but here the typed text stays in the box. Text
    // and copy may differ in this field, unlike the base address above.
    code->setText(QStringLiteral("300"));
    EXPECT_EQ(w.Kopie.KX90PCWertungsKey1, 123);
    EXPECT_EQ(code->text(), QStringLiteral("300"));
    E<QLineEdit>("tbxX")->setText(QStringLiteral("800x"));
    EXPECT_EQ(w.Kopie.BildSchirmPixBreite, 800);
}

// ---- accept ---------------------------------------------------------------------------------

class TastenfeldUebernahmeTest : public ruxtest::UebernehmenTest {};

TEST_F(TastenfeldUebernahmeTest, GetippteWerteKommenInRuxIni)
{
    // Written before Lesen(), with a code other than the one keyed below, so the final check
    // cannot be met by the preset code.
    tmp.write(QStringLiteral("platform.ini"), "[Bediener]\r\nSysOpCode=2468\r\n");
    Lesen("Drehung=45\r\nErgMax=9\r\n");
    // A known margin that differs from the keyed 300, so that the check after the accept can tell
    // the old value was kept.
    rux::LinienEinstellungen.DruckXPos = 15;
    // Clears the log, so the count of lines about DruckXPos covers this accept alone.
    rux::Diagnose().Zuruecksetzen();
    rux::NetzwerkFenster& w = Oeffnen();
    Tasten(2, 0, "C90");
    // CE gives 0, the 7 makes 7 and the minus turns it into -7. The sign has to follow the digit,
    // as minus acts on the number already there.
    Tasten(2, 1, "C7-");
    Tasten(5, 0, "C120");
    Tasten(5, 1, "C300");
    Tasten(6, 0, "C2");
    Tasten(6, 3, "C5");
    Tasten(6, 2, "2580");
    // The keypad accepts 300 for the print margin; whether it fits the stored type is decided
    // later, during the accept.
    EXPECT_EQ(w.Kopie.DruckXPos, 300);
    // With RUX_BILDER_ORDNER set, the three keypad tabs are saved there to look at.
    if (const QString ordner = qEnvironmentVariable("RUX_BILDER_ORDNER"); !ordner.isEmpty())
        for (int tab : {2, 5, 6}) {
            E<rux::SystemKarteiWidget>("SystemKartei")->setTab(tab);
            w.grab().save(ordner + QStringLiteral("/Tastenfeld_Tab%1.png").arg(tab));
        }
    Annehmen();
    const rux::LinienEinstellungenTyp neu = NeuGelesen();
    EXPECT_EQ(neu.Drehung, 90);
    EXPECT_EQ(neu.XOffset, -7.0f);
    EXPECT_EQ(neu.DruckZoom, 120);
    EXPECT_EQ(neu.DruckXPos, 15);     // 300 does not fit: the stored margin stays
    EXPECT_EQ(LogZeilen({QStringLiteral("DruckXPos"), QStringLiteral("300")}), 1);
    EXPECT_EQ(neu.LinienNummer, 12);
    EXPECT_EQ(neu.ErgMax, 14);
    EXPECT_TRUE(rux::platform::VerifySecret(neu.SysOpCode, QStringLiteral("2580")));
    EXPECT_FALSE(tmp.read(QStringLiteral("rux.ini")).contains("2580"));
    // The code must not leak through the log either, so each line is searched for the typed
    // digits, as the file was before.
    for (const QString& z : rux::Diagnose().Zeilen)
        EXPECT_FALSE(z.contains(QStringLiteral("2580"))) << z.toStdString();
}

} // namespace
