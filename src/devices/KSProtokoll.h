#pragma once
// The telegrams of the falling-target controller: the command telegrams the lane sends
// (framed like the host telegrams of the target bus, with its check byte) and the two
// kinds the lane reads off the shared line, mirrored commands and remote telegrams.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace rux {

// The command for target port Port (1 to 8) of the lane, raising or lowering its falling
// target. Ports 4 and 8 drive none (Telegramm empty); other ports have no command at all.
struct KSBefehl {
    QString Zeile;          // the sent-list line, "TP# 1 ==>(KS 1 hochklappen)" or "(nop)"
    QByteArray Telegramm;   // C3, controller, command, pulse length, check byte
};
std::optional<KSBefehl> KSBefehlFuer(int Port, bool Hoch, uint8_t ImpulsLaenge);

// The sent-list line of a telegram: each byte as two upper-case hex digits and a blank,
// then CR LF.
QString KSTelegrammZeile(const QByteArray& Telegramm);

// A mirrored command C3 FF c (c = 0x81 to 0x8C): falling target KS 1 to 6 raised or
// lowered, and the target port that drives it.
struct KSSpiegel {
    int KS = 0;
    bool Hoch = false;
    int Port = 0;
    QString Text;  // "==>(KS 1 hochklappen)"
};
std::optional<KSSpiegel> KSSpiegelFuer(uint8_t Code);

// The lane number of a remote telegram's lane byte: its two hex digits read as a decimal
// number up to the first digit A to F (0x12 is 12, 0x5A is 5, 0x0A is 0).
int KSLinie(uint8_t Byte);

// What the receiver found on the line, in the order of the bytes.
struct KSFund {
    enum class Art { Spiegel, Fern };
    Art Typ = Art::Spiegel;
    uint8_t Code = 0;     // c of the mirrored command or of the remote telegram
    QByteArray Ab;        // up to six bytes from the telegram's first byte (the list line)
};

// Receiver of the controller line. Bytes are searched at byte boundaries: at each
// position a mirrored command (C3 FF c) and then a remote telegram (x FB l c) for the
// lane. A telegram whose last bytes have not come yet is completed by the next bytes: the
// last three bytes stay for the next search, and each check is made once at each
// position, so a telegram split between two reads is found once.
class KSEmpfaenger {
public:
    void Anhaengen(const QByteArray& Bytes)
    {
        puffer_ += Bytes;
        neu_ = neu_ || !Bytes.isEmpty();
    }
    // Searches what has come (nothing when no byte came since the last search); Linie is the lane's number (a remote telegram for lane 0
    // is for no lane). Bytes appended afterwards follow the bytes kept.
    QList<KSFund> Suchen(int Linie);
    void Leeren()
    {
        puffer_.clear();
        spiegelGeprueft_ = false;
        neu_ = false;
    }

private:
    QByteArray puffer_;
    // The mirrored-command check of the first byte kept was made already.
    bool spiegelGeprueft_ = false;
    bool neu_ = false;
};

} // namespace rux
