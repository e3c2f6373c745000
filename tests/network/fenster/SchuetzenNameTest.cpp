// A shooter's name is cleaned once, where it enters the lane: control bytes become blanks
// and ";" a comma. The server's name command is followed from its mailbox to the title bar,
// the result file's heading, the list of stored results and the print log; every other way
// in is a case of its own.
#include "network/BefehlTestHilfe.h"

#include "support/Elemente.h"

#include "devices/fenster/frmBarcodeScanner.h"
#include "extras/fenster/frmSchuetzeEingabe.h"
#include "network/NetzwerkAbfrage.h"
#include "panel/fenster/TitelleisteFenster.h"
#include "programme/fenster/LadenAlterDaten.h"
#include "shots/SchussVerarbeiten.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <functional>

using namespace rux;

namespace {

// What the lane keeps of "Ab", NUL, "c", ESC, "e".
const QString Sauber = QStringLiteral("Ab c e");

bool hatSteuerzeichen(const QByteArray& b)
{
    for (const char c : b)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\r' && c != '\n')
            return true;
    return false;
}

class SchuetzenNameTest : public ruxtest::BefehlTest {
protected:
    void TearDown() override
    {
        Fenster::Unload(QStringLiteral("LadenAlterDaten"));
        BefehlTest::TearDown();
    }
};

TEST_F(SchuetzenNameTest, AServerNameWithControlBytesIsCleanedFromTheMailboxToTheFilesAndTheTitleBar)
{
    StartPhase = 1;
    NetzwerkStatusAnzeigen();
    LinienEinstellungen.DruckEin = 1;
    LinienEinstellungen.Drucker_Netzwerk = 1;
    TitelleisteForm& titel = Titelleiste();
    TitelleisteFenster& leiste = TitelleisteFensterLaden();

    serverSchreibt(QStringLiteral("HServ7"), QByteArray("\"04Ab\x00" "c\x1b" "e\"\r\n", 13));
    ServerAbfrage_Timer();
    ASSERT_FALSE(tmp.exists(QStringLiteral("erg/HServ7.ctl"))) << "the lane fetched the command";
    EXPECT_EQ(AktuellerSchuetze, Sauber);
    titel.Abgleichen();
    EXPECT_EQ(ruxtest::Element<QLabel>(&leiste, "Schuetze")->text(), Sauber);

    // A hit stores the result file and writes the print log.
    AktDaten.XEingabe = 0;
    AktDaten.YEingabe = 0;
    AktDaten.TrefferTick = 1;
    AktDaten.TrefferZeit = 0;
    SchussUebergeben();
    const QByteArray datei = tmp.read(QStringLiteral("herg 1.dat"));
    ASSERT_FALSE(datei.isEmpty());
    const QByteArray kopf = datei.left(datei.indexOf('\n'));
    EXPECT_TRUE(kopf.contains(") Ab c e, ")) << kopf.toStdString();
    EXPECT_FALSE(hatSteuerzeichen(datei)) << "no control byte anywhere in the result file";

    const QByteArray log = tmp.read(QStringLiteral("0_rux_druck.log"));
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.contains("; Ab c e; ")) << log.toStdString();
    EXPECT_FALSE(hatSteuerzeichen(log));

    // The list of stored results shows the heading.
    LadenAlterDatenFenster& laden = LadenAlterDaten();
    laden.show();
    auto* liste = ruxtest::Element<QListWidget>(&laden, "BezeichnungsListe");
    ASSERT_EQ(liste->count(), 1);
    EXPECT_TRUE(liste->item(0)->text().contains(QStringLiteral(") Ab c e, "))) << liste->item(0)->text().toStdString();
}

// Each other way a name comes in, with control bytes and a ";" where the way lets them pass.
struct EingangFall {
    const char* name;
    std::function<void()> eingeben;
    const char* erwartet;
    bool titelleiste;  // the way also sets the title bar
};

class NamensEingang : public SchuetzenNameTest, public ::testing::WithParamInterface<EingangFall> {};

TEST_P(NamensEingang, TheNameIsCleanedWhereItEnters)
{
    const EingangFall& f = GetParam();
    Titelleiste().Schuetze.Caption = QStringLiteral("vorher");
    f.eingeben();
    const QString erwartet = QString::fromLatin1(f.erwartet);
    EXPECT_EQ(AktuellerSchuetze, erwartet);
    if (f.titelleiste) {
        EXPECT_EQ(Titelleiste().Schuetze.Caption, erwartet);
    }
}

const QString steuer = QStringLiteral("Ab") + QChar(1) + QStringLiteral("c") + QChar(0x1b) + QStringLiteral("e");

INSTANTIATE_TEST_SUITE_P(
    Wege, NamensEingang,
    ::testing::Values(
        EingangFall{"Server87",
                    [] { ASSERT_TRUE(NetzBefehlAusfuehren(QStringLiteral("87") + steuer + QStringLiteral(" ; 10 ; 10 ; ;"))); },
                    "Ab c e", true},
        EingangFall{"StartTelegram67",
                    [] {
                        ASSERT_TRUE(NetzBefehlAusfuehren(QStringLiteral("67x;y;42;") + steuer
                                                         + QStringLiteral(";K1;R1;LG 60;2;1;30;75;10")));
                    },
                    "Ab c e", false},
        EingangFall{"Partner75",
                    [] {
                        LinienEinstellungen.QOR3100Verbindung = 2;
                        ASSERT_TRUE(NetzBefehlAusfuehren(QStringLiteral("75K ; ") + steuer + QStringLiteral(" ; 3 ; 12 ; 110")));
                    },
                    "Ab c e", true},
        EingangFall{"Card06", [] { KartenBefehlAusfuehren(QStringLiteral("06") + steuer + QStringLiteral(";f")); },
                    "Ab c e,f", true},
        EingangFall{"BarcodeTN", [] { BarcodeAusfuehren(QStringLiteral("TNAb;c\"e")); }, "Ab,c'e", true},
        EingangFall{"PrizeKeyboard",
                    [] {
                        LinienEinstellungen.QOR3100Verbindung = 0;
                        frmSchuetzeEingabeFenster& k = frmSchuetzeEingabe();
                        ruxtest::Element<QLineEdit>(&k, "SchuetzenName")->setText(steuer + QStringLiteral(";f"));
                        k.OkKnopf();
                    },
                    "Ab c e,f", true}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace
