// Server commands for prize shooting: the remote start of a shooter with and without
// confirmation, prize shooting on and off, the message and start of a competition by its
// name, and the shots booked per competition; malformed payloads change nothing and are
// logged.
#include "network/BefehlTestHilfe.h"

#include "support/Elemente.h"
#include "support/Hinweise.h"

#include "config/ArbeitsSatz.h"
#include "extras/fenster/frmPreisSchiessen.h"
#include "extras/fenster/frmPreisWCheck.h"
#include "extras/fenster/frmSchuetzeEingabe.h"
#include "panel/Titelleiste.h"
#include "platform/Profile.h"

#include <QLabel>
#include <QPushButton>

using namespace rux;

namespace {

// Sends command texts of codes 75 to 80 through befehl() and checks what they leave in the global
// prize-shooting state, in the windows and in the shot lock. SetUp fills the budget table with
// leftovers that differ from the reset values, so a reset, a booking and an untouched row can be
// told apart. For refused payloads, preisZustand() or single sentinel values are taken before the
// command and compared afterwards, together with the count of logged refusals. StartNachNamenTest
// adds captioned buttons and a definition file, and FernStartTest runs the remote start over a
// table of cases.
class PreisBefehlTest : public ruxtest::BefehlTest {
protected:
    void SetUp() override
    {
        BefehlTest::SetUp();
        // With the value 1, a start number of 0 leaves the keyboard waiting for the shooter;
        // FernStartTest overwrites it with 0 and 2.
        LinienEinstellungen.QOR3100Verbindung = 1;
        // Budgets left by an earlier shooter.
        for (int i = 1; i <= 30; ++i) {
            // A confirmed start writes -1 here and 0 in column 3, so 7 and 4 cannot be mistaken
            // for reset values.
            PreisTabelle(i, 0) = 7;
            PreisTabelle(i, 3) = 4;
            PreisWettbewerbFreigabe[static_cast<std::size_t>(i)] = 1;
        }
    }
    // Asks by name, because calling frmPreisSchiessen() would load the window and spoil the
    // answer.
    static bool preisFensterGeladen() { return Fenster::IsLoaded(QStringLiteral("frmPreisSchiessen")); }
    // The competition window's button i (loads the window).
    static QPushButton* knopf(int i) { return ruxtest::Element<QPushButton>(&frmPreisSchiessen(), "butW", i); }
    // The keyboard, loaded and shown.
    static frmSchuetzeEingabeFenster* tastatur()
    {
        // A window closed with deleteLater() lives on until its deferred delete is delivered.
        // Delivering it here keeps a keyboard that is already closed from being reported as
        // loaded.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return frmSchuetzeEingabeWennGeladen();
    }
    // Without a keyboard the result is an empty string, so a caller that must tell the two apart
    // checks tastatur() first.
    static QString tastaturName() { return tastatur() ? ruxtest::Element<QLabel>(tastatur(), "lblSchuetzenName")->text() : QString(); }
    static bool choiceShown()
    {
        // The cast of a null pointer gives null, so a window that is not loaded counts as not
        // shown.
        auto* w = dynamic_cast<frmPreisWCheckFenster*>(Fenster::Suchen(QStringLiteral("frmPreisWCheck")));
        return w && w->isVisible();
    }

