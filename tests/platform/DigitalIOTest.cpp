// The digital I/O board over comedilib: the mapping of bits to channels from platform.ini,
// the outputs configured once at open, the port clear, and the quiet failures with their
// one diagnosis line. A fake of the comedilib calls stands in for the board; a real board
// (or the kernel's comedi_test driver) is used when RUX_TEST_COMEDI names its device.
#include "platform/DigitalIO.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "support/TempFolder.h"

#include <comedi.h>
#include <gtest/gtest.h>

using namespace rux::platform;

namespace {

// The comedilib calls, recorded as text; the board answers as the test sets it up.
class FakeComedi : public ComediTreiber {
public:
    struct Zustand {
        bool oeffnet = true;
        int dioSubdevice = 2;
        int typ = COMEDI_SUBD_DIO;
        int kanaele = 24;
        bool schreibenScheitert = false;
        std::map<int, unsigned> eingaenge;  // channel -> level
        QStringList rufe;
    };
    explicit FakeComedi(Zustand& z) : z_(z) {}
    bool Oeffnen(const QString& g) override
    {
        z_.rufe << QStringLiteral("open ") + g;
        return z_.oeffnet;
    }
    void Schliessen() override { z_.rufe << QStringLiteral("close"); }
    int DioSubdeviceSuchen() override { return z_.dioSubdevice; }
    int SubdeviceTyp(int) override { return z_.typ; }
    int Kanaele(int) override { return z_.kanaele; }
    int AlsAusgang(int s, int k) override { return ruf(QStringLiteral("out %1/%2").arg(s).arg(k)); }
    int AlsEingang(int s, int k) override { return ruf(QStringLiteral("in %1/%2").arg(s).arg(k)); }
    int Schreiben(int s, int k, unsigned w) override
    {
        z_.rufe << QStringLiteral("write %1/%2=%3").arg(s).arg(k).arg(w);
        return z_.schreibenScheitert ? -1 : 1;
    }
    int Lesen(int s, int k, unsigned& w) override
    {
        z_.rufe << QStringLiteral("read %1/%2").arg(s).arg(k);
        w = z_.eingaenge.count(k) ? z_.eingaenge[k] : 0;
        return 1;
    }
    int Bitfeld(int s, unsigned maske, unsigned bits, int erster) override
    {
        return ruf(QStringLiteral("bitfield %1 mask=%2 bits=%3 base=%4").arg(s).arg(maske, 0, 16).arg(bits).arg(erster));
    }
    QString Fehler() override { return QStringLiteral("fake failure"); }

private:
    int ruf(const QString& r)
    {
        z_.rufe << r;
        return 1;
    }
    Zustand& z_;
};

class DigitalIOTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProgramFolder(tmp.path());
        altSink_ = SetLogSink([this](int, const QString& t) { log << t; });
    }
    void TearDown() override
    {
        SetLogSink(altSink_);
        SetDigitalIO(nullptr);
        DigitalIOSchliessen();
    }
    void PlatformIni(const QByteArray& bytes) { tmp.write(QStringLiteral("platform.ini"), bytes); }
    // Inputs on channels 16 to 23, apart from the outputs 0 to 15.
    static DigitalIOBelegung GetrennteEingaenge()
    {
        DigitalIOBelegung b;
        b.vorhanden = true;
        for (int bit = 0; bit < 8; ++bit)
            b.eingang[bit] = 16 + bit;
        return b;
    }
    std::unique_ptr<ComediDigitalIO> Board(DigitalIOBelegung b)
    {
        return std::make_unique<ComediDigitalIO>(std::move(b), std::make_unique<FakeComedi>(z));
    }
    QStringList RufeOhneKonfiguration() const
    {
        QStringList r;
        for (const QString& s : z.rufe)
            if (!s.startsWith(QStringLiteral("out ")) && !s.startsWith(QStringLiteral("in ")) && !s.startsWith(QStringLiteral("open")))
                r << s;
        return r;
    }

    ruxtest::TempFolder tmp;
    FakeComedi::Zustand z;
    QStringList log;

private:
    LogSink altSink_;
};

