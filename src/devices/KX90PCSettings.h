#pragma once
// Programme dialog of the turning-target controller. Placeholder until the controller is
// built: records whether it is loaded and shown.
#include "devices/FensterPlatzhalter.h"

namespace rux {

class KX90PCSettingsForm : public FensterPlatzhalter {};

inline KX90PCSettingsForm& KX90PCSettings()
{
    static KX90PCSettingsForm f;
    return f;
}

} // namespace rux
