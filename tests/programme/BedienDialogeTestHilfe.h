#pragma once
// Fixture of the operator dialogs: a temporary program folder, cleared records, and the
// dialogs, notices and their queue gone again after each test.
#include "support/Elemente.h"
#include "support/Hinweise.h"
#include "support/Platzhalter.h"
#include "support/TempFolder.h"
#include "support/Zuruecksetzen.h"

#include "config/fenster/Fenster.h"
#include "config/Hinweis.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QEvent>
#include <gtest/gtest.h>

namespace ruxtest {

class BedienDialogTest : public ::testing::Test {
protected:
    TempFolder tmp;

    void SetUp() override
    {
        vorher_ = rux::platform::ProgramFolder();
        rux::platform::SetProgramFolder(tmp.path());
        AllesZuruecksetzen();
    }

    void TearDown() override
    {
        for (const char* name : {"MultiEditor", "frmTrefferDarstellung", "frmSchussZaehler", "frmDemoAnzeigen",
                                 "frmGeheimesMenu"})
            rux::Fenster::Unload(QString::fromLatin1(name));
        rux::Hinweis().HinweisMeldung = 0;
        rux::Hinweis().Unload();
        rux::HinweisOffen = 0;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AllesZuruecksetzen();
        rux::platform::SetProgramFolder(vorher_);
    }

    // The window becomes the active one (what a click on it does on a desktop).
    static void Aktivieren(QWidget& w)
    {
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(&w, &e);
    }

    static bool Geladen(const char* name)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return rux::Fenster::IsLoaded(QString::fromLatin1(name));
    }

private:
    QString vorher_;
};

} // namespace ruxtest
