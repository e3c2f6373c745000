// The card reader end to end: the lane's card-reader window on the PC/SC driver, a private
// pcscd with the virtual reader, and rux-cardsim as the card. Insertion and removal as the
// card station receives them, the pause after a removal, erasing, the write PIN.
//
// pcscd's socket is fixed: when another pcscd holds it, the tests are skipped and say so.
#include "cardsim/PcscUmgebung.h"
#include "config/Einstellungen.h"
#include "extras/KartenDaten.h"
#include "extras/fenster/frmKartenLeser.h"
#include "extras/fenster/frmWerbung.h"
#include "network/Buchungen.h"
#include "network/DutyList.h"
#include "platform/KartenLeser.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/vb.h"
#include "shots/Menu.h"
#include "support/Elemente.h"
#include "support/TempFolder.h"
#include "support/TestUhr.h"
#include "support/Warten.h"
#include "support/Zuruecksetzen.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <gtest/gtest.h>

using namespace rux;

namespace {

// Drives the card-reader window with one daemon and one simulated card shared by the whole suite.
// The fixture gives each test a fresh temporary program folder and an empty reader, puts card
// images in through simulator commands, and lets the window find them by polling. Results are read
// from the window's fields, duty list 2, the INI copy of the card and a dump of the card's memory.
// Card contents, PIN and reader state outlive a test, so SetUp has to clear what the next one
// depends on.
class KartenLeserEndeZuEndeTest : public ::testing::Test {
protected:
    // Runs once for the suite. A failed start leaves umgebung_ null and its reason in grund_, and
    // SetUp of each test then decides between skipping and failing.
    static void SetUpTestSuite()
    {
        umgebung_ = new cardsim::PcscUmgebung(QStringLiteral(RUX_BINARY_DIR "/rux-cardsim"));
        bool belegt = false;
        if (!umgebung_->Starten(&grund_, &belegt)) {
            belegt_ = belegt;
            delete umgebung_;
            umgebung_ = nullptr;
        }
    }
    static void TearDownTestSuite()
    {
        delete umgebung_;  // stops the card and the daemon by their ids
        umgebung_ = nullptr;
    }

    void SetUp() override
    {
        // GTEST_SKIP and FAIL both return from SetUp, so nothing below runs without a daemon. Only
        // a socket held by another pcscd counts as a skip; any other start failure is a real one.
        if (!umgebung_) {
            if (belegt_)
                GTEST_SKIP() << grund_.toStdString();
            FAIL() << "the PC/SC stack does not start: " << grund_.toStdString();
        }
        // The old values are taken before anything is changed, because TearDown writes them back.
        alterOrdner_ = platform::ProgramFolder();
        alterTrenner_ = vb::DecimalSeparator();
        platform::SetProgramFolder(tmp.path());
        ruxtest::AllesZuruecksetzen();
        platform::KartenTreiberEinsetzen(nullptr);  // the PC/SC driver
        // The comma is needed to read the booking text "50;1,5;1;0;", and the date format below
        // gives the "16.12.2026" expected in the reports.
        vb::SetDecimalSeparator(QLatin1Char(','));
        vb::SetDateFormat(QStringLiteral("dd.MM.yyyy"));
        LinienEinstellungen.LinienNummer = 4;
        LinienEinstellungen.Standnummer = 1;
        LinienEinstellungen.KartenLeser = 1;
        // The simulator is the same process for all tests: a card left in by the test before is
        // taken out, and "pin" without a number drops a PIN such as 2468.
        ASSERT_TRUE(karte(QStringLiteral("remove")));
        ASSERT_TRUE(karte(QStringLiteral("pin")));
        // The daemon lists the virtual reader once it has loaded its driver.
        ASSERT_TRUE(ruxtest::WartenBis(
            [] {
                QByteArray a;
                platform::SCardComand(0, "Device,List", 0, {}, 0, a, 200);
                return platform::KartenAntwortText(a).startsWith(QStringLiteral("COM1 Virtual PCD"));
            },
            15000))
            << umgebung_->DaemonLog().toStdString();
        // The card of the test before is out for the daemon too.
        ASSERT_TRUE(ruxtest::WartenBis([] { return kartenStatus() == QStringLiteral("inactive"); }, 15000));
    }

