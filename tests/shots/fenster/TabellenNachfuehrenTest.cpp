// The results list after a hit is brought up to date row by row instead of being rebuilt.
// Over a run of hits, series, view and setting changes, a correction, a sort, a
// sighting/match switch, a target filter and a reset, the panel shows after every step
// exactly what it shows when the full list is rebuilt from the record at that step.
#include "shots/SchussVerarbeitenTestHilfe.h"

#include "shots/ProbeMatch.h"
#include "shots/SerienWerkzeuge.h"
#include "shots/Tabellen.h"
#include "shots/Zuruecksetzen.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <vector>

using namespace rux;

namespace {

// What the panel shows of the shot record.
struct Ansicht {
    std::vector<QStringList> listen;
    std::vector<int> auswahl;
    std::vector<bool> sichtbar;
    QStringList beschriftungen;
};

Ansicht ansicht()
{
    const AnzeigeForm& a = Anzeige();
    Ansicht v;
    for (const ListenFeld* l : {&a.Tabelle_Nummern, &a.Tabelle_Ringe, &a.Tabelle_Lage, &a.Tabelle_Zeit, &a.Tab_Nr,
                                &a.Tab_Rg, &a.Tab_Lg, &a.Tab_Zt, &a.Tab_SrNr, &a.Tab_Erg, &a.Treffer_Liste,
                                &a.Serien_Liste}) {
        v.listen.push_back(l->Zeilen);
        v.auswahl.push_back(l->ListIndex);
        v.sichtbar.push_back(l->Visible);
    }
    for (const BeschriftungsFeld* b : {&a.Nummer, &a.Ringe, &a.Anzahl, &a.Summe, &a.DurchSchnitt, &a.Schild_Gesamt})
        v.beschriftungen << b->Caption;
    return v;
}

class TabellenNachfuehren : public ruxtest::TrefferTest {
protected:
    void TearDown() override
    {
        ScheibenFilter = 0;
        AktScheibenIndex = 0;
        Gewertet.fill(0);
        leeren();
        TrefferTest::TearDown();
    }

    static void leeren()
    {
        AnzeigeForm& a = Anzeige();
        for (ListenFeld* l : {&a.Tabelle_Nummern, &a.Tabelle_Ringe, &a.Tabelle_Lage, &a.Tabelle_Zeit, &a.Tab_Nr,
                              &a.Tab_Rg, &a.Tab_Lg, &a.Tab_Zt, &a.Tab_SrNr, &a.Tab_Erg, &a.Treffer_Liste,
                              &a.Serien_Liste})
            *l = {};
        for (BeschriftungsFeld* b : {&a.Nummer, &a.Ringe, &a.Anzahl, &a.Summe, &a.DurchSchnitt, &a.Schild_Gesamt})
            *b = {};
    }

    // The lane as each run starts it: sighting, empty records and panel.
    void anfang()
    {
        for (SchussDaten* d : {&AktDaten, &ProbeDaten, &MatchDaten, &ProbeDaten2, &MatchDaten2})
            *d = SchussDaten{};
        Gewertet.fill(0);
        leeren();
        vb::SetDecimalSeparator(QLatin1Char('.'));
        LinienEinstellungen.SerienAnzeige = 0;
        LinienEinstellungen.ZehntelAnzeige = 1;
        LinienEinstellungen.Modus = 0;
        AktWettbewerb.BestenWertung = 0;
        AktWettbewerb.DateiScheibe2 = QString();
        AktWettbewerb.ProbeSchuesse = 0;
        AktScheibe.Probe = 1;
        ScheibenFilter = 0;
        AktScheibenIndex = 0;
        KorrekturLaeuft = 0;
        ruxtest::Uhr().UhrzeitStellen(36000.5);
        nummer_ = 0;
    }

    // A hit somewhere on the target, one and a half seconds after the one before.
    void hit(double sekunden = 1.5)
    {
        ++nummer_;
        ruxtest::Uhr().UhrzeitStellen(ruxtest::Uhr().Uhrzeit() + sekunden);
        treffer(static_cast<float>((nummer_ * 137) % 900 - 450), static_cast<float>((nummer_ * 251) % 700 - 350));
    }
    // A ten in the centre: it takes a best-shot mark from an earlier shot.
    void zehn()
    {
        ruxtest::Uhr().UhrzeitStellen(ruxtest::Uhr().Uhrzeit() + 1.5);
        treffer(0, 0);
    }
    // The server's correction of a stored shot: the record is changed, then re-run.
    static void korrektur(const std::function<void()>& aendern)
    {
        aendern();
        KorrekturLaeuft = 1;
        SchussUebergeben();
        KorrekturLaeuft = 0;
    }

