/*
 * Turns comma-separated text commands for a chip-card reader into PC/SC calls and their results
 * into a reply text and a 32-bit code. SCardComand passes the command to the driver in use, whose
 * Befehl splits it, checks the arguments and calls the matching method of Zustand. Work on the
 * daemon goes through mitKontext, and work on a card through mitKarte inside it, so context,
 * connection and retry are handled in one place. The context and the chosen reader's name last
 * from one command to the next, while a card connection lasts for one command. Error codes travel
 * back up unchanged as LONG and are narrowed at the end.
 */
#include "platform/KartenLeser.h"

#include "platform/CodePage.h"
#include "platform/Paths.h"

#include <PCSC/pcsclite.h>
#include <PCSC/winscard.h>
#include <PCSC/wintypes.h>

#include <QStringList>

#include <algorithm>
#include <optional>
#include <vector>

namespace rux::platform {

namespace {

// One storage-card command moves at most this many bytes.
constexpr int kBlock = 255;

// Reads a command head from the settings on each call. fromHex skips characters that are not
// hexadecimal digits, so "FF B0" gives the two bytes FF and B0. A head of another length than
// laenge gives nullopt, because the bytes appended behind it would land in the wrong places of the
// APDU.
std::optional<QByteArray> kopf(const QString& schluessel, const char* vorgabe, int laenge)
{
    const QString text = PlatformSetting(QStringLiteral("Kartenleser"), schluessel, QString::fromLatin1(vorgabe));
    const QByteArray bytes = QByteArray::fromHex(text.toLatin1());
    if (bytes.size() != laenge)
        return std::nullopt;
    return bytes;
}

// A whole decimal number of a command's argument; nullopt for anything else.
std::optional<int> zahl(const QByteArray& text, int hoechstens)
{
    bool ok = false;
    // Blanks around the number are allowed, and both 0 and hoechstens itself are valid.
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < 0 || n > hoechstens)
        return std::nullopt;
    return n;
}

// Keeps the low 32 bits of a result, whatever the width of LONG. A PC/SC code such as 0x8010001D
// thus comes out as a negative int32_t with the same bits.
int32_t code(LONG r)
{
    return static_cast<int32_t>(static_cast<uint32_t>(r));
}

} // namespace

struct PcscKartenTreiber::Zustand {
    // Valid only while offen is true.
    SCARDCONTEXT kontext = 0;
    bool offen = false;
    QByteArray leser;  // the active reader's name; empty: the first of the list

    void schliessen()
    {
        if (offen)
            SCardReleaseContext(kontext);
        offen = false;
    }

    // Can be called before each use: with a context already open it does nothing and reports
    // success without asking the daemon.
    LONG oeffnen()
    {
        if (offen)
            return SCARD_S_SUCCESS;
        const LONG r = SCardEstablishContext(SCARD_SCOPE_SYSTEM, nullptr, nullptr, &kontext);
        offen = r == SCARD_S_SUCCESS;
        return r;
    }

    // Runs f with an open context; when the daemon went away in between, once more with a
    // fresh one.
    template <class F>
    LONG mitKontext(F&& f)
    {
        LONG r = oeffnen();
        if (r != SCARD_S_SUCCESS)
            return r;
        r = f();
        // These codes mean that the context is no longer usable. f then runs again from its start,
        // so it must set its outputs afresh and read kontext at the time of the call, not keep a
        // copy from outside. An error of the second run goes to the caller.
        if (r == SCARD_E_NO_SERVICE || r == SCARD_E_INVALID_HANDLE || r == SCARD_E_SERVICE_STOPPED) {
            schliessen();
            r = oeffnen();
            if (r != SCARD_S_SUCCESS)
                return r;
            r = f();
        }
        return r;
    }