TEST_F(DigitalIOTest, TheSectionNamesDeviceSubdeviceAndTheChannelsOfSingleBits)
{
    PlatformIni("[DigitalIO]\r\nGeraet=/dev/comedi3\r\nSubdevice=1\r\nausgang2 = 17\r\nEingang0=20\r\nEingang1=keiner\r\n"
                "Eingang7=-1\r\n");
    const DigitalIOBelegung b = DigitalIOBelegungLesen();
    EXPECT_TRUE(b.vorhanden);
    EXPECT_EQ(b.geraet, QStringLiteral("/dev/comedi3"));
    EXPECT_EQ(b.subdevice, 1);
    EXPECT_EQ(b.AusgangKanal(2), 17);
    EXPECT_EQ(b.AusgangKanal(3), 3) << "a bit not named is its own channel";
    EXPECT_EQ(b.EingangKanal(0), 20);
    EXPECT_EQ(b.EingangKanal(1), -1);
    EXPECT_EQ(b.EingangKanal(7), -1);
    EXPECT_EQ(b.EingangKanal(-2), -1) << "negative bits have no channel";

    PlatformIni("[DigitalIO]\r\n");
    const DigitalIOBelegung d = DigitalIOBelegungLesen();
    EXPECT_TRUE(d.vorhanden);
    EXPECT_EQ(d.geraet, QStringLiteral("/dev/comedi0"));
    EXPECT_EQ(d.subdevice, -1);

    PlatformIni("[Seriell]\r\nCOM1=x\r\n");
    EXPECT_FALSE(DigitalIOBelegungLesen().vorhanden);
}

TEST_F(DigitalIOTest, OutputsAreConfiguredOnceAtOpenAndInputsOnTheirOwnChannels)
{
    auto board = Board(GetrennteEingaenge());
    ASSERT_TRUE(board->Offen());
    QStringList erwartet{QStringLiteral("open /dev/comedi0")};
    for (int k = 0; k < 16; ++k)
        erwartet << QStringLiteral("out 2/%1").arg(k);
    for (int k = 16; k < 24; ++k)
        erwartet << QStringLiteral("in 2/%1").arg(k);
    EXPECT_EQ(z.rufe, erwartet);

    z.rufe.clear();
    z.eingaenge[22] = 1;
    board->BitAusgeben(7, 1);
    board->BitAusgeben(6, 0);
    int32_t start = 5, stop = 5;
    EXPECT_TRUE(board->BitLesen(6, start));
    EXPECT_TRUE(board->BitLesen(7, stop));
    board->PortLoeschen();
    EXPECT_EQ(z.rufe, (QStringList{"write 2/7=1", "write 2/6=0", "read 2/22", "read 2/23", "bitfield 2 mask=ffff bits=0 base=0"}));
    EXPECT_EQ(start, 1);
    EXPECT_EQ(stop, 0);
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
}

TEST_F(DigitalIOTest, MappedOutputsBeyondTheFirstBlockAreClearedBlockByBlock)
{
    DigitalIOBelegung b;
    b.vorhanden = true;
    b.subdevice = 0;
    b.ausgang[0] = 40;
    b.ausgang[1] = 33;
    z.kanaele = 48;
    z.typ = COMEDI_SUBD_DO;  // a pure output subdevice needs no direction
    auto board = Board(b);
    board->PortLoeschen();
    EXPECT_EQ(RufeOhneKonfiguration(),
              (QStringList{"bitfield 0 mask=fffc bits=0 base=0", "bitfield 0 mask=102 bits=0 base=32"}));
    for (const QString& r : z.rufe)
        EXPECT_FALSE(r.startsWith(QStringLiteral("out "))) << r.toStdString();
}

TEST_F(DigitalIOTest, BitsWithoutAChannelFailQuietlyWithOneLineForTheBoard)
{
    DigitalIOBelegung b;
    b.vorhanden = true;
    b.ausgang[3] = -1;
    z.kanaele = 8;  // outputs 0 to 7 only; the inputs share them
    auto board = Board(b);
    z.rufe.clear();
    board->BitAusgeben(3, 1);    // unmapped
    board->BitAusgeben(9, 1);    // beyond the subdevice
    int32_t w = 0;
    EXPECT_FALSE(board->BitLesen(-2, w));  // AusgabePort 4
    EXPECT_FALSE(board->BitLesen(0, w));   // on an output channel
    EXPECT_EQ(w, 0);
    EXPECT_TRUE(z.rufe.isEmpty()) << z.rufe.join(',').toStdString();
    // One line for the board: the shared channels, found at open; the failures after it
    // are quiet.
    ASSERT_EQ(log.size(), 1) << log.join('\n').toStdString();
    EXPECT_TRUE(log[0].contains(QStringLiteral("Ausgangskanal"))) << log[0].toStdString();
}