    // The run of steps; each step is followed by the display refresh of the lane.
    std::vector<std::pair<const char*, std::function<void()>>> schritte()
    {
        return {
            {"sighting hits", [this] { hit(); hit(); hit(); }},
            {"switch to match", [] { ProbeMatchUmschalten(); }},
            {"match hits over a series end", [this] { for (int k = 0; k < 12; ++k) hit(); }},
            {"series view", [this] { LinienEinstellungen.SerienAnzeige = 1; hit(); hit(); }},
            {"best-shot marks", [this] { AktWettbewerb.BestenWertung = 5; hit(); }},
            {"tens take marks from earlier shots", [this] { zehn(); zehn(); zehn(); }},
            {"correction of the value of shot 5", [] { korrektur([] { AktDaten.Ringwert[4] = 3.0f; }); }},
            {"correction of the direction of shot 7", [] { korrektur([] { AktDaten.Lage[6] = QStringLiteral("@"); }); }},
            {"sort of the newest series by time",
             [this] {
                 hit(-5);
                 hit(-5);
                 SerieNachZeitSortieren();
             }},
            {"whole values", [this] { LinienEinstellungen.ZehntelAnzeige = 0; hit(); }},
            {"decimal comma", [this] { vb::SetDecimalSeparator(QLatin1Char(',')); hit(); }},
            {"full list view", [this] { LinienEinstellungen.SerienAnzeige = 0; hit(); }},
            {"two targets",
             [this] {
                 AktWettbewerb.DateiScheibe2 = QStringLiteral("zwei.def");
                 hit();
                 AktScheibenIndex = 1;
                 hit();
                 hit();
             }},
            {"correction moves a shot to the first target",
             [] { korrektur([] { AktDaten.Kennung[AktDaten.LetzterIndex()] = QStringLiteral("^"); }); }},
            {"second target listed", [] { ScheibenFilter = 1; }},
            {"first target listed", [this] { AktScheibenIndex = 0; hit(); }},
            {"both targets listed", [this] { ScheibenFilter = 0; hit(); }},
            {"one target again", [] { AktWettbewerb.DateiScheibe2 = QString(); }},
            {"two newest shots taken back",
             [] {
                 AktDaten.Index -= 2;
                 AktDaten.Anzahl -= 2;
             }},
            {"panel reset", [this] { AnzeigeTabellenLoeschen(); hit(); hit(); }},
            {"switch to sighting", [] { ProbeMatchUmschalten(); }},
            {"more sighting hits", [this] { hit(); hit(); }},
        };
    }

    // The panel after each step: brought up to date after the hits (vollNeu false), or
    // with the full list rebuilt from the record after every step (vollNeu true).
    std::vector<Ansicht> durchlauf(bool vollNeu)
    {
        anfang();
        std::vector<Ansicht> ansichten;
        for (auto& [name, schritt] : schritte()) {
            schritt();
            if (vollNeu)
                TabellenFuellen();
            AnzeigeAktualisieren(0);
            ansichten.push_back(ansicht());
        }
        return ansichten;
    }