    // Fills namen with the readers in the daemon's order. No reader at all is a success with an
    // empty list; callers that need one check for that themselves.
    LONG leserListe(std::vector<QByteArray>& namen)
    {
        return mitKontext([&]() -> LONG {
            namen.clear();
            DWORD laenge = 0;
            // The first call has no buffer and only asks for the size; the second one fills the
            // buffer. The last reader can disappear between the two, so both check for
            // SCARD_E_NO_READERS_AVAILABLE.
            LONG r = SCardListReaders(kontext, nullptr, nullptr, &laenge);
            if (r == SCARD_E_NO_READERS_AVAILABLE)
                return SCARD_S_SUCCESS;
            if (r != SCARD_S_SUCCESS)
                return r;
            QByteArray puffer(static_cast<qsizetype>(laenge), '\0');
            r = SCardListReaders(kontext, nullptr, puffer.data(), &laenge);
            if (r == SCARD_E_NO_READERS_AVAILABLE)
                return SCARD_S_SUCCESS;
            if (r != SCARD_S_SUCCESS)
                return r;
            // The names come zero-ended one after another with one more zero at the end. "A", 0,
            // "B", 0, 0 splits into "A", "B" and two empty pieces, which are dropped.
            for (const QByteArray& n : puffer.left(static_cast<qsizetype>(laenge)).split('\0'))
                if (!n.isEmpty())
                    namen.push_back(n);
            return SCARD_S_SUCCESS;
        });
    }

    // The active reader, or the first of the list.
    LONG aktiverLeser(QByteArray& name)
    {
        if (!leser.isEmpty()) {
            // A chosen name is not looked up in the list again, so a reader unplugged since then
            // shows up as an error of the call that uses the name.
            name = leser;
            return oeffnen();
        }
        std::vector<QByteArray> namen;
        const LONG r = leserListe(namen);
        if (r != SCARD_S_SUCCESS)
            return r;
        if (namen.empty())
            return SCARD_E_NO_READERS_AVAILABLE;
        name = namen.front();
        return SCARD_S_SUCCESS;
    }

    // Keeps the reader's name and not its index, so that the choice stays with the same name when
    // the list changes its order. On a failure the earlier choice remains.
    LONG leserWaehlen(int index)
    {
        std::vector<QByteArray> namen;
        const LONG r = leserListe(namen);
        if (r != SCARD_S_SUCCESS)
            return r;
        if (index < 0 || index >= static_cast<int>(namen.size()))
            return KartenFehlerKeinLeser;
        leser = namen[static_cast<size_t>(index)];
        return SCARD_S_SUCCESS;
    }

    LONG status(QByteArray& antwort, bool& aktiv, QByteArray* atr)
    {
        QByteArray name;
        LONG r = aktiverLeser(name);
        if (r != SCARD_S_SUCCESS)
            return r;
        r = mitKontext([&]() -> LONG {
            SCARD_READERSTATE s{};
            s.szReader = name.constData();
            // SCARD_STATE_UNAWARE says that the caller knows no earlier state, which makes the
            // call report the present one instead of a difference.
            s.dwCurrentState = SCARD_STATE_UNAWARE;
            // Timeout 0: the poll runs on the user-interface thread and never waits for a change.
            const LONG e = SCardGetStatusChange(kontext, 0, &s, 1);
            if (e != SCARD_S_SUCCESS && e != SCARD_E_TIMEOUT)
                return e;
            const DWORD z = s.dwEventState;
            // A card that is present but does not answer (MUTE) counts as inactive, and so does a
            // reader that is unavailable or unknown to the daemon.
            aktiv = (z & SCARD_STATE_PRESENT) && !(z & (SCARD_STATE_MUTE | SCARD_STATE_UNAVAILABLE | SCARD_STATE_UNKNOWN));
            if (atr)
                *atr = QByteArray(reinterpret_cast<const char*>(s.rgbAtr), static_cast<qsizetype>(s.cbAtr));
            return SCARD_S_SUCCESS;
        });
        if (r == SCARD_S_SUCCESS)
            antwort = aktiv ? QByteArrayLiteral("active") : QByteArrayLiteral("inactive");
        return r;
    }

    // Connects to the card of the active reader, runs f with the card handle, leaves the
    // card as it is.
    template <class F>
    LONG mitKarte(F&& f)
    {
        QByteArray name;
        LONG r = aktiverLeser(name);
        if (r != SCARD_S_SUCCESS)
            return r;
        return mitKontext([&]() -> LONG {
            SCARDHANDLE karte = 0;
            DWORD protokoll = 0;
            LONG e = SCardConnect(kontext, name.constData(), SCARD_SHARE_SHARED, SCARD_PROTOCOL_T0 | SCARD_PROTOCOL_T1,
                                  &karte, &protokoll);
            if (e != SCARD_S_SUCCESS)
                return e;
            // SCardTransmit needs the header of the protocol that SCardConnect settled on, T=0 or
            // T=1.
            const SCARD_IO_REQUEST* pci = protokoll == SCARD_PROTOCOL_T1 ? SCARD_PCI_T1 : SCARD_PCI_T0;
            e = f(karte, pci);
            // Reached after errors of f too, since f returns them as codes. The card is neither
            // reset nor ejected. This matters because each command makes its own connection, also
            // when a PIN check is followed by a write.
            SCardDisconnect(karte, SCARD_LEAVE_CARD);
            return e;
        });
    }