    // Asks the driver directly, past the window, so that waiting in SetUp neither loads the window
    // nor changes its card state.
    static QString kartenStatus()
    {
        QByteArray a;
        platform::SCardComand(0, "Card,Info,Status", 0, {}, 0, a, 200);
        return platform::KartenAntwortText(a);
    }
    void TearDown() override
    {
        // TearDown also runs after a skipped or failed SetUp. The old folder and separator were
        // not saved then, and restoring them would set empty values.
        if (!umgebung_)
            return;
        ruxtest::AllesZuruecksetzen();
        LinienEinstellungen = {};
        vb::SetDateFormat(QString());
        vb::SetDecimalSeparator(alterTrenner_);
        platform::SetProgramFolder(alterOrdner_);
    }

    // Reports a refused command together with the simulator's answer. The result is returned as
    // well, so that callers can stop with ASSERT_TRUE.
    bool karte(const QString& befehl)
    {
        QString antwort;
        const bool ok = umgebung_->Karte(befehl, &antwort);
        if (!ok)
            ADD_FAILURE() << befehl.toStdString() << ": " << antwort.toStdString();
        return ok;
    }

    // A card image: the maker tag, the encoded INI text, its zero byte, then a filler that
    // shows how far a write went.
    void kartenBild(const QString& ini)
    {
        // Latin-1 makes one byte of each character, so text positions are also byte positions on
        // the card.
        QByteArray b = (KartenKennung + KartenTextKodieren(ini)).toLatin1();
        b.append('\0');
        b.append(QByteArray(600, 'Z'));
        tmp.write(QStringLiteral("karte.bin"), b);
        ASSERT_TRUE(karte(QStringLiteral("load ") + tmp.file(QStringLiteral("karte.bin"))));
    }
    // Gives an empty array when the dump fails; a caller that indexes into it must check the size
    // first.
    QByteArray kartenSpeicher()
    {
        if (!karte(QStringLiteral("dump ") + tmp.file(QStringLiteral("dump.bin"))))
            return {};
        return tmp.read(QStringLiteral("dump.bin"));
    }

    // Polls as the network tick does until the card state is the one wanted.
    static bool pollenBis(int status)
    {
        // Status 1 is reached after an insertion, 2 after a removal. The daemon notices a change
        // with a delay, so a single poll right after the simulator's command may still see the old
        // state.
        return ruxtest::WartenBis(
            [status] {
                frmKartenLeser().KLAbfrage();
                return frmKartenLeser().mKartenStatus == status;
            },
            15000);
    }

    // Nothing in these tests takes entries out, so the list grows with each report and its size
    // shows whether a new one was made.
    static QStringList queue2() { return DutyList(2).Zeilen(); }

