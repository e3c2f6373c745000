// The print action with PDF output: which documents each combination of print kind,
// printer kind and protocol scope makes, the notice that ends it, the DRUCK button's face
// meanwhile, and a second start while it runs.
#include "print/SeitenDruckHilfe.h"
#include "support/Hinweise.h"
#include "support/BedienfeldFake.h"
#include "support/Seitenaufzeichnung.h"

#include "extras/fenster/frmPreisSchiessen.h"
#include "print/Streifendrucker.h"
#include "shots/ProbeMatch.h"

#include <QLabel>
#include <QPixmap>
#include <gtest/gtest.h>

using namespace rux;

namespace {

// Runs the whole print action with PDF output and compares what it leaves behind: documents, shot
// tables, pictures, the strip file, notices and the button's face. A table of cases feeds one
// parameterised test, and a recorder created just before each print collects what was drawn.
// Further tests cover a second start, a missing queue, prize shooting and the DRUCK key. The
// action returns only after its closing notice has been confirmed, so whatever has to be observed
// during the print runs in a callback or a timer.
class Ausdruck : public ruxtest::SeitenDruckTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first; the match values below are then set on top of its state.
        SeitenDruckTest::SetUp();
        LinienEinstellungen.LinieX_Druckmenu = 1;
        AktScheibe.Probe = 0;  // match
        AktWettbewerb.GesamtSchussZahl = 40;
        AktWettbewerb.SchussZahl = 40;
    }
    void TearDown() override
    {
        // The case with target kind 7 shows this picture; hidden here, it cannot reach the next
        // test's page.
        Scheibe().ZielBild_Darstellung->hide();
        SeitenDruckTest::TearDown();
    }
    // Match mode: 12 match shots current, 5 sighting shots kept.
    void Gefuellt()
    {
        fuellen(MatchDaten, 12);
        fuellen(ProbeDaten, 5);
        AktDaten = MatchDaten;
    }
};

struct Fall {
    const char* name;
    uint8_t art, typ, volumen;
    int gefuellt;  // 0 no shots, 1 match and sighting shots, 2 only the copies hold shots
    // Counts page documents only; a strip print leaves this at 0 and shows up in streifen instead.
    int dokumente;
    bool streifen;              // the strip file was written
    // In printing order, -1 for sighting and 0 for match: {-1, 0} means the sighting table came
    // first.
    std::vector<int> tabellen;  // istProbe of each shot table printed
    int bilder;                 // pictures painted: target card, hit-zone picture, series
    // Left at 0 by every case but the zone target one, which sets 7.
    int scheibenArt = 0;
};

// GoogleTest calls this to show the parameter in its messages; without it the struct would appear
// as raw bytes.
void PrintTo(const Fall& f, std::ostream* os)
{
    *os << f.name;
}

class Druckarten : public Ausdruck, public ::testing::WithParamInterface<Fall> {};