    // One APDU; the reply's data without the status word into daten, the status word
    // into sw.
    static LONG senden(SCARDHANDLE karte, const SCARD_IO_REQUEST* pci, const QByteArray& apdu, QByteArray& daten,
                       uint16_t& sw)
    {
        // Room for a full block of 255 bytes, the two status bytes and one spare byte.
        unsigned char puffer[kBlock + 3];
        DWORD laenge = sizeof puffer;
        const LONG r = SCardTransmit(karte, pci, reinterpret_cast<const unsigned char*>(apdu.constData()),
                                     static_cast<DWORD>(apdu.size()), nullptr, puffer, &laenge);
        if (r != SCARD_S_SUCCESS)
            return r;
        // A reply always ends with the two bytes of the status word; without this check the index
        // laenge - 2 below would wrap around.
        if (laenge < 2)
            return SCARD_F_COMM_ERROR;
        sw = static_cast<uint16_t>((puffer[laenge - 2] << 8) | puffer[laenge - 1]);
        daten = QByteArray(reinterpret_cast<const char*>(puffer), static_cast<qsizetype>(laenge - 2));
        return SCARD_S_SUCCESS;
    }

    // Reads in blocks of at most 255 bytes. For 600 bytes from address 32 with full replies, it
    // asks for 255 at 32, 255 at 287 and 90 at 542. A count of 0 sends no command and gives an
    // empty reply.
    LONG lesen(int adresse, int anzahl, QByteArray& antwort)
    {
        const auto k = kopf(QStringLiteral("Lesen"), "FF B0", 2);
        if (!k)
            return KartenFehlerBefehl;
        return mitKarte([&](SCARDHANDLE karte, const SCARD_IO_REQUEST* pci) -> LONG {
            // mitKontext may run this a second time; bytes of the first run would otherwise shift
            // the addresses and stay in the reply.
            antwort.clear();
            while (antwort.size() < anzahl) {
                // Counts on from the bytes received, not from those asked for, so a short reply
                // leaves no gap.
                const int a = adresse + static_cast<int>(antwort.size());
                const int n = std::min<int>(kBlock, anzahl - static_cast<int>(antwort.size()));
                QByteArray apdu = *k;
                // The address goes high byte first: 287 is 0x011F and is sent as 01 1F.
                apdu.append(char((a >> 8) & 0xFF)).append(char(a & 0xFF)).append(char(n));
                QByteArray daten;
                uint16_t sw = 0;
                const LONG r = senden(karte, pci, apdu, daten, sw);
                if (r != SCARD_S_SUCCESS)
                    return r;
                // The end of the card's memory ends the reply (6282: fewer bytes than
                // asked; 6B00: the address lies behind the end).
                if (sw == 0x6282 || (sw == 0x6B00 && !antwort.isEmpty())) {
                    antwort += daten;
                    break;
                }
                // The status word fills the low 16 bits, so 6A82 becomes the code 0x00016A82.
                if (sw != 0x9000)
                    return KartenFehlerAntwort | sw;
                // Cut to n so that a longer reply cannot exceed the count asked for. An empty
                // reply ends the loop below, as the same address would otherwise be asked for
                // again and again.
                antwort += daten.left(n);
                // The text ends at its first zero byte: nothing behind it is wanted.
                if (daten.contains('\0') || daten.isEmpty())
                    break;
            }
            return SCARD_S_SUCCESS;
        });
    }

    // Writes in blocks of at most 255 bytes: 300 bytes to address 32 go as 255 to 32 and 45 to
    // 287. The first failure ends the loop, and the blocks written before it stay on the card.
    LONG schreiben(int adresse, const QByteArray& daten)
    {
        const auto k = kopf(QStringLiteral("Schreiben"), "FF D6", 2);
        if (!k)
            return KartenFehlerBefehl;
        return mitKarte([&](SCARDHANDLE karte, const SCARD_IO_REQUEST* pci) -> LONG {
            for (int i = 0; i < daten.size(); i += kBlock) {
                const int a = adresse + i;
                const QByteArray stueck = daten.mid(i, kBlock);
                QByteArray apdu = *k;
                apdu.append(char((a >> 8) & 0xFF)).append(char(a & 0xFF)).append(char(stueck.size())).append(stueck);
                QByteArray nichts;
                uint16_t sw = 0;
                const LONG r = senden(karte, pci, apdu, nichts, sw);
                if (r != SCARD_S_SUCCESS)
                    return r;
                if (sw != 0x9000)
                    return KartenFehlerAntwort | sw;
            }
            return SCARD_S_SUCCESS;
        });
    }

