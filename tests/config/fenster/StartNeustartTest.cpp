// A lane started again on its folder: the shots a former run stored in the current result
// slot stay as they are, the first hit after the start timer opens the next slot; a slot
// without stored shots is kept. The lane runs on a copy of demo/ with the measuring-unit
// simulator on its COM1; the shots come over the serial line.
#include "config/StartTestHilfe.h"

#include "network/ErgebnisDatei.h"
#include "support/Platzhalter.h"

#include <QTimer>
#include <map>
#include <ostream>

using namespace rux;

namespace {

struct NeustartFall {
    const char* name;
    int slot;         // current slot when the first run starts
    int naechster;    // slot of the first hit after the restart
};

void PrintTo(const NeustartFall& f, std::ostream* os)
{
    *os << f.name;
}

class StartNeustart : public ruxtest::StartOrdner, public ::testing::WithParamInterface<NeustartFall> {
protected:
    // The start-up and its completion by the start timer's tick.
    void Starten()
    {
        Main();
        tmrInitProg_Timer();
        ASSERT_TRUE(StartAbgeschlossen());
    }

    // A new process finds the records empty.
    void Neustart()
    {
        Aufraeumen();
        ruxtest::AllesZuruecksetzen();
        Starten();
    }

    // Fires a shot in the simulator and waits until the lane has stored it.
    void Schiessen(double x, double y)
    {
        const int vorher = AktDaten.SchussAnzahl();
        sim.fireShot(x, y);
        ASSERT_TRUE(ruxtest::WartenBis([&] { return AktDaten.SchussAnzahl() == vorher + 1; }, 10000))
            << "shots: " << AktDaten.SchussAnzahl();
    }

    int GespeicherterSlot() const
    {
        const platform::ProfileFile ini(tmp.file(QStringLiteral("rux.ini")));
        return int(ini.getInt(QStringLiteral("LinieX"), QStringLiteral("SpeicherNummer"), -99));
    }

    static QByteArray Inhalt(const QString& datei)
    {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Sighting shots stored in the file (the lane starts in sighting).
    static int GespeicherteSchuesse(const QString& datei)
    {
        ProbeDaten = {};
        ErgebnisLesen(datei);
        return ProbeDaten.SchussAnzahl();
    }
};

TEST_P(StartNeustart, StoredShotsOfTheCurrentSlotSurviveARestart)
{
    const NeustartFall& f = GetParam();
    LinieX(QStringLiteral("SpeicherNummer"), QString::number(f.slot));
    const QString alt = ErgebnisDateiName(f.slot);
    ASSERT_FALSE(QFile::exists(alt));

    // First run on an empty slot: after the start timer the slot is kept.
    ASSERT_NO_FATAL_FAILURE(Starten());
    EXPECT_EQ(NeueSpeicherNummer, 0);
    Schiessen(1.2, 1.6);
    Schiessen(-10.0, 5.0);
    EXPECT_EQ(LinienEinstellungen.SpeicherNummer, f.slot);
    const QByteArray altInhalt = Inhalt(alt);
    ASSERT_FALSE(altInhalt.isEmpty());

    // The lane ends without any saving of its own; a new run reads the slot's two shots.
    ASSERT_NO_FATAL_FAILURE(Neustart());
    EXPECT_EQ(LinienEinstellungen.SpeicherNummer, f.slot);
    EXPECT_EQ(NeueSpeicherNummer, 1);
    Schiessen(0.0, 0.0);

    // The first hit opened the next slot and saved it in the settings.
    EXPECT_EQ(LinienEinstellungen.SpeicherNummer, f.naechster);
    EXPECT_EQ(GespeicherterSlot(), f.naechster);
    EXPECT_EQ(NeueSpeicherNummer, 0);
    EXPECT_TRUE(Inhalt(alt) == altInhalt) << "the former run's shots were overwritten";

    // A second hit stays in that slot.
    Schiessen(2.0, 0.0);
    EXPECT_EQ(LinienEinstellungen.SpeicherNummer, f.naechster);
    EXPECT_TRUE(Inhalt(alt) == altInhalt);

    Aufraeumen();
    EXPECT_EQ(GespeicherteSchuesse(ErgebnisDateiName(f.naechster)), 2);
    EXPECT_EQ(GespeicherteSchuesse(alt), 2);
}

INSTANTIATE_TEST_SUITE_P(Slots, StartNeustart,
                         ::testing::Values(NeustartFall{"NextSlot", 1, 2},
                                           // The demo keeps ErgMax 9 slots: after the last comes 0.
                                           NeustartFall{"LastSlotWrapsToZero", 9, 0}),
                         [](const ::testing::TestParamInfo<NeustartFall>& i) { return std::string(i.param.name); });

} // namespace

namespace {

// Hits while the lane starts: the programme is applied once; when hits came in before it,
// the question about them is answered (or left to its own timer), and every shot ends up
// in exactly one result slot, the one rux.ini names for the next start.
struct StartTrefferFall {
    const char* name;
    int antwort;            // 1 OK, 0 the question's own timer
    int slotNachStart;      // slot after the start timer
    int schuesseImSlot;     // shots in that slot after the second hit
};

void PrintTo(const StartTrefferFall& f, std::ostream* os)
{
    *os << f.name;
}

class StartTreffer : public ruxtest::StartOrdner, public ::testing::WithParamInterface<StartTrefferFall> {
protected:
    void Schiessen(double x, double y)
    {
        const int vorher = AktDaten.SchussAnzahl();
        sim.fireShot(x, y);
        ASSERT_TRUE(ruxtest::WartenBis([&] { return AktDaten.SchussAnzahl() == vorher + 1; }, 10000))
            << "shots: " << AktDaten.SchussAnzahl();
    }

