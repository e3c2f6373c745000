// Server commands for prize shooting: the remote start of a shooter with and without
// confirmation, prize shooting on and off, the message and start of a competition by its
// name, and the shots booked per competition; malformed payloads change nothing and are
// logged.
#include "network/BefehlTestHilfe.h"

#include "support/Platzhalter.h"

#include "config/ArbeitsSatz.h"
#include "extras/frmPreisSchiessen.h"
#include "extras/frmSchuetzeEingabe.h"
#include "platform/Profile.h"

using namespace rux;

namespace {

// Seeds leftovers in all 30 competitions before each test, so a command that resets a budget can
// be told from one that leaves it alone: untouched rows still read 7 and 4, reset rows read -1 and
// 0.
class PreisBefehlTest : public ruxtest::BefehlTest {
protected:
    void SetUp() override
    {
        BefehlTest::SetUp();
        LinienEinstellungen.QOR3100Verbindung = 1;
        // Budgets left by an earlier shooter.
        for (int i = 1; i <= 30; ++i) {
            PreisTabelle(i, 0) = 7;
            PreisTabelle(i, 3) = 4;
            PreisWettbewerbFreigabe[static_cast<std::size_t>(i)] = 1;
        }
    }
    static ruxtest::PlatzhalterRekorder& rufe() { return ruxtest::Platzhalter(); }
    // Asks by name instead of through frmPreisSchiessen(), because using the accessor could load
    // the very window being looked for.
    static bool preisFensterGeladen() { return Fenster::IsLoaded(QStringLiteral("frmPreisSchiessen")); }

