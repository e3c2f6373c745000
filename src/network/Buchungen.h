#pragma once
// The card credit: bookings of the card station (card channel code 09), the credit
// countdown of the timer Menu.tmrBuchungen and the card poll of the network polling tick.
// The booking state itself (Guthaben, BuchungsPreis, ...) lives with the card reader
// (extras/fenster/frmKartenLeser.h); the hit processing charges it per shot.
#include <QString>

namespace rux {

// Books a credit from a booking text "a;b;c;d;": credit a, price b of one block that buys
// c shots (per-shot booking) or d seconds (per-second booking). A text with fewer than
// four ";" changes nothing; so does one whose credit or needed price is not a number,
// which is logged. A per-shot booking stops a running countdown (it starts again when a
// shot leaves less than one price); a per-second booking starts it at 1000 ms; neither
// clears the booking and stops it.
void BuchungLesen(const QString& Text);

// One tick of Menu.tmrBuchungen: the credit drops by one price, or once it is below one
// price the screen shows "Guthaben aufgebraucht!" and the tick comes every 5 s.
void tmrBuchungen_Timer();

// Clears the five booking values and stops the countdown (interval 1000 ms).
void BuchungBeenden();

// Phase 5 of the network polling tick: the card poll while the setting KartenLeser is 1,
// otherwise the card-reader window is unloaded.
void KartenAbfrage();

} // namespace rux
