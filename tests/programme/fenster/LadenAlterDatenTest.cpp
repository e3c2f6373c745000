// Reloading stored results: the list of result files by their headings, loading one back
// into the lane, the empty file, prize shooting.
#include "programme/DialogTestHilfe.h"

#include "network/ErgebnisDatei.h"
#include "programme/fenster/LadenAlterDaten.h"
#include "shots/ProbeMatch.h"

#include <QListWidget>
#include <QPushButton>

using namespace rux;
using namespace ruxtest;

namespace {

class LadenAlterDatenTest : public DialogFixture {
protected:
    // Writes a result file of the lane with the real writer: a shooter, two sighting shots
    // and matchSchuesse match shots of a competition that lets the lane go back to
    // sighting only while its record holds no shot.
    void ergebnisDatei(const QString& name, const QString& schuetze, int matchSchuesse)
    {
        AktuellerSchuetze = schuetze;
        Titelleiste().Schuetze.Caption = schuetze;
        AktWettbewerb.Bezeichnung = QStringLiteral("LG 60");
        AktWettbewerb.SchussZahl = 60;
        AktWettbewerb.ProbeSchuesse = 99;
        AktWettbewerb.SchiessPosition = QStringLiteral("1");
        AktWettbewerb.StellungsAnzahl = 0;
        auto schuesse = [](SchussDaten& d, int n) {
            d = SchussDaten{};
            for (int i = 0; i < n; ++i) {
                d.SchussNr[i] = float(i + 1);
                d.Ringwert[i] = 10;
                d.Lage[i] = QStringLiteral("R");
            }
            d.Index = float(n - 1);
            d.Anzahl = float(n);
            d.Summe = float(10 * n);
        };
        schuesse(ProbeDaten, 2);
        schuesse(MatchDaten, matchSchuesse);
        ErgebnisSpeichern(tmp.file(name), ErgebnisAblage::Eigen);
        // The lane itself starts from nothing again.
        ProbeDaten = SchussDaten{};
        MatchDaten = SchussDaten{};
        AktWettbewerb = {};
        AktuellerSchuetze.clear();
        Titelleiste().Schuetze.Caption.clear();
    }

    LadenAlterDatenFenster& oeffnen()
    {
        LadenAlterDatenFenster& f = LadenAlterDaten();
        f.show();
        return f;
    }
    static QListWidget* liste(QWidget* f) { return Element<QListWidget>(f, "BezeichnungsListe"); }
    static QStringList eintraege(QWidget* f)
    {
        QStringList t;
        for (int i = 0; i < liste(f)->count(); ++i)
            t << liste(f)->item(i)->text();
        return t;
    }
    // Chooses entry i with the mouse and presses "Laden".
    static void laden(QWidget* f, int i)
    {
        QListWidget* l = liste(f);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(i)).center());
        QTest::mouseClick(Element<QPushButton>(f, "LadenKnopf"), Qt::LeftButton);
    }
};

TEST_F(LadenAlterDatenTest, ListsEveryResultFileByItsHeadingAndAnEmptyOneByItsPosition)
{
    ergebnisDatei(QStringLiteral("herg 1.dat"), QStringLiteral("Anna Alt"), 1);
    tmp.write(QStringLiteral("herg 2.dat"), QByteArray());
    ergebnisDatei(QStringLiteral("HERG3.DAT"), QStringLiteral("Bert Berg"), 0);
    ergebnisDatei(QStringLiteral("hp_ergw1.alt"), QStringLiteral("Preis"), 0);

    const QStringList t = eintraege(&oeffnen());
    ASSERT_EQ(t.size(), 3) << t.join(QLatin1Char('|')).toStdString();
    // A heading names lane and slot, the shooter, the date and the time.
    EXPECT_TRUE(t[0].contains(QStringLiteral(") Anna Alt, "))) << t[0].toStdString();
    EXPECT_EQ(t[1], QStringLiteral("Leer ( 1)"));
    EXPECT_TRUE(t[2].contains(QStringLiteral(") Bert Berg, "))) << t[2].toStdString();
}

TEST_F(LadenAlterDatenTest, WithoutResultFilesTheListIsEmptyAndLadenDoesNothing)
{
    LadenAlterDatenFenster& f = oeffnen();
    EXPECT_EQ(liste(&f)->count(), 0);
    QTest::mouseClick(Element<QPushButton>(&f, "LadenKnopf"), Qt::LeftButton);
    EXPECT_TRUE(IstGeladen("LadenAlterDaten"));
}

TEST_F(LadenAlterDatenTest, ANewOpeningListsTheFilesAfresh)
{
    oeffnen();
    Fenster::Unload(QStringLiteral("LadenAlterDaten"));
    ASSERT_FALSE(IstGeladen("LadenAlterDaten"));
    ergebnisDatei(QStringLiteral("herg 1.dat"), QStringLiteral("Anna Alt"), 1);
    EXPECT_EQ(eintraege(&oeffnen()).size(), 1);
}

