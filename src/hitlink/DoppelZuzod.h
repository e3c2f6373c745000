#pragma once
// Front/back pairing of a double measuring unit: two units one behind the other along the
// line of fire (the back unit at BaseAdress, the front unit at BaseAdress + 1) both measure
// every shot, so each shot arrives as two hit telegrams. This module turns the two into one
// hit for the hit processing.
//
// With time synchronisation (ZeitSync = 1) the hits are kept as shot objects in two lists
// and paired by their link ticks; without it the link alternates between the units and the
// back unit's hit waits for the next (front) hit.
//
// The pairing lives inside the serial link: the link hands it its configuration set, its
// polled address, its synchronisation clock and (optionally) the address display, and
// calls it from its decoders and its poll cycle. Everything runs on the user-interface
// thread.
#include "hitlink/CfgData.h"
#include "targetbus/clsShot.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace rux {

// Ticks of the link's synchronisation clock: one tick is 55 ms.
inline constexpr double TickMs = 55.0;
// Two hits pair when their ticks differ by at most this many ticks (165 ms), inclusive.
inline constexpr int32_t PaarungsFenster = 3;
// A kept hit older than this many ticks (16.5 s) expires; one of exactly 300 stays.
inline constexpr int32_t Verfallszeit = 300;

// Link tick of a time of day given in hundredths of a second (the hit time of the second
// protocol generation), counted from SyncBasis (seconds of day at which the link started its
// synchronisation clock). A time more than half a day before SyncBasis lies after midnight.
// Use it wherever such a time meets a tick: ticks and hundredths are never compared as they
// stand.
int32_t TickAusHundertstel(int32_t Hundertstel, double SyncBasis);

// Shot objects in arrival order, each filed under a text key (the decimal text of its Index).
class ShotListe {
public:
    using Eintrag = std::shared_ptr<clsShot>;

    int Count() const { return static_cast<int>(mEintraege.size()); }
    bool Leer() const { return mEintraege.empty(); }
    // Element i in arrival order, from 0.
    const Eintrag& Item(int i) const { return mEintraege.at(static_cast<size_t>(i)).second; }
    // Element by key; empty when no element has the key.
    Eintrag Item(const QString& Key) const;
    // Appends under Key; false (nothing added) when the key is taken.
    bool Add(Eintrag Shot, const QString& Key);
    // Removes the element filed under Key; false when none is.
    bool Remove(const QString& Key);
    bool Enthaelt(const Eintrag& Shot) const;
    void Leeren() { mEintraege.clear(); }
    // The elements as they stand now, for walking the list while it changes.
    std::vector<Eintrag> Schnappschuss() const;

private:
    std::vector<std::pair<QString, Eintrag>> mEintraege;
};

// Combined position of a front hit (X1, Y1) and a back hit (X2, Y2) with the unit offsets
// DLXOffset and DLZOffset of the station settings. Y1 takes no part. When the line through
// both hits leans 10 degrees or more, the back hit is taken unchanged. A failure (DLZOffset
// 0 divides by zero) is logged, group 3, and leaves XOut, YOut as they were.
void DoubleZuzodTrefferCalc(float& XOut, float& YOut, float X1, float Y1, float X2, float Y2);

class DoppelZuzod {
public:
    // cfg and linkAddress are the link's own configuration set and polled address, which the
    // pairing reads and switches; getSynchroniseTime reads the link tick; adresseAnzeigen
    // shows a switched unit address (the link window's address label), may be empty.
    DoppelZuzod(CfgDataTyp& cfg, uint8_t& linkAddress,
                std::function<int32_t()> getSynchroniseTime,
                std::function<void(uint8_t)> adresseAnzeigen = {});

    // Back unit's hits (received while the link polled the first unit) and all others.
    ShotListe ShotListHinten;
    ShotListe ShotListVorne;
    // Index of the next stored shot; counts across both lists.
    int32_t ShotListIndex = 1;
    // Kept position of the back unit's hit in the alternating way.
    int32_t HintenX = 0;
    int32_t HintenY = 0;

    // The link's initialisation: both lists emptied, ShotListIndex = 1.
    void ShotListenLeeren();

    // Double-unit branch of the HIT_DATA_ID decoder, entered with the hand-over fields of
    // AktDaten set; T is the telegram's tick before the latency correction. Returns 0, or the
    // error number of a failure for the decoder's own failure path (nothing processed then).
    int SaveHitDataDoppel(int32_t T);

    // Double-unit branch of the DET_HIT_DATA_ID and XL_HIT_DATA_ID decoders. Returns 0, or
    // the error number of a failure (DLZOffset 0: division by zero); nothing is processed then.
    int SaveDetHitDataDoppel();

    // Pairs kept back and front hits whose ticks lie within PaarungsFenster, hands each pair
    // to the hit processing and lets unpaired hits expire. Run by the link's poll cycle while
    // ZeitSync = 1 and DoppelRadero = 1.
    void CheckDoubleZuzodShotList();

private:
    void adresseWechseln(uint8_t Adresse);
    void protokollSchritt(const char* Marke);
    bool hintenMerken();
    void verfall(ShotListe& Liste, int32_t Jetzt, const char* Seite);

    CfgDataTyp& mCfg;
    uint8_t& mLinkAddress;
    std::function<int32_t()> mGetSynchroniseTime;
    std::function<void(uint8_t)> mAdresseAnzeigen;
};

} // namespace rux
