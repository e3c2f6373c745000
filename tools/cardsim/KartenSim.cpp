/*
 * Plays a memory card towards the reader driver over a TCP connection. Verbindung collects the
 * driver's bytes in puffer_, cuts them into messages and handles one-byte control codes itself;
 * other messages go to Karte::Apdu, and the reply returns with its length in front. Karte holds
 * the memory, the PIN and the flag that the PIN was presented, which each power change, insertion
 * and removal clears. Apdu leaves its log line in zeile_, so LetzteZeile must be read before the
 * next command. Bearbeiten does not wait for input: its caller polls Fd() and calls it when
 * something is there.
 */
#include "cardsim/KartenSim.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace cardsim {

namespace {

// The status word follows the data, high byte first: sw(0x6282, {0xAB}) gives AB 62 82.
std::vector<uint8_t> sw(uint16_t wort, std::vector<uint8_t> daten = {})
{
    daten.push_back(static_cast<uint8_t>(wort >> 8));
    daten.push_back(static_cast<uint8_t>(wort & 0xFF));
    return daten;
}

} // namespace

std::string Hex(const std::vector<uint8_t>& daten, size_t hoechstens)
{
    std::string s;
    // Just large enough for the longest piece: a blank, two digits and the closing zero.
    char b[4];
    for (size_t i = 0; i < daten.size() && i < hoechstens; ++i) {
        std::snprintf(b, sizeof b, i ? " %02X" : "%02X", daten[i]);
        s += b;
    }
    if (daten.size() > hoechstens)
        s += " ...";
    return s;
}

Karte::Karte(size_t groesse) : speicher_(groesse, 0) {}

void Karte::Laden(const std::vector<uint8_t>& bild)
{
    // Clearing before the copy keeps the tail of an earlier, longer image from showing behind a
    // shorter one. Bytes added by resize are zero already, and the memory never shrinks back.
    std::fill(speicher_.begin(), speicher_.end(), 0);
    if (bild.size() > speicher_.size())
        speicher_.resize(bild.size());
    std::copy(bild.begin(), bild.end(), speicher_.begin());
}

void Karte::PinSetzen(const std::string& pin)
{
    pin_ = pin;
    // A verification made with the previous PIN must not unlock writing under the new one.
    pinOk_ = false;
}

std::vector<uint8_t> Karte::Atr()
{
    // PC/SC storage card: T=0 and T=1, historical bytes with the registered application
    // provider of the PC/SC standard.
    std::vector<uint8_t> atr = {0x3B, 0x8F, 0x80, 0x01, 0x80, 0x4F, 0x0C, 0xA0, 0x00, 0x00,
                                0x03, 0x06, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00};
    // The check byte is the XOR of all bytes after the first, so that XORing them together with it
    // gives 0. For the bytes above it is 6A; it follows any change to them by itself.
    uint8_t tck = 0;
    for (size_t i = 1; i < atr.size(); ++i)
        tck ^= atr[i];
    atr.push_back(tck);
    return atr;
}

void Karte::Strom()
{
    pinOk_ = false;
}

std::vector<uint8_t> Karte::Apdu(const std::vector<uint8_t>& b)
{
    if (b.size() < 4) {
        zeile_ = "short command " + Hex(b) + " -> 6700";
        return sw(0x6700);
    }
    // The high byte comes first: 01 20 is address 288. Two bytes reach no further than 65535, even
    // when a loaded image made the memory larger.
    const size_t adresse = (size_t(b[2]) << 8) | b[3];
    if (b[0] == 0xFF && b[1] == 0xB0) {
        // A length of 0 and a missing length byte both mean 256 here, whereas a write takes 0 as
        // no bytes.
        const size_t n = b.size() >= 5 ? (b[4] == 0 ? 256 : b[4]) : 256;
        if (adresse >= speicher_.size()) {
            zeile_ = "READ " + std::to_string(adresse) + " " + std::to_string(n) + " -> 6B00";
            return sw(0x6B00);
        }
        // A read that starts inside the memory but runs past its end returns what there is, with a
        // warning status. With 8192 bytes of memory, 16 bytes from address 8190 give 2 bytes and
        // 6282.
        const size_t bis = std::min(speicher_.size(), adresse + n);
        std::vector<uint8_t> daten(speicher_.begin() + long(adresse), speicher_.begin() + long(bis));
        const uint16_t wort = bis - adresse < n ? 0x6282 : 0x9000;
        zeile_ = "READ " + std::to_string(adresse) + " " + std::to_string(n) + " -> " + (wort == 0x9000 ? "9000" : "6282");
        return sw(wort, std::move(daten));
    }
    if (b[0] == 0xFF && b[1] == 0xD6) {
        const size_t n = b.size() >= 5 ? b[4] : 0;
        // The length byte must match the data exactly, since the copy below takes everything from
        // byte 5 to the end. A command without a length byte has 4 bytes, not 5, and fails here as
        // well.
        if (b.size() != 5 + n) {
            zeile_ = "WRITE bad length -> 6700";
            return sw(0x6700);
        }
        // Checked before the range, so a locked card answers 6982 even for an address outside its
        // memory.
        if (HatPin() && !pinOk_) {
            zeile_ = "WRITE " + std::to_string(adresse) + " " + std::to_string(n) + " -> 6982 (PIN not verified)";
            return sw(0x6982);
        }
        // Unlike a read, a write is not cut at the end of the memory: it is stored whole or not at
        // all.
        if (adresse + n > speicher_.size()) {
            zeile_ = "WRITE " + std::to_string(adresse) + " " + std::to_string(n) + " -> 6B00";
            return sw(0x6B00);
        }
        std::copy(b.begin() + 5, b.end(), speicher_.begin() + long(adresse));
        zeile_ = "WRITE " + std::to_string(adresse) + " " + std::to_string(n) + " -> 9000";
        return sw(0x9000);
    }
    if (b[0] == 0xFF && b[1] == 0x20 && b[2] == 0 && b[3] == 0) {
        const size_t n = b.size() >= 5 ? b[4] : 0;
        // The minimum keeps the start inside a four-byte command, which then yields an empty PIN.
        const std::string pin(b.begin() + std::min<long>(5, long(b.size())), b.end());
        if (pin.size() != n) {
            zeile_ = "VERIFY bad length -> 6700";
            return sw(0x6700);
        }
        // Without a PIN any well-formed VERIFY succeeds. A wrong PIN also takes back an earlier
        // success, while a bad length above leaves the flag as it was. Wrong tries are not
        // counted.
        pinOk_ = !HatPin() || pin == pin_;
        zeile_ = std::string("VERIFY -> ") + (pinOk_ ? "9000" : "63C0");
        return sw(pinOk_ ? 0x9000 : 0x63C0);
    }
    zeile_ = "unknown command " + Hex(b) + " -> 6D00";
    return sw(0x6D00);
}