struct SichtungsFall {
    const char* name;
    int matchSchuesse;
    bool probeDanach;
    int aktSchuesse;  // shots of the current record after the load
};

class LadenAlterDatenSichtung : public LadenAlterDatenTest, public ::testing::WithParamInterface<SichtungsFall> {};

TEST_P(LadenAlterDatenSichtung, ARecordWithoutMatchShotsGoesOnInSighting)
{
    const SichtungsFall& c = GetParam();
    ergebnisDatei(QStringLiteral("herg 1.dat"), QStringLiteral("Anna Alt"), c.matchSchuesse);
    LadenAlterDatenFenster& f = oeffnen();
    laden(&f, 0);

    EXPECT_EQ(ProbeAktiv(), c.probeDanach);
    EXPECT_EQ(AktDaten.SchussAnzahl(), c.aktSchuesse);
    EXPECT_EQ(AktuellerSchuetze, QStringLiteral("Anna Alt"));
    // The match count of the loaded competition: one position of 60 shots.
    EXPECT_EQ(DefGanz(AktWettbewerb.StellungsAnzahl), 1);
    EXPECT_EQ(DefGanz(AktWettbewerb.GesamtSchussZahl), 60);
    EXPECT_FALSE(IstGeladen("LadenAlterDaten"));
}

INSTANTIATE_TEST_SUITE_P(Faelle, LadenAlterDatenSichtung,
                         ::testing::Values(SichtungsFall{"OhneMatchSchuesse", 0, true, 2},
                                           SichtungsFall{"MitMatchSchuessen", 3, false, 3}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(LadenAlterDatenTest, LoadingTheEmptyFileEmptiesTheLaneAndDeletesIt)
{
    ergebnisDatei(QStringLiteral("herg 1.dat"), QStringLiteral("Anna Alt"), 1);
    tmp.write(QStringLiteral("herg 2.dat"), QByteArray());
    AktDaten.Index = 4;
    AktDaten.Anzahl = 5;
    MatchDaten.Index = 4;
    MatchDaten.Anzahl = 5;

    LadenAlterDatenFenster& f = oeffnen();
    laden(&f, 1);

    EXPECT_TRUE(AktDaten.Leer());
    EXPECT_TRUE(MatchDaten.Leer());
    EXPECT_TRUE(ProbeDaten.Leer());
    EXPECT_FALSE(tmp.exists(QStringLiteral("herg 2.dat")));
    EXPECT_TRUE(tmp.exists(QStringLiteral("herg 1.dat")));
    EXPECT_FALSE(IstGeladen("LadenAlterDaten"));
}

TEST_F(LadenAlterDatenTest, InPrizeShootingTheOlderCopiesAreListedAndLoadingSwapsThem)
{
    ergebnisDatei(QStringLiteral("herg 1.dat"), QStringLiteral("Anna Alt"), 1);
    ergebnisDatei(QStringLiteral("hp_ergw1.alt"), QStringLiteral("Preis Eins"), 1);
    ergebnisDatei(QStringLiteral("hp_ergw2.alt"), QStringLiteral("Preis Zwei"), 0);
    LinienEinstellungen.Modus = 3;

    LadenAlterDatenFenster& f = oeffnen();
    const QStringList t = eintraege(&f);
    ASSERT_EQ(t.size(), 2);
    EXPECT_TRUE(t[1].contains(QStringLiteral("Preis Zwei")));
    laden(&f, 1);

    // The prize load took over: every slot's older copy became its current file, read in
    // slot order, and the competition window shows.
    EXPECT_TRUE(tmp.exists(QStringLiteral("hp_ergw1.dat")));
    EXPECT_TRUE(tmp.exists(QStringLiteral("hp_ergw2.dat")));
    EXPECT_FALSE(tmp.exists(QStringLiteral("hp_ergw1.alt")));
    EXPECT_EQ(AktuellerSchuetze, QStringLiteral("Preis Zwei"));
    EXPECT_TRUE(frmPreisSchiessen().isVisible());
    EXPECT_FALSE(IstGeladen("LadenAlterDaten"));
}

TEST_F(LadenAlterDatenTest, LosingActivationClosesWithoutLoading)
{
    ergebnisDatei(QStringLiteral("herg 1.dat"), QStringLiteral("Anna Alt"), 1);
    LadenAlterDatenFenster& f = oeffnen();
    liste(&f)->item(0)->setSelected(true);
    Deaktivieren(&f);
    EXPECT_FALSE(IstGeladen("LadenAlterDaten"));
    EXPECT_TRUE(AktuellerSchuetze.isEmpty());
}

} // namespace