TEST_P(Druckarten, DocumentsAndClosingNotice)
{
    const Fall& f = GetParam();
    LinienEinstellungen.DruckArt = f.art;
    LinienEinstellungen.Druckertyp = f.typ;
    LinienEinstellungen.DruckVolumen = f.volumen;
    AktScheibe.ScheibenArt = f.scheibenArt;
    // Gives the zone target a visible picture of its own, so that a page with one picture is
    // expected even though the case has no shots.
    if (f.scheibenArt == 7) {
        QPixmap rot(4, 3);
        rot.fill(Qt::red);
        Scheibe().ZielBild_Darstellung->SetPicture(rot.toImage());
        Scheibe().ZielBild_Darstellung->setGeometry(100, 100, 400, 300);
        Scheibe().ZielBild_Darstellung->show();
    }
    if (f.gefuellt != 0)
        Gefuellt();
    // MatchDaten and ProbeDaten keep their 12 and 5 shots. The case expects no document, so it is
    // the current record that decides whether a protocol is printed.
    if (f.gefuellt == 2)
        AktDaten = {};
    const int hinweise = ruxtest::GezeigteHinweise();
    // Has to exist before the print starts, or its first document would be missed.
    ruxtest::Seitenaufzeichnung drucker;

    QString gesicht;
    // The callback reads the button's face in the middle of the action; the returned text is that
    // of the closing notice.
    const QString text = ausdruck([&] { gesicht = ruxtest::GesichtName(BedienfeldForm::Druck); });

    // The same for all cases, including those that print nothing.
    EXPECT_EQ(text, QStringLiteral("Ausdruck beendet!"));
    EXPECT_EQ(ruxtest::LetzterHinweis().Titel, QStringLiteral("Ausdruck"));
    EXPECT_EQ(ruxtest::LetzterHinweis().Bild, 2);
    EXPECT_EQ(ruxtest::GezeigteHinweise(), hinweise + 1);
    EXPECT_EQ(drucker.Dokumente, f.dokumente);
    EXPECT_EQ(tmp.exists(QStringLiteral("rux_d.dat")), f.streifen);
    EXPECT_EQ(drucker.Tabellen(), f.tabellen);
    EXPECT_EQ(static_cast<int>(drucker.Bilder.size()), f.bilder);
    // Inactive while it printed, the print-menu face again afterwards; the guard is down.
    EXPECT_EQ(gesicht, QStringLiteral("Druck_Knopf_Deaktiviert"));
    EXPECT_EQ(ruxtest::GesichtName(BedienfeldForm::Druck), QStringLiteral("DruckMenue_Knopf"));
    EXPECT_EQ(AusdruckAktiv, 0);
    // The current record is the match record again.
    EXPECT_EQ(AktDaten.Anzahl, f.gefuellt == 1 ? 12 : 0);
}

