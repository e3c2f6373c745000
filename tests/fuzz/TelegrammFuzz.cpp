// The serial receiver with the hit decoders of both generations: any line noise goes in.
// Every telegram the receiver dispatches is a whole, checked frame that stands in the input
// as it is, and whatever reaches the hit processing is a finite position and time.
#include "fuzz/Fuzz.h"

#include "hitlink/LinkFakePort.h"
#include "support/SchussUebergaben.h"
#include "support/TestUhr.h"

#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "hitlink/Link.h"
#include "hitlink/Loeser.h"
#include "hitlink/SyncClock.h"
#include "hitlink/TrefferDekodierung.h"
#include "config/SchussDaten.h"
#include "shots/SchussVerarbeiten.h"

#include <cmath>
#include <memory>

namespace ruxfuzz {

namespace {

// Settings a lane can have, taken from the bits of the first byte.
void einstellen(uint8_t a, uint8_t b)
{
    // This harness uses no BahnUmgebung, so the globals are reset here before the bits are
    // applied; a reset placed later would wipe them. With a = 45 (binary 00101101), Protokoll is
    // 1, NachKommaStellen 2, DoppelRadero 1, ZeitSync 0 and ZeitSyncMode 1.
    rux::LinienEinstellungen = {};
    auto& E = rux::LinienEinstellungen;
    E.ComPort = 1;
    E.RS485 = 1;
    E.Zieladresse = 5;
    E.BaseAdress = 2;
    E.BerechnungsArt = 1;
    E.Papiervorschub = 1;
    E.Protokoll = a & 1;
    E.NachKommaStellen = uint8_t((a >> 1) & 3);
    E.DoppelRadero = (a >> 3) & 1;
    E.ZeitSync = (a >> 4) & 1;
    E.ZeitSyncMode = (a >> 5) & 1;
    E.SchussSensor = (a >> 6) & 1;
    E.DoppelerUnterdrueckung = (a >> 7) & 1;
    E.DLZOffset = (b & 1) ? 50000 : 0;
    E.DLXOffset = (b & 2) ? 120 : 0;
    rux::AktWettbewerb = {};
    rux::AktWettbewerb.NachKommaVorgabe = uint8_t((b >> 2) & 3);
    rux::AktScheibe = {};
    rux::AktDaten = {};
    rux::AktDaten.Index = (b & 16) ? 149.0f : -1.0f;
    rux::AktDaten.SyncBasis = (b & 32) ? 86399.0f : 0.0f;
    rux::SchussSperre = -1;  // record the hand-over only
    ruxtest::SchussUebergaben().clear();
    rux::NetzTrefferX = (b & 64) ? 1234.0f : 0.0f;
    rux::NetzTrefferY = (b & 64) ? -99.0f : 0.0f;
    rux::LetzterTrefferTimer = 0;
    rux::LetzterTrefferX = rux::LetzterTrefferY = rux::KeinLetzterTreffer;
    rux::ZaehlerTakt = (b >> 7) & 1;
    rux::WNANAnforderung = 0;
}

// Adds nothing to SerialLink but its constructors, so the receiver runs its own code unchanged.
class FuzzLink : public rux::SerialLink {
public:
    using rux::SerialLink::SerialLink;
};

} // namespace

int Telegramme(const uint8_t* daten, size_t groesse)
{
    if (groesse < 3)
        return 0;
    einstellen(daten[0], daten[1]);
    int64_t uhr = 0;
    // The lambda refers to the local uhr, so this source must be taken away again before the
    // function returns.
    ruxtest::Uhr().MsQuelle([&uhr] { return uhr; });
    rux::InitSyncTime();
    // The hand-overs are kept on their way to the hit processing.
    const auto empfaenger = rux::SchussEmpfaenger;
    rux::SchussEmpfaenger = &ruxtest::SchussUebergabeAufzeichnen;

    auto port = std::make_unique<ruxtest::FakePort>();
    // Ownership of the port moves into link below; p is kept to feed bytes and may be used only
    // while link lives, that is, inside the inner scope.
    ruxtest::FakePort* p = port.get();
    {
        FuzzLink link(std::move(port));
        link.Laden();
        // Stopped after Laden, so that reception is driven by the loop below alone and time moves
        // only with uhr.
        link.tmrCom.stop();
        link.tmrSyncTimer.stop();
        link.tmrHitTimer.stop();
        link.CfgData.FirstAddress = 5;
        link.CfgData.SecondAddress = 6;
        link.LinkAddress = 5;

        const QByteArray eingabe(reinterpret_cast<const char*>(daten) + 2, qsizetype(groesse - 2));
        // The link calls this while the loop below drives it. The telegram is read back from
        // RxBuffer, its length looked up from the masked id in byte 2.
        link.NachAuswertung = [&](const rux::SerialLink& l) {
            const int laenge = rux::Telegramm::EmpfangsLaenge(l.RxBuffer[2] & l.IdMask);
            Pruefen(laenge >= 5, "a dispatched telegram has a known id");
            QByteArray rahmen;
            for (int i = 0; i < laenge; ++i)
                rahmen.append(char(l.RxBuffer[size_t(i)]));
            Pruefen(uint8_t(rahmen.at(0)) == rux::Telegramm::Start && uint8_t(rahmen.back()) == rux::Telegramm::Ende,
                    "a dispatched telegram has its start and end byte");
            // The XOR runs over everything but the end byte, check byte included, so a matching
            // check byte brings it to 0: 02 ^ 05 ^ 10 is 17 in hex, and 17 ^ 17 is 0.
            uint8_t x = 0;
            for (int i = 0; i < laenge - 1; ++i)
                x ^= uint8_t(rahmen.at(i));
            Pruefen(x == 0, "a dispatched telegram has its check byte");
            // The bytes must stand together in the input; a frame pieced together from separate
            // stretches of noise would fail here.
            Pruefen(eingabe.contains(rahmen), "a dispatched telegram stands in the input");
        };
        p->feed(eingabe);
        // Ends when the port is empty, so it relies on HandleReception taking bytes out. Each
        // round moves the clock on by 5 ms.
        while (p->InBufferCount() > 0) {
            link.HandleReception();
            uhr += 5;
        }
        for (const rux::SchussUebergabe& u : ruxtest::SchussUebergaben())
            Pruefen(std::isfinite(u.XEingabe) && std::isfinite(u.YEingabe) && std::isfinite(u.TrefferZeit),
                    "a handed-over hit is finite");
        link.tmrVorschubVerzoegerung.stop();
        link.Entladen();
    }
    ruxtest::SchussUebergaben().clear();
    rux::SchussEmpfaenger = empfaenger;
    // Comes after link has been destroyed, so the clock source is there for as long as the link
    // is.
    ruxtest::Uhr().MsQuelle(nullptr);
    return 0;
}

} // namespace ruxfuzz
