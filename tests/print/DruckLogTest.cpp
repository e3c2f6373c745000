// The print log and the core's print requests, in the core alone: the log is written
// without any printer, and with no printer attached a request prints nothing.
#include "print/DruckSchuesse.h"
#include "support/TempFolder.h"
#include "support/TestUhr.h"

#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/Netzwerk.h"
#include "config/SchussDaten.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/vb.h"
#include "print/DruckAuftrag.h"
#include "print/DruckLog.h"

#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

using namespace rux;

using ruxtest::Schuesse;

namespace {

// Log lines end in CR LF and are compared as raw bytes, which also checks the encoding.
QByteArray L(const QByteArray& zeile)
{
    return zeile + "\r\n";
}

// The lane, competition, target and shot data are globals. The const members copy them while the
// fixture is constructed, before SetUp changes anything, and TearDown writes the copies back.
class DruckLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetProgramFolder(tmp.path());
        alteCodePage_ = platform::CodePage();
        // The expected bytes rely on this code page, where ü is the single byte FC, and on the
        // decimal point set below.
        platform::SetCodePage(QStringLiteral("windows-1252"));
        alterTrenner_ = vb::DecimalSeparator();
        vb::SetDecimalSeparator(QLatin1Char('.'));
        LinienEinstellungenTyp& e = LinienEinstellungen;
        e.ORIS = 0;
        e.SprachNr = 0;
        e.Standnummer = 3;
        e.LinienNummer = 7;
        AktWettbewerb.Bezeichnung = QStringLiteral("Luftgewehr");
        AktuellerSchuetze = QStringLiteral("Müller");
        AktScheibe.Probe = 0;
        ruxtest::Uhr().Stellen(QDateTime(QDate(2026, 12, 16), QTime(10, 15, 30)));
    }
    void TearDown() override
    {
        ruxtest::Uhr().Zuruecksetzen();
        vb::SetDecimalSeparator(alterTrenner_);
        platform::SetCodePage(alteCodePage_);
        LinienEinstellungen = gespeichertEinstellungen_;
        AktWettbewerb = gespeichertWettbewerb_;
        AktScheibe = gespeichertScheibe_;
        AktDaten = gespeichertDaten_;
        AktuellerSchuetze = gespeichertSchuetze_;
    }


    ruxtest::TempFolder tmp;

private:
    const LinienEinstellungenTyp gespeichertEinstellungen_ = LinienEinstellungen;
    const WettbewerbDef gespeichertWettbewerb_ = AktWettbewerb;
    const ScheibenDef gespeichertScheibe_ = AktScheibe;
    const SchussDaten gespeichertDaten_ = AktDaten;
    const QString gespeichertSchuetze_ = AktuellerSchuetze;
    QString alteCodePage_;
    QChar alterTrenner_;
};

} // namespace

TEST_F(DruckLog, LogLineOfASightingAndAMatchShot)
{
    // The log uses the short date format of the system, so the expected text is computed instead
    // of fixed.
    const QByteArray datum = QLocale::system().toString(QDate(2026, 12, 16), QLocale::ShortFormat).toLatin1();
    struct Fall {
        const char* name;
        bool probe;
        uint8_t oris;
        const char* schuetze;
        QByteArray erwartet;
    };
    // These are the fields of the second shot from Schuesse(2), shared by all cases. Positions are
    // stored in hundredths, so 123 prints as 1.23 and -456 as -4.56; the relative time is 12.33 +
    // 1 = 13.33. Byte B4 is the printer code for the stored direction letter "g".
    const QByteArray mitte = "   2.;  10.4;  \xB4;    1.23;    -4.56;     4.72;  285; 13.33; 10:15:01; " + datum + "; ";
    // The cases differ in the name, the Match or Probe word and the extra time field. A semicolon
    // within the name is written unchanged.
    const Fall faelle[] = {
        {"match shot", false, 0, "Müller", "3; 7; M\xFCller; Luftgewehr;" + mitte + "Match; "},
        {"sighting shot", true, 0, "Müller", "3; 7; M\xFCller; Luftgewehr;" + mitte + "Probe; "},
        {"ORIS adds the time", false, 1, "Müller", "3; 7; M\xFCller; Luftgewehr;" + mitte + "Match; 10:15:01.33; "},
        {"name with a semicolon", false, 0, "Meier; Hans", "3; 7; Meier; Hans; Luftgewehr;" + mitte + "Match; "},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Writing appends, and the comparison covers the whole file, so each case has to start
        // without a log.
        QFile::remove(tmp.file(QStringLiteral("0_rux_druck.log")));
        // True is stored as -1 here, not as 1.
        AktScheibe.Probe = f.probe ? -1 : 0;
        LinienEinstellungen.ORIS = f.oris;
        AktuellerSchuetze = QString::fromUtf8(f.schuetze);
        // Two shots are stored but one line is expected, since a call logs the newest shot only.
        Schuesse(2);
        DruckLogSchreiben();
        EXPECT_EQ(tmp.read(QStringLiteral("0_rux_druck.log")).toStdString(), L(f.erwartet).toStdString());
    }
}

TEST_F(DruckLog, LogOfLanguage0GrowsOneLinePerShot)
{
    // A line from an earlier run must survive the appending.
    tmp.write(QStringLiteral("0_rux_druck.log"), L("frueher"));
    // The record is rebuilt with n shots on each pass, so the three calls log shots 1, 2 and 3.
    for (int n = 1; n <= 3; ++n) {
        Schuesse(n);
        DruckLogSchreiben();
    }
    const QList<QByteArray> zeilen = tmp.read(QStringLiteral("0_rux_druck.log")).split('\n');
    // One old and three new lines end in a line feed, so splitting gives four pieces plus an empty
    // fifth. Each full piece keeps its carriage return.
    ASSERT_EQ(zeilen.size(), 5);
    EXPECT_EQ(zeilen[0], "frueher\r");
    EXPECT_TRUE(zeilen[3].contains("  3.;  10.4;"));
    EXPECT_TRUE(zeilen[4].isEmpty());
    // The number in front of the file name follows SprachNr, which SetUp sets to 0.
    EXPECT_FALSE(tmp.exists(QStringLiteral("1_rux_druck.log")));
}

// The core on its own has no printer attached: a print it asks for leaves no file behind,
// and the strip's requests answer that nothing was sent.
TEST_F(DruckLog, WithoutPrintersTheCoresRequestsPrintNothing)
{
    // A stored shot makes sure that the requests do not stay silent merely because there is no
    // data.
    Schuesse(1);
    DruckAuftragModul& a = DruckAuftrag();
    a.SchussStreifenDrucken();
    a.AusdruckStarten();
    EXPECT_FALSE(a.StreifenKopfDrucken());
    EXPECT_FALSE(a.SerieStreifenDrucken());
    EXPECT_FALSE(a.StreifenDateiLeeren());
    EXPECT_FALSE(a.StreifenZeilenAnfuegen({QByteArrayLiteral(" ")}));
    // The variable is handed over for the callee to update; still being 0 afterwards shows that no
    // table row was counted as printed.
    int letzter = 0;
    a.SchussTabelleDrucken(AktDaten, 0, 0, letzter);
    EXPECT_EQ(letzter, 0);
    EXPECT_FALSE(tmp.exists(QStringLiteral("rux_d.dat")));
    EXPECT_FALSE(tmp.exists(QStringLiteral("rux_i.dat")));
}
