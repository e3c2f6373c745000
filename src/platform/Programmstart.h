#pragma once
// Starting the lane's helper programs (the turning-target and target-lift mechanics are
// driven by small programs "portmac3", "portmac4" and "portmac5" beside the lane).
//
// A helper is named by its bare name and lives in the program folder. It is started as a
// process of its own with the absolute path and no arguments, never through a shell, and
// the lane does not wait for it or look at its result. A name that is not a bare name, a
// program that is missing or not executable is skipped without a message: the step of the
// caller goes on.
#include <QString>

namespace rux::platform {

class Programmstarter {
public:
    virtual ~Programmstarter() = default;
    // Starts the program Name of the program folder; false when it was skipped.
    virtual bool Starten(const QString& Name) = 0;
};

// The starter of the installation: checks the name and the file, then starts the program
// detached with an empty argument list in the program folder.
class SystemProgrammstarter : public Programmstarter {
public:
    bool Starten(const QString& Name) override;
};

// The starter in use: the one set by SetProgrammstarter, else the installation's.
Programmstarter& AktProgrammstarter();
// Installs a starter for the process (tests); nullptr returns to the installation's. The
// caller keeps ownership.
void SetProgrammstarter(Programmstarter* starter);

// Shorthand: AktProgrammstarter().Starten(Name).
bool ProgrammStarten(const QString& Name);

} // namespace rux::platform
