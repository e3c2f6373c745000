// Printing the sighting or match record through the current record: the current record
// comes back unchanged, and hits and print commands that arrive while the records are
// swapped are processed afterwards, once and in order.
#include "shots/SchussVerarbeitenTestHilfe.h"

#include "platform/drucker/Seitendrucker.h"
#include "support/ProgrammstarterFake.h"
#include "support/Seitenaufzeichnung.h"
#include "lang/Sprache.h"
#include "devices/fenster/KST.h"
#include "print/fenster/Ausdruck.h"
#include "shots/ProbeMatch.h"
#include "shots/Tabellen.h"
#include "panel/Anzeige.h"
#include "platform/vb.h"

#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace rux;

namespace {

class ProbeMatchDrucken_ : public ruxtest::TrefferTest {
protected:
    void SetUp() override
    {
        TrefferTest::SetUp();
        LinienEinstellungen.DruckEin = 1;
        LinienEinstellungen.Druckertyp = 2;
        // Each table's heading tells the record it printed.
        Sprache.Drucken.DR_Probe = QStringLiteral("Probe");
        Sprache.Drucken.DR_Match = QStringLiteral("Match");
    }
    int pdfs() const { return drucker.Dokumente; }
    ruxtest::Seitenaufzeichnung drucker;

