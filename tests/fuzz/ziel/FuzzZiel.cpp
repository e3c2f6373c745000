// libFuzzer entry of one harness (RUX_FUZZ_EINTRAG names it): the lane's surroundings as
// the test run has them (offscreen windows, an empty program and serial folder, no power
// backend; the working folder stays, so corpus paths may be relative), then every input
// goes to the harness.
#include "fuzz/Fuzz.h"

#include "platform/Paths.h"
#include "support/TestUhr.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

namespace {
QApplication* anwendung = nullptr;
QTemporaryDir* laufOrdner = nullptr;
int anwendungArgc = 1;
char anwendungName[] = "rux-fuzz";
char* anwendungArgv[] = {anwendungName, nullptr};
} // namespace

// fontconfig keeps the cache it builds on the first text Qt lays out; that is not a leak of ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("RUX_POWER_BACKEND", "none");
    laufOrdner = new QTemporaryDir;
    QDir(laufOrdner->path()).mkpath("serial");
    qputenv("RUX_SERIAL_DIR", QFile::encodeName(laufOrdner->path() + "/serial"));
    qunsetenv("RUX_PROGRAM_FOLDER");
    rux::platform::SetProgramFolder(laufOrdner->path());
    rux::platform::UhrEinsetzen(&ruxtest::Uhr());
    anwendung = new QApplication(anwendungArgc, anwendungArgv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    return RUX_FUZZ_EINTRAG(daten, groesse);
}