    LONG pinPruefen(const QByteArray& pin)
    {
        const auto k = kopf(QStringLiteral("Pin"), "FF 20 00 00", 4);
        // The length of the PIN is sent as a single byte, so a longer one is refused before the
        // card is touched.
        if (!k || pin.size() > kBlock)
            return KartenFehlerBefehl;
        return mitKarte([&](SCARDHANDLE karte, const SCARD_IO_REQUEST* pci) -> LONG {
            QByteArray apdu = *k;
            apdu.append(char(pin.size())).append(pin);
            QByteArray nichts;
            uint16_t sw = 0;
            const LONG r = senden(karte, pci, apdu, nichts, sw);
            if (r != SCARD_S_SUCCESS)
                return r;
            return sw == 0x9000 ? SCARD_S_SUCCESS : LONG(KartenFehlerAntwort | sw);
        });
    }
};

PcscKartenTreiber::PcscKartenTreiber() : z_(new Zustand) {}

PcscKartenTreiber::~PcscKartenTreiber()
{
    // Zustand has no destructor that releases the context, so this has to come before the delete.
    z_->schliessen();
    delete z_;
}

// Command words are compared trimmed and in lower case, and value() gives an empty piece where one
// is absent, so short commands need no check of their own. The count of pieces is part of most
// conditions and separates forms such as "Card,Info" and "Card,Info,Status".
int32_t PcscKartenTreiber::Befehl(const QByteArray& Befehl, const QByteArray& Eingabe, QByteArray& Antwort,
                                  int32_t AusgabeLaenge)
{
    Antwort.clear();
    const QList<QByteArray> teile = Befehl.split(',');
    const QByteArray art = teile.value(0).trimmed().toLower();
    const QByteArray was = teile.value(1).trimmed().toLower();
    const QByteArray wie = teile.value(2).trimmed().toLower();
    // Stands for each command that matches no branch and for each argument that is refused, since
    // those paths leave r alone.
    LONG r = KartenFehlerBefehl;

    if (art == "system" && was == "info" && teile.size() == 2) {
        Antwort = QByteArrayLiteral("PC/SC (pcsc-lite)");
        r = SCARD_S_SUCCESS;
    } else if (art == "system" && was == "info" && wie == "versiontext") {
        Antwort = QByteArrayLiteral("pcsc-lite " PCSCLITE_VERSION_NUMBER);
        r = SCARD_S_SUCCESS;
    } else if (art == "system" && was == "converterrcode" && teile.size() == 3) {
        bool ok = false;
        const uint32_t c = teile[2].trimmed().toUInt(&ok, 16);
        if (ok) {
            // The upper 16 bits tell the origin: 0x8010 is PC/SC, and 0x0001 is a card's status
            // word, so 16A82 gives "Card answered status word 6A82". The other two codes are
            // compared whole. An unknown number still counts as a success with a text of its own.
            if ((c & 0xFFFF0000u) == 0x80100000u)
                Antwort = QByteArray(pcsc_stringify_error(static_cast<LONG>(c)));
            else if ((c & 0xFFFF0000u) == uint32_t(KartenFehlerAntwort))
                Antwort = "Card answered status word " + QByteArray::number(c & 0xFFFF, 16).toUpper().rightJustified(4, '0');
            else if (c == uint32_t(KartenFehlerKeinLeser))
                Antwort = QByteArrayLiteral("No such reader");
            else if (c == uint32_t(KartenFehlerBefehl))
                Antwort = QByteArrayLiteral("Unknown command or bad argument");
            else
                Antwort = "Unknown error " + QByteArray::number(c, 16).toUpper();
            r = SCARD_S_SUCCESS;
        }
    } else if (art == "device" && was == "list" && teile.size() == 2) {
        std::vector<QByteArray> namen;
        r = z_->leserListe(namen);
        if (r == SCARD_S_SUCCESS) {
            QList<QByteArray> zeilen;
            for (size_t i = 0; i < namen.size(); ++i)
                zeilen << "COM" + QByteArray::number(qulonglong(i + 1)) + ' ' + namen[i];
            Antwort = zeilen.join("\r\n");
        }
    } else if (art == "device" && (was == "searchcomport" || was == "select") && teile.size() == 3) {
        // "SearchComPort,1" and "Select,0" both choose index 0. "SearchComPort,0" gives -1, which
        // leserWaehlen refuses with KartenFehlerKeinLeser.
        if (const auto n = zahl(teile[2], 9999))
            r = z_->leserWaehlen(was == "select" ? *n : *n - 1);
    } else if (art == "device" && was == "info" && teile.size() == 2) {
        QByteArray name;
        r = z_->aktiverLeser(name);
        if (r == SCARD_S_SUCCESS)
            Antwort = name;
    } else if (art == "card" && was == "info" && teile.size() == 2) {
        bool aktiv = false;
        QByteArray status, atr;
        r = z_->status(status, aktiv, &atr);
        if (r == SCARD_S_SUCCESS)
            Antwort = aktiv ? atr.toHex(' ').toUpper() : status;
    } else if (art == "card" && was == "info" && wie == "status" && teile.size() == 3) {
        bool aktiv = false;
        r = z_->status(Antwort, aktiv, nullptr);
    } else if (art == "card" && was == "memread" && teile.size() == 4) {
        const auto a = zahl(teile[2], 0xFFFF);
        const auto n = zahl(teile[3], 0x10000);
        if (a && n)
            r = z_->lesen(*a, *n, Antwort);
    } else if (art == "card" && was == "memwrite" && teile.size() == 4) {
        const auto a = zahl(teile[2], 0xFFFF);
        const auto n = zahl(teile[3], 0x10000);
        // A count larger than the input is refused before anything is written.
        if (a && n && *n <= Eingabe.size())
            r = z_->schreiben(*a, Eingabe.left(*n));
    } else if (art == "card" && was == "memverifypin" && teile.size() >= 3) {
        // The PIN is everything behind the second comma, commas included.
        const qsizetype ab = Befehl.indexOf(',', Befehl.indexOf(',') + 1) + 1;
        // Taken from the original command, as the split pieces are cut at commas and was and wie
        // are changed to lower case: "Card,MemVerifyPin,12,3" presents "12,3".
        r = z_->pinPruefen(Befehl.mid(ab));
    }
    // A negative length means no limit here. After a failed read Antwort can still hold the blocks
    // that arrived before the error, so the code decides, not the reply.
    if (AusgabeLaenge >= 0 && Antwort.size() > AusgabeLaenge)
        Antwort.truncate(AusgabeLaenge);
    return code(r);
}

