#pragma once
// Configuration download of the measuring units: the members SerialLink::SetCfgData,
// SendDownloadTelegram, RUXII_SendDownloadTelegram, InitPemoCfgDisplay and
// InitPemoHitDisplay, defined in Konfiguration.cpp; the record is CfgDataTyp (CfgData.h).
//
// SetCfgData fills the link's CfgData from ruxdef.ini in the program folder (read only):
// the section is the weapon's MikrofonEinstellung when AutoSensor is set, otherwise the
// frame type BerechnungsArt (0 KK50m, 1 100m, 2 300m, 3 RUXK4V, 4 test, else KK50m); a
// missing file, section or key gives the built-in default of that section, and a value
// that does not fit its field leaves the field as it was. The paper-advance count sent
// in the ThMinus place is always the working Papiervorschub_Aktiv.
#include "hitlink/CfgData.h"
#include "hitlink/Link.h"

#include <QString>
#include <cstdint>

namespace rux {

// Microphone setting of the current weapon as a byte (the start-up and a new target take it
// from AktWaffe.MikrofonEinstellung).
inline uint8_t SensorEinstellung = 0;

// Name of the unit configuration file in the program folder.
inline const QString RuxDefDatei = QStringLiteral("ruxdef.ini");

// Built-in values of one section of ruxdef.ini (the 14 keys).
struct RuxDefVorgabe {
    int Gain, Timeout, ThPlus, ThMinus;
    int XCalOffset, YCalOffset, XSilOffset, YSilOffset, DDelta, DSensor;
    int XTargetSizePos, YTargetSizePos, XTargetSizeNeg, YTargetSizeNeg;
};

// The section SetCfgData reads with the current settings and weapon, and its defaults.
QString RuxDefAbschnitt();
const RuxDefVorgabe& RuxDefVorgaben();

// Puts the records of this module back to their start values (tests start from them).
void KonfigurationZuruecksetzen();

} // namespace rux
