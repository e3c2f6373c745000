#pragma once
// A memory card for pcscd's virtual reader driver (vpcd of vsmartcard).
//
// The card answers power on/off, reset, the ATR request and three storage-card commands
// on its memory image:
//   READ BINARY    FF B0 hi lo n          n bytes (0 = 256) from address hi*256+lo
//   UPDATE BINARY  FF D6 hi lo n data     writes n bytes
//   VERIFY         FF 20 00 00 n PIN      presents the PIN
// When the card has a PIN, writing needs a correct VERIFY since the card was powered.
//
// The driver listens on a TCP port; the card connects to it ("inserted") and closes the
// connection ("removed"). Each message in either direction is a two-byte big-endian length
// and the bytes; a one-byte message from the driver is a control code (0 off, 1 on,
// 2 reset, 4 ATR), answered only for the ATR.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cardsim {

// The card: memory, PIN and the commands. No input or output.
class Karte {
public:
    explicit Karte(size_t groesse = 8192);

    std::vector<uint8_t>& Speicher() { return speicher_; }
    const std::vector<uint8_t>& Speicher() const { return speicher_; }
    // The image's bytes from address 0, the rest of the memory zero (a longer image grows it).
    void Laden(const std::vector<uint8_t>& bild);
    // An empty PIN: the card writes without verification.
    void PinSetzen(const std::string& pin);
    bool HatPin() const { return !pin_.empty(); }

    // The ATR of a PC/SC storage card.
    static std::vector<uint8_t> Atr();
    // Power off, on or reset: the PIN must be presented again.
    void Strom();
    // One command; the reply's data and status word.
    std::vector<uint8_t> Apdu(const std::vector<uint8_t>& befehl);
    // A line for the log: what the last command did (the PIN never appears in it).
    const std::string& LetzteZeile() const { return zeile_; }

private:
    std::vector<uint8_t> speicher_;
    std::string pin_;
    bool pinOk_ = false;
    std::string zeile_;
};

// The card's connection to the driver.
class Verbindung {
public:
    Verbindung(Karte& karte, uint16_t port);
    ~Verbindung();

    // Connects to the driver on 127.0.0.1 (the card is inserted); false when nobody listens.
    bool Einstecken();
    // Closes the connection (the card is removed).
    void Entnehmen();
    bool Eingesteckt() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    // Answers every complete message waiting from the driver; false when the driver closed
    // the connection (then the card counts as removed).
    bool Bearbeiten();

    // Every event, one line each.
    std::function<void(const std::string&)> Protokoll;

private:
    Karte& karte_;
    uint16_t port_;
    int fd_ = -1;
    std::vector<uint8_t> puffer_;
    void senden(const std::vector<uint8_t>& daten);
    void log(const std::string& zeile);
};

// Hexadecimal bytes "FF B0 00 20".
std::string Hex(const std::vector<uint8_t>& daten, size_t hoechstens = 16);

} // namespace cardsim