namespace {
// Not owned: whoever installs a driver also destroys it, after taking it out again.
KartenTreiber* eingesetzt = nullptr;
}

KartenTreiber& AktKartenTreiber()
{
    if (eingesetzt)
        return *eingesetzt;
    // Built at the first call that finds no installed driver, and kept until the program ends.
    static PcscKartenTreiber pcsc;
    return pcsc;
}

void KartenTreiberEinsetzen(KartenTreiber* treiber)
{
    eingesetzt = treiber;
}

int32_t SCardComand(int32_t Handle, const QByteArray& Befehl, int32_t BefehlLaenge, const QByteArray& Eingabe,
                    int32_t EingabeLaenge, QByteArray& Ausgabe, int32_t AusgabeLaenge)
{
    (void)Handle;
    (void)BefehlLaenge;
    QByteArray antwort;
    const int32_t r = AktKartenTreiber().Befehl(Befehl, Eingabe.left(std::max(0, EingabeLaenge)), antwort, AusgabeLaenge);
    // The buffer has exactly AusgabeLaenge bytes after a failure too. With a length of 10,
    // "active" is followed by four zeros; a reply that fills the buffer has no zero behind it,
    // which KartenAntwortText allows for.
    Ausgabe = QByteArray(std::max(0, AusgabeLaenge), '\0');
    std::copy_n(antwort.constData(), std::min<qsizetype>(antwort.size(), Ausgabe.size()), Ausgabe.data());
    return r;
}

QString KartenAntwortText(const QByteArray& Ausgabe)
{
    const qsizetype ende = Ausgabe.indexOf('\0');
    return FromAnsi(ende < 0 ? Ausgabe : Ausgabe.left(ende));
}

} // namespace rux::platform
