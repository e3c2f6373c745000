// Serial status lines as keys, with a serial control whose CTS, DSR and DCD the test sets
// (no pseudo-terminal carries modem lines): the turning-target and double-target blocks as
// a table of polls, one key per change of a contact, the port opened and closed with its
// lamps and messages, and the port number typed in.
#include "support/Geraetefenster.h"
#include "support/KontaktTastenSpur.h"
#include "support/Sprachtexte.h"
#include "support/Zuruecksetzen.h"

#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "devices/fenster/frmSerialIn.h"
#include "hitlink/fenster/frmMain.h"
#include "platform/SerialPort.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace rux;

namespace {

// A port with contacts on its status lines and no data.
class Kontakte : public platform::SerialControl {
public:
    bool setPortOpen(bool open) override
    {
        if (open && !open_ && oeffnenScheitert)
            return false;
        open_ = open;
        if (open)
            ++oeffnungen;
        return true;
    }
    bool PortOpen() const override { return open_; }
    int InBufferCount() override { return 0; }
    QByteArray Input() override { return {}; }
    bool Output(const QByteArray&) override { return open_; }
    bool Drain(int) override { return true; }
    void setRTSEnable(bool on) override { rts_ = on; }
    void setDTREnable(bool on) override { dtr_ = on; }
    // A closed port reports no line.
    bool CTSHolding() override { return open_ && cts; }
    bool DSRHolding() override { return open_ && dsr; }
    bool CDHolding() override { return open_ && dcd; }

    bool cts = false, dsr = false, dcd = false;
    bool oeffnenScheitert = false;
    int oeffnungen = 0;

private:
    bool open_ = false;
};

class SerialIn : public ::testing::Test {
protected:
    void SetUp() override
    {
        ruxtest::AllesZuruecksetzen();
        platform::SetSerialControlMacher([this] {
            auto k = std::make_unique<Kontakte>();
            kontakte = k.get();
            k->oeffnenScheitert = oeffnenScheitert;
            return k;
        });
        LinienEinstellungenTyp& e = LinienEinstellungen;
        e.SerialSyncAkt = 1;
        e.SerialSyncComPort = 4;
        e.AusgabeHardware = 1;
        e.KX90PCWertungsKey1 = 123;
        MsgBoxAntwort = [this](const MsgBoxAufruf& m) {
            meldungen << m.Titel + QLatin1Char('|') + m.Text;
            return vbOK;
        };
    }
    void TearDown() override
    {
        ruxtest::AllesZuruecksetzen();
        platform::SetSerialControlMacher({});
    }

    static frmSerialInFenster& w() { return *frmSerialIn().Fenster(); }
    static QTimer* poll() { return w().findChild<QTimer*>(QStringLiteral("tmrSerialIn")); }
    // One poll with the contacts as given ("c" CTS, "d" DSR, "k" DCD closed).
    QString pollMit(const char* zu)
    {
        const std::string z(zu);
        kontakte->cts = z.find('c') != std::string::npos;
        kontakte->dsr = z.find('d') != std::string::npos;
        kontakte->dcd = z.find('k') != std::string::npos;
        w().tmrSerialIn_Timer();
        return tasten.Nehmen();
    }
    // "g" green or "r" red for port, CTS, DSR, DCD.
    static std::string lampen()
    {
        std::string s;
        for (uint32_t f : {w().PortLampe(), w().CTSLampe(), w().DSRLampe(), w().DCDLampe()})
            s += f == LampenFarben::Gruen ? 'g' : f == LampenFarben::Rot ? 'r' : '?';
        return s;
    }

