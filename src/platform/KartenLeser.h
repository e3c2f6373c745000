#pragma once
// The chip-card reader's driver: one function that takes commands as text
// ("Card,MemRead,32,4096"), as the lane's card-reader window expects of it.
//
// On Linux the readers are driven through PC/SC (pcsc-lite). The card is a memory card,
// read and written with the PC/SC storage-card commands, at most 255 bytes each:
//   READ BINARY    <Lesen> hi lo n              (default head "FF B0")
//   UPDATE BINARY  <Schreiben> hi lo n data     (default head "FF D6")
//   VERIFY         <Pin> n PIN                  (default head "FF 20 00 00")
// The heads are platform.ini [Kartenleser] Lesen, Schreiben and Pin (hexadecimal bytes
// separated by blanks): readers differ.
//
// Commands:
//   System,Info / System,Info,VersionText   the driver's name / version
//   System,ConvertErrCode,<hex>             the text of an error code
//   Device,List                             the readers, "COM<i> <name>" from i = 1, one a line
//   Device,SearchComPort,<i>                reader i of the list becomes the active one
//   Device,Select,<n>                       the same with the list counted from 0
//   Device,Info                             the active reader's name
//   Card,Info                               the card's ATR in hexadecimal
//   Card,Info,Status                        "active" while the reader reports a present,
//                                           powered card, else "inactive"; never waits
//   Card,MemRead,<addr>,<n>                 n bytes from addr, as text up to the first zero
//   Card,MemWrite,<addr>,<n>                the first n input bytes from addr
//   Card,MemVerifyPin,<pin>                 presents the write PIN
// Without an active reader the first reader of the list is used.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace rux::platform {

// Error codes beside the PC/SC ones (0x8010xxxx).
inline constexpr int32_t KartenFehlerBefehl = 0x00000101;    // unknown command or bad argument
inline constexpr int32_t KartenFehlerKeinLeser = 0x00000102; // no such reader
inline constexpr int32_t KartenFehlerAntwort = 0x00010000;   // + the card's status word (not 9000)

// The driver behind SCardComand. Reply: what the command answers, at most AusgabeLaenge
// bytes (callers take the text up to the first zero byte). Result 0 on success.
class KartenTreiber {
public:
    virtual ~KartenTreiber() = default;
    virtual int32_t Befehl(const QByteArray& Befehl, const QByteArray& Eingabe, QByteArray& Antwort,
                           int32_t AusgabeLaenge) = 0;
};

// The PC/SC driver. Keeps its connection to the daemon and re-opens it once when the
// daemon went away.
class PcscKartenTreiber : public KartenTreiber {
public:
    PcscKartenTreiber();
    ~PcscKartenTreiber() override;
    int32_t Befehl(const QByteArray& Befehl, const QByteArray& Eingabe, QByteArray& Antwort,
                   int32_t AusgabeLaenge) override;

private:
    struct Zustand;
    Zustand* z_;
};

// The driver in use (the PC/SC one unless a test installed another).
KartenTreiber& AktKartenTreiber();
// Makes treiber the driver in use; it must live while it is installed. nullptr brings the
// PC/SC driver back.
void KartenTreiberEinsetzen(KartenTreiber* treiber);

// The driver's one function. Handle and command length are always 0 and are not used;
// Eingabe holds EingabeLaenge bytes to write (zero-ended text); the reply buffer is
// AusgabeLaenge bytes, filled with zeros behind the reply (empty when no reply is wanted).
int32_t SCardComand(int32_t Handle, const QByteArray& Befehl, int32_t BefehlLaenge, const QByteArray& Eingabe,
                    int32_t EingabeLaenge, QByteArray& Ausgabe, int32_t AusgabeLaenge);

// The text of a reply buffer up to its first zero byte, in the station's code page.
QString KartenAntwortText(const QByteArray& Ausgabe);

} // namespace rux::platform