// Each row reads kind, printer, scope, shots, then the expectations. BothProtocolsSightingFirst
// sets DruckArt 1, Druckertyp 3 and DruckVolumen 2, and expects 2 documents with tables -1 and 0,
// no strip file and no pictures. The names become test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Matrix, Druckarten,
    ::testing::Values(
        Fall{"TargetCardOnThePagePrinter", 0, 2, 1, 1, 1, false, {}, 1},
        Fall{"TargetCardEvenWithTheStripPrinter", 0, 1, 1, 1, 1, false, {}, 1},
        Fall{"TargetCardOfAnEmptyTarget", 0, 3, 1, 0, 1, false, {}, 1},
        Fall{"TargetCardEvenWithNoPrinter", 0, 0, 1, 0, 1, false, {}, 1},
        Fall{"ProtocolWithNoPrinterPrintsNothing", 1, 0, 2, 1, 0, false, {}, 0},
        Fall{"ProtocolOnTheStrip", 1, 1, 2, 1, 0, true, {}, 0},
        Fall{"EmptyProtocolOnTheStripPrintsNothing", 1, 1, 2, 0, 0, false, {}, 0},
        Fall{"SightingProtocol", 1, 2, 0, 1, 1, false, {-1}, 0},
        Fall{"MatchProtocol", 1, 2, 1, 1, 1, false, {0}, 0},
        Fall{"BothProtocolsSightingFirst", 1, 3, 2, 1, 2, false, {-1, 0}, 0},
        Fall{"UnknownScopePrintsNothing", 1, 2, 3, 1, 0, false, {}, 0},
        Fall{"EmptyCurrentRecordPrintsNoProtocol", 1, 2, 2, 2, 0, false, {}, 0},
        Fall{"TargetAndProtocolWithSeriesPictures", 2, 2, 2, 1, 2, false, {-1, 0}, 3},
        Fall{"TargetAndProtocolOnTheStrip", 2, 1, 2, 1, 0, true, {}, 0},
        Fall{"ZoneTargetPageEvenWhenEmpty", 2, 2, 1, 0, 1, false, {}, 1, 7},
        Fall{"UnknownPrintKindPrintsNothing", 3, 2, 2, 1, 0, false, {}, 0},
        Fall{"UnknownPrinterPrintsNoProtocol", 1, 4, 2, 1, 0, false, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ausdruck, SecondStartWhilePrintingDoesNothing)
{
    LinienEinstellungen.DruckArt = 0;
    int hinweise = 0;
    ausdruck([&] {
        hinweise = ruxtest::GezeigteHinweise();
        // Called from inside the running print, so AusdruckAktiv is what it meets. The notice
        // count must not move.
        AusdruckStarten();
        EXPECT_EQ(ruxtest::GezeigteHinweise(), hinweise);
    });
    EXPECT_EQ(pdfs().size(), 1);
    // The count was taken inside the callback and still holds at the end, so the closing notice is
    // already up when the callback runs.
    EXPECT_EQ(ruxtest::GezeigteHinweise(), hinweise);
}

TEST_F(Ausdruck, AFailedPrintDoesNotLookDone)
{
    // A queue of this name does not exist, which makes both the target card (0) and the protocol
    // (1) fail.
    tmp.write(QStringLiteral("platform.ini"), "[Seitendrucker]\r\nWarteschlange=gibt-es-nicht\r\n");
    for (uint8_t art : {0, 1}) {
        LinienEinstellungen.DruckArt = art;
        Gefuellt();
        // Taken anew in each pass, as the pass before has added its own notice.
        const int hinweise = ruxtest::GezeigteHinweise();
        EXPECT_EQ(ausdruck(), QStringLiteral("Druckerfehler!"));
        EXPECT_EQ(ruxtest::LetzterHinweis().Titel, QStringLiteral("Achtung!"));
        EXPECT_EQ(ruxtest::LetzterHinweis().Bild, 1);
        EXPECT_EQ(ruxtest::GezeigteHinweise(), hinweise + 1);
        // The target's print flag must be down again after a failure too.
        EXPECT_FALSE(Scheibe().Ausdruck);
    }
    // The next good print says so again.
    tmp.write(QStringLiteral("platform.ini"), "[Seitendrucker]\r\nAusgabe=pdf\r\nPdfOrdner=pdf\r\n");
    // The failure must not stick: with PDF output restored, the same settings end with the normal
    // notice.
    EXPECT_EQ(ausdruck(), QStringLiteral("Ausdruck beendet!"));
}

TEST_F(Ausdruck, PrizeShootingPrintsAllCompetitions)
{
    LinienEinstellungen.Modus = 3;
    Gefuellt();
    const struct {
        uint8_t art, typ;
        bool streifen;
    } faelle[] = {{1, 1, true}, {1, 2, false}, {2, 3, false}};
    for (const auto& f : faelle) {
        // A new recorder for each pass, so its document count starts at 0.
        ruxtest::Seitenaufzeichnung drucker;
        // The first pass writes this file; left in place, it would make the page passes look like
        // strip prints.
        QFile::remove(tmp.file(QStringLiteral("rux_d.dat")));
        LinienEinstellungen.DruckArt = f.art;
        LinienEinstellungen.Druckertyp = f.typ;
        ausdruck();
        // The strip gets its header; the page print of all competitions (none has a file)
        // is one document, ended, whatever the print kind put in front of it.
        EXPECT_EQ(tmp.exists(QStringLiteral("rux_d.dat")), f.streifen) << int(f.typ);
        EXPECT_EQ(drucker.Dokumente, f.streifen ? 0 : 1) << int(f.typ);
        EXPECT_FALSE(drucker.DokumentOffen()) << int(f.typ);
    }
}

TEST_F(Ausdruck, DruckKeyWithoutMenuPrintsAtOnce)
{
    ruxtest::EchteKnoepfe echt;
    LinienEinstellungen.LinieX_Druckmenu = 0;
    LinienEinstellungen.DruckArt = 0;
    // DruckKnopfDruecken blocks until the notice is confirmed. The timer fires in the event loop
    // that runs meanwhile and does the confirming.
    QTimer t;
    t.setInterval(1);
    QObject::connect(&t, &QTimer::timeout, [&] {
        if (Hinweis().HinweisMeldung >= 9 && ruxtest::LetzterHinweis().Knopf == 5) {
            // Stopped before the confirmation, so that no later tick confirms a second time.
            t.stop();
            Hinweis().Bestaetigen_MouseDown();
        }
    });
    t.start();
    Bedienfeld().DruckKnopfDruecken();
    EXPECT_EQ(pdfs().size(), 1);
    // With the print menu off, the key returns to the plain face, not to DruckMenue_Knopf as in
    // the table test.
    EXPECT_EQ(ruxtest::GesichtName(BedienfeldForm::Druck), QStringLiteral("Druck_Knopf"));
}

} // namespace
