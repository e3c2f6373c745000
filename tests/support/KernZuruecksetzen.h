#pragma once
// The lane's process-wide records back to their start values for a test that builds no
// window. In the program with the windows this is the one full reset (AllesZuruecksetzen);
// in the core's own program, where no window header can be included, it is the reset of
// the core's modules that the full reset is built on, and the tests' stand-ins.
#include "support/KernModuleZuruecksetzen.h"

#if RUX_TESTS_WIDGETS
#include "support/Zuruecksetzen.h"
#endif

namespace ruxtest {

inline void KernZuruecksetzen()
{
#if RUX_TESTS_WIDGETS
    AllesZuruecksetzen();
#else
    KernModuleZuruecksetzen();
    ErsatzZuruecksetzen();
#endif
}

} // namespace ruxtest