    ruxtest::TempFolder tmp;
    QString alterOrdner_;
    QChar alterTrenner_;
    static inline cardsim::PcscUmgebung* umgebung_ = nullptr;
    static inline QString grund_;
    static inline bool belegt_ = false;
};

TEST_F(KartenLeserEndeZuEndeTest, EinsteckenUndEntnehmenMeldenDieKarteUndIhrGuthaben)
{
    kartenBild(QStringLiteral("[Allgemein]\r\nFunktion=10\r\n[Zeit]\r\nKartenNr=815\r\nBenutzerNr=33\r\nBenutzer=Jörg Maß"));
    ruxtest::Uhr().Stellen(QDateTime(QDate(2026, 12, 16), QTime(18, 30, 0)));
    frmKartenLeserFenster& k = frmKartenLeser();
    EXPECT_EQ(k.mKartenLeserPort, QStringLiteral("1"));
    k.KLAbfrage();
    EXPECT_EQ(ruxtest::Element<QLabel>(&k, "LabelSt")->text(), QStringLiteral(">inactive<"));
    EXPECT_EQ(KarteAktiv, 0);

    ASSERT_TRUE(karte(QStringLiteral("insert")));
    ASSERT_TRUE(pollenBis(1)) << umgebung_->KartenLog().toStdString();
    EXPECT_EQ(ruxtest::Element<QLabel>(&k, "LabelSt")->text(), QStringLiteral(">active<"));
    EXPECT_EQ(KarteAktiv, 1);
    // The insertion queues exactly one report, however many polls were needed to see the card.
    EXPECT_EQ(queue2(), QStringList{QStringLiteral("4 815;33;Jörg Maß")});
    const QByteArray ini = tmp.read(QStringLiteral("TUW-Karten.INI"));
    // The umlauts are single Latin-1 bytes in the copy. Only the beginning is compared, because
    // the start time is added behind the card's own keys.
    EXPECT_TRUE(ini.startsWith("[Allgemein]\r\nFunktion=10\r\n[Zeit]\r\nKartenNr=815\r\nBenutzerNr=33\r\nBenutzer=J\xF6rg Ma\xDF\r\n"))
        << ini.toStdString();
    const platform::ProfileFile kopie(tmp.file(QStringLiteral("TUW-Karten.INI")));
    EXPECT_EQ(kopie.getString(QStringLiteral("Zeit"), QStringLiteral("AnfangsZeitDatum")), QStringLiteral("16.12.2026;18:30:00"));

    // 20 shots of a booking of 50 at 1,5 per shot: 20 left, 30 used.
    BuchungLesen(QStringLiteral("50;1,5;1;0;"));
    Guthaben = 20;
    GebuchteSchuesse = 20;
    ruxtest::Uhr().Stellen(QDateTime(QDate(2026, 12, 16), QTime(18, 45, 30)));
    ASSERT_TRUE(karte(QStringLiteral("remove")));
    ASSERT_TRUE(pollenBis(2));
    ASSERT_EQ(queue2().size(), 2);
    // From 18:30:00 to 18:45:30 are 15 minutes 30 seconds, hence 930. The 20 shots at 1,5 use 30
    // of the 50 booked, which leaves 20.
    EXPECT_EQ(queue2()[1], QStringLiteral("5 815;33;Jörg Maß;16.12.2026;18:30:00;16.12.2026;18:45:30;930;1;4;20;20;30"));
    EXPECT_EQ(KarteAktiv, 0);
    EXPECT_EQ(BuchungsArt, 0);

    // The pause: a card put in again is not seen until Timer2 has ended it.
    EXPECT_TRUE(k.Timer2.isActive());
    EXPECT_EQ(k.Timer2.interval(), 1000);
    k.Timer2.stop();  // the test ends the pause itself, below
    ASSERT_TRUE(karte(QStringLiteral("insert")));
    // Waits on KarteAktiv, which follows the reader even during the pause. Waiting for
    // mKartenStatus 1 would run into the time limit, as it stays 2 until the pause ends.
    ASSERT_TRUE(ruxtest::WartenBis(
        [&] {
            k.KLAbfrage();
            return KarteAktiv == 1;
        },
        15000));
    EXPECT_EQ(k.mKartenStatus, 2);
    EXPECT_EQ(queue2().size(), 2);
    k.Timer2_Timer();
    // One poll is enough here, since the reader already reports the card; the third report is its
    // new insertion.
    k.KLAbfrage();
    EXPECT_EQ(k.mKartenStatus, 1);
    EXPECT_EQ(queue2().size(), 3);
}

TEST_F(KartenLeserEndeZuEndeTest, LoeschenSchreibt174BytesInDieKarte)
{
    kartenBild(QStringLiteral("[Allgemein]\r\nFunktion=1\r\n[Zeit]\r\nKartenNr=9"));
    ASSERT_TRUE(karte(QStringLiteral("insert")));
    frmKartenLeserFenster& k = frmKartenLeser();
    ASSERT_TRUE(pollenBis(1));
    // The card has no BenutzerNr and no Benutzer, so the report carries the defaults 0 and
    // "Muster".
    EXPECT_EQ(queue2(), QStringList{QStringLiteral("2 9;0;Muster")});
    k.KarteLoeschen();
    EXPECT_EQ(ruxtest::Element<QLabel>(&k, "Label1")->text(), QStringLiteral("Loeschen - OK"));
    const QByteArray speicher = kartenSpeicher();
    // Byte 174 is read below, so at least 175 bytes must be there; a failed dump stops here too.
    ASSERT_GE(speicher.size(), 175);
    // The zero byte belongs to the 174 written bytes, so tag and erase text together have 173.
    EXPECT_EQ(speicher.left(174), (KartenKennung + KartenLoeschText).toLatin1() + '\0');
    EXPECT_EQ(speicher.at(174), 'Z') << "nothing behind the 174 bytes is written";
    const QString log = umgebung_->KartenLog();
    EXPECT_TRUE(log.contains(QStringLiteral("WRITE 0 174 -> 9000"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("VERIFY"))) << "no PIN is configured";

    // Read back: an erased card has no keys.
    k.KarteAuslesen();
    // The order matters: the data read from the card is converted, written to the INI copy, and
    // only then loaded from it into the fields.
    k.DatenKonvertieren(0);
    k.KartenIniSchreiben();
    k.INI_Laden();
    // The number was 9 before, so 0 shows that the fields were really reloaded. The name was
    // already the default "Muster" and cannot show this.
    EXPECT_EQ(k.mKartenNr, 0);
    EXPECT_EQ(k.mBenutzer, QStringLiteral("Muster"));
}

TEST_F(KartenLeserEndeZuEndeTest, EineKarteMitPinWirdNurMitDerEingestelltenPinBeschrieben)
{
    kartenBild(QStringLiteral("[Zeit]\r\nKartenNr=3"));
    ASSERT_TRUE(karte(QStringLiteral("pin 2468")));
    ASSERT_TRUE(karte(QStringLiteral("insert")));
    {
        frmKartenLeserFenster& k = frmKartenLeser();
        ASSERT_TRUE(pollenBis(1));
        k.KarteLoeschen();
        // The card asks for a PIN but none is configured: the write goes out without a VERIFY, and
        // the card refuses it.
        EXPECT_TRUE(ruxtest::Element<QLabel>(&k, "Label1")->text().startsWith(QStringLiteral("ERROR: 16982 Card answered status word 6982")))
            << ruxtest::Element<QLabel>(&k, "Label1")->text().toStdString();
        EXPECT_FALSE(umgebung_->KartenLog().contains(QStringLiteral("VERIFY")));
        KartenLeserEntladen();
        // Runs the deferred deletion now, so that the second half gets a newly loaded window. The
        // reference k ends with this block and must not be used after the unload.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The refused write left the old text in place: behind the 32 bytes of the tag still stands
    // the encoded start of "[Zeit]".
    EXPECT_EQ(kartenSpeicher().mid(32, 4), KartenTextKodieren(QStringLiteral("[Z")).toLatin1());

    // The line end in the file is not part of the PIN: the card accepts the VERIFY below.
    tmp.write(QStringLiteral("pin"), "2468\n");
    QFile::setPermissions(tmp.file(QStringLiteral("pin")), QFile::ReadOwner | QFile::WriteOwner);
    tmp.write(QStringLiteral("platform.ini"),
              QStringLiteral("[Kartenleser]\r\nPinDatei=%1\r\n").arg(tmp.file(QStringLiteral("pin"))).toUtf8());
    frmKartenLeserFenster& k = frmKartenLeser();
    // The card is still in the reader from the first half, and erasing needs no poll of the new
    // window beforehand.
    k.KarteLoeschen();
    EXPECT_EQ(ruxtest::Element<QLabel>(&k, "Label1")->text(), QStringLiteral("Loeschen - OK"));
    const QString log = umgebung_->KartenLog();
    EXPECT_TRUE(log.contains(QStringLiteral("VERIFY -> 9000"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("2468"))) << "the PIN is never logged";
    EXPECT_EQ(kartenSpeicher().left(174), (KartenKennung + KartenLoeschText).toLatin1() + '\0');
}

} // namespace