    // Sighting: 4 shots at x 1; then match: 6 shots at x 1 (the lane is in match mode).
    void Schiessen()
    {
        ProbeSetzenAuf(true);
        vorbelegen(4);
        ProbeSetzenAuf(false);
        AktDaten = {};
        vorbelegen(6);
    }
};

// The same shots (the mean slot after them is computed anew on the way back).
bool Gleich(const SchussDaten& a, const SchussDaten& b)
{
    if (a.Index != b.Index || a.Anzahl != b.Anzahl || a.Summe != b.Summe)
        return false;
    for (int i = 0; i <= a.LetzterIndex(); ++i)
        if (a.X_Pos[i] != b.X_Pos[i] || a.Y_Pos[i] != b.Y_Pos[i] || a.Ringwert[i] != b.Ringwert[i])
            return false;
    return true;
}

TEST_F(ProbeMatchDrucken_, TheCurrentRecordComesBackInEitherMode)
{
    Schiessen();
    const SchussDaten match = AktDaten;
    ProbeMatchDrucken(0, false);
    EXPECT_TRUE(Gleich(AktDaten, match));
    EXPECT_EQ(drucker.Tabellen(), std::vector<int>{-1});

    // In sighting mode the match record is printed through the current record alike.
    ProbeSetzenAuf(true);
    MatchDaten = match;
    AktDaten = ProbeDaten;
    const SchussDaten probe = AktDaten;
    ProbeMatchDrucken(2, false);
    EXPECT_TRUE(Gleich(AktDaten, probe));
    EXPECT_EQ(drucker.Tabellen(), (std::vector<int>{-1, -1, 0}));
    EXPECT_EQ(pdfs(), 3);
}

// After a print passed through the other record, the panel's count and sum belong to the
// record that is current again, also when the match ran past its total.
TEST_F(ProbeMatchDrucken_, ThePanelCountBelongsToTheCurrentRecordAfterThePrint)
{
    struct Fall {
        const char* name;
        int gesamt;
        int scope;
        const char* anzahl;
    };
    const Fall faelle[] = {
        {"match past its total, sighting printed", 5, 0, "5"},
        {"match past its total, match printed", 5, 1, "5"},
        {"match past its total, both printed", 5, 2, "5"},
        {"match within its total, sighting printed", 10, 0, "6"},
        {"match within its total, both printed", 10, 2, "6"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ProbeDaten = {};
        MatchDaten = {};
        AktDaten = {};
        AktWettbewerb.GesamtSchussZahl = f.gesamt;
        Schiessen();
        AnzeigeAktualisieren(0);
        ProbeMatchDrucken(f.scope, false);
        EXPECT_EQ(AktDaten.Anzahl, 6);
        EXPECT_EQ(Anzeige().Anzahl.Caption, QString::fromLatin1(f.anzahl));
        EXPECT_EQ(Anzeige().Summe.Caption, vb::CStr(AktDaten.Summe));
    }
}

TEST_F(ProbeMatchDrucken_, HitsDuringTheSwapLandOnceAndInOrderInTheMatchRecord)
{
    Schiessen();
    const SchussDaten probe = ProbeDaten;
    int gesehen = -1;
    QTimer::singleShot(0, qApp, [&] {
        // The sighting record is current now; the hit waits.
        gesehen = static_cast<int>(AktDaten.Anzahl);
        treffer(300, -200);
        treffer(-400, 100);
        EXPECT_EQ(AktDaten.Anzahl, 4);
    });
    ProbeMatchDrucken(0, false);

    EXPECT_EQ(gesehen, 4);
    EXPECT_EQ(AktDaten.Anzahl, 8);
    EXPECT_EQ(MatchDaten.Anzahl, 8);
    EXPECT_GT(AktDaten.X_Pos[6], 0);
    EXPECT_LT(AktDaten.X_Pos[7], 0);
    EXPECT_TRUE(Gleich(ProbeDaten, probe));
    EXPECT_EQ(ruxtest::SchussUebergaben().size(), 2u);
    EXPECT_EQ(SchussVerarbeitenZurueckgestellt(), 0);
    EXPECT_EQ(pdfs(), 1);
}

TEST_F(ProbeMatchDrucken_, APrintCommandDuringThePrintRunsAfterIt)
{
    Schiessen();
    QTimer::singleShot(0, qApp, [&] {
        ProbeMatchDrucken(1, true);
        // Not yet: the first print still has the sighting record in place.
        EXPECT_EQ(static_cast<int>(drucker.Texte.size()), 0);
    });
    ProbeMatchDrucken(0, false);
    EXPECT_EQ(drucker.Tabellen(), (std::vector<int>{-1, 0}));
    // The pictures are on the second document only.
    ASSERT_FALSE(drucker.Bilder.empty());
    for (const auto& b : drucker.Bilder)
        EXPECT_EQ(b.dokument, 1);
    EXPECT_EQ(AktDaten.Anzahl, 6);
    EXPECT_EQ(pdfs(), 2);
}

TEST_F(ProbeMatchDrucken_, APrintCommandDuringAHitRunsAfterTheHit)
{
    Schiessen();
    // A hit-zone target with the manual lift: lowering the target after a scoring hit is
    // a step inside the running hit.
    AktScheibe.ScheibenArt = 1;
    AktScheibe.KartonBreite = 1000;
    AktScheibe.KartonHoehe = 1000;
    QImage zonen(10, 10, QImage::Format_RGB32);
    zonen.fill(QColor(255, 0, 0));
    Scheibe().Hitzone.Picture = zonen;
    // The lift lowers through its helper program; the print comes in while it starts.
    struct Starter : ruxtest::ProgrammstarterFake {
        std::function<void()> beimSenken;
        bool Starten(const QString& Name) override
        {
            if (Name == QStringLiteral("portmac5") && beimSenken)
                beimSenken();
            return ProgrammstarterFake::Starten(Name);
        }
    } starter;
    LinienEinstellungen.AusgabeHardware = 0;
    KST().Load();
    KST().Fenster()->ImpulsZeit_Timer();
    int waehrendDesTreffers = -1;
    starter.beimSenken = [&] {
        EXPECT_TRUE(SchussVerarbeitenLaeuft());
        ProbeMatchDrucken(1, false);
        waehrendDesTreffers = static_cast<int>(drucker.Texte.size());
    };
    treffer(100, 100);
    EXPECT_TRUE(starter.Namen.contains(QStringLiteral("portmac5")));
    EXPECT_EQ(waehrendDesTreffers, 0);
    EXPECT_EQ(drucker.Tabellen(), std::vector<int>{0});
    EXPECT_EQ(AktDaten.Anzahl, 7);
    EXPECT_EQ(pdfs(), 1);
}

} // namespace
