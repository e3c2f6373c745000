#pragma once
// Keeps the test program safe from the lane's ways out: no real power action (the power
// backend is "none" unless a test installs the fake) and no silent end of the test
// program (an end of the process that a test did not expect is a failure).
#include "config/Ablauf.h"

#include <gtest/gtest.h>

namespace ruxtest {

inline void ProzessEndeSchuetzen()
{
    rux::SetzeProzessEnde([] { ADD_FAILURE() << "the lane asked to end the process"; });
}

} // namespace ruxtest
