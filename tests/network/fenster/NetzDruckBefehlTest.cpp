// The range server's print command end to end: the server (the mailbox peer of
// tools/rangesim) posts 72 into the lane's slot, the polling loop fetches and runs it, and
// the page printer writes the match record's protocol as a PDF file whose rendered page
// shows the shot table.
#include "network/BefehlTestHilfe.h"

#include "support/Ausdrucke.h"
#include "support/Pdf.h"

#include "lang/Sprache.h"
#include "config/Netzwerk.h"
#include "platform/drucker/Seitendrucker.h"

#include "rangesim/RangeSim.h"

#include <QDir>

using namespace rux;

namespace {

class DruckBefehlEndeZuEnde : public ruxtest::BefehlTest {
protected:
    void SetUp() override
    {
        BefehlTest::SetUp();
        tmp.write(QStringLiteral("platform.ini"),
                  QStringLiteral("[Pfade]\r\nN:\\ERG=%1\r\nN:\\ANZ=%2\r\n"
                                 "[Seitendrucker]\r\nAusgabe=pdf\r\nPdfOrdner=pdf\r\n")
                      .arg(tmp.file(QStringLiteral("erg")), tmp.file(QStringLiteral("anz")))
                      .toUtf8());
        LinienEinstellungenTyp& e = LinienEinstellungen;
        e.DruckEin = 1;
        e.Druckertyp = 2;
        e.DruckArt = 1;
        e.DruckVolumen = 1;  // the match record
        e.DruckZoom = 72;
        e.DruckXPos = 20;
        e.DruckYPos = 15;
        Sprache.Drucken.DR_Match = QStringLiteral("Match");
        StartPhase = 1;
        NetzwerkStatusAnzeigen();
        ASSERT_EQ(NetzVerbunden, -1);
    }
    void TearDown() override
    {
        platform::Printer().KillDoc();
        BefehlTest::TearDown();
    }
    QStringList pdfs() const
    {
        return QDir(tmp.file(QStringLiteral("pdf"))).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }
};

TEST_F(DruckBefehlEndeZuEnde, ServerPrintCommandPrintsTheMatchTable)
{
    schuesse(MatchDaten, 5);
    AktDaten = MatchDaten;
    rangesim::Server server(tmp.file(QStringLiteral("erg")), 7);
    ASSERT_EQ(server.command(QStringLiteral("72")), rangesim::Result::Done);

    ruxtest::Ausdrucke ausdrucke;
    ServerAbfrage_Timer();
    EXPECT_TRUE(logZeilen().contains(QStringLiteral("NETZ empf.: 72")));
    EXPECT_EQ(ausdrucke.Anzahl, 1);

    ASSERT_EQ(pdfs().size(), 1u);
    const QString pdf = tmp.file(QStringLiteral("pdf/") + pdfs().first());
    const QString text = ruxtest::PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Match:"))) << text.toStdString();
    for (const char* wert : {"9,1", "9,5"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(wert))) << wert << text.toStdString();
    // The table stands on the page below the header: ink over several lines.
    const QImage seite = ruxtest::PdfSeite(pdf);
    ASSERT_FALSE(seite.isNull());
    const int oben = static_cast<int>((LinienEinstellungen.DruckYPos + 5) * ruxtest::PdfPixelProMm);
    const QRect r = ruxtest::Umriss(seite.copy(0, oben, seite.width(), seite.height() - oben), ruxtest::Tinte);
    ASSERT_FALSE(r.isNull());
    EXPECT_GT(r.height() / ruxtest::PdfPixelProMm, 20.0);
    EXPECT_NEAR((r.left()) / ruxtest::PdfPixelProMm, LinienEinstellungen.DruckXPos, 5.0);
}

} // namespace
