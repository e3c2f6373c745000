// One prize shooter end to end over the real serial link: the name typed on the keyboard,
// a competition ticked on the choice, the measuring-unit simulator's shots scored into
// that competition's result file until its budget is reached (button disabled, hits
// locked), and the end button's restart keeping the file as the previous shooter's.
#include "extras/PreisTestHilfe.h"
#include "hitlink/SimulatorFixture.h"
#include "support/Elemente.h"
#include "support/BedienfeldFake.h"
#include "support/SchussUebergaben.h"
#include "support/Sprachtexte.h"

#include "config/Hinweis.h"
#include "lang/Sprache.h"
#include "panel/Anzeige.h"
#include "support/Hinweise.h"
#include "network/ErgebnisDatei.h"
#include "panel/Bedienfeld.h"
#include "network/NetzwerkAbfrage.h"
#include "shots/ProbeMatch.h"
#include "config/SchussDaten.h"
#include "shots/SchussVerarbeiten.h"

#include <QDir>
#include <QPushButton>
#include <memory>

using namespace rux;

namespace {

struct Schuetze {
    const char* name;
    int schussZahl;      // the competition's own match shots
    const char* befehl;  // a server command booking a budget after the start, or nullptr
    int budget;          // the shots after which the competition is finished
};

void PrintTo(const Schuetze& s, std::ostream* os)
{
    *os << s.name;
}

class PreisEndeZuEnde : public ruxtest::SimulatorFixture, public ::testing::WithParamInterface<Schuetze> {
protected:
    void SetUp() override
    {
        SimulatorFixture::SetUp();
        altesTrennzeichen_ = vb::DecimalSeparator();
        vb::SetDecimalSeparator(QLatin1Char('.'));
        ruxtest::PreisEinstellungen(tmp.path());
        LinienEinstellungen.NachKommaStellen = 1;  // the simulator's units give 1/10 mm
        // The lane has started: its start-up has opened it for hits.
        SchussSperre.AllesAufheben();
        tmp.write(QStringLiteral("0_rux_preis.ini"),
                  "[Setting]\r\n[W1]\r\nBezeichnung=Luftgewehr Preis\r\nDefinition=w1.def\r\n"
                  "[W2]\r\nBezeichnung=Auflage\r\nDefinition=w2.def\r\n");
        ruxtest::PreisWettbewerbSchreiben(tmp, QStringLiteral("w1.def"), QStringLiteral("LG Preis"),
                                          GetParam().schussZahl);
        ruxtest::PreisWettbewerbSchreiben(tmp, QStringLiteral("w2.def"), QStringLiteral("LG Auflage"), 3);
    }

    void TearDown() override
    {
        if (link)
            link->Entladen();
        link.reset();
        Hinweis().HinweisMeldung = 0;
        Hinweis().Unload();
        SimulatorFixture::TearDown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AktWettbewerb = {};
        AktScheibe = {};
        vb::SetDecimalSeparator(altesTrennzeichen_);
    }

    // The serial link against the simulator (first generation, unit at address 5), polling.
    void linkStarten()
    {
        unitsim::Config c;
        c.baseAddress = 5;
        ASSERT_NO_FATAL_FAILURE(simulatorStarten(sim, c));
        link = std::make_unique<SerialLink>();
        link->Laden();
        ASSERT_TRUE(link->comSerial().PortOpen()) << link->comSerial().lastError().toStdString();
        // The same ticks, run faster: every wait of the link counts ticks, not time.
        link->tmrCom.setInterval(5);
        link->tmrCom.start();
        ASSERT_TRUE(bis([&] {
            return link->LinkStatus == 2 && link->CfgPending == 0 && link->UploadPending == 0
                   && sim.receivedCount(pollName()) >= 2;
        }));
    }

    // Fires a shot and waits until the hit processing has had it.
    void schiessen(double xMm, double yMm)
    {
        const size_t vorher = ruxtest::SchussUebergaben().size();
        sim.fireShot(xMm, yMm);
        ASSERT_TRUE(bis([&] { return ruxtest::SchussUebergaben().size() > vorher; }));
    }

    static QPushButton* knopf(QWidget& fenster, const char* name)
    {
        return fenster.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    static frmSchuetzeEingabeFenster* tastatur()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return frmSchuetzeEingabeWennGeladen();
    }
    QString dat() const { return tmp.file(QStringLiteral("hp_ergw1.dat")); }

