// The card-reader window on a fake driver: what an insertion and a removal report and
// store, the pause after a removal, the booking at removal, the write PIN, the reader list.
// The same paths against pcscd and a simulated card: tests/karte.
#include "extras/fenster/frmKartenLeser.h"

#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "extras/KartenDaten.h"
#include "extras/fenster/frmWerbung.h"
#include "network/Buchungen.h"
#include "network/DutyList.h"
#include "config/Netzwerk.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/vb.h"
#include "shots/Menu.h"
#include "support/Elemente.h"
#include "support/KartenTreiberFake.h"
#include "support/TempFolder.h"
#include "support/TestUhr.h"
#include "support/Zuruecksetzen.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace rux;

namespace {

// The name is put in by the last arg call, so a percent sign in it is not taken for a placeholder.
// KartenTextKodieren then turns the INI text into what the card holds, and toLatin1 makes one byte
// of each character, which covers the ö and ß used below.
QByteArray kartenText(int funktion, int nr, int benutzerNr, const char* benutzer)
{
    const QString ini = QStringLiteral("[Allgemein]\r\nFunktion=%1\r\n[Zeit]\r\nKartenNr=%2\r\nBenutzerNr=%3\r\nBenutzer=%4")
                            .arg(funktion)
                            .arg(nr)
                            .arg(benutzerNr)
                            .arg(QString::fromUtf8(benutzer));
    return KartenTextKodieren(ini).toLatin1();
}

// ProgramFolder, decimal separator, date format, settings and card driver are global to the
// process. SetUp therefore saves what TearDown has to put back, and a test that exchanges one of
// them itself must restore it before it ends.
class KartenLeserTest : public ::testing::Test {
protected:
    // The old folder and separator are read before anything is changed. The driver goes in after
    // the reset and before any test asks for frmKartenLeser(), because loading that window already
    // sends commands to the driver.
    void SetUp() override
    {
        alterOrdner_ = platform::ProgramFolder();
        alterTrenner_ = vb::DecimalSeparator();
        // TUW-Karten.INI, the pin file and platform.ini are looked up in the program folder, so
        // each test works on files of its own.
        platform::SetProgramFolder(tmp.path());
        ruxtest::AllesZuruecksetzen();
        platform::KartenTreiberEinsetzen(&treiber);
        // Credits in the removal message are written with this separator, as in 4,12, and the
        // dates with the format set next, as in 16.12.2026. The expected strings depend on both.
        vb::SetDecimalSeparator(QLatin1Char(','));
        vb::SetDateFormat(QStringLiteral("dd.MM.yyyy"));
        // The two numbers differ so that a swap would show: the removal message carries the
        // Standnummer first and the LinienNummer after it, as in ;1205;2;7;.
        LinienEinstellungen.LinienNummer = 7;
        LinienEinstellungen.Standnummer = 2;
        LinienEinstellungen.KartenLeser = 1;
        // The clock stands still until a test moves it. 10:00:00 is 10 * 3600 = 36000 seconds
        // after midnight, the Anfangszeit expected below.
        ruxtest::Uhr().Stellen(QDateTime(QDate(2026, 12, 16), QTime(10, 0, 0)));
    }
    // Runs while treiber and tmp still exist, since gtest destroys the fixture's members only
    // after TearDown. The reset comes first, before the settings and the folder it may work with
    // are changed back.
    void TearDown() override
    {
        ruxtest::AllesZuruecksetzen();
        LinienEinstellungen = {};
        vb::SetDateFormat(QString());
        vb::SetDecimalSeparator(alterTrenner_);
        platform::SetProgramFolder(alterOrdner_);
    }

    // Builds a new DutyList at each call, so the result shows the queue as it stands at that
    // moment and has to be fetched again after every poll.
    QStringList queue2() const { return DutyList(2).Zeilen(); }

