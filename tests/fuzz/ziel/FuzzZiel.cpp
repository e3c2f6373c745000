// libFuzzer entry of one harness (RUX_FUZZ_EINTRAG names it): the lane's surroundings as
// the test run has them (offscreen windows, an empty program and serial folder, no power
// backend; the working folder stays, so corpus paths may be relative), then every input
// goes to the harness.
#include "app/FensterAnschluss.h"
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

// AddressSanitizer as a long run needs it (an ASAN_OPTIONS of the run still has the last
// word, e.g. malloc_context_size=30:fast_unwind_on_malloc=0 for full stacks of a finding):
// - two frames of each allocation's stack: its frame-pointer walk through Qt, built
//   without frame pointers, reads stale stack words from the third frame on, so almost every
//   allocation inside Qt stored a stack of its own in the sanitizer's stack store, which
//   never shrinks (about 1.5 KB an input of the picture harnesses, past the memory ceiling
//   within minutes);
// - a quarantine of freed memory of 64 MB instead of 256 MB: on top of the ~100 MB that Qt
//   and the windows take it left no room under a 512 MB ceiling. An input frees far less
//   than that, so a use after free within one input is still caught.
extern "C" const char* __asan_default_options()
{
    return "malloc_context_size=2:quarantine_size_mb=64";
}

// Not leaks of ours: fontconfig keeps the cache it builds on the first text Qt lays out; and
// the OpenMP runtime a system library below Qt loads sets its threads' CPU affinity through
// an attribute glibc extends, which shows as a leak when such a thread is still starting as
// the run ends (the two frames kept end inside glibc).
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:__pthread_attr_extension\nleak:pthread_attr_setaffinity_np\n";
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
    rux::FensterAnschliessen();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    return RUX_FUZZ_EINTRAG(daten, groesse);
}