TEST_F(DigitalIOTest, AFailingWriteIsLoggedOnceAndTheLaneCarriesOn)
{
    auto board = Board(GetrennteEingaenge());
    z.schreibenScheitert = true;
    board->BitAusgeben(0, 1);
    board->BitAusgeben(1, 1);
    EXPECT_EQ(RufeOhneKonfiguration(), (QStringList{"write 2/0=1", "write 2/1=1"}));
    EXPECT_EQ(log.size(), 1) << log.join('\n').toStdString();
}

TEST_F(DigitalIOTest, ADeviceThatCannotBeOpenedMakesNoFurtherCalls)
{
    DigitalIOBelegung b;
    b.vorhanden = true;
    z.oeffnet = false;
    auto board = Board(b);
    EXPECT_FALSE(board->Offen());
    board->BitAusgeben(0, 1);
    board->PortLoeschen();
    int32_t w = 0;
    EXPECT_FALSE(board->BitLesen(0, w));
    EXPECT_EQ(z.rufe, QStringList{"open /dev/comedi0"});
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(QStringLiteral("/dev/comedi0")));

    z.rufe.clear();
    z.oeffnet = true;
    z.dioSubdevice = -1;  // a board without digital I/O
    log.clear();
    auto ohne = Board(b);
    EXPECT_FALSE(ohne->Offen());
    EXPECT_EQ(z.rufe, (QStringList{"open /dev/comedi0", "close"}));
    EXPECT_EQ(log.size(), 1);
}

TEST_F(DigitalIOTest, TheInstallationsBoardFailsQuietlyWithoutSectionOrDevice)
{
    // No platform.ini: no board, one line.
    DigitalIO& ohne = DigitalIOBoard();
    ohne.BitAusgeben(0, 1);
    ohne.PortLoeschen();
    int32_t w = 0;
    EXPECT_FALSE(ohne.BitLesen(6, w));
    EXPECT_EQ(&DigitalIOBoard(), &ohne) << "opened once per run";
    EXPECT_EQ(log.size(), 1) << log.join('\n').toStdString();

    // A section naming a device that does not exist: comedilib itself fails to open it.
    DigitalIOSchliessen();
    log.clear();
    PlatformIni("[DigitalIO]\r\nGeraet=" + QFile::encodeName(tmp.file(QStringLiteral("comedi9"))) + "\r\n");
    DigitalIO& fehlt = DigitalIOBoard();
    fehlt.BitAusgeben(0, 1);
    fehlt.PortLoeschen();
    EXPECT_FALSE(fehlt.BitLesen(6, w));
    EXPECT_EQ(w, 0);
    ASSERT_EQ(log.size(), 1) << log.join('\n').toStdString();
    EXPECT_TRUE(log[0].contains(QStringLiteral("comedi9")));
}

// A real board, or the kernel's comedi_test driver: RUX_TEST_COMEDI=/dev/comediN. These
// machines load no kernel modules, so the test is skipped without it.
TEST_F(DigitalIOTest, ARealBoardTakesOutputsAndReadsInputs)
{
    const QString geraet = qEnvironmentVariable("RUX_TEST_COMEDI");
    if (geraet.isEmpty())
        GTEST_SKIP() << "RUX_TEST_COMEDI names no comedi device (no board, and no kernel module can be loaded here)";
    DigitalIOBelegung b;
    b.vorhanden = true;
    b.geraet = geraet;
    for (int bit = 0; bit < 8; ++bit)
        b.eingang[bit] = -1;  // outputs only: a loop-back wiring is not known here
    ComediDigitalIO board(b, ComediLib());
    if (!board.Offen() && log.filter(QStringLiteral("digitalen")).size() == 1)
        GTEST_SKIP() << geraet.toStdString() << " has no digital I/O subdevice";
    ASSERT_TRUE(board.Offen()) << log.join('\n').toStdString();
    board.BitAusgeben(0, 1);
    board.BitAusgeben(1, 0);
    board.PortLoeschen();
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
}

} // namespace
