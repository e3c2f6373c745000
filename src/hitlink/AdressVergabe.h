#pragma once
// Address take-over and assignment of the measuring units: SerialLink::AddrOK_Knopf,
// defined in AdressVergabe.cpp. The serial-link window overrides AddrOK_Knopf to report
// a refused address with its message box and calls this core part for the rest.
//
// Placeholder until the address assignment and its login are built.
#include "hitlink/Link.h"