    std::unique_ptr<SerialLink> link;
    ruxtest::DeutscheSprache deutsch;
    ruxtest::EchteKnoepfe panel;  // the control panel's own sighting/match key

private:
    QChar altesTrennzeichen_;
};

// Positions in mm, all on the 10 m card.
constexpr double Probeschuss[2] = {-8.0, -5.0};
constexpr double Treffer[][2] = {{0.4, -0.2}, {3.0, 1.5}, {-6.0, 4.5}, {1.0, 1.0}, {2.0, -2.0}};

TEST_P(PreisEndeZuEnde, NameChoiceShotsBudgetAndRestart)
{
    const Schuetze s = GetParam();

    // The shooter types the name on the keyboard and confirms it.
    frmSchuetzeEingabeFenster& k = frmSchuetzeEingabe();
    ASSERT_TRUE(k.isVisible());
    for (int taste : {12, 0, 23})  // M, A, X
        ruxtest::NamensTaste(taste)->click();
    knopf(k, "butOk")->click();
    ASSERT_EQ(tastatur(), nullptr) << "the keyboard goes with the confirmed name";
    EXPECT_EQ(AktuellerSchuetze, QStringLiteral("MAX"));

    // ... ticks the first competition on the choice and confirms it.
    frmPreisWCheckFenster& wahl = frmPreisWCheck();
    ASSERT_TRUE(wahl.isVisible());
    ruxtest::WahlKasten(1)->click();
    ASSERT_TRUE(ruxtest::WahlKasten(1)->isChecked());
    EXPECT_FALSE(ruxtest::WahlKasten(2)->isChecked());
    knopf(wahl, "butOk")->click();
    frmPreisSchiessenFenster& preis = frmPreisSchiessen();
    EXPECT_TRUE(preis.isVisible());
    EXPECT_EQ(PreisWettbewerbNr, 1);
    EXPECT_TRUE(ruxtest::WettbewerbKnopf(1)->isEnabled());
    EXPECT_FALSE(ruxtest::WettbewerbKnopf(2)->isEnabled());
    EXPECT_FALSE(SchussSperre.Gesperrt());
    if (s.befehl) {
        ASSERT_TRUE(NetzBefehlAusfuehren(QString::fromLatin1(s.befehl)));
    }

    // The unit's shots are scored into the competition's result file one by one: a
    // sighting shot first, as the competition starts in sighting, then the match.
    ASSERT_NO_FATAL_FAILURE(linkStarten());
    ASSERT_TRUE(ProbeAktiv());
    ASSERT_NO_FATAL_FAILURE(schiessen(Probeschuss[0], Probeschuss[1]));
    ASSERT_EQ(ProbeDaten.SchussAnzahl(), 1);
    ASSERT_TRUE(QFile::exists(dat()));
    Bedienfeld().MatchKnopfDruecken();
    ASSERT_FALSE(ProbeAktiv());
    for (int n = 0; n < s.budget; ++n) {
        EXPECT_FALSE(SchussSperre.Gesperrt()) << "before shot " << n + 1;
        ASSERT_NO_FATAL_FAILURE(schiessen(Treffer[n][0], Treffer[n][1]));
        ASSERT_EQ(MatchDaten.SchussAnzahl(), n + 1);
        ASSERT_TRUE(QFile::exists(dat()));
    }

    // At the budget the competition is finished: its button is disabled, hits are locked.
    EXPECT_FALSE(ruxtest::WettbewerbKnopf(1)->isEnabled());
    EXPECT_EQ(PreisWettbewerbeFertig, 1);
    EXPECT_TRUE(SchussSperre.Hat(Sperrgrund::PreisEnde));
    const QByteArray gespeichert = tmp.read(QStringLiteral("hp_ergw1.dat"));
    ASSERT_NO_FATAL_FAILURE(schiessen(Treffer[s.budget][0], Treffer[s.budget][1]));
    EXPECT_EQ(MatchDaten.SchussAnzahl(), s.budget) << "a locked hit is not stored";
    EXPECT_EQ(tmp.read(QStringLiteral("hp_ergw1.dat")), gespeichert);

    // The end button (every ticked competition finished: no warning) restarts for the next
    // shooter, and this shooter's file becomes the previous shooter's.
    preis.Show();
    knopf(preis, "butPEnde")->click();
    EXPECT_FALSE(QFile::exists(dat()));
    EXPECT_EQ(tmp.read(QStringLiteral("hp_ergw1.alt")), gespeichert);
    ASSERT_NE(tastatur(), nullptr);
    EXPECT_TRUE(tastatur()->isVisible());
    EXPECT_TRUE(ruxtest::Element<QLineEdit>(tastatur(), "SchuetzenName")->text().isEmpty());
    EXPECT_TRUE(SchussSperre.Hat(Sperrgrund::PreisEnde)) << "until the next shooter starts";

    // The kept file holds the shooter, the competition and the shots where they hit.
    MatchDaten = {};
    ProbeDaten = {};
    AktuellerSchuetze.clear();
    ErgebnisLesen(tmp.file(QStringLiteral("hp_ergw1.alt")));
    EXPECT_EQ(AktuellerSchuetze, QStringLiteral("MAX"));
    EXPECT_EQ(DefText(AktWettbewerb.Bezeichnung), QStringLiteral("Luftgewehr Preis"));
    EXPECT_EQ(ProbeDaten.SchussAnzahl(), 1);
    ASSERT_EQ(MatchDaten.SchussAnzahl(), s.budget);
    for (int n = 0; n < s.budget; ++n) {
        EXPECT_NEAR(MatchDaten.X_Pos[n], Treffer[n][0] * 100.0, 10.0) << "shot " << n + 1;
        EXPECT_NEAR(MatchDaten.Y_Pos[n], Treffer[n][1] * 100.0, 10.0) << "shot " << n + 1;
    }
}

// Hits while the shooter still types the name: no competition runs, so there is no file a
// hit could go to. Each is refused where the shooter sees it (the notice that the competition
// has not been started), neither scored nor totalled; the first hit after the competition
// starts is stored.
TEST_P(PreisEndeZuEnde, HitsBeforeACompetitionRunsAreRefusedOnTheScreen)
{
    frmSchuetzeEingabeFenster& k = frmSchuetzeEingabe();
    ASSERT_TRUE(k.isVisible());
    ASSERT_NO_FATAL_FAILURE(linkStarten());
    const int hinweiseVorher = ruxtest::GezeigteHinweise();
    for (const auto& t : {Treffer[0], Treffer[1]}) {
        ASSERT_NO_FATAL_FAILURE(schiessen(t[0], t[1]));
    }
    EXPECT_TRUE(SchussSperre.Gesperrt()) << "hits are locked until a competition runs";
    EXPECT_EQ(AktDaten.SchussAnzahl(), 0) << "a refused hit is scored on the screen";
    EXPECT_EQ(ProbeDaten.SchussAnzahl() + MatchDaten.SchussAnzahl(), 0);
    EXPECT_TRUE(Anzeige().Anzahl.Caption.isEmpty() || Anzeige().Anzahl.Caption == QStringLiteral("0"))
        << Anzeige().Anzahl.Caption.toStdString();
    EXPECT_TRUE(QDir(tmp.path()).entryList({QStringLiteral("hp_ergw*"), QStringLiteral("herg*")}, QDir::Files).isEmpty());
    // Each refused hit says why.
    EXPECT_EQ(ruxtest::GezeigteHinweise() - hinweiseVorher, 2);
    EXPECT_EQ(ruxtest::LetzterHinweis().Text, Sprache.Hinweis.HW_WettkNichtGestartet);
    EXPECT_EQ(ruxtest::LetzterHinweis().Text, QStringLiteral("Der Wettkampf wurde noch nicht gestartet!"));
    EXPECT_TRUE(Hinweis().IsVisible());

    // Name, choice: the competition runs, and its first hit is stored.
    knopf(k, "butOk")->click();
    ruxtest::WahlKasten(1)->click();
    knopf(frmPreisWCheck(), "butOk")->click();
    ASSERT_EQ(PreisWettbewerbNr, 1);
    EXPECT_FALSE(SchussSperre.Gesperrt());
    ASSERT_NO_FATAL_FAILURE(schiessen(Probeschuss[0], Probeschuss[1]));
    EXPECT_EQ(ProbeDaten.SchussAnzahl(), 1);
    EXPECT_TRUE(QFile::exists(dat()));
}

INSTANTIATE_TEST_SUITE_P(
    Budgets, PreisEndeZuEnde,
    ::testing::Values(Schuetze{"TheCompetitionsOwnShotCount", 3, nullptr, 3},
                      // The server books two shots for competition 1 of five.
                      Schuetze{"ABudgetBookedByTheServer", 5, "791;2", 2}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace
