#pragma once
// The lane's digital I/O board: numbered output bits that hold a level and numbered input
// bits that are read as levels. Four operations: set an output bit to 1 or 0, switch every
// output off, read an input bit.
//
// The board is reached through comedilib (the Linux driver interface of ISA/PCI digital
// I/O boards, device /dev/comedi<n>). platform.ini [DigitalIO] names it:
//   Geraet=/dev/comedi0      the device (default /dev/comedi0)
//   Subdevice=2              the subdevice (default: the first digital I/O subdevice)
//   Ausgang<n>=<channel>     the channel of output bit n, when it is not channel n
//   Eingang<n>=<channel>     the channel of input bit n, when it is not channel n
// A channel given as a negative number or as no number leaves the bit without a channel.
// The output channels are switched to output once when the board is opened and keep their
// levels for the whole run; a channel named for an output and for an input stays an output
// and the input reads 0.
//
// Everything fails quietly: no [DigitalIO] section, a device that cannot be opened, a bit
// without a channel (negative bit numbers among them) or a failing call leave the outputs
// as they were and read 0. Each kind of failure writes one diagnosis line per run.
#include <QString>
#include <cstdint>
#include <map>
#include <memory>

namespace rux::platform {

class DigitalIO {
public:
    virtual ~DigitalIO() = default;
    // Output bit to Wert (1 on, 0 off).
    virtual void BitAusgeben(int16_t Bit, int Wert) = 0;
    // Every output bit off.
    virtual void PortLoeschen() = 0;
    // Input bit into Wert (1 active, 0 inactive); false when it could not be read (Wert is
    // then left as it was).
    virtual bool BitLesen(int16_t Bit, int32_t& Wert) = 0;
};

// The board in use: the one set by SetDigitalIO, else the installation's board, opened at
// first use from platform.ini and kept for the run.
DigitalIO& DigitalIOBoard();
// Installs a board for the process (tests); nullptr returns to the installation's board.
// The caller keeps ownership.
void SetDigitalIO(DigitalIO* board);
// Closes the installation's board; the next use opens it again (tests, and a lane whose
// platform.ini changed).
void DigitalIOSchliessen();

// The installation's mapping of bits to channels (platform.ini [DigitalIO]).
struct DigitalIOBelegung {
    bool vorhanden = false;                  // the section exists
    QString geraet = QStringLiteral("/dev/comedi0");
    int subdevice = -1;                      // -1: the first digital I/O subdevice
    std::map<int, int> ausgang;              // output bit -> channel (-1: none), where given
    std::map<int, int> eingang;              // input bit -> channel (-1: none), where given

    // The channel of an output or input bit; -1 when it has none.
    int AusgangKanal(int16_t Bit) const;
    int EingangKanal(int16_t Bit) const;
};
DigitalIOBelegung DigitalIOBelegungLesen();

// The comedilib calls the board needs, so the mapping can be checked without a board.
// Results follow comedilib: -1 is a failure.
class ComediTreiber {
public:
    virtual ~ComediTreiber() = default;
    virtual bool Oeffnen(const QString& Geraet) = 0;
    virtual void Schliessen() = 0;
    virtual int DioSubdeviceSuchen() = 0;                 // first COMEDI_SUBD_DIO, -1 none
    virtual int SubdeviceTyp(int Subdevice) = 0;          // COMEDI_SUBD_*, -1 failure
    virtual int Kanaele(int Subdevice) = 0;               // number of channels, -1 failure
    virtual int AlsAusgang(int Subdevice, int Kanal) = 0; // comedi_dio_config COMEDI_OUTPUT
    virtual int AlsEingang(int Subdevice, int Kanal) = 0; // comedi_dio_config COMEDI_INPUT
    virtual int Schreiben(int Subdevice, int Kanal, unsigned Wert) = 0;
    virtual int Lesen(int Subdevice, int Kanal, unsigned& Wert) = 0;
    // comedi_dio_bitfield2: the channels of Maske (from ErsterKanal on) get their bits of Bits.
    virtual int Bitfeld(int Subdevice, unsigned Maske, unsigned Bits, int ErsterKanal) = 0;
    // The text of the last failure.
    virtual QString Fehler() = 0;
};
// comedilib itself.
std::unique_ptr<ComediTreiber> ComediLib();

// The board over comedilib with the installation's mapping. Opens the device at once.
class ComediDigitalIO : public DigitalIO {
public:
    ComediDigitalIO(DigitalIOBelegung Belegung, std::unique_ptr<ComediTreiber> Treiber);
    ~ComediDigitalIO() override;
    void BitAusgeben(int16_t Bit, int Wert) override;
    void PortLoeschen() override;
    bool BitLesen(int16_t Bit, int32_t& Wert) override;
    // The device is open and its subdevice usable.
    bool Offen() const { return offen_; }

private:
    // The first failure of the board gives one line in the diagnosis log; the rest is
    // quiet, as every board call fails quietly for its caller.
    void melden(const QString& Text);
    DigitalIOBelegung belegung_;
    std::unique_ptr<ComediTreiber> treiber_;
    bool offen_ = false;
    int subdevice_ = -1;
    int kanaele_ = 0;
    std::map<int, bool> ausgaenge_;   // output channels
    bool gemeldet_ = false;
};

// No board (no [DigitalIO] section): every call fails quietly.
class KeinDigitalIO : public DigitalIO {
public:
    void BitAusgeben(int16_t, int) override {}
    void PortLoeschen() override {}
    bool BitLesen(int16_t, int32_t&) override { return false; }
};

} // namespace rux::platform