    int GespeicherterSlot() const
    {
        const platform::ProfileFile ini(tmp.file(QStringLiteral("rux.ini")));
        return int(ini.getInt(QStringLiteral("LinieX"), QStringLiteral("SpeicherNummer"), -99));
    }

    // Shots stored in every slot file of the folder, by slot.
    std::map<int, int> SchuesseJeSlot() const
    {
        std::map<int, int> m;
        for (int slot = 0; slot <= 9; ++slot) {
            if (!QFile::exists(ErgebnisDateiName(slot)))
                continue;
            ProbeDaten = {};
            MatchDaten = {};
            ErgebnisLesen(ErgebnisDateiName(slot));
            m[slot] = ProbeDaten.SchussAnzahl() + MatchDaten.SchussAnzahl();
        }
        return m;
    }

    // Answers every question about stored shots as the case says, for as long as it lives.
    struct Antworter {
        explicit Antworter(int antwort)
        {
            t.setInterval(5);
            QObject::connect(&t, &QTimer::timeout, &t, [this, antwort] {
                if (!Hinweis().IsLoaded() || Hinweis().HinweisMeldung != 10)
                    return;
                ++fragen;
                if (antwort == 1)
                    Hinweis().Bestaetigen_MouseDown();
                else
                    Hinweis().AutoEnd_Timer();
            });
            t.start();
        }
        QTimer t;
        int fragen = 0;
    };
};

TEST_P(StartTreffer, EveryShotLandsInOneSavedSlot)
{
    const StartTrefferFall& f = GetParam();
    LinieX(QStringLiteral("SpeicherNummer"), QStringLiteral("1"));
    ASSERT_FALSE(QFile::exists(ErgebnisDateiName(1)));

    Main();
    // A shot before the start timer: it opens the next slot, which is saved.
    Schiessen(1.0, 1.0);
    EXPECT_EQ(LinienEinstellungen.SpeicherNummer, 2);
    EXPECT_EQ(GespeicherterSlot(), 2);

    Antworter antworter(f.antwort);
    const int status = ruxtest::Platzhalter().Anzahl("StatusLogSchreiben");
    tmrInitProg_Timer();
    ASSERT_TRUE(StartAbgeschlossen());
    EXPECT_EQ(antworter.fragen, 1) << "the programme is applied once and asks once";
    EXPECT_EQ(ruxtest::Platzhalter().Anzahl("StatusLogSchreiben"), status + 1);
    EXPECT_EQ(LinienEinstellungen.SpeicherNummer, f.slotNachStart);
    EXPECT_EQ(GespeicherterSlot(), f.slotNachStart) << "the slot change is saved before its first shot";

    Schiessen(-5.0, 3.0);
    EXPECT_EQ(LinienEinstellungen.SpeicherNummer, f.slotNachStart);
    EXPECT_EQ(GespeicherterSlot(), f.slotNachStart);

    // A restart takes the saved slot and opens the next one for its first shot: nothing is
    // overwritten.
    Aufraeumen();
    ruxtest::AllesZuruecksetzen();
    Main();
    tmrInitProg_Timer();
    ASSERT_TRUE(StartAbgeschlossen());
    Schiessen(0.0, 0.0);
    const int danach = f.slotNachStart + 1;
    EXPECT_EQ(GespeicherterSlot(), danach);

    Aufraeumen();
    const std::map<int, int> jeSlot = SchuesseJeSlot();
    int summe = 0;
    for (const auto& [slot, n] : jeSlot)
        summe += n;
    EXPECT_EQ(summe, 3) << "three shots fired, each stored once";
    EXPECT_EQ(jeSlot.count(f.slotNachStart) ? jeSlot.at(f.slotNachStart) : 0, f.schuesseImSlot);
    EXPECT_EQ(jeSlot.count(danach) ? jeSlot.at(danach) : 0, 1);
}

INSTANTIATE_TEST_SUITE_P(Antworten, StartTreffer,
                         ::testing::Values(
                             // Unanswered: nothing is applied, the shots stay in their slot.
                             StartTrefferFall{"QuestionTimesOut", 0, 2, 2},
                             // OK: the records are emptied and the next shot opens slot 3.
                             StartTrefferFall{"QuestionAnsweredOk", 1, 3, 1}),
                         [](const ::testing::TestParamInfo<StartTrefferFall>& i) { return std::string(i.param.name); });

} // namespace
