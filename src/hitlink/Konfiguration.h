#pragma once
// Configuration download of the measuring units (ruxdef.ini): SerialLink::SetCfgData,
// SendDownloadTelegram, RUXII_SendDownloadTelegram, InitPemoCfgDisplay and
// InitPemoHitDisplay, defined in Konfiguration.cpp; the record is CfgDataTyp (CfgData.h).
//
// Placeholder until the configuration download is built: SetCfgData takes the built-in
// defaults of the chosen section without reading ruxdef.ini and sets the unit addresses;
// the two senders build their telegrams from CfgData as the telegram tables give them.
#include "hitlink/CfgData.h"
#include "hitlink/Link.h"
