// One QApplication for the whole test run, created only when tests actually run:
// test discovery calls us with --gtest_list_tests and no display. The platform's own test
// program links no widgets and gets a QCoreApplication; the page printer's and the lane
// core's get a QGuiApplication (fonts and painting).
//
// The run gets a safe surrounding: its own empty working folder (which is also the
// program folder until a test sets its own), an empty serial folder so that no test can
// reach a real port such as the console on /dev/ttyS0, and no power backend. Secrets are
// hashed at the smallest cost, so that a hash takes no time (a stored hash carries its
// cost, so hashes of the lane's real cost still verify).
#include "platform/Paths.h"
#include "platform/Secret.h"
#include "support/TestUhr.h"
#if RUX_TESTS_WIDGETS
#include "app/FensterAnschluss.h"
#endif
#if RUX_TESTS_WIDGETS || RUX_TESTS_KERN
#include "support/Aufzeichnungen.h"
#include "support/BedienfeldFake.h"
#include "support/Hinweise.h"
#include "support/KartenTreiberFake.h"
#include "support/SchussUebergaben.h"
#endif

#if RUX_TESTS_WIDGETS
#include <QApplication>
#elif RUX_TESTS_GUI || RUX_TESTS_KERN
#include <QGuiApplication>
#else
#include <QCoreApplication>
#endif
#include <QDir>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return RUN_ALL_TESTS();

    // RUX_TEST_QPA runs the tests on another platform (xcb under Xvfb, for pictures of the
    // windows as a screen shows them).
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("RUX_TEST_QPA") ? QByteArray("offscreen")
                                                                           : qgetenv("RUX_TEST_QPA"));
    qputenv("RUX_POWER_BACKEND", "none");
    QTemporaryDir runFolder;
    if (!runFolder.isValid())
        return 2;
    QDir(runFolder.path()).mkpath("serial");
    qputenv("RUX_SERIAL_DIR", QFile::encodeName(runFolder.path() + "/serial"));
    qunsetenv("RUX_PROGRAM_FOLDER");
    QDir::setCurrent(runFolder.path());
    rux::platform::SetProgramFolder(runFolder.path());
    rux::platform::SetSecretHashCost(rux::platform::SecretHashCost::Minimum);
    // The lane's clock is the tests' own (the system's until a test sets it).
    rux::platform::UhrEinsetzen(&ruxtest::Uhr());

#if RUX_TESTS_WIDGETS || RUX_TESTS_KERN
    // What the drawings draw is recorded, for the tests that check it.
    rux::Zeichnung::BeobachterSetzen(&ruxtest::Zeichnungen());
    // The hits handed to the hit processing are kept on their way, for the tests that
    // check them.
    rux::SchussEmpfaenger = &ruxtest::SchussUebergabeAufzeichnen;
    // The card reader is a fake one with no card: only the card reader's own end-to-end
    // tests reach a pcscd.
    ruxtest::KartenTreiberZuruecksetzen();
#endif
#if RUX_TESTS_WIDGETS
    QApplication app(argc, argv);
    rux::FensterAnschliessen();
#elif RUX_TESTS_KERN
    // The core's own tests: no widget anywhere, drawings into images only.
    QGuiApplication app(argc, argv);
#elif RUX_TESTS_GUI
    QGuiApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
#if RUX_TESTS_WIDGETS || RUX_TESTS_KERN
    // The panel's ZOOM, DRUCK and Match actions reach the recorder, not the lane, except
    // in the panel's own tests.
    ruxtest::BedienfeldFake knoepfe;
    // What each notice was asked to show is kept, for the tests that check it.
    ruxtest::HinweiseBeobachten();
#endif
    return RUN_ALL_TESTS();
}
