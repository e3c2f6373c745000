// The series view's list of series (numbers and sums) on the demo lane's screen of
// 1024 x 768 and 1280 x 1024, with up to 15 series and with a whole record of series of 5:
// once the list is longer than its box it scrolls and shows a scroll bar, and every row,
// the current series first, still shows its number and its sum whole, beside the bar.
#include "shots/TabellenTestHilfe.h"

#include "panel/Anzeige.h"
#include "panel/fenster/AnzeigeFenster.h"
#include "shots/Tabellen.h"
#include "support/DemoLaneFenster.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <ostream>
#include <string>
#include <tuple>

using namespace rux;

namespace {

struct Bildschirm {
    const char* name;
    int breite, hoehe;
};

void PrintTo(const Bildschirm& b, std::ostream* os)
{
    *os << b.name;
}

// A record: its series length, its shots and the value of each; whether its list of series
// is too long for its box at any size the fit may choose.
struct Aufzeichnung {
    const char* name;
    int serienlaenge;
    int schuesse;
    float wert;
    bool rollt;
};

void PrintTo(const Aufzeichnung& a, std::ostream* os)
{
    *os << a.name;
}

class SerienListe : public ruxtest::LaneTest,
                    public ::testing::WithParamInterface<std::tuple<Bildschirm, Aufzeichnung>> {
protected:
    void SetUp() override
    {
        LaneTest::SetUp();
        const Bildschirm& b = std::get<0>(GetParam());
        ruxtest::DemoLaneFensterAufbauen(b.breite, b.hoehe);
        LinienEinstellungen.SerienAnzeige = 1;
        Anzeige().AnzeigeZeit.stop();
        AnzeigeFensterLaden().show();
    }

    void TearDown() override
    {
        AnzeigeFensterLaden().hide();
        AnzeigeLayout = {};
        LinienEinstellungen = {};
        Anzeige().azUmschalten();
        LaneTest::TearDown();
    }

    // The record's shots, then the refresh after the last hit, and the list laid out as it
    // is painted.
    static void Schiessen(const Aufzeichnung& a)
    {
        AktWettbewerb.Serienlaenge = a.serienlaenge;
        AktWettbewerb.GesamtSchussZahl = 150;
        SchussDaten& d = AktDaten;
        float summe = 0;
        for (int i = 0; i < a.schuesse; ++i) {
            Schuss(d, a.wert, 0, 0, QStringLiteral("g"), static_cast<float>(i + 1));
            summe += a.wert;
            const int s = i / a.serienlaenge;
            d.SerienNr[s] = static_cast<float>(s + 1);
            d.SerienSumme[s] += a.wert;
            d.SerienIndex = static_cast<float>(s);
        }
        d.Summe = summe;
        d.MarkSerie = d.SerienIndex;
        TabellenAnordnen();
        AnzeigeAktualisieren(0);
        for (const char* name : {"Tab_SrNr", "Tab_Erg"})
            Liste(name)->doItemsLayout();
        QCoreApplication::processEvents();
    }

    static QListWidget* Liste(const char* name)
    {
        auto* l = AnzeigeFensterLaden().findChild<QListWidget*>(QString::fromLatin1(name));
        EXPECT_NE(l, nullptr) << name;
        return l;
    }
};

TEST_P(SerienListe, EveryRowShowsItsNumberAndSumWholeAlsoWhenTheListScrolls)
{
    const Aufzeichnung& a = std::get<1>(GetParam());
    Schiessen(a);
    const int serien = (a.schuesse + a.serienlaenge - 1) / a.serienlaenge;
    bool gerollt = false;
    for (const char* name : {"Tab_SrNr", "Tab_Erg"}) {
        SCOPED_TRACE(name);
        QListWidget* l = Liste(name);
        ASSERT_FALSE(l->isHidden());
        ASSERT_EQ(l->count(), serien);
        gerollt = gerollt || l->verticalScrollBar()->isVisible();
        // The current series is selected and shown.
        ASSERT_EQ(l->currentRow(), serien - 1);
        const QRect sichtbar = l->viewport()->rect();
        EXPECT_TRUE(sichtbar.contains(l->visualItemRect(l->currentItem())))
            << "current row at " << l->visualItemRect(l->currentItem()).y() << ", view "
            << sichtbar.height() << " px high";
        // Each row is drawn in its item's box less the text margins, cut with an ellipsis
        // when it is wider.
        const QFontMetrics fm(l->font());
        const int rand = 2 * (l->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 1);
        for (int r = 0; r < l->count(); ++r) {
            const QString text = l->item(r)->text();
            ASSERT_FALSE(text.trimmed().isEmpty()) << "row " << r;
            const int breite = l->visualItemRect(l->item(r)).width() - rand;
            EXPECT_EQ(fm.elidedText(text, l->textElideMode(), breite), text)
                << "row " << r << " \"" << text.toStdString() << "\" needs " << fm.horizontalAdvance(text)
                << " px, has " << breite << " (font " << l->font().pixelSize() << " px, scroll bar "
                << (l->verticalScrollBar()->isVisible() ? "shown" : "hidden") << ")";
        }
    }
    if (a.rollt) {
        EXPECT_TRUE(gerollt) << "the list does not scroll";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bildschirme, SerienListe,
    ::testing::Combine(::testing::Values(Bildschirm{"Screen1024x768", 1024, 768}, Bildschirm{"Screen1280x1024", 1280, 1024}),
                       // Rapid fire pistol: 60 shots in series of 5, whole rings; 14 and 15
                       // series of 10 with tenths, the widest sums; a whole record of series
                       // of 5, which scrolls on either screen.
                       ::testing::Values(Aufzeichnung{"RapidFire60Shots", 5, 60, 10.0f, false},
                                         Aufzeichnung{"Tenths14Series", 10, 140, 10.9f, false},
                                         Aufzeichnung{"Tenths15Series", 10, 150, 10.9f, false},
                                         Aufzeichnung{"RapidFire150Shots", 5, 150, 10.0f, true})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

} // namespace