    ruxtest::TempFolder tmp;
    ruxtest::KartenTreiberFake treiber;
    QString alterOrdner_;
    QChar alterTrenner_;
};

TEST_F(KartenLeserTest, BeimLadenWirdDerLeserGewaehltUndDieKarteVerlangt)
{
    // The picture must be on disk before the first call of frmKartenLeser(), which loads the
    // window and with it the advertising. Its odd size of 40 x 30 proves below that this file is
    // the one shown.
    QImage b(40, 30, QImage::Format_RGB32);
    b.fill(Qt::green);
    b.save(tmp.file(QStringLiteral("chipkartebild.bmp")), "BMP");
    frmKartenLeserFenster& k = frmKartenLeser();
    // The whole command list is compared, so loading may send only these two, in this order. No
    // card command goes out before the first poll.
    EXPECT_EQ(treiber.Befehle, (QByteArrayList{"Device,List", "Device,SearchComPort,1"}));
    EXPECT_EQ(k.mKartenLeserPort, QStringLiteral("1"));
    EXPECT_EQ(ruxtest::Element<QLineEdit>(&k, "Text1")->text(), QStringLiteral("1"));
    EXPECT_EQ(ruxtest::Element<QLabel>(&k, "Label1")->text(), QStringLiteral("OK"));
    EXPECT_FALSE(k.isVisible());
    EXPECT_TRUE(frmWerbung().isVisible());
    EXPECT_EQ(ruxtest::Element<QLabel>(&frmWerbung(), "imgWerbung")->pixmap().size(), QSize(40, 30));
    EXPECT_TRUE(KartenLeserGeladen());
}

// Follows the card state through one full round: 0 waits for a card, 1 has one in, 2 is the pause
// after a removal, and Timer2 leads back to 0. Each poll acts on the state the one before it left,
// so the steps cannot be reordered.
TEST_F(KartenLeserTest, EinsteckenUndEntnehmenEinerGuthabenkarte)
{
    frmKartenLeserFenster& k = frmKartenLeser();
    // Cleared by hand so that the -1 expected after the insertion can only come from the poll that
    // found the card.
    KartenLeserVerbunden = 0;
    k.KLAbfrage();
    EXPECT_EQ(ruxtest::Element<QLabel>(&k, "LabelSt")->text(), QStringLiteral(">inactive<"));
    EXPECT_FALSE(ruxtest::Element<QPushButton>(&k, "Command8a0")->isEnabled());
    EXPECT_EQ(KarteAktiv, 0);
    EXPECT_TRUE(queue2().isEmpty());

    // Funktion 10 makes this a credit card, which is announced with message 4 and signed off with
    // message 5. The cards with a Funktion below 10 in this file give 2 and 1 instead.
    treiber.KarteMit(kartenText(10, 4711, 42, "Jörg; Maß"));
    k.KLAbfrage();
    EXPECT_EQ(k.mKartenStatus, 1);
    EXPECT_EQ(KarteAktiv, 1);
    EXPECT_TRUE(ruxtest::Element<QPushButton>(&k, "Command8a0")->isEnabled());
    EXPECT_EQ(KartenLeserVerbunden, -1);
    // The field separator inside the name cannot split the message.
    EXPECT_EQ(queue2(), QStringList{QStringLiteral("4 4711;42;Jörg, Maß")});
    EXPECT_EQ(ruxtest::Element<QLabel>(&k, "lblNachrichten")->text(), QStringLiteral("4 4711;42;Jörg, Maß"));
    EXPECT_EQ(ruxtest::Element<QLabel>(&frmWerbung(), "lblNachricht")->text().trimmed(), QStringLiteral("Karte wird geprüft..."));
    EXPECT_FALSE(frmWerbung().tmrNachricht.isActive());
    const platform::ProfileFile ini(tmp.file(QStringLiteral("TUW-Karten.INI")));
    EXPECT_EQ(ini.getString(QStringLiteral("Zeit"), QStringLiteral("AnfangsZeitDatum")), QStringLiteral("16.12.2026;10:00:00"));
    EXPECT_EQ(ini.getString(QStringLiteral("Zeit"), QStringLiteral("Anfangszeit")), QStringLiteral("36000"));
    EXPECT_EQ(ini.getString(QStringLiteral("Zeit"), QStringLiteral("Dauer")), QStringLiteral("0"));
    EXPECT_EQ(ini.getString(QStringLiteral("Zeit"), QStringLiteral("KartenNr")), QStringLiteral("4711"));

    // Polls with the card in change nothing.
    k.KLAbfrage();
    EXPECT_EQ(queue2().size(), 1);

    // A booking of 100 at 2 per shot, 12 shots: 76 left, 24 used.
    BuchungLesen(QStringLiteral("100;2;1;0;"));
    Guthaben = 76;
    GebuchteSchuesse = 12;
    // 20 minutes and 5 seconds after the insertion: 20 * 60 + 5 = 1205, the duration expected in
    // the message and in the INI file.
    ruxtest::Uhr().Stellen(QDateTime(QDate(2026, 12, 16), QTime(10, 20, 5)));
    treiber.KarteDrin = false;
    k.KLAbfrage();
    // Stops the test here if the message is missing, since the index 1 below would then be out of
    // range.
    ASSERT_EQ(queue2().size(), 2);
    // After the card data come start date and time, end date and time, seconds, Standnummer,
    // LinienNummer, credit left, shots and credit used. The 76 is still in the message although
    // Guthaben is 0 afterwards, so the message has to be put together before the booking is
    // cleared.
    EXPECT_EQ(queue2()[1],
              QStringLiteral("5 4711;42;Jörg, Maß;16.12.2026;10:00:00;16.12.2026;10:20:05;1205;2;7;76;12;24"));
    EXPECT_EQ(BuchungsArt, 0);
    EXPECT_EQ(Guthaben, 0.0);
    EXPECT_FALSE(Menu().tmrBuchungen.isActive());
    // While state 2 lasts, polls report nothing, even with a card in the reader. The pause is a
    // single Timer2 interval of one second.
    EXPECT_EQ(k.mKartenStatus, 2);
    EXPECT_TRUE(k.Timer2.isActive());
    EXPECT_EQ(k.Timer2.interval(), 1000);
    EXPECT_TRUE(frmWerbung().isVisible());
    EXPECT_FALSE(ruxtest::Element<QLabel>(&frmWerbung(), "lblNachricht")->isVisible());
    const platform::ProfileFile nachher(tmp.file(QStringLiteral("TUW-Karten.INI")));
    EXPECT_EQ(nachher.getString(QStringLiteral("Zeit"), QStringLiteral("Dauer")), QStringLiteral("1205"));
    EXPECT_EQ(nachher.getString(QStringLiteral("Zeit"), QStringLiteral("EndZeitDatum")), QStringLiteral("16.12.2026;10:20:05"));

    // A card in during the pause is handled at the first poll after it.
    treiber.KarteDrin = true;
    k.KLAbfrage();
    EXPECT_EQ(queue2().size(), 2);
    // The timer's handler is called directly, which spares the test the second of waiting. It
    // stops the timer and sets the state to 0, and only then can a poll see the card as newly
    // inserted.
    k.Timer2_Timer();
    EXPECT_FALSE(k.Timer2.isActive());
    EXPECT_EQ(k.mKartenStatus, 0);
    k.KLAbfrage();
    EXPECT_EQ(queue2().size(), 3);
    EXPECT_EQ(k.mKartenStatus, 1);
}

// One removal case: the card is put in at 23:59:50 on 16 December and taken out on the 17th.
struct Entnahme {
    // Becomes part of the test's name, so gtest allows only letters, digits and underscores here.
    const char* name;
    // Decides the form of the message. Below 10 it ends with the LinienNummer and the booking goes
    // on; 10 and 12 add credit, shots and used credit, and end the booking.
    int funktion;
    // Credit left at the removal, out of a booking of 10.
    double guthaben;
    const char* ende;  // time of removal
    // The complete queue entry in UTF-8, including the leading message number.
    const char* meldung;
};

class KartenLeserEntnahmeTest : public KartenLeserTest, public ::testing::WithParamInterface<Entnahme> {};

TEST_P(KartenLeserEntnahmeTest, MeldetDieNutzung)
{
    const Entnahme& f = GetParam();
    frmKartenLeserFenster& k = frmKartenLeser();
    ruxtest::Uhr().Stellen(QDateTime(QDate(2026, 12, 16), QTime(23, 59, 50)));
    treiber.KarteMit(kartenText(f.funktion, 5, 6, "Anna"));
    k.KLAbfrage();
    // A booking of 10. The credit is set after it, so that the row's value is the one the removal
    // finds.
    BuchungLesen(QStringLiteral("10;1;0;1;"));
    Guthaben = f.guthaben;
    GebuchteSchuesse = 3;
    ruxtest::Uhr().Stellen(QDateTime(QDate(2026, 12, 17), QTime::fromString(QString::fromLatin1(f.ende))));
    treiber.KarteDrin = false;
    k.KLAbfrage();
    ASSERT_EQ(queue2().size(), 2);
    EXPECT_EQ(queue2()[1], QString::fromUtf8(f.meldung));
    // After this booking BuchungsArt is 2. It has to stay 2, with the timer still running, for a
    // card below 10, because such a card did not bring the credit.
    EXPECT_EQ(BuchungsArt, f.funktion < 10 ? 2 : 0) << "only a credit card ends the booking";
    EXPECT_EQ(Menu().tmrBuchungen.isActive(), f.funktion < 10);
}

// Across midnight the seconds of the day fall from 86390 to 15, and 15 - 86390 + 86400 = 25. The
// credit 4.125 lies exactly between two cents: it is reported as 4,12 and the rest, 10 - 4.125 =
// 5.875, as 5,88, so ties go to the even digit. With -3 the credit counts as 0 and the used part
// is 10 - 0 = 10.
INSTANTIATE_TEST_SUITE_P(
    Faelle, KartenLeserEntnahmeTest,
    ::testing::Values(
        // Held over midnight: 10 s before and 15 s after; the duration goes on over 0.
        Entnahme{"UeberMitternacht", 9, 4, "00:00:15", "1 5;6;Anna;16.12.2026;23:59:50;17.12.2026;00:00:15;25;2;7"},
        Entnahme{"FunktionZehn", 10, 4.125, "00:00:15",
                 "5 5;6;Anna;16.12.2026;23:59:50;17.12.2026;00:00:15;25;2;7;4,12;3;5,88"},
        // A negative credit is reported as 0; the used credit is then the whole booking.
        Entnahme{"NegativesGuthaben", 12, -3, "00:00:15",
                 "5 5;6;Anna;16.12.2026;23:59:50;17.12.2026;00:00:15;25;2;7;0;3;10"}),
    [](const ::testing::TestParamInfo<Entnahme>& i) { return std::string(i.param.name); });

// The card can be read but has neither an [Allgemein] nor a [Zeit] section. The insertion is still
// reported, as message 2 with the numbers 0 and the name Muster, so the receiver gets a complete
// line.
TEST_F(KartenLeserTest, EineKarteOhneSchluesselMeldetDieVorgaben)
{
    frmKartenLeserFenster& k = frmKartenLeser();
    treiber.KarteMit(KartenTextKodieren(QStringLiteral("[Sonst]\r\nx=1")).toLatin1());
    k.KLAbfrage();
    EXPECT_EQ(queue2(), QStringList{QStringLiteral("2 0;0;Muster")});
}

TEST_F(KartenLeserTest, EinFehlenderStatusZaehltAlsKeineKarte)
{
    frmKartenLeserFenster& k = frmKartenLeser();
    treiber.KarteMit(kartenText(1, 1, 1, "A"));
    k.KLAbfrage();
    // The card stays in the fake reader and only the status call fails. The poll treats that like
    // a removal: state 2, KarteAktiv 0 and a message 1 in the queue.
    treiber.StatusFehler = true;
    // A marker text, so that any write to the field during the failed poll would be seen.
    ruxtest::Element<QLabel>(&k, "LabelSt")->setText(QStringLiteral("vorher"));
    k.KLAbfrage();
    EXPECT_EQ(ruxtest::Element<QLabel>(&k, "LabelSt")->text(), QStringLiteral("vorher")) << "a failed call leaves the status field";
    EXPECT_EQ(k.mKartenStatus, 2);
    EXPECT_EQ(KarteAktiv, 0);
    EXPECT_TRUE(queue2().last().startsWith(QStringLiteral("1 1;1;A;")));
}

TEST_F(KartenLeserTest, EinPollWaehrendDesEinsteckensKehrtSofortZurueck)
{
    frmKartenLeserFenster& k = frmKartenLeser();
    treiber.KarteMit(kartenText(1, 8, 9, "B"));
    int zwischendurch = 0;
    // The insertion lets the message queue run: a poll that comes in there finds the card
    // state not yet changed.
    QTimer::singleShot(0, &k, [&] {
        ++zwischendurch;
        k.KLAbfrage();
    });
    k.KLAbfrage();
    // Without this check the test would also pass if the inner poll had not run at all. The single
    // queue entry then shows that the inner poll did not report the card a second time.
    EXPECT_EQ(zwischendurch, 1);
    EXPECT_EQ(queue2(), QStringList{QStringLiteral("2 8;9;B")});
}

TEST_F(KartenLeserTest, LoeschenSchreibt174BytesUndPrueftDiePinNurWennSieEingestelltIst)
{
    frmKartenLeserFenster& k = frmKartenLeser();
    treiber.KarteMit(kartenText(1, 1, 1, "A"));
    k.KarteLoeschen();
    EXPECT_EQ(treiber.Geschrieben, 174);
    // The zero byte after the erase text belongs to what is written; it marks where the text ends,
    // whatever the card held behind it.
    EXPECT_TRUE(treiber.Speicher.startsWith((KartenKennung + KartenLoeschText).toLatin1() + '\0'));
    EXPECT_EQ(ruxtest::Element<QLabel>(&k, "Label1")->text(), QStringLiteral("Loeschen - OK"));
    for (const QByteArray& b : treiber.Befehle)
        EXPECT_FALSE(b.startsWith("Card,MemVerifyPin")) << "no PIN configured";

    // An erased card yields no keys.
    k.KLAbfrage();
    EXPECT_EQ(queue2(), QStringList{QStringLiteral("2 0;0;Muster")});
}

TEST_F(KartenLeserTest, DiePinKommtAusIhrerDateiUndWirdNieGezeigt)
{
    // The line break at the end of the file is not part of the PIN: the command expected below
    // carries 1234 alone.
    tmp.write(QStringLiteral("pin"), "1234\n");
    // Set explicitly, since the permissions of a new file depend on the umask and the PIN counts
    // only when others cannot read the file. Pin file and platform.ini are both in place before
    // the window is loaded.
    QFile::setPermissions(tmp.file(QStringLiteral("pin")), QFile::ReadOwner | QFile::WriteOwner);
    tmp.write(QStringLiteral("platform.ini"),
              QStringLiteral("[Kartenleser]\r\nPinDatei=%1\r\n").arg(tmp.file(QStringLiteral("pin"))).toUtf8());
    treiber.Pin = "1234";
    treiber.KarteMit(kartenText(1, 1, 1, "A"));
    frmKartenLeserFenster& k = frmKartenLeser();
    EXPECT_FALSE(ruxtest::Element<QLineEdit>(&k, "Text2")->isVisible());
    EXPECT_EQ(ruxtest::Element<QLineEdit>(&k, "Text2")->echoMode(), QLineEdit::Password);
    // The text goes to the card as it stands, as six digit characters and not as the three bytes
    // they could encode. KarteBeschreiben does not convert; that is left to DatenKonvertieren.
    ruxtest::Element<QPlainTextEdit>(&k, "Text4")->setPlainText(QStringLiteral("616263"));
    k.KarteBeschreiben();
    EXPECT_TRUE(treiber.Befehle.contains("Card,MemVerifyPin,1234"));
    EXPECT_EQ(ruxtest::Element<QLabel>(&k, "Label1")->text(), QStringLiteral("Schreiben - OK"));
    // The text begins at byte 32 of the card. The length 7 is given because the constructor would
    // otherwise stop at the zero byte and leave it out of the comparison.
    EXPECT_EQ(treiber.Speicher.mid(32, 7), QByteArray("616263\0", 7));
    for (const QString& z : Diagnose().Zeilen)
        EXPECT_FALSE(z.contains(QStringLiteral("1234")));
}

TEST_F(KartenLeserTest, EineFremdLesbarePinDateiGiltNichtUndWirdGemeldet)
{
    tmp.write(QStringLiteral("pin"), "1234\n");
    // Differs from the test before only in ReadOther, so the refusal can come from nothing but
    // that permission.
    QFile::setPermissions(tmp.file(QStringLiteral("pin")), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    tmp.write(QStringLiteral("platform.ini"),
              QStringLiteral("[Kartenleser]\r\nPinDatei=%1\r\n").arg(tmp.file(QStringLiteral("pin"))).toUtf8());
    // Switched on before the window is loaded, so that a report made during loading is recorded as
    // well.
    Diagnose().Auswaehlen(6, true);
    treiber.Pin = "1234";
    treiber.KarteMit(kartenText(1, 1, 1, "A"));
    frmKartenLeserFenster& k = frmKartenLeser();
    EXPECT_TRUE(ruxtest::Element<QLineEdit>(&k, "Text2")->text().isEmpty());
    k.KarteLoeschen();
    // The fake demands a PIN and the window has none to send, so the write fails and the driver's
    // error number reaches Label1. The space after the number keeps a longer one from matching.
    EXPECT_TRUE(ruxtest::Element<QLabel>(&k, "Label1")->text().startsWith(QStringLiteral("ERROR: 16982 ")));
    EXPECT_TRUE(Diagnose().Zeilen.join(QLatin1Char('\n')).contains(QStringLiteral("keine PIN")));
}

// Direction 1 turns each character into two hex digits, direction 0 turns them back. The text is
// taken line by line: [A] becomes 5B415D, b=1 becomes 623D31, and the line break between them
// stays a line break. Empty text stays empty.
TEST_F(KartenLeserTest, KonvertierenInBeideRichtungen)
{
    frmKartenLeserFenster& k = frmKartenLeser();
    k.DatenKonvertieren(0);
    EXPECT_TRUE(ruxtest::Element<QPlainTextEdit>(&k, "Text4")->toPlainText().isEmpty());
    ruxtest::Element<QPlainTextEdit>(&k, "Text4")->setPlainText(QStringLiteral("[A]\nb=1"));
    k.DatenKonvertieren(1);
    EXPECT_EQ(ruxtest::Element<QPlainTextEdit>(&k, "Text4")->toPlainText(), QStringLiteral("5B415D\n623D31"));
    k.DatenKonvertieren(0);
    EXPECT_EQ(ruxtest::Element<QPlainTextEdit>(&k, "Text4")->toPlainText(), QStringLiteral("[A]\nb=1"));
}

TEST_F(KartenLeserTest, EineLeserlisteOhneComGibtDenPortAusDemDrittenUndViertenZeichen)
{
    // Loaded while the fixture's driver is still in place, so that the special list below serves
    // only the calls made in the loop.
    frmKartenLeserFenster& k = frmKartenLeser();
    // Replaces the answer to Device,List alone and passes every other command on to the fake,
    // which keeps the rest of the reader's behaviour.
    struct ListeOhneCom : ruxtest::KartenTreiberFake {
        QByteArray liste;
        int32_t Befehl(const QByteArray& b, const QByteArray& e, QByteArray& a, int32_t n) override
        {
            if (b == "Device,List") {
                a = liste;
                return 0;
            }
            return KartenTreiberFake::Befehl(b, e, a, n);
        }
    } t;
    platform::KartenTreiberEinsetzen(&t);
    // In ab12cd the third and fourth characters give port 12; in abXYcd they are no number, which
    // gives 0. The last list does contain a com, in small letters, and there the digit behind it
    // counts: 3.
    for (const auto& [liste, port] : {std::pair{"ab12cd", "12"}, std::pair{"abXYcd", "0"}, std::pair{"x com3 y", "3"}}) {
        t.liste = liste;
        k.KartenLeserListe(1);
        EXPECT_EQ(ruxtest::Element<QLineEdit>(&k, "Text1")->text(), QString::fromLatin1(port)) << liste;
    }
    // t is a local object and the driver is held by its address. The fixture's driver must be back
    // before t goes out of scope, as TearDown still runs after that.
    platform::KartenTreiberEinsetzen(&treiber);
}

TEST_F(KartenLeserTest, DasFensterMitSeinenSichtbarenElementen)
{
    frmKartenLeserFenster& k = frmKartenLeser();
    treiber.KarteMit(kartenText(10, 4711, 42, "Anna"));
    k.KLAbfrage();
    // grab() draws the window without showing it. For the same reason the buttons are asked with
    // isVisibleTo(&k): isVisible() is false for every child of a hidden window.
    const QImage bild = k.grab().toImage();
    // With RUX_BILDER_ORDNER set, the picture is also kept for viewing; without it nothing is
    // written.
    if (const QString ordner = qEnvironmentVariable("RUX_BILDER_ORDNER"); !ordner.isEmpty())
        bild.save(ordner + QStringLiteral("/frmKartenLeser.png"));
    EXPECT_EQ(bild.size(), QSize(562, 418));
    EXPECT_EQ(k.windowTitle(), QStringLiteral("Tolvan Kartenleser - TUW 2002"));
    QStringList sichtbar;
    for (const QPushButton* b : k.findChildren<QPushButton*>())
        if (b->isVisibleTo(&k))
            sichtbar << b->text();
    // findChildren follows the object tree, so sorting makes the comparison independent of the
    // order in which the buttons were created.
    sichtbar.sort();
    EXPECT_EQ(sichtbar, (QStringList{QStringLiteral("Daten konvertieren"), QStringLiteral("Daten rekonvertieren"),
                                     QStringLiteral("Karte auslesen"), QStringLiteral("Kartebeschreiben"),
                                     QStringLiteral("Kartenleser aktivieren"), QStringLiteral("Liste der Kartenleser")}));
    EXPECT_FALSE(ruxtest::Element<QLineEdit>(&k, "Text2")->isVisibleTo(&k));
    // The card's text appears decoded, and its CR LF pairs have become single line breaks.
    EXPECT_TRUE(ruxtest::Element<QPlainTextEdit>(&k, "Text4")->toPlainText().startsWith(QStringLiteral("[Allgemein]\nFunktion=10")));
}

TEST_F(KartenLeserTest, DerPollDesNetzwerksLaedtOderEntlaedtDasFenster)
{
    // KartenAbfrage has to load the window by itself here. A call of frmKartenLeser() in this test
    // would load it and hide a poll that does not.
    KartenAbfrage();
    EXPECT_TRUE(KartenLeserGeladen());
    LinienEinstellungen.KartenLeser = 0;
    KartenAbfrage();
    EXPECT_FALSE(KartenLeserGeladen());
}

} // namespace
