#pragma once
// A card-reader driver for the tests: one reader with a memory card that a test puts in
// and takes out, the commands it was given (a PIN only as "Card,MemVerifyPin,<pin>" so a
// test can see whether it was sent) and the bytes written. Without a card in, card
// commands fail. Installed with KartenTreiberEinsetzen while a test needs it.
#include "platform/KartenLeser.h"

#include <QByteArray>
#include <QByteArrayList>

namespace ruxtest {

class KartenTreiberFake : public rux::platform::KartenTreiber {
public:
    static constexpr int32_t KeineKarte = static_cast<int32_t>(0x8010000CU);  // SCARD_E_NO_SMARTCARD

    bool KarteDrin = false;
    bool StatusFehler = false;   // the status call itself fails
    QByteArray Speicher;         // the card's memory from address 0
    QByteArray Pin;              // empty: no PIN
    QByteArrayList Befehle;      // every command, in order

    int32_t Befehl(const QByteArray& befehl, const QByteArray& eingabe, QByteArray& antwort,
                   int32_t ausgabeLaenge) override
    {
        Befehle << befehl;
        antwort.clear();
        const QByteArrayList t = befehl.split(',');
        if (befehl == "Device,List") {
            antwort = "COM1 Test Reader 00 00";
            return 0;
        }
        if (befehl.startsWith("Device,SearchComPort,"))
            return t.value(2) == "1" ? 0 : rux::platform::KartenFehlerKeinLeser;
        if (befehl.startsWith("System,ConvertErrCode,")) {
            antwort = "text of " + t.value(2);
            return 0;
        }
        if (befehl == "Card,Info,Status") {
            if (StatusFehler)
                return KeineKarte;
            antwort = KarteDrin ? "active" : "inactive";
            return 0;
        }
        if (!KarteDrin)
            return KeineKarte;
        if (befehl.startsWith("Card,MemRead,")) {
            const int a = t.value(2).toInt();
            const int n = t.value(3).toInt();
            antwort = Speicher.mid(a, n);
            const qsizetype null = antwort.indexOf('\0');
            if (null >= 0)
                antwort.truncate(null);
            antwort.truncate(ausgabeLaenge);
            return 0;
        }
        if (befehl.startsWith("Card,MemVerifyPin,")) {
            pinOk_ = befehl.mid(int(qstrlen("Card,MemVerifyPin,"))) == Pin;
            return pinOk_ ? 0 : rux::platform::KartenFehlerAntwort | 0x63C0;
        }
        if (befehl.startsWith("Card,MemWrite,")) {
            if (!Pin.isEmpty() && !pinOk_)
                return rux::platform::KartenFehlerAntwort | 0x6982;
            const int a = t.value(2).toInt();
            const int n = t.value(3).toInt();
            if (Speicher.size() < a + n)
                Speicher.resize(a + n, '\0');
            Speicher.replace(a, n, eingabe.left(n));
            Geschrieben = n;
            return 0;
        }
        return rux::platform::KartenFehlerBefehl;
    }

    // Puts a card with the maker tag and the stored text in.
    void KarteMit(const QByteArray& gespeichert)
    {
        Speicher = QByteArray("TOLVAN") + QByteArray(26, ' ') + gespeichert + QByteArray(1, '\0');
        KarteDrin = true;
    }

    int Geschrieben = 0;  // bytes of the last write

private:
    bool pinOk_ = false;
};

} // namespace ruxtest

namespace ruxtest {

// The driver every test starts with: one reader, no card. No test reaches a real pcscd
// unless it installs the PC/SC driver itself.
inline KartenTreiberFake& LeererKartenTreiber()
{
    static KartenTreiberFake t;
    return t;
}

inline void KartenTreiberZuruecksetzen()
{
    LeererKartenTreiber() = KartenTreiberFake{};
    rux::platform::KartenTreiberEinsetzen(&LeererKartenTreiber());
}

} // namespace ruxtest