    // The prize-shooting state the commands may change, as text.
    static QStringList preisZustand()
    {
        QStringList z;
        for (int i = 1; i <= 30; ++i)
            z << QStringLiteral("%1:%2,%3,%4,%5,%6")
                     .arg(i)
                     .arg(PreisTabelle(i, 0))
                     .arg(PreisTabelle(i, 1))
                     .arg(PreisTabelle(i, 2))
                     .arg(PreisTabelle(i, 3))
                     .arg(PreisWettbewerbFreigabe[static_cast<std::size_t>(i)]);
        // The loaded flag is part of the snapshot, so a refused command that merely loads the
        // prize window counts as a change too.
        z << FernStartKennung << QString::number(FernStartPass) << QString::number(FernStartNummer) << FernVorauswahl
          << StartNummer.toString() << QString::number(PreisStartModus[0]) << QString::number(SchussSperre.Wert())
          << DefText(AktWettbewerb.GesamtSchussZahl) << frmSchuetzeEingabe().lblSchuetzenName.Caption
          << QString::number(preisFensterGeladen());
        return z;
    }
};

// ---- 75 ------------------------------------------------------------------------------------

TEST_F(PreisBefehlTest, RemoteStartWithANumberConfirmsTheShooterAndResetsEveryBudget)
{
    EXPECT_TRUE(befehl(QStringLiteral("75K ; Gast 7 ; 3 ; 12 ; 110")));
    // The identifier keeps the blank before the first separator, while the name and the
    // preselection come back trimmed.
    EXPECT_EQ(FernStartKennung, QStringLiteral("K "));
    EXPECT_EQ(AktuellerSchuetze, QStringLiteral("Gast 7"));
    EXPECT_EQ(FernStartPass, 3);
    EXPECT_EQ(StartNummer.toInt(), 3);
    EXPECT_EQ(FernStartNummer, 12);
    EXPECT_EQ(FernVorauswahl, QStringLiteral("110"));
    EXPECT_EQ(frmSchuetzeEingabe().lblSchuetzenName.Caption, QStringLiteral("Gast 7"));
    // The order matters as much as the calls: the running prize shooting is ended before the
    // windows are hidden, and the entry form is shown before its OK button is pressed.
    EXPECT_EQ(rufe().Reihenfolge(),
              (QStringList{QStringLiteral("frmPreisSchiessen.KnopfPEnde"), QStringLiteral("frmPreisSchiessen.Hide"),
                           QStringLiteral("frmPreisWCheck.Hide"), QStringLiteral("frmSchuetzeEingabe.Show"),
                           QStringLiteral("frmSchuetzeEingabe.OkKnopf")}));
    EXPECT_EQ(rufe().Werte("frmPreisSchiessen.KnopfPEnde", 0), std::vector<int>{0}) << "no warning";
    EXPECT_TRUE(SchussSperre.Gesperrt()) << "the current shooter's prize shooting ended";
    for (int i = 1; i <= 30; ++i) {
        EXPECT_EQ(PreisTabelle(i, 0), -1) << i;
        EXPECT_EQ(PreisTabelle(i, 1), 0) << i;
        EXPECT_EQ(PreisTabelle(i, 2), 0) << i;
        EXPECT_EQ(PreisTabelle(i, 3), 0) << i;
        EXPECT_EQ(PreisWettbewerbFreigabe[static_cast<std::size_t>(i)], 0) << i;
    }
}

// One remote start: qor goes into QOR3100Verbindung, nummer is the fourth field of the payload as
// text, and bestaetigt tells whether the entry must be confirmed without the shooter.
struct FernFall {
    const char* name;
    int qor;
    const char* nummer;
    bool bestaetigt;
};

class FernStartTest : public PreisBefehlTest, public ::testing::WithParamInterface<FernFall> {};

TEST_P(FernStartTest, ConfirmedByTheNumberOrTheSecondPartnerElseTheShooterConfirms)
{
    const FernFall& f = GetParam();
    LinienEinstellungen.QOR3100Verbindung = static_cast<uint8_t>(f.qor);
    EXPECT_TRUE(befehl(QStringLiteral("75K ; Gast 7 ; 3 ; ") + QString::fromLatin1(f.nummer) + QStringLiteral(" ; 110")));
    EXPECT_EQ(frmSchuetzeEingabe().lblSchuetzenName.Caption, QStringLiteral("Gast 7"));
    EXPECT_EQ(rufe().Anzahl("frmSchuetzeEingabe.Show"), 1);
    EXPECT_EQ(rufe().Anzahl("frmSchuetzeEingabe.OkKnopf"), f.bestaetigt ? 1 : 0);
    EXPECT_EQ(PreisTabelle(5, 0), f.bestaetigt ? -1 : 7);
    EXPECT_EQ(PreisTabelle(5, 3), f.bestaetigt ? 0 : 4);
}

// A number above zero is enough by itself (1 with partner 0), and so is partner 2 (with number 0);
// a negative number counts like zero, so -4 with partner 1 is left to the shooter.
INSTANTIATE_TEST_SUITE_P(Befehl75, FernStartTest,
                         ::testing::Values(FernFall{"NumberZeroFirstPartner", 1, "0", false},
                                           FernFall{"NumberZeroNoPartner", 0, "0", false},
                                           FernFall{"NumberZeroSecondPartner", 2, "0", true},
                                           FernFall{"NegativeNumber", 1, "-4", false},
                                           FernFall{"NumberOne", 0, "1", true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(PreisBefehlTest, MalformedRemoteStartsChangeNothingAndAreLogged)
{
    // The cases cover missing fields, letters in place of numbers, an empty name, and a pass of
    // 99999 or a number of 40000, both above the 16-bit maximum of 32767.
    for (const char* text : {"75K ; Gast 7 ; 3 ; 12", "75K ; Gast", "75K", "75;a;b;c;d", "75K ;; 3 ; 12 ; 110",
                             "75K ; Gast ; 99999 ; 1 ; 110", "75K ; Gast ; 3 ; 40000 ; 110"}) {
        const auto vorher = zustand();
        const QStringList preisVorher = preisZustand();
        const int n = abgelehnt();
        EXPECT_FALSE(befehl(QString::fromLatin1(text))) << text;
        EXPECT_EQ(abgelehnt(), n + 1) << text;
        EXPECT_EQ(zustand(), vorher) << text;
        EXPECT_EQ(preisZustand(), preisVorher) << text;
        EXPECT_TRUE(rufe().Reihenfolge().isEmpty()) << text;
    }
}

// ---- 76, 77 --------------------------------------------------------------------------------

TEST_F(PreisBefehlTest, ShooterEntryInMemoryOnly)
{
    EXPECT_TRUE(befehl(QStringLiteral("76")));
    EXPECT_EQ(LinienEinstellungen.Modus, 3);
    EXPECT_EQ(rufe().Reihenfolge(),
              (QStringList{QStringLiteral("frmSchuetzeEingabe.Show"), QStringLiteral("frmPreisSchiessen.Hide"),
                           QStringLiteral("frmSchuetzeEingabe.Show")}));
    // Mode 3 is set in memory alone: command 77 below writes rux.ini, this one must not even
    // create it.
    EXPECT_FALSE(tmp.exists(QStringLiteral("rux.ini")));
}

TEST_F(PreisBefehlTest, PrizeShootingOffClosesItsWindowsAndSavesMode4)
{
    frmPreisSchiessen().Show();
    std::vector<int> deaktiviert;
    for (const char* name : {"frmPreisSchiessen.KnopfPEnde", "frmPreisWCheck.Unload", "frmSchuetzeEingabe.Unload"})
        rufe().Bei(name, [&] {
            // Each step records the flag and then clears it, so three ones in the result prove
            // that the command sets mDeaktivieren again before every close; set just once, it
            // would give 1, 0, 0.
            deaktiviert.push_back(frmSchuetzeEingabe().mDeaktivieren);
            frmSchuetzeEingabe().mDeaktivieren = 0;
        });
    EXPECT_TRUE(befehl(QStringLiteral("77")));
    EXPECT_EQ(rufe().Reihenfolge(),
              (QStringList{QStringLiteral("frmPreisSchiessen.KnopfPEnde"), QStringLiteral("frmPreisWCheck.Unload"),
                           QStringLiteral("frmSchuetzeEingabe.Unload")}));
    EXPECT_EQ(deaktiviert, (std::vector<int>{1, 1, 1}));
    EXPECT_FALSE(preisFensterGeladen());
    EXPECT_EQ(LinienEinstellungen.Modus, 4);
    EXPECT_EQ(platform::GetProfileString(tmp.file(QStringLiteral("rux.ini")), QStringLiteral("LinieX"), QStringLiteral("Modus")),
              QStringLiteral("4"));
}

// ---- 78 ------------------------------------------------------------------------------------

class StartNachNamenTest : public PreisBefehlTest {
protected:
    void SetUp() override
    {
        PreisBefehlTest::SetUp();
        frmPreisSchiessenForm& f = frmPreisSchiessen();
        // Three buttons match the name: 2 comes first but is disabled, 4 differs in case, and 9
        // must lose to 4 because it comes later.
        f.butW(2).Caption = QStringLiteral("Glueck");
        f.butW(2).Enabled = false;
        f.butW(4).Caption = QStringLiteral("GLUECK");
        f.butW(9).Caption = QStringLiteral("Glueck");
        // Drops whatever the set-up recorded, so the call lists hold only what the command under
        // test did.
        rufe().Leeren();
    }
};

TEST_F(StartNachNamenTest, FirstEnabledButtonWithTheCaptionIsStartedWithItsDefinition)
{
    // Here glueck skips the disabled button 2, matches GLUECK on button 4 without regard to case,
    // and stops there; the 2 after the separator is the start mode, not a button.
    EXPECT_TRUE(befehl(QStringLiteral("78glueck ; 2")));
    EXPECT_EQ(PreisStartModus[0], 2);
    EXPECT_EQ(frmPreisSchiessen().lblMeldung.Caption, QStringLiteral("glueck"));
    EXPECT_EQ(rufe().Reihenfolge(), (QStringList{QStringLiteral("PreisWettbewerbStarten"), QStringLiteral("PreisDefinitionLaden")}));
    EXPECT_EQ(rufe().Werte("PreisWettbewerbStarten", 0), std::vector<int>{4});
    EXPECT_EQ(rufe().Werte("PreisDefinitionLaden", 0), std::vector<int>{4});
    EXPECT_TRUE(QFile::exists(ArbeitsSatzDatei("_HD-AKT.DEF")));
}

TEST_F(StartNachNamenTest, OnlyTheMessageForNumberZeroADisabledOrAnUnknownCaption)
{
    // Button 2 is disabled by the fixture already, so no button called Glueck can start any more;
    // the command still succeeds, since setting the message is a valid result of its own.
    frmPreisSchiessen().butW(4).Enabled = false;
    frmPreisSchiessen().butW(9).Enabled = false;
    for (const char* text : {"78Glueck ; 0", "78Glueck ; 1", "78Pech ; 1", "78Glueck ; -3"}) {
        EXPECT_TRUE(befehl(QString::fromLatin1(text))) << text;
        // Cuts the expected message out of the command: 78Pech ; 1 loses its two-digit code and
        // everything from the first blank, leaving Pech. This works only for captions without
        // blanks.
        EXPECT_EQ(frmPreisSchiessen().lblMeldung.Caption, QString::fromLatin1(text).mid(2).section(QLatin1Char(' '), 0, 0));
    }
    EXPECT_TRUE(rufe().Reihenfolge().isEmpty()) << rufe().Reihenfolge().join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(QFile::exists(ArbeitsSatzDatei("_HD-AKT.DEF")));
}

TEST_F(StartNachNamenTest, TheMessageLoadsThePrizeWindowWithoutShowingIt)
{
    Fenster::Unload(QStringLiteral("frmPreisSchiessen"));
    EXPECT_TRUE(befehl(QStringLiteral("78Bitte warten ; 0")));
    EXPECT_TRUE(preisFensterGeladen());
    EXPECT_FALSE(frmPreisSchiessen().Sichtbar);
    EXPECT_EQ(frmPreisSchiessen().lblMeldung.Caption, QStringLiteral("Bitte warten"));
}

TEST_F(StartNachNamenTest, MalformedMessagesChangeNothingAndAreLogged)
{
    frmPreisSchiessen().lblMeldung.Caption = QStringLiteral("alt");
    PreisStartModus[0] = 5;
    for (const char* text : {"78Glueck", "78Glueck ; x", "78Glueck ;", "78Glueck ; 99999", "78;5"}) {
        const int n = abgelehnt();
        EXPECT_FALSE(befehl(QString::fromLatin1(text))) << text;
        EXPECT_EQ(abgelehnt(), n + 1) << text;
        EXPECT_EQ(PreisStartModus[0], 5) << text;
        EXPECT_EQ(frmPreisSchiessen().lblMeldung.Caption, QStringLiteral("alt")) << text;
    }
    EXPECT_TRUE(rufe().Reihenfolge().isEmpty());
}

// ---- 79, 80 --------------------------------------------------------------------------------

TEST_F(PreisBefehlTest, SetShotCountReleasesTheCompetitionAndTheHits)
{
    SchussSperre.Setzen(Sperrgrund::PreisEnde);
    PreisWettbewerbFreigabe[5] = 0;
    // The code takes two digits, so 795;20 is command 79 for competition 5 with 20 shots.
    EXPECT_TRUE(befehl(QStringLiteral("795;20")));
    EXPECT_EQ(PreisTabelle(5, 0), 20);
    EXPECT_EQ(PreisWettbewerbFreigabe[5], 1);
    EXPECT_FALSE(SchussSperre.Gesperrt());
}

TEST_F(PreisBefehlTest, AddedShotsAccumulateOnTheCompetitionsOwnCount)
{
    // Column 3 holds the competition's own count, column 1 the latest addition and column 2 the
    // sum of additions; column 0 is the total, column 3 plus column 2.
    PreisTabelle(2, 0) = 0;
    PreisTabelle(2, 3) = 10;
    PreisWettbewerbNr = 2;
    AktWettbewerb.GesamtSchussZahl = 10;
    ASSERT_FALSE(preisFensterGeladen());
    EXPECT_TRUE(befehl(QStringLiteral("802 ; 5")));
    EXPECT_EQ(PreisTabelle(2, 1), 5);
    EXPECT_EQ(PreisTabelle(2, 2), 5);
    EXPECT_EQ(PreisTabelle(2, 0), 15);
    EXPECT_EQ(DefGanz(AktWettbewerb.GesamtSchussZahl), 15);
    EXPECT_FALSE(preisFensterGeladen()) << "looked up, not loaded";

    // From here on the window is loaded, and both buttons start disabled so that only the booked
    // competition's button may come back.
    frmPreisSchiessen().butW(2).Enabled = false;
    frmPreisSchiessen().butW(3).Enabled = false;
    EXPECT_TRUE(befehl(QStringLiteral("802;3")));
    EXPECT_EQ(PreisTabelle(2, 1), 3);
    // The second booking replaces 5 by 3 in column 1 but adds up in column 2: 5 + 3 = 8, and the
    // total becomes 10 + 8 = 18.
    EXPECT_EQ(PreisTabelle(2, 2), 8);
    EXPECT_EQ(PreisTabelle(2, 0), 18);
    EXPECT_EQ(DefGanz(AktWettbewerb.GesamtSchussZahl), 18);
    EXPECT_TRUE(frmPreisSchiessen().butW(2).Enabled);
    EXPECT_FALSE(frmPreisSchiessen().butW(3).Enabled);

    // Another competition than the one being shot leaves its total shot count alone.
    EXPECT_TRUE(befehl(QStringLiteral("803;4")));
    // The total is rebuilt from column 3, not raised from its old value: 4 + 4 = 8, whereas the
    // seeded 7 plus 4 would give 11.
    EXPECT_EQ(PreisTabelle(3, 0), 8);
    EXPECT_EQ(DefGanz(AktWettbewerb.GesamtSchussZahl), 18);
}

TEST_F(PreisBefehlTest, MalformedShotBookingsChangeNothingAndAreLogged)
{
    PreisTabelle(2, 2) = 32000;
    PreisWettbewerbNr = 2;
    SchussSperre.Setzen(Sperrgrund::PreisEnde);
    for (const char* code : {"79", "80"}) {
        // Competitions run from 1 to 30, so 0 and 31 test both edges; 5 20 lacks the separator,
        // and 99999 exceeds 16 bits in either field.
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
    // Here the sum of additions overflows: 32000 + 800 = 32800, above 32767.
    EXPECT_FALSE(befehl(QStringLiteral("802;800")));
    EXPECT_EQ(preisZustand(), vorher);
    PreisTabelle(2, 2) = 0;
    PreisTabelle(2, 3) = 32000;
    EXPECT_FALSE(befehl(QStringLiteral("802;800")));
    // This time column 2 would fit with 800 but the total of 32000 + 800 would not, so the sums
    // must be checked before the first write.
    EXPECT_EQ(PreisTabelle(2, 1), 0);
    EXPECT_EQ(PreisTabelle(2, 2), 0);
    EXPECT_TRUE(SchussSperre.Gesperrt());
}

} // namespace
