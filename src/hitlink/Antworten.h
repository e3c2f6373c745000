#pragma once
// Replies of the measuring units (acknowledge, configuration, upload): the members
// SerialLink::SaveCfgDataTelegram, SaveUploadDataTelegram, SaveAckTelegram,
// RUXII_SaveUploadDataTelegram and RUXII_SaveAckTelegram, defined in Antworten.cpp and
// called only by SerialLink::EvaluateTelegram with the telegram in RxBuffer.
//
// Placeholder until the replies are built: each shows its telegram's name; the upload
// reply also ends the window's "Refresh" request.
#include "hitlink/Link.h"
