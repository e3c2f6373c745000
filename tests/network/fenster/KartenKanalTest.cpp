// The card-reader station's channel through the mailbox: every station code, the booking
// and its removal report, the result handling and a station that posts from a thread of its
// own while the lane polls.
#include "support/Hinweise.h"
#include "network/NetzTestHilfe.h"
#include "support/Elemente.h"
#include "support/KartenTreiberFake.h"

#include "extras/KartenDaten.h"
#include "extras/fenster/frmKartenLeser.h"
#include "extras/fenster/frmWerbung.h"
#include "network/Buchungen.h"
#include "platform/KartenLeser.h"
#include "platform/Profile.h"
#include "rangesim/RangeSim.h"
#include "support/TestUhr.h"

#include <QFile>
#include <QLabel>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <unistd.h>

using namespace rux;

namespace {

// Plays the card station against the polling lane over files in the server folder. The station
// posts a text into the lane's slot, ServerAbfrage_Timer fetches it, acts on the two-digit code in
// front and sends one waiting entry of DutyList 2 back; the card poll comes after that, so what it
// finds is reported a tick later. A faked reader stands in for the card hardware. The cases then
// check the windows, the booking, the settings file and the log, and that a failed transfer keeps
// its entry. SetUp must bring the channel up first, or the ticks would skip these phases.
class KartenKanalTest : public ruxtest::NetzTest {
protected:
    void SetUp() override
    {
        // The base comes first; the fake reader must then be in place before the status call below
        // brings the card channel up.
        NetzTest::SetUp();
        platform::KartenTreiberEinsetzen(&treiber);
        vb::SetDecimalSeparator(QLatin1Char(','));
        vb::SetDateFormat(QStringLiteral("dd.MM.yyyy"));
        // The file starts with the card duty on, so that code 01 has to change it and code 02 has
        // to keep it.
        tmp.write(QStringLiteral("rux.ini"), "[LinieX]\r\nKartenLeser=1\r\n");
        // Switches on the diagnosis groups whose lines the tests look for through logZeilen.
        for (int g : {6, 7})
            Diagnose().Auswaehlen(g, true);
        StartPhase = 1;
        NetzwerkStatusAnzeigen();
        // -1 is the connected state. If it is missing, the later checks would fail for the wrong
        // reason, so the test stops here.
        ASSERT_EQ(KartenLeserVerbunden, -1);
    }
    void TearDown() override
    {
        // The base is torn down while the fake is still installed. The pointer is cleared after
        // that, because the fake is a member and dies with the test object.
        NetzTest::TearDown();
        platform::KartenTreiberEinsetzen(nullptr);
        vb::SetDateFormat(QString());
    }

    // The station's command, then one polling tick.
    void stationSendet(const QString& text)
    {
        // The slot holds one message, so this also shows that the one before was fetched.
        ASSERT_EQ(station.send(text), rangesim::Result::Done);
        ServerAbfrage_Timer();
        ASSERT_FALSE(tmp.exists(QStringLiteral("erg/TUW_HServ7.ctl"))) << "the lane fetched it";
    }
    // Empty when nothing can be seen, so a text left in a hidden label does not count as shown.
    static QString werbeNachricht()
    {
        const frmWerbungFenster& w = frmWerbung();
        const QLabel* nachricht = ruxtest::Element<QLabel>(&w, "lblNachricht");
        return w.isVisible() && nachricht->isVisible() ? nachricht->text() : QString();
    }
    // The screen puts five blanks on either side of a message; a full comparison needs them too.
    static QString rahmen(const char* text) { return QStringLiteral("     ") + QString::fromUtf8(text) + QStringLiteral("     "); }
    // Opens the file anew, so the value is the one on disk and not the one in the settings in
    // memory.
    QString kartenLeserInIni() const
    {
        return platform::ProfileFile(tmp.file(QStringLiteral("rux.ini"))).getString(QStringLiteral("LinieX"), QStringLiteral("KartenLeser"));
    }