    int nummer_ = 0;
};

TEST_F(TabellenNachfuehren, EveryStepShowsWhatAFullRebuildShows)
{
    const std::vector<Ansicht> nachgefuehrt = durchlauf(false);
    const std::vector<Ansicht> neu = durchlauf(true);
    const auto namen = schritte();
    ASSERT_EQ(nachgefuehrt.size(), neu.size());
    for (std::size_t k = 0; k < neu.size(); ++k) {
        SCOPED_TRACE(namen[k].first);
        for (std::size_t l = 0; l < neu[k].listen.size(); ++l) {
            EXPECT_EQ(nachgefuehrt[k].listen[l], neu[k].listen[l]) << "list " << l;
            EXPECT_EQ(nachgefuehrt[k].auswahl[l], neu[k].auswahl[l]) << "list " << l;
            EXPECT_EQ(nachgefuehrt[k].sichtbar[l], neu[k].sichtbar[l]) << "list " << l;
        }
        EXPECT_EQ(nachgefuehrt[k].beschriftungen, neu[k].beschriftungen);
    }

    // The run did exercise what it names: marks moving to the tens, the corrected value and
    // direction, the comma, the moved tag, the filtered list, the tags gone, the shorter
    // record.
    const auto schritt = [&](const char* name) {
        for (std::size_t k = 0; k < namen.size(); ++k)
            if (QLatin1String(namen[k].first) == QLatin1String(name))
                return neu[k];
        ADD_FAILURE() << name;
        return Ansicht{};
    };
    const auto marken = [](const Ansicht& v) {
        QList<int> m;
        for (int r = 0; r < v.listen[2].size(); ++r)
            if (v.listen[2][r].endsWith(QLatin1Char('X')))
                m << r;
        return m;
    };
    const QList<int> vorher = marken(schritt("best-shot marks"));
    const QList<int> nachher = marken(schritt("tens take marks from earlier shots"));
    EXPECT_EQ(vorher.size(), 6);
    EXPECT_EQ(nachher.size(), 6);
    EXPECT_TRUE(std::any_of(vorher.begin(), vorher.end(), [&](int r) { return !nachher.contains(r); }));
    EXPECT_EQ(schritt("correction of the value of shot 5").listen[1][4], QStringLiteral("3.0"));
    EXPECT_TRUE(schritt("correction of the direction of shot 7").listen[2][6].startsWith(QLatin1Char('@')));
    const Ansicht komma = schritt("decimal comma");
    EXPECT_TRUE(komma.listen[3].join(QString()).contains(QLatin1Char(',')));
    EXPECT_FALSE(komma.listen[3].join(QString()).contains(QLatin1Char('.')));
    EXPECT_TRUE(komma.listen[9].join(QString()).contains(QLatin1Char(','))) << "series sums";
    EXPECT_FALSE(komma.listen[9].join(QString()).contains(QLatin1Char('.'))) << "series sums";
    EXPECT_TRUE(schritt("correction moves a shot to the first target").listen[2].last().contains(QLatin1Char('^')));
    EXPECT_EQ(schritt("second target listed").listen[0].size(), 1);
    const QStringList einZiel = schritt("one target again").listen[2];
    EXPECT_TRUE(std::none_of(einZiel.begin(), einZiel.end(), [&](const QString& z) {
        return z.contains(QLatin1Char('^')) || z.contains(QLatin1Char('_'));
    }));
    EXPECT_EQ(schritt("two newest shots taken back").listen[0].size(),
              schritt("both targets listed").listen[0].size() - 2);
}

TEST_F(TabellenNachfuehren, AHitMakesOnlyTheRowsThatChanged)
{
    anfang();
    AktScheibe.Probe = 0;
    for (int k = 0; k < 10; ++k)
        hit();
    const AnzeigeForm& a = Anzeige();
    // Copies of the rows as they are: a row made again is a text of its own.
    const QStringList vorher = a.Tabelle_Zeit.Zeilen;
    const auto gleicheZeile = [&](int r) { return a.Tabelle_Zeit.Zeilen[r].constData() == vorher[r].constData(); };

    hit();
    ASSERT_EQ(a.Tabelle_Zeit.ListCount(), 11);
    for (int r = 0; r < 10; ++r)
        EXPECT_TRUE(gleicheZeile(r)) << r;

    // A corrected shot: its row alone.
    AktDaten.RelativeZeit[3] = 99.5f;
    KorrekturLaeuft = 1;
    SchussUebergeben();
    KorrekturLaeuft = 0;
    EXPECT_EQ(a.Tabelle_Zeit.Zeilen[3], QStringLiteral("99.5"));
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(gleicheZeile(r), r != 3) << r;

    // Another number format: every row.
    vb::SetDecimalSeparator(QLatin1Char(','));
    hit();
    for (int r = 0; r < 10; ++r)
        EXPECT_FALSE(gleicheZeile(r)) << r;
    EXPECT_EQ(a.Tabelle_Zeit.Zeilen[3], QStringLiteral("99,5"));

    // Rows put into the panel by someone else are replaced whole.
    Anzeige().Tabelle_Nummern.Zeilen[0] = QStringLiteral("fremd");
    AnzeigeAktualisieren(0);
    EXPECT_EQ(a.Tabelle_Nummern.Zeilen[0], QStringLiteral("1."));
}

TEST_F(TabellenNachfuehren, SeriesViewShowsTheRecordEvenWhenTheFullListIsOlder)
{
    anfang();
    AktScheibe.Probe = 0;
    LinienEinstellungen.SerienAnzeige = 1;
    for (int k = 0; k < 4; ++k)
        hit();
    // The record changes without a refresh of the full list; arranging the panel shows the
    // series as the record has it.
    AktDaten.Ringwert[2] = 4.0f;
    TabellenAnordnen();
    const AnzeigeForm& a = Anzeige();
    EXPECT_NE(a.Tabelle_Ringe.Zeilen[2], QStringLiteral("4.0"));
    EXPECT_EQ(a.Tab_Rg.Zeilen[2], QStringLiteral("4.0"));
    EXPECT_EQ(a.Tab_Rg.Zeilen[1], a.Tabelle_Ringe.Zeilen[1]);
}

} // namespace
