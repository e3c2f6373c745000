#pragma once
// A program starter that records the names it was asked to start, in order, and starts
// nothing. Installed with its construction, removed when it goes.
#include "platform/Programmstart.h"

#include <QStringList>

namespace ruxtest {

class ProgrammstarterFake : public rux::platform::Programmstarter {
public:
    ProgrammstarterFake() { rux::platform::SetProgrammstarter(this); }
    ~ProgrammstarterFake() override { rux::platform::SetProgrammstarter(nullptr); }
    bool Starten(const QString& Name) override
    {
        Namen << Name;
        return Gelingt;
    }
    QStringList Namen;
    bool Gelingt = true;
};

} // namespace ruxtest
