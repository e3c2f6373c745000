#pragma once
// Hit telegram decoding: the members SerialLink::SaveHitDataTelegram,
// SaveDetHitDataTelegram, SaveXLHitDataTelegram, RUXII_SaveDetHitDataTelegram and
// RUXII_SaveHitDataOutputTelegram, defined in TrefferDekodierung.cpp and called only by
// SerialLink::EvaluateTelegram with the checked telegram in RxBuffer.
//
// Placeholder until the decoders are built: each shows its telegram's name; no hit is
// handed over yet.
#include "hitlink/Link.h"