// Only a reference to the card is kept, so the card must outlive the connection.
Verbindung::Verbindung(Karte& karte, uint16_t port) : karte_(karte), port_(port) {}

Verbindung::~Verbindung()
{
    Entnehmen();
}

void Verbindung::log(const std::string& zeile)
{
    if (Protokoll)
        Protokoll(zeile);
}

bool Verbindung::Einstecken()
{
    // Inserting twice keeps the open connection and does not reset the card, so a verified PIN
    // stays verified.
    if (fd_ >= 0)
        return true;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port_);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return false;
    }
    const int eins = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &eins, sizeof eins);
    // Set only once the connection stands, because Eingesteckt takes any descriptor from 0 up as
    // inserted. Bytes and PIN state of an earlier connection must not carry over.
    fd_ = fd;
    puffer_.clear();
    karte_.Strom();
    return true;
}

void Verbindung::Entnehmen()
{
    if (fd_ < 0)
        return;
    ::close(fd_);
    fd_ = -1;
    puffer_.clear();
    karte_.Strom();
}

void Verbindung::senden(const std::vector<uint8_t>& daten)
{
    // The longest read reply, 256 bytes and the status word, is 258 bytes and gets the length 01
    // 02.
    std::vector<uint8_t> nachricht = {static_cast<uint8_t>(daten.size() >> 8), static_cast<uint8_t>(daten.size() & 0xFF)};
    nachricht.insert(nachricht.end(), daten.begin(), daten.end());
    size_t gesendet = 0;
    while (gesendet < nachricht.size()) {
        // One send may take only part of the message, hence the loop. MSG_NOSIGNAL turns a closed
        // connection into an error return instead of a SIGPIPE that would end the process.
        const ssize_t n = ::send(fd_, nachricht.data() + gesendet, nachricht.size() - gesendet, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        gesendet += size_t(n);
    }
}

bool Verbindung::Bearbeiten()
{
    if (fd_ < 0)
        return false;
    uint8_t b[4096];
    const ssize_t n = ::recv(fd_, b, sizeof b, MSG_DONTWAIT);
    // 0 means the driver closed its side. No data yet or an interrupted call is not an end: the
    // loop below then just finds nothing new.
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        log("driver closed the connection");
        Entnehmen();
        return false;
    }
    if (n > 0)
        puffer_.insert(puffer_.end(), b, b + n);
    // TCP keeps no message borders: one recv may bring half a message or several. For 00 05 FF B0
    // 00 20 10 the loop waits until all 7 bytes are there; a partial rest stays in puffer_ for the
    // next call.
    while (puffer_.size() >= 2) {
        const size_t laenge = (size_t(puffer_[0]) << 8) | puffer_[1];
        if (puffer_.size() < 2 + laenge)
            break;
        const std::vector<uint8_t> nachricht(puffer_.begin() + 2, puffer_.begin() + 2 + long(laenge));
        puffer_.erase(puffer_.begin(), puffer_.begin() + 2 + long(laenge));
        // The length alone tells a control code from a card command, so a one-byte command never
        // reaches Apdu. An empty message does, and is answered with 6700.
        if (nachricht.size() == 1) {
            switch (nachricht[0]) {
            case 0:
                log("power off");
                karte_.Strom();
                break;
            case 1:
                log("power on");
                karte_.Strom();
                break;
            case 2:
                log("reset");
                karte_.Strom();
                break;
            case 4:
                log("ATR " + Hex(Karte::Atr(), 32));
                senden(Karte::Atr());
                break;
            default:
                log("unknown control " + Hex(nachricht));
                break;
            }
            continue;
        }
        const std::vector<uint8_t> antwort = karte_.Apdu(nachricht);
        log(karte_.LetzteZeile());
        senden(antwort);
    }
    return true;
}

} // namespace cardsim
