// The card credit: bookings read from the card station's text, the countdown of the
// credit timer and the charge of each shot.
#include "network/Buchungen.h"

#include "extras/fenster/frmWerbung.h"
#include "shots/SchussVerarbeitenTestHilfe.h"
#include "support/Elemente.h"

#include <QLabel>

using namespace rux;

namespace {

// Feeds booking texts to BuchungLesen and checks what becomes of the credit, the price, the
// booking kind and the one timer behind them. After a booking the credit moves in one of two ways:
// kind 1 is charged by treffer, kind 2 by a tick, which the tests mostly make by calling
// tmrBuchungen_Timer instead of waiting. The same timer also brings the used-up message, and its
// interval tells the stage: 1000 ms while counting, 10000 ms before the first message, 5000 ms
// between repeats. Credit and timer are global.
class BuchungenTest : public ruxtest::TrefferTest {
protected:
    static QTimer& uhr() { return Menu().tmrBuchungen; }
    // Window and label must both be visible, because a hidden label can still hold the text of an
    // earlier message.
    static bool aufgebrauchtGezeigt()
    {
        const frmWerbungFenster& w = frmWerbung();
        const QLabel* nachricht = ruxtest::Element<QLabel>(&w, "lblNachricht");
        return w.isVisible() && nachricht->isVisible()
               && nachricht->text() == QStringLiteral("     Guthaben aufgebraucht! \rKarte entnehmen!     ");
    }
};

// The text holds credit, price, shots and seconds, each closed by ";". Price divided by shots
// gives kind 1, price divided by seconds gives kind 2, and both at 0 clear the booking.
struct Buchung {
    const char* name;
    const char* text;
    int16_t art;
    double guthaben;
    double preis;
    bool uhrLaeuft;
};

class BuchungLesenTest : public BuchungenTest, public ::testing::WithParamInterface<Buchung> {};

TEST_P(BuchungLesenTest, SetztDieBuchung)
{
    const Buchung& b = GetParam();
    vb::SetDecimalSeparator(QLatin1Char(','));
    // Starts off 0 so that the 0 checked below shows the reset.
    GebuchteSchuesse = 9;
    BuchungLesen(QString::fromUtf8(b.text));
    EXPECT_EQ(BuchungsArt, b.art);
    EXPECT_DOUBLE_EQ(Guthaben, b.guthaben);
    EXPECT_DOUBLE_EQ(GuthabenAnfang, b.guthaben);
    EXPECT_DOUBLE_EQ(BuchungsPreis, b.preis);
    EXPECT_EQ(GebuchteSchuesse, 0);
    EXPECT_EQ(uhr().isActive(), b.uhrLaeuft);
    EXPECT_EQ(uhr().interval(), 1000);
}

// "10;2;10;5;" gives both blocks and the shots win: 2 / 10 = 0.2 a shot, timer off. A price of "x"
// passes when both blocks are 0, since nothing is divided then.
INSTANTIATE_TEST_SUITE_P(
    Faelle, BuchungLesenTest,
    ::testing::Values(Buchung{"ProSchuss", "10;2;10;0;", 1, 10, 0.2, false},
                      Buchung{"ProSekunde", "10;1;0;60;", 2, 10, 1.0 / 60, true},
                      Buchung{"SechsProMinute", "30;6;0;60;", 2, 30, 0.1, true},
                      Buchung{"SchussGewinnt", "10;2;10;5;", 1, 10, 0.2, false},
                      Buchung{"OhneBlockLoescht", "10;1;0;0;", 0, 0, 0, false},
                      Buchung{"KommaImGuthaben", "12,5;1;0;1;", 2, 12.5, 1, true},
                      Buchung{"PreisEgalBeimLoeschen", "10;x;0;0;", 0, 0, 0, false},
                      Buchung{"RestHinterDemViertenWirdIgnoriert", "5;1;1;0;abc;", 1, 5, 1, false}),
    [](const ::testing::TestParamInfo<Buchung>& i) { return std::string(i.param.name); });

TEST_F(BuchungenTest, EinUnvollstaendigerOderFalscherTextAendertNichts)
{
    Guthaben = GuthabenAnfang = 7;
    BuchungsPreis = 1;
    BuchungsArt = 2;
    GebuchteSchuesse = 3;
    uhr().start();
    Diagnose().Auswaehlen(6, true);
    // Too few fields, or a needed field that is no number, must leave even the running timer
    // alone, so nothing may be set before the whole text is read.
    for (const char* text : {"", "10;1;0;", "abc;1;0;1;", "10;zwei;1;0;", "10;;0;1;"}) {
        SCOPED_TRACE(text);
        BuchungLesen(QString::fromLatin1(text));
        EXPECT_EQ(Guthaben, 7.0);
        EXPECT_EQ(GuthabenAnfang, 7.0);
        EXPECT_EQ(BuchungsPreis, 1.0);
        EXPECT_EQ(BuchungsArt, 2);
        EXPECT_EQ(GebuchteSchuesse, 3);
        EXPECT_TRUE(uhr().isActive());
    }
    EXPECT_TRUE(Diagnose().Zeilen.join(QLatin1Char('\n')).contains(QStringLiteral("Buchung verworfen, keine Zahl: 10;zwei;1;0;")));
}

TEST_F(BuchungenTest, EineSchussbuchungHaeltDenLaufendenCountdownAn)
{
    BuchungLesen(QStringLiteral("30;1;0;1;"));
    ASSERT_TRUE(uhr().isActive());
    BuchungLesen(QStringLiteral("100;2;1;0;"));
    EXPECT_FALSE(uhr().isActive()) << "no tick may charge a price without a shot";
    EXPECT_EQ(BuchungsArt, 1);
}

TEST_F(BuchungenTest, SchussbuchungZaehltJedenSchussUndMeldetNachDemLetzten)
{
    BuchungLesen(QStringLiteral("100;2;1;0;"));
    // 49 shots at 2 leave 100 - 98 = 2; the fiftieth empties the credit and starts the timer.
    for (int i = 0; i < 49; ++i)
        treffer(10, 10);
    EXPECT_DOUBLE_EQ(Guthaben, 2.0);
    EXPECT_FALSE(uhr().isActive());
    treffer(10, 10);
    EXPECT_DOUBLE_EQ(Guthaben, 0.0);
    EXPECT_EQ(GebuchteSchuesse, 50);
    EXPECT_TRUE(uhr().isActive());
    EXPECT_EQ(uhr().interval(), 10000);

    tmrBuchungen_Timer();
    EXPECT_TRUE(aufgebrauchtGezeigt());
    EXPECT_EQ(uhr().interval(), 5000);
    EXPECT_TRUE(uhr().isActive()) << "the message comes back every 5 s";
    // Shooting goes on: the shots are counted and the credit goes below 0.
    treffer(10, 10);
    EXPECT_DOUBLE_EQ(Guthaben, -2.0);
    EXPECT_EQ(GebuchteSchuesse, 51);
    // This tick lifts the overdrawn -2 back to 0.
    tmrBuchungen_Timer();
    EXPECT_DOUBLE_EQ(Guthaben, 0.0);
}

TEST_F(BuchungenTest, SekundenbuchungZiehtJedeSekundeEinenPreisAb)
{
    BuchungLesen(QStringLiteral("30;1;0;1;"));
    // The thirtieth tick takes the last 1 without a message; the one after it finds 0 and shows
    // it.
    for (int i = 0; i < 30; ++i)
        tmrBuchungen_Timer();
    EXPECT_DOUBLE_EQ(Guthaben, 0.0);
    EXPECT_FALSE(aufgebrauchtGezeigt());
    EXPECT_EQ(uhr().interval(), 1000);
    tmrBuchungen_Timer();
    EXPECT_TRUE(aufgebrauchtGezeigt());
    EXPECT_EQ(uhr().interval(), 5000);
    // A shot of a time booking is counted, not charged.
    treffer(10, 10);
    EXPECT_EQ(GebuchteSchuesse, 1);
    EXPECT_DOUBLE_EQ(Guthaben, 0.0);
}

TEST_F(BuchungenTest, DieUhrDesMenusBuchtAb)
{
    BuchungLesen(QStringLiteral("3;1;0;1;"));
    // Emits the timer's own signal, so this also covers its connection to the booking code, which
    // the direct calls elsewhere skip.
    QMetaObject::invokeMethod(&uhr(), "timeout", Qt::DirectConnection);
    EXPECT_DOUBLE_EQ(Guthaben, 2.0);
}

TEST_F(BuchungenTest, BuchungBeendenLoeschtAlles)
{
    BuchungLesen(QStringLiteral("30;1;0;1;"));
    treffer(10, 10);
    // 5000 is the message stage; ending must bring back 1000.
    uhr().setInterval(5000);
    BuchungBeenden();
    EXPECT_EQ(Guthaben, 0.0);
    EXPECT_EQ(GuthabenAnfang, 0.0);
    EXPECT_EQ(BuchungsPreis, 0.0);
    EXPECT_EQ(BuchungsArt, 0);
    EXPECT_EQ(GebuchteSchuesse, 0);
    EXPECT_FALSE(uhr().isActive());
    EXPECT_EQ(uhr().interval(), 1000);
}

} // namespace
