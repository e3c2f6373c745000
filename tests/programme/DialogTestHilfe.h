#pragma once
// Fixture of the main menu's small dialogs (stored results, display options, shot editor):
// the main menu's fixture with the camera window put back and message boxes answered by
// the test.
#include "shots/MenuTestHilfe.h"
#include "support/Elemente.h"
#include "support/Geraetefenster.h"
#include "support/Platzhalter.h"

#include "extras/fenster/frmCamera.h"
#include "hitlink/fenster/frmMain.h"

#include <QTest>

namespace ruxtest {

class DialogFixture : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        ruxtest::KameraEntladen();
    }
    void TearDown() override
    {
        rux::MsgBoxAntwort = {};
        ruxtest::KameraEntladen();
        MenuFixture::TearDown();
    }

    // The loaded window of that name after its deferred deletes, as a user would find it.
    static bool IstGeladen(const char* name) { return Geladen(name) != nullptr; }

    // Control name of window f.
    template <class W = QWidget>
    static W* el(QWidget* f, const char* name)
    {
        return Element<W>(f, name);
    }

    // Tells the window that another window took the activation.
    static void Deaktivieren(QWidget* fenster)
    {
        QEvent e(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(fenster, &e);
    }
};

} // namespace ruxtest