    Kontakte* kontakte = nullptr;
    bool oeffnenScheitert = false;
    ruxtest::KontaktTastenSpur tasten;
    QStringList meldungen;
};

// ---- the two blocks ---------------------------------------------------------------------------

struct Poll {
    const char* zu;     // contacts closed at this poll
    const char* tasten;  // keys sent
};

struct BlockFall {
    const char* name;
    int art;
    bool zweiteScheibe;
    std::vector<Poll> polls;
};

void PrintTo(const BlockFall& f, std::ostream* os)
{
    *os << f.name;
}

class SerialInBlock : public SerialIn, public testing::WithParamInterface<BlockFall> {};

TEST_P(SerialInBlock, OneKeyPerChangeOfAContact)
{
    const BlockFall& f = GetParam();
    AktScheibe.ScheibenArt = f.art;
    AktWettbewerb.DateiScheibe2 = f.zweiteScheibe ? QStringLiteral("zwei.def") : QString();
    frmSerialIn().Load();
    ASSERT_TRUE(kontakte->PortOpen());
    int i = 0;
    for (const Poll& p : f.polls)
        EXPECT_EQ(pollMit(p.zu), QString::fromLatin1(p.tasten)) << "poll " << i++ << " closed: " << p.zu;
}

INSTANTIATE_TEST_SUITE_P(
    Bloecke, SerialInBlock,
    testing::Values(
        // Block A: either contact switches scoring on with its key and off with key code 0.
        BlockFall{"turning_cts", 4, false, {{"c", "v123"}, {"c", ""}, {"", "^0"}, {"", ""}}},
        BlockFall{"turning_dsr", 4, false, {{"d", "v123"}, {"d", ""}, {"", "^0"}}},
        BlockFall{"turning_both", 4, false, {{"cd", "v123 v123"}, {"c", "^0"}, {"", "^0"}}},
        BlockFall{"turning_dcd_is_no_input", 4, false, {{"k", ""}, {"", ""}}},
        // Block B: CTS face 0 (F9) and DSR face 1 (F11), each only while the other is open;
        // DCD is F10.
        BlockFall{"double_cts", 2100, true, {{"c", "v120"}, {"c", ""}, {"", "^120"}}},
        BlockFall{"double_dsr", 2100, true, {{"d", "v122"}, {"", "^122"}}},
        BlockFall{"double_dcd", 2100, true, {{"k", "v121"}, {"k", ""}, {"", "^121"}}},
        BlockFall{"double_both_on_waits",
                  2100,
                  true,
                  {{"c", "v120"}, {"cd", ""}, {"cd", ""}, {"d", "v122"}, {"", "^120 ^122"}}},
        BlockFall{"double_both_from_open", 2000, true, {{"cd", ""}, {"c", "v120"}}},
        // Both blocks: block A takes CTS first and its green lamp keeps block B quiet.
        BlockFall{"turning_with_second_file", 4, true, {{"c", "v123"}, {"", "^0"}, {"k", "v121"}}},
        BlockFall{"other_kind_one_file", 0, false, {{"cdk", ""}, {"", ""}}}),
    [](const testing::TestParamInfo<BlockFall>& i) { return std::string(i.param.name); });

TEST_F(SerialIn, WithoutSerialSyncThePollDoesNothing)
{
    AktScheibe.ScheibenArt = 4;
    frmSerialIn().Load();
    LinienEinstellungen.SerialSyncAkt = 0;
    EXPECT_EQ(pollMit("cdk"), QString());
    EXPECT_EQ(lampen(), "grrr");
}

// ---- the port ---------------------------------------------------------------------------------

TEST_F(SerialIn, OpenCloseAndReopenWithTheirLampsAndKeys)
{
    AktScheibe.ScheibenArt = 2100;
    AktWettbewerb.DateiScheibe2 = QStringLiteral("zwei.def");
    frmSerialIn().Load();
    EXPECT_FALSE(w().isVisible()) << "loaded hidden";
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Com-Port-Scan"));
    EXPECT_EQ(kontakte->CommPort(), 4);
    EXPECT_EQ(w().findChild<QLineEdit*>(QStringLiteral("txtComPort"))->text(), QStringLiteral("4"));
    EXPECT_TRUE(kontakte->RTSEnable());
    EXPECT_FALSE(kontakte->DTREnable());
    EXPECT_TRUE(poll()->isActive());
    EXPECT_EQ(poll()->interval(), 75);
    EXPECT_EQ(lampen(), "grrr");

    EXPECT_EQ(pollMit("ck"), QStringLiteral("v120 v121"));
    EXPECT_EQ(lampen(), "ggrg");
    w().show();
    ruxtest::BildAblegen(w(), QStringLiteral("frmSerialIn"));

    // Closing forgets the closed contacts without their key-up.
    w().findChild<QPushButton*>(QStringLiteral("cmdClosePort"))->click();
    EXPECT_FALSE(kontakte->PortOpen());
    EXPECT_FALSE(poll()->isActive());
    EXPECT_EQ(lampen(), "rrrr");
    EXPECT_EQ(tasten.Nehmen(), QString());

    // Opening again: the contacts still closed give fresh key-downs.
    w().findChild<QPushButton*>(QStringLiteral("cmdOpenPort"))->click();
    EXPECT_TRUE(poll()->isActive());
    EXPECT_EQ(lampen(), "grrr");
    EXPECT_EQ(pollMit("ck"), QStringLiteral("v120 v121"));

    // "Open Port" on the open port: the message, and everything stays.
    w().findChild<QPushButton*>(QStringLiteral("cmdOpenPort"))->click();
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Serial Sync - Error|Error upon opening port")});
    EXPECT_TRUE(kontakte->PortOpen());
    EXPECT_TRUE(poll()->isActive());
    EXPECT_EQ(lampen(), "ggrg");
    EXPECT_EQ(kontakte->oeffnungen, 2);

    // Unloading closes the port.
    frmSerialIn().Unload();
    EXPECT_FALSE(kontakte->PortOpen());
    EXPECT_EQ(tasten.Nehmen(), QString());
}

TEST_F(SerialIn, APortThatDoesNotOpenIsReportedAndNotPolled)
{
    oeffnenScheitert = true;
    frmSerialIn().Load();
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Serial Sync - Error|Error upon opening port")});
    EXPECT_FALSE(poll()->isActive());
    EXPECT_EQ(lampen(), "rrrr");
}

TEST_F(SerialIn, TheControllersPortIsNotOpenedAndTheNumberTypedInIsTakenAsSetting)
{
    LinienEinstellungen.AusgabeHardware = 3;
    frmSerialIn().Load();
    EXPECT_FALSE(kontakte->PortOpen());
    EXPECT_FALSE(poll()->isActive());
    EXPECT_TRUE(meldungen.isEmpty());

    auto* nummer = w().findChild<QLineEdit*>(QStringLiteral("txtComPort"));
    nummer->setText(QStringLiteral("12"));
    EXPECT_EQ(LinienEinstellungen.SerialSyncComPort, 12);
    nummer->setText(QStringLiteral("COM3"));
    EXPECT_EQ(LinienEinstellungen.SerialSyncComPort, 12) << "no number";
    w().findChild<QPushButton*>(QStringLiteral("cmdOpenPort"))->click();
    EXPECT_EQ(kontakte->CommPort(), 12);
    EXPECT_TRUE(kontakte->PortOpen());
}

TEST_F(SerialIn, ExitHidesAndThePollGoesOn)
{
    frmSerialIn().Show();
    w().findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
    EXPECT_TRUE(frmSerialIn().IsLoaded());
    EXPECT_FALSE(frmSerialIn().IsVisible());
    EXPECT_TRUE(poll()->isActive());
}

} // namespace
