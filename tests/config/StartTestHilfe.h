#pragma once
// A lane program folder for start-up tests: a copy of demo/ in a temporary folder with
// the measuring-unit simulator on its COM1, and the clean-up that leaves the process as a
// fresh program would be (windows unloaded or hidden, link stopped, timers stopped,
// records reset).
#include "support/StatusLogZaehler.h"
#include "support/TempFolder.h"
#include "support/Warten.h"
#include "config/BeendenSchutz.h"

#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "config/fenster/Fenster.h"
#include "config/Hinweis.h"
#include "app/Start.h"
#include "app/Tastatur.h"
#include "devices/KX90PC.h"
#include "devices/fenster/frmBarcodeScanner.h"
#include "extras/fenster/frmCamera.h"
#include "extras/fenster/frmKartenLeser.h"
#include "extras/fenster/frmPreisSchiessen.h"
#include "extras/fenster/frmSchuetzeEingabe.h"
#include "extras/fenster/frmWerbung.h"
#include "hitlink/Konfiguration.h"
#include "hitlink/Loeser.h"
#include "hitlink/TrefferDekodierung.h"
#include "lang/SpracheLaden.h"
#include "support/Sprachtexte.h"
#include "config/Layout.h"
#include "shots/SchussVerarbeiten.h"
#include "hitlink/fenster/frmMain.h"
#include "config/Netzwerk.h"
#include "panel/Anzeige.h"
#include "panel/Bedienfeld.h"
#include "panel/Titelleiste.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "programme/fenster/Programm.h"
#include "shots/Menu.h"
#include "config/SchussDaten.h"
#include "target/Scheibe.h"
#include "support/Zuruecksetzen.h"
#include "unitsim/UnitSim.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace ruxtest {

// Copies every file of the project's demo/ folder into folder.
inline void DemoKopieren(const QString& folder)
{
    const QDir demo(QStringLiteral(RUX_SOURCE_DIR "/demo"));
    for (const QString& name : demo.entryList(QDir::Files))
        QFile::copy(demo.filePath(name), folder + QLatin1Char('/') + name);
}

class StartOrdner : public ::testing::Test {
protected:
    // The start-up loads the demo language file; later tests get the texts they found.
    SprachtexteBehalten sprache;
    void SetUp() override
    {
        ProzessEndeSchuetzen();
        vorherOrdner_ = QDir::currentPath();
        vorherProgramm_ = rux::platform::ProgramFolder();
        rux::platform::SetProgramFolder(tmp.path());
        DemoKopieren(tmp.path());
        QDir(tmp.path()).mkpath(QStringLiteral("serial"));
        unitsim::Config c;
        c.dir = tmp.file(QStringLiteral("serial"));
        c.comNumber = 1;
        ASSERT_TRUE(sim.start(c)) << sim.lastError().toStdString();
        // A start-up in one test must leave the next test the process it found (an open hit
        // lock, a finished start phase or a zoomed view would change what later tests see).
        AllesZuruecksetzen();
        StatusLogZaehlen();
        rux::Titelleiste().Linie.Caption.clear();
    }

    void TearDown() override
    {
        Aufraeumen();
        sim.stop();
        QDir::setCurrent(vorherOrdner_);
        rux::platform::SetProgramFolder(vorherProgramm_);
        AllesZuruecksetzen();
        rux::Titelleiste().Linie.Caption.clear();
    }

    // Sets a key of the copy's rux.ini.
    void Setzen(const QString& section, const QString& key, const QString& value)
    {
        rux::platform::WriteProfileString(tmp.file(QStringLiteral("rux.ini")), section, key, value);
    }
    void LinieX(const QString& key, const QString& value) { Setzen(QStringLiteral("LinieX"), key, value); }

    // Everything a start-up leaves behind, taken down again.
    static void Aufraeumen()
    {
        rux::frmMain().Unload();
        rux::Programm().tmrInitProg.stop();
        rux::ProgrammFensterEntladen();
        rux::Fenster::Unload(QStringLiteral("frmSplash"));
        if (rux::Fenster::IsLoaded(QStringLiteral("Menu"))) {
            rux::Menu().ServerAbfrage.stop();
            rux::Menu().Neuabfrage.stop();
            rux::Menu().hide();
        }
        if (rux::Hinweis().IsLoaded()) {
            rux::Hinweis().HinweisMeldung = 0;
            rux::Hinweis().Unload();
        }
        rux::Hinweis().HinweisMeldung = 0;
        rux::HinweisOffen = 0;
        for (const char* name : {"Titelleiste", "Anzeige", "Scheibe", "Bedienfeld", "Diagnose"}) {
            if (rux::Form* f = rux::Fenster::Suchen(QString::fromLatin1(name))) {
                f->hide();
                f->setEnabled(true);
            }
        }
        rux::StartZuruecksetzen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    TempFolder tmp;
    unitsim::Simulator sim;

private:
    QString vorherOrdner_;
    QString vorherProgramm_;
};

} // namespace ruxtest