    // The prize-shooting state the commands may change, as text.
    static QStringList preisZustand()
    {
        // One text for each of the 30 competitions, then eleven single values. With columns 1 and
        // 2 at zero, row 5 after SetUp reads "5:7,0,0,4,1".
        QStringList z;
        for (int i = 1; i <= 30; ++i)
            z << QStringLiteral("%1:%2,%3,%4,%5,%6")
                     .arg(i)
                     .arg(PreisTabelle(i, 0))
                     .arg(PreisTabelle(i, 1))
                     .arg(PreisTabelle(i, 2))
                     .arg(PreisTabelle(i, 3))
                     .arg(PreisWettbewerbFreigabe[static_cast<std::size_t>(i)]);
        // The loaded state of both windows is part of the snapshot, so a refused command that
        // merely opens one is noticed too.
        z << FernStartKennung << QString::number(PreisStartModus[1]) << QString::number(FernStartNummer) << FernVorauswahl
          << StartNummer.toString() << QString::number(PreisStartModus[0]) << QString::number(SchussSperre.Wert())
          << DefText(AktWettbewerb.GesamtSchussZahl) << QString::number(PreisWettbewerbNr)
          << QString::number(preisFensterGeladen()) << QString::number(tastatur() != nullptr);
        return z;
    }
};

// ---- 75 ------------------------------------------------------------------------------------

TEST_F(PreisBefehlTest, RemoteStartWithANumberConfirmsTheShooterAndResetsEveryBudget)
{
    // The current shooter has competitions left: the end still asks nothing.
    PreisWettbewerbeGewaehlt = 3;
    PreisWettbewerbeFertig = 1;
    // Starts at 0 so that the -1 expected below must come from the command.
    PreisDruckKopfNeu = 0;
    // Shown beforehand, otherwise the check that it is hidden afterwards would prove nothing.
    frmPreisSchiessen().Show();
    const int hinweise = ruxtest::GezeigteHinweise();
    EXPECT_TRUE(befehl(QStringLiteral("75K ; Gast 7 ; 3 ; 12 ; 110")));
    // The first field keeps the blank before its semicolon, while the name and the preselection
    // arrive without surrounding blanks.
    EXPECT_EQ(FernStartKennung, QStringLiteral("K "));
    EXPECT_EQ(AktuellerSchuetze, QStringLiteral("Gast 7"));
    EXPECT_EQ(PreisStartModus[1], 3);
    // The third field, 3, goes both into the start mode and into the start number; the 12 after it
    // is kept apart in FernStartNummer.
    EXPECT_EQ(StartNummer.toInt(), 3);
    EXPECT_EQ(FernStartNummer, 12);
    EXPECT_EQ(FernVorauswahl, QStringLiteral("110"));
    EXPECT_EQ(ruxtest::GezeigteHinweise(), hinweise) << "no warning";
    EXPECT_TRUE(SchussSperre.Hat(Sperrgrund::PreisEnde)) << "the current shooter's prize shooting ended";
    EXPECT_EQ(PreisDruckKopfNeu, -1) << "restarted for the next shooter";
    // Confirmed at once: the name is the shooter's, the keyboard gone, the choice open.
    EXPECT_EQ(Titelleiste().Schuetze.Caption, QStringLiteral("Gast 7"));
    EXPECT_EQ(tastatur(), nullptr);
    EXPECT_TRUE(choiceShown());
    EXPECT_FALSE(frmPreisSchiessen().isVisible());
    for (int i = 1; i <= 30; ++i) {
        // Column 0 is reset to -1 and not to 0 like the other columns and the release flag.
        EXPECT_EQ(PreisTabelle(i, 0), -1) << i;
        EXPECT_EQ(PreisTabelle(i, 1), 0) << i;
        EXPECT_EQ(PreisTabelle(i, 2), 0) << i;
        EXPECT_EQ(PreisTabelle(i, 3), 0) << i;
        EXPECT_EQ(PreisWettbewerbFreigabe[static_cast<std::size_t>(i)], 0) << i;
    }
}

// One row of the remote start table: the connection value and start number that go in, and whether
// the start counts as confirmed without the shooter.
struct FernFall {
    const char* name;
    int qor;
    // Kept as text because it is pasted into the message as it stands, sign included.
    const char* nummer;
    bool bestaetigt;
};

// The fixture already derives from the test base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in that base a second time.
class FernStartTest : public PreisBefehlTest, public ::testing::WithParamInterface<FernFall> {};

// A number of 1 confirms even with connection value 0, and connection value 2 confirms even with
// number 0. With connection value 1, both 0 and -4 leave the keyboard open.
TEST_P(FernStartTest, ConfirmedByTheNumberOrTheSecondPartnerElseTheShooterConfirms)
{
    const FernFall& f = GetParam();
    LinienEinstellungen.QOR3100Verbindung = static_cast<uint8_t>(f.qor);
    EXPECT_TRUE(befehl(QStringLiteral("75K ; Gast 7 ; 3 ; ") + QString::fromLatin1(f.nummer) + QStringLiteral(" ; 110")));
    if (f.bestaetigt) {
        EXPECT_EQ(tastatur(), nullptr);
        EXPECT_TRUE(choiceShown());
        // Without a partner the keyboard's OK takes the typed name, none here.
        EXPECT_EQ(Titelleiste().Schuetze.Caption, f.qor != 0 ? QStringLiteral("Gast 7") : QString());
    } else {
        // Asserted rather than expected, since the next lines dereference the pointer.
        ASSERT_NE(tastatur(), nullptr);
        EXPECT_TRUE(tastatur()->isVisible());
        EXPECT_EQ(tastaturName(), QStringLiteral("Gast 7"));
        EXPECT_FALSE(choiceShown());
    }
    // Row 5 stands for the table: the budgets are reset with the confirmation, so an open keyboard
    // still leaves the 7 and 4 from SetUp.
    EXPECT_EQ(PreisTabelle(5, 0), f.bestaetigt ? -1 : 7);
    EXPECT_EQ(PreisTabelle(5, 3), f.bestaetigt ? 0 : 4);
}

// The name column becomes part of the test name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Befehl75, FernStartTest,
                         ::testing::Values(FernFall{"NumberZeroFirstPartner", 1, "0", false},
                                           FernFall{"NumberZeroNoPartner", 0, "0", false},
                                           FernFall{"NumberZeroSecondPartner", 2, "0", true},
                                           FernFall{"NegativeNumber", 1, "-4", false},
                                           FernFall{"NumberOne", 0, "1", true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(PreisBefehlTest, MalformedRemoteStartsChangeNothingAndAreLogged)
{
    // In turn: too few fields in the first three, letters where numbers belong, an empty name, and
    // two numbers (99999 and 40000) above the 16-bit limit of 32767.
    for (const char* text : {"75K ; Gast 7 ; 3 ; 12", "75K ; Gast", "75K", "75;a;b;c;d", "75K ;; 3 ; 12 ; 110",
                             "75K ; Gast ; 99999 ; 1 ; 110", "75K ; Gast ; 3 ; 40000 ; 110"}) {
        // Taken anew for each text, so a failure points at the message that caused it.
        const auto vorher = zustand();
        const QStringList preisVorher = preisZustand();
        const int n = abgelehnt();
        EXPECT_FALSE(befehl(QString::fromLatin1(text))) << text;
        EXPECT_EQ(abgelehnt(), n + 1) << text;
        EXPECT_EQ(zustand(), vorher) << text;
        EXPECT_EQ(preisZustand(), preisVorher) << text;
        EXPECT_FALSE(Fenster::IsLoaded(QStringLiteral("frmPreisWCheck"))) << text;
    }
}

// ---- 76, 77 --------------------------------------------------------------------------------

TEST_F(PreisBefehlTest, ShooterEntryInMemoryOnly)
{
    EXPECT_TRUE(befehl(QStringLiteral("76")));
    EXPECT_EQ(LinienEinstellungen.Modus, 3);
    ASSERT_NE(tastatur(), nullptr);
    EXPECT_TRUE(tastatur()->isVisible());
    EXPECT_FALSE(frmPreisSchiessen().isVisible());
    // Mode 3 stays in memory and no settings file appears, unlike code 77, which writes its mode
    // 4.
    EXPECT_FALSE(tmp.exists(QStringLiteral("rux.ini")));
}

TEST_F(PreisBefehlTest, PrizeShootingOffClosesItsWindowsAndSavesMode4)
{
    frmPreisSchiessen().Show();
    frmPreisWCheck().Show();
    // Clears the locks first, so the PreisEnde found below must have been set by the command.
    SchussSperre.AllesAufheben();
    EXPECT_TRUE(befehl(QStringLiteral("77")));
    EXPECT_TRUE(SchussSperre.Hat(Sperrgrund::PreisEnde)) << "the shooter's turn ended";
    EXPECT_EQ(tastatur(), nullptr);
    EXPECT_FALSE(Fenster::IsLoaded(QStringLiteral("frmPreisWCheck")));
    // The competition window refuses to unload and hides instead.
    EXPECT_TRUE(preisFensterGeladen());
    EXPECT_FALSE(frmPreisSchiessen().isVisible());
    EXPECT_EQ(LinienEinstellungen.Modus, 4);
    // Read back from the file, because the variable alone would not show that the mode was saved.
    EXPECT_EQ(platform::GetProfileString(tmp.file(QStringLiteral("rux.ini")), QStringLiteral("LinieX"), QStringLiteral("Modus")),
              QStringLiteral("4"));
}

// ---- 78 ------------------------------------------------------------------------------------

class StartNachNamenTest : public PreisBefehlTest {
protected:
    void SetUp() override
    {
        PreisBefehlTest::SetUp();
        // Three buttons share one caption apart from letter case. The search has to pass over
        // button 2, which is disabled, accept the capitals of button 4 and stop before button 9.
        knopf(2)->setText(QStringLiteral("Glueck"));
        knopf(2)->setEnabled(false);
        knopf(4)->setText(QStringLiteral("GLUECK"));
        knopf(9)->setText(QStringLiteral("Glueck"));
        // The competitions' definitions.
        tmp.write(QStringLiteral("erg/rux_preis.ini"), "[W4]\r\nDefinition=w4.def\r\n");
        // The name in the definition differs from the button's caption, so the test can see which
        // of the two was written last.
        tmp.write(QStringLiteral("erg/w4.def"), "\"Bezeichnung\"\r\n\"Glueck 4\"\r\n\"KennNummer\"\r\n\"4\"\r\n");
    }
};

TEST_F(StartNachNamenTest, FirstEnabledButtonWithTheCaptionIsStartedWithItsDefinition)
{
    EXPECT_TRUE(befehl(QStringLiteral("78glueck ; 2")));
    EXPECT_EQ(PreisStartModus[0], 2);
    // The message appears as it was sent, in small letters, and not as the caption of the button
    // found.
    EXPECT_EQ(ruxtest::Element<QLabel>(&frmPreisSchiessen(), "lblMeldung")->text(), QStringLiteral("glueck"));
    EXPECT_EQ(PreisWettbewerbNr, 4);
    // The definition is loaded after the start: its name stands.
    EXPECT_EQ(DefText(AktWettbewerb.Bezeichnung), QStringLiteral("Glueck 4"));
    EXPECT_TRUE(QFile::exists(ArbeitsSatzDatei("_HD-AKT.DEF")));
}

TEST_F(StartNachNamenTest, OnlyTheMessageForNumberZeroADisabledOrAnUnknownCaption)
{
    knopf(4)->setEnabled(false);
    knopf(9)->setEnabled(false);
    // In turn: number zero, a disabled caption, an unknown caption and a negative number. The
    // command still succeeds, because setting the message is valid without a start.
    for (const char* text : {"78Glueck ; 0", "78Glueck ; 1", "78Pech ; 1", "78Glueck ; -3"}) {
        EXPECT_TRUE(befehl(QString::fromLatin1(text))) << text;
        // Cuts the expected message out of the command: "78Pech ; 1" loses its code and is cut at
        // the first blank, giving "Pech". This works for one-word captions.
        EXPECT_EQ(ruxtest::Element<QLabel>(&frmPreisSchiessen(), "lblMeldung")->text(), QString::fromLatin1(text).mid(2).section(QLatin1Char(' '), 0, 0));
    }
    EXPECT_EQ(PreisWettbewerbNr, 0) << "nothing started";
    EXPECT_FALSE(QFile::exists(ArbeitsSatzDatei("_HD-AKT.DEF")));
}

TEST_F(StartNachNamenTest, TheMessageLoadsThePrizeWindowWithoutShowingIt)
{
    Fenster::Unload(QStringLiteral("frmPreisSchiessen"));
    EXPECT_TRUE(befehl(QStringLiteral("78Bitte warten ; 0")));
    EXPECT_TRUE(preisFensterGeladen());
    EXPECT_FALSE(frmPreisSchiessen().isVisible());
    // The blank inside the text survives, so the message runs up to the separator and not to the
    // first blank.
    EXPECT_EQ(ruxtest::Element<QLabel>(&frmPreisSchiessen(), "lblMeldung")->text(), QStringLiteral("Bitte warten"));
}

TEST_F(StartNachNamenTest, MalformedMessagesChangeNothingAndAreLogged)
{
    // "alt" and the 5 below are markers that none of the messages would write.
    ruxtest::Element<QLabel>(&frmPreisSchiessen(), "lblMeldung")->setText(QStringLiteral("alt"));
    PreisStartModus[0] = 5;
    // In turn: no number field, a letter, an empty number, a number beyond 16 bits, and an empty
    // message.
    for (const char* text : {"78Glueck", "78Glueck ; x", "78Glueck ;", "78Glueck ; 99999", "78;5"}) {
        const int n = abgelehnt();
        EXPECT_FALSE(befehl(QString::fromLatin1(text))) << text;
        EXPECT_EQ(abgelehnt(), n + 1) << text;
        EXPECT_EQ(PreisStartModus[0], 5) << text;
        EXPECT_EQ(ruxtest::Element<QLabel>(&frmPreisSchiessen(), "lblMeldung")->text(), QStringLiteral("alt")) << text;
    }
    EXPECT_EQ(PreisWettbewerbNr, 0);
}

// ---- 79, 80 --------------------------------------------------------------------------------

TEST_F(PreisBefehlTest, SetShotCountReleasesTheCompetitionAndTheHits)
{
    SchussSperre.Setzen(Sperrgrund::PreisEnde);
    // The lock is set both by its reason and by plain assignment; a booking has to leave the hits
    // free after either.
    SchussSperre = -1;
    PreisWettbewerbFreigabe[5] = 0;
    EXPECT_TRUE(befehl(QStringLiteral("795;20")));
    // Code 79 with competition 5 and 20 shots: the count replaces the 7 from SetUp instead of
    // adding to it.
    EXPECT_EQ(PreisTabelle(5, 0), 20);
    EXPECT_EQ(PreisWettbewerbFreigabe[5], 1);
    EXPECT_FALSE(SchussSperre.Gesperrt());

    // The 150-shot limit stays.
    SchussSperre.Setzen(Sperrgrund::MaxSchuss);
    SchussSperre.Setzen(Sperrgrund::PreisEnde);
    EXPECT_TRUE(befehl(QStringLiteral("805;2")));
    EXPECT_FALSE(SchussSperre.Hat(Sperrgrund::PreisEnde));
    EXPECT_TRUE(SchussSperre.Hat(Sperrgrund::MaxSchuss));
}

TEST_F(PreisBefehlTest, AddedShotsAccumulateOnTheCompetitionsOwnCount)
{
    PreisTabelle(2, 0) = 0;
    PreisTabelle(2, 3) = 10;
    PreisWettbewerbNr = 2;
    AktWettbewerb.GesamtSchussZahl = 10;
    ASSERT_FALSE(preisFensterGeladen());
    EXPECT_TRUE(befehl(QStringLiteral("802 ; 5")));
    // Column 1 holds the latest booking, column 2 the sum of bookings, and column 0 becomes column
    // 2 plus column 3: 5 + 10 = 15, then 8 + 10 = 18 after the second booking.
    EXPECT_EQ(PreisTabelle(2, 1), 5);
    EXPECT_EQ(PreisTabelle(2, 2), 5);
    EXPECT_EQ(PreisTabelle(2, 0), 15);
    EXPECT_EQ(DefGanz(AktWettbewerb.GesamtSchussZahl), 15);
    EXPECT_FALSE(preisFensterGeladen()) << "looked up, not loaded";

    // Both are switched off so that the booking for competition 2 can be seen to enable its own
    // button and no neighbour.
    knopf(2)->setEnabled(false);
    knopf(3)->setEnabled(false);
    EXPECT_TRUE(befehl(QStringLiteral("802;3")));
    EXPECT_EQ(PreisTabelle(2, 1), 3);
    EXPECT_EQ(PreisTabelle(2, 2), 8);
    EXPECT_EQ(PreisTabelle(2, 0), 18);
    EXPECT_EQ(DefGanz(AktWettbewerb.GesamtSchussZahl), 18);
    EXPECT_TRUE(knopf(2)->isEnabled());
    EXPECT_FALSE(knopf(3)->isEnabled());

    // Another competition than the one being shot leaves its total shot count alone.
    EXPECT_TRUE(befehl(QStringLiteral("803;4")));
    // Column 3 holds 4 from SetUp, so 4 + 4 = 8; the earlier 7 in column 0 does not enter the sum.
    EXPECT_EQ(PreisTabelle(3, 0), 8);
    EXPECT_EQ(DefGanz(AktWettbewerb.GesamtSchussZahl), 18);
}

TEST_F(PreisBefehlTest, MalformedShotBookingsChangeNothingAndAreLogged)
{
    PreisTabelle(2, 2) = 32000;
    PreisWettbewerbNr = 2;
    SchussSperre.Setzen(Sperrgrund::PreisEnde);
    for (const char* code : {"79", "80"}) {
        // Competition numbers run from 1 to 30, so 0, 31 and -1 fall just outside; the rest lack
        // the separator, are empty, hold a letter or exceed 16 bits.
        for (const char* nutz : {"5 20", "0;20", "31;20", "-1;2", "99999;1", "5;99999", "", "x;3"}) {
            const QString text = QString::fromLatin1(code) + QString::fromLatin1(nutz);
            const QStringList vorher = preisZustand();
            const int n = abgelehnt();
            EXPECT_FALSE(befehl(text)) << text.toStdString();
            EXPECT_EQ(abgelehnt(), n + 1) << text.toStdString();
            EXPECT_EQ(preisZustand(), vorher) << text.toStdString();
        }
    }
    // Beyond a 16-bit whole number: none of the three columns is written.
    const QStringList vorher = preisZustand();
    // 32000 + 800 = 32800 exceeds 32767 in the sum of bookings.
    EXPECT_FALSE(befehl(QStringLiteral("802;800")));
    EXPECT_EQ(preisZustand(), vorher);
    PreisTabelle(2, 2) = 0;
    // Now the sum of bookings would fit at 800, but column 0 would reach 32800. Both sums
    // therefore have to be checked before the first column is written.
    PreisTabelle(2, 3) = 32000;
    EXPECT_FALSE(befehl(QStringLiteral("802;800")));
    EXPECT_EQ(PreisTabelle(2, 1), 0);
    EXPECT_EQ(PreisTabelle(2, 2), 0);
    EXPECT_TRUE(SchussSperre.Gesperrt());
}

} // namespace
