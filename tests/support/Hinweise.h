#pragma once
// Notices shown so far in this test run: every notice gets the next number, so a test
// counts the notices of a step as the difference of two readings.
#include "config/Hinweis.h"

namespace ruxtest {

inline int GezeigteHinweise()
{
    return static_cast<int>(rux::Hinweis().HinweisNummer());
}

} // namespace ruxtest