    ruxtest::KartenTreiberFake treiber;
    // Works in the same folder as the lane and for the same number 7. It can use tmp here because
    // base classes are built before members.
    rangesim::CardStation station{tmp.file(QStringLiteral("erg")), 7};
};

// ---- the station's codes ---------------------------------------------------------------------

struct CodeFall {
    const char* name;
    const char* text;
    // A plain function pointer, which the lambdas below fit because they capture nothing; what
    // they need they get through the parameter.
    void (*pruefen)(KartenKanalTest&);
};

// The checks are lambdas outside the class, so the protected helpers they use are made public
// here, and fake() opens the reader.
class StationsCode : public KartenKanalTest, public ::testing::WithParamInterface<CodeFall> {
public:
    using KartenKanalTest::kartenLeserInIni;
    using KartenKanalTest::rahmen;
    using KartenKanalTest::werbeNachricht;
    ruxtest::KartenTreiberFake& fake() { return treiber; }
};

void nachrichtGezeigt(KartenKanalTest& t, const char* text)
{
    // The checks take the base type because CodeFall is declared before StationsCode. The cast
    // holds since WirktAufDieLinie passes itself.
    auto& s = static_cast<StationsCode&>(t);
    EXPECT_EQ(s.werbeNachricht(), StationsCode::rahmen(text));
    EXPECT_TRUE(frmWerbung().tmrNachricht.isActive()) << "shown for 10 s";
    EXPECT_EQ(frmWerbung().tmrNachricht.interval(), 10000);
}

TEST_P(StationsCode, WirktAufDieLinie)
{
    LinienEinstellungen.KartenLeser = 1;
    LinienEinstellungen.AnzeigeAktivieren = 1;
    // The reader window is loaded and has asked for a card; the card polls of the ticks
    // find none.
    frmKartenLeser().KLAbfrage();
    // 0 means no card is active, so only a code that lets the lane run without one, such as 01,
    // brings 1.
    KarteAktiv = 0;
    frmWerbung().ZeigeWerbung();
    // With both the advertising screen and a hint on show, a code that closes one of them can be
    // told from one that leaves it.
    Hinweis().HinweisFenster(QStringLiteral("vorher"), 2, QStringLiteral("Hinweis"), 4, 0);
    ASSERT_TRUE(Hinweis().IsVisible());
    // An ASSERT inside the helper ends only the helper; this wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(stationSendet(QString::fromUtf8(GetParam().text)));
    EXPECT_TRUE(logZeilen().contains(QStringLiteral("Kartenl. empf.: ") + QString::fromUtf8(GetParam().text)));
    GetParam().pruefen(*this);
}

// The first two characters are the code and the rest belongs to it: "0930;6;0;60;" is code 09 with
// the booking "30;6;0;60;", so 6 / 60 = 0.1 a second from a credit of 30.
INSTANTIATE_TEST_SUITE_P(
    Codes, StationsCode,
    ::testing::Values(
        CodeFall{"KartenpflichtAus", "01",
                 [](KartenKanalTest& t) {
                     auto& s = static_cast<StationsCode&>(t);
                     EXPECT_EQ(LinienEinstellungen.KartenLeser, 0);
                     EXPECT_EQ(KarteAktiv, 1);
                     EXPECT_FALSE(frmWerbung().isVisible());
                     EXPECT_EQ(s.kartenLeserInIni(), QStringLiteral("0")) << "kept over a restart";
                     EXPECT_FALSE(KartenLeserGeladen()) << "the card poll of the tick closed the reader window";
                 }},
        CodeFall{"KartenpflichtAn", "02",
                 [](KartenKanalTest& t) {
                     auto& s = static_cast<StationsCode&>(t);
                     EXPECT_EQ(LinienEinstellungen.KartenLeser, 1);
                     // Asking for a card does not take the advertising away, while code 01 does.
                     EXPECT_TRUE(frmWerbung().isVisible());
                     EXPECT_EQ(s.kartenLeserInIni(), QStringLiteral("1"));
                     EXPECT_TRUE(KartenLeserGeladen()) << "the card poll of the tick asked the reader";
                 }},
        CodeFall{"KarteLoeschen", "03",
                 [](KartenKanalTest& t) {
                     nachrichtGezeigt(t, "Karte wird geloescht!");
                     // The message alone would not prove anything was erased, so the commands the
                     // fake received are searched for a write to the card.
                     const QByteArrayList& befehle = static_cast<StationsCode&>(t).fake().Befehle;
                     EXPECT_TRUE(std::any_of(befehle.begin(), befehle.end(),
                                             [](const QByteArray& b) { return b.startsWith("Card,MemWrite,0,"); }))
                         << befehle.join(' ').toStdString();
                 }},
        CodeFall{"WerbungUndHinweisWeg", "04",
                 [](KartenKanalTest&) {
                     EXPECT_FALSE(frmWerbung().isVisible());
                     EXPECT_FALSE(Hinweis().IsVisible());
                 }},
        CodeFall{"Ungueltig", "05", [](KartenKanalTest& t) { nachrichtGezeigt(t, "Karte ist ungueltig!"); }},
        CodeFall{"Schuetze", "06 Jörg Maß;2",
                 [](KartenKanalTest&) {
                     // Cleaned where it enters: the name's ";" is a comma everywhere.
                     const QString name = QStringLiteral(" Jörg Maß,2");
                     EXPECT_EQ(Titelleiste().Schuetze.Caption, name);
                     EXPECT_EQ(AktuellerSchuetze, name);
                     // The entry separates its own fields with ";". An uncleaned name would end at
                     // "Maß" and leave "2" as a field of its own.
                     EXPECT_EQ(DutyList(1).Zeilen(), QStringList{QStringLiteral("a#1;s#1;l#7;b#4;n#") + name});
                     // The status file keeps its fields.
                     QFile f(platform::InProgramFolder(QStringLiteral("RUX-Status.log")));
                     ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                     // The file is written with one byte a letter: F6 for the o with dots and DF
                     // for the sharp s. Read as UTF-8 they would not match.
                     EXPECT_TRUE(QString::fromLatin1(f.readAll()).contains(QStringLiteral(" J\xF6rg Ma\xDF,2")));
                 }},
        CodeFall{"Gesperrt", "07", [](KartenKanalTest& t) { nachrichtGezeigt(t, "Karte ist gesperrt!"); }},
        CodeFall{"BenutzerGesperrt", "08", [](KartenKanalTest& t) { nachrichtGezeigt(t, "Benutzer ist gesperrt!"); }},
        CodeFall{"Buchung", "0930;6;0;60;",
                 [](KartenKanalTest&) {
                     // A valid booking frees the lane, so whatever covered it has to go.
                     EXPECT_FALSE(frmWerbung().isVisible());
                     EXPECT_FALSE(Hinweis().IsVisible());
                     EXPECT_EQ(BuchungsArt, 2);
                     EXPECT_DOUBLE_EQ(BuchungsPreis, 0.1);
                     EXPECT_DOUBLE_EQ(Guthaben, 30.0);
                     EXPECT_TRUE(Menu().tmrBuchungen.isActive());
                 }},
        CodeFall{"Aufgebraucht", "10",
                 [](KartenKanalTest& t) { nachrichtGezeigt(t, "Guthaben aufgebraucht! \rKarte entnehmen!"); }},
        CodeFall{"Pausiert", "11", [](KartenKanalTest& t) { nachrichtGezeigt(t, "Karte pausiert! "); }},
        CodeFall{"UnbekannterCode", "12x",
                 [](KartenKanalTest& t) {
                     // 12 is a number but no known code: no message appears, and the hint from
                     // before stays.
                     EXPECT_EQ(static_cast<StationsCode&>(t).werbeNachricht(), QString());
                     EXPECT_EQ(KarteAktiv, 0);
                     EXPECT_TRUE(Hinweis().IsVisible());
                 }},
        CodeFall{"KeineZahl", "x1",
                 [](KartenKanalTest&) {
                     // Text that does not start with a number changes nothing.
                     EXPECT_EQ(KarteAktiv, 0);
                     EXPECT_TRUE(frmWerbung().isVisible());
                 }}),
    [](const ::testing::TestParamInfo<CodeFall>& i) { return std::string(i.param.name); });

// ---- bookings through the channel ------------------------------------------------------------

TEST_F(KartenKanalTest, EineFalscheBuchungAendertNichtsUndDerTickSendetTrotzdem)
{
    // A good booking comes first, 100 at 2 a shot, so that the refused ones have something to
    // spoil.
    ASSERT_NO_FATAL_FAILURE(stationSendet(QStringLiteral("09100;2;1;0;")));
    // One entry more than the loop adds, so the queue is never empty when a refused booking
    // arrives.
    DutyListAnfuegen(2, QStringLiteral("2 1;2;Eva"));
    // In order: no booking at all, three fields instead of four, a credit in words, a price that
    // is no number, and a price with two commas.
    for (const char* text : {"09", "0910;1;0;", "09zehn;1;0;1;", "0910;x;1;0;", "0910;2,5,1;1;0;"}) {
        SCOPED_TRACE(text);
        DutyListAnfuegen(2, QStringLiteral("2 1;2;Eva"));
        ASSERT_NO_FATAL_FAILURE(stationSendet(QString::fromLatin1(text)));
        EXPECT_EQ(BuchungsArt, 1);
        EXPECT_DOUBLE_EQ(Guthaben, 100.0);
        EXPECT_DOUBLE_EQ(BuchungsPreis, 2.0);
        // The refusal must not end the tick early; the send step after it still has to run.
        EXPECT_EQ(station.receive(), QStringLiteral("2 1;2;Eva")) << "the rest of the phase ran";
    }
}

TEST_F(KartenKanalTest, EineKarteMitGuthabenMeldetBeimEntnehmenRestZahlUndVerbrauch)
{
    // A card of function 10 or more goes in; the station books 100 at 2 a shot.
    treiber.KarteMit(
        KartenTextKodieren(
            QStringLiteral("[Allgemein]\r\nFunktion=12\r\n[Zeit]\r\nKartenNr=4711\r\nBenutzerNr=42\r\nBenutzer=Eva"))
            .toLatin1());
    // The fake clock gives the report its start time, so the text can be compared in full.
    ruxtest::Uhr().Stellen(QDateTime(QDate(2026, 12, 17), QTime(9, 0, 0)));
    LinienEinstellungen.KartenLeser = 1;
    // Two ticks are needed: sending comes before the card poll, so the report of this poll waits
    // for the next tick.
    ServerAbfrage_Timer();  // the poll sees the card
    ServerAbfrage_Timer();  // its report goes out
    EXPECT_EQ(station.receive(), QStringLiteral("4 4711;42;Eva"));
    ASSERT_NO_FATAL_FAILURE(stationSendet(QStringLiteral("09100;2;1;0;")));
    ASSERT_EQ(BuchungsArt, 1);

    // Twelve shots, charged as the hit processing charges them.
    for (int i = 0; i < 12; ++i) {
        // Charged by hand: 12 shots at 2 use 24 and leave 76, the numbers at the end of the
        // report.
        ++GebuchteSchuesse;
        Guthaben -= BuchungsPreis;
    }

    // Ten minutes after the insertion, which is the 600 in the report.
    ruxtest::Uhr().Stellen(QDateTime(QDate(2026, 12, 17), QTime(9, 10, 0)));
    treiber.KarteDrin = false;
    ServerAbfrage_Timer();  // the poll sees the removal
    ServerAbfrage_Timer();  // the report goes out
    const std::optional<QString> bericht = station.receive();
    ASSERT_TRUE(bericht.has_value());
    EXPECT_TRUE(bericht->startsWith(QStringLiteral("5 4711;42;Eva;17.12.2026;09:00:00;17.12.2026;09:10:00;600;1;7;")))
        << bericht->toStdString();
    // Rest, shots and use, taken before the booking was cleared; the checks below show that it is
    // cleared by now.
    EXPECT_TRUE(bericht->endsWith(QStringLiteral(";76;12;24"))) << bericht->toStdString();
    EXPECT_EQ(BuchungsArt, 0);
    EXPECT_FALSE(Menu().tmrBuchungen.isActive());
}

// ---- results -------------------------------------------------------------------------------

TEST_F(KartenKanalTest, EinEintragJeTickUndNurNachErfolg)
{
    DutyListAnfuegen(2, QStringLiteral("2 1;2;Eva"));
    DutyListAnfuegen(2, QStringLiteral("1 1;2;Eva;x"));
    // Two earlier errors, so that the 0 below shows that a good transfer resets the count.
    NetzFehlerZaehler = 2;
    ASSERT_NO_FATAL_FAILURE(stationSendet(QStringLiteral("04")));
    EXPECT_EQ(NetzFehlerZaehler, 0);
    // The slot takes one message, so the second entry stays although both were waiting.
    EXPECT_EQ(queue(2), QStringList{QStringLiteral("1 1;2;Eva;x")});
    EXPECT_TRUE(logZeilen().contains(QStringLiteral("Kartenl. send.: 2 1;2;Eva")));
    // The station has not fetched yet: the slot is full and the item waits.
    ServerAbfrage_Timer();
    // A full slot is no error: the entry stays, and no hint appears by the end of the test.
    EXPECT_EQ(queue(2).size(), 1);
    EXPECT_EQ(station.receive(), QStringLiteral("2 1;2;Eva"));
    ServerAbfrage_Timer();
    EXPECT_TRUE(queue(2).isEmpty());
    EXPECT_EQ(station.receive(), QStringLiteral("1 1;2;Eva;x"));
    EXPECT_EQ(neueHinweise(), 0);
}

TEST_F(KartenKanalTest, EinAbgeschalteterKanalBehaeltSeineEintraege)
{
    // Another channel cleared NetzOK while the card phases still run.
    LinienEinstellungen.NetzOK = 0;
    // Written by hand because stationSendet insists that the lane fetches the message, and here it
    // must not.
    tmp.write(QStringLiteral("erg/TUW_HServ7.nrt"), "\"05\"\r\n");
    tmp.write(QStringLiteral("erg/TUW_HServ7.ctl"), "\"05\"\r\n");
    DutyListAnfuegen(2, QStringLiteral("1 1;2;Eva;x"));
    ServerAbfrage_Timer();
    EXPECT_EQ(queue(2).size(), 1) << "a removal report is not dropped as sent";
    EXPECT_TRUE(tmp.exists(QStringLiteral("erg/TUW_HServ7.ctl")));
    // Neither receiving nor sending may even be logged while the network is off.
    for (const QString& z : logZeilen())
        EXPECT_FALSE(z.startsWith(QLatin1String("Kartenl."))) << z.toStdString();
}

TEST_F(KartenKanalTest, EmpfangsfehlerNimmtDenKanalVomNetzUndUeberspringtDieAbfrage)
{
    LinienEinstellungen.KartenLeser = 1;
    ::symlink("schleife", tmp.file(QStringLiteral("schleife")).toLocal8Bit().constData());
    // The link points to itself, so any path through it fails to open. That is an error of the
    // folder and not just an absent message, and it needs no change of access rights.
    LinienEinstellungen.NetzwerkPfad_Aktiv = tmp.file(QStringLiteral("schleife/erg"));
    NetzVerbunden = 0;  // the server phase is off, only the card channel meets the folder
    DutyListAnfuegen(2, QStringLiteral("2 1;2;Eva"));
    NetzFehlerZaehler = 0;
    ServerAbfrage_Timer();
    // 1 and not 2, although sending fails in the same tick: only the receive error counts.
    EXPECT_EQ(NetzFehlerZaehler, 1);
    EXPECT_EQ(KartenLeserVerbunden, 0);
    EXPECT_EQ(ruxtest::LetzterHinweis().Text, QStringLiteral("uebertragungsfehler beim Senden: Vexlan 3"))
        << "the post of the same tick fails too";
    // One hint for receiving and one for sending.
    EXPECT_EQ(neueHinweise(), 2);
    EXPECT_EQ(queue(2).size(), 1);
    EXPECT_FALSE(KartenLeserGeladen()) << "the card poll was skipped";
    EXPECT_TRUE(Menu().Neuabfrage.isActive());
}

TEST_F(KartenKanalTest, SendefehlerBehaeltDenEintrag)
{
    DutyListAnfuegen(2, QStringLiteral("2 1;2;Eva"));
    // A folder with the name of the reply file makes the write fail, while the lane's own slot can
    // still be read. So only sending goes wrong.
    QDir().mkpath(erg(QStringLiteral("TUW_RIvuv7.nrt")));
    NetzFehlerZaehler = 0;
    ServerAbfrage_Timer();
    EXPECT_EQ(queue(2).size(), 1);
    EXPECT_EQ(ruxtest::LetzterHinweis().Text, QStringLiteral("uebertragungsfehler beim Senden: Vexlan 3"));
    EXPECT_EQ(ruxtest::LetzterHinweis().Titel, QStringLiteral("Achtung"));
    // One failed post takes the channel down; the entry stays queued and Neuabfrage is started.
    EXPECT_EQ(KartenLeserVerbunden, 0);
    EXPECT_EQ(NetzFehlerZaehler, 0) << "send errors do not count";
    EXPECT_TRUE(Menu().Neuabfrage.isActive());
}

// ---- a station of its own ------------------------------------------------------------------

TEST_F(KartenKanalTest, EineStationAufEigenemFadenPostetWaehrendDieLiniePollt)
{
    constexpr int Anzahl = 25;
    // The number in the text shows a lost, doubled or swapped entry.
    for (int i = 0; i < Anzahl; ++i)
        DutyListAnfuegen(2, QStringLiteral("2 %1;1;Eva").arg(i));
    // The one value both threads touch while running. The two lists belong to the thread until
    // join and are read only after it.
    std::atomic<bool> fertig = false;
    QStringList gesendet, empfangen;
    std::thread faden([&] {
        rangesim::CardStation s(tmp.file(QStringLiteral("erg")), 7);
        int i = 0;
        // Ends the thread if the exchange gets stuck; the size checks after join then report it.
        const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while ((i < Anzahl || empfangen.size() < Anzahl) && std::chrono::steady_clock::now() < ende) {
            const QString text = QStringLiteral("06Name %1").arg(i);
            // The slot may still be full. The number moves on only after a good post, so a refused
            // name is offered again.
            if (i < Anzahl && s.send(text) == rangesim::Result::Done) {
                gesendet << text;
                ++i;
            }
            while (const auto r = s.receive())
                empfangen << *r;
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        fertig = true;
    });
    QStringList namen;
    const auto abfragen = [&] {
        ServerAbfrage_Timer();
        // Many ticks find no new message, so a name is noted only when it changes. A tick fetches
        // at most one, so none can slip past between two looks.
        if (namen.isEmpty() || namen.last() != AktuellerSchuetze)
            namen << AktuellerSchuetze;
    };
    // The polling stays on the test's own thread, because the lane's windows belong to it.
    while (!fertig) {
        abfragen();
        QThread::usleep(200);
    }
    // After this nobody else writes the lists.
    faden.join();
    // The station may be done before the lane has fetched the last name it posted.
    for (int n = 0; n < 10 && namen.last() != QStringLiteral("Name %1").arg(Anzahl - 1); ++n)
        abfragen();
    ASSERT_EQ(gesendet.size(), Anzahl);
    ASSERT_EQ(empfangen.size(), Anzahl);
    for (int i = 0; i < Anzahl; ++i) {
        EXPECT_EQ(empfangen[i], QStringLiteral("2 %1;1;Eva").arg(i));
    }
    QStringList erwartet;
    for (int i = 0; i < Anzahl; ++i)
        erwartet << QStringLiteral("Name %1").arg(i);
    // The ticks before the first message note the empty name, which the station never sent.
    namen.removeAll(QString());
    EXPECT_EQ(namen, erwartet) << "every name in order, none torn";
}

} // namespace
