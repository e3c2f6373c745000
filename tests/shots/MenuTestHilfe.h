#pragma once
// Fixture of the lane-control tests around the main menu, the code lock and new targets:
// a temporary program folder, cleared records and settings, a fixed clock, the recording
// power backend, a guarded end of the process and a watchdog that ends any wait that
// would hang.
#include "support/TestUhr.h"
#include "support/Zuruecksetzen.h"
#include "config/BeendenSchutz.h"
#include "support/Sprachtexte.h"
#include "support/TempFolder.h"
#include "support/Warten.h"

#include "config/ArbeitsSatz.h"
#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/fenster/Fenster.h"
#include "config/Hinweis.h"
#include "app/Tastatur.h"
#include "devices/KX90PC.h"
#include "extras/fenster/frmPreisSchiessen.h"
#include "hitlink/fenster/frmMain.h"
#include "lang/Sprache.h"
#include "lang/fenster/TexteSetzen.h"
#include "network/DutyList.h"
#include "network/Melden.h"
#include "config/Netzwerk.h"
#include "panel/Anzeige.h"
#include "panel/Titelleiste.h"
#include "platform/Paths.h"
#include "platform/Power.h"
#include "platform/vb.h"
#include "shots/fenster/CodeSperre.h"
#include "shots/Menu.h"
#include "shots/fenster/MenuFenster.h"
#include "config/SchussDaten.h"
#include "shots/SchussVerarbeiten.h"
#include "shots/Tabellen.h"
#include "shots/Zuruecksetzen.h"
#include "target/Scheibe.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace ruxtest {

// Runs f from the event loop of whoever waits next (a notice's wait, for instance).
inline void Spaeter(std::function<void()> f)
{
    QTimer::singleShot(0, qApp, std::move(f));
}

// Answers the notice shown now: 1 OK, 2 cancel, 0 its own timer (the "no" of a timeout).
inline void HinweisBeantworten(int antwort)
{
    if (antwort == 1)
        rux::Hinweis().Bestaetigen_MouseDown();
    else if (antwort == 2)
        rux::Hinweis().Abrechen_MouseDown();
    else
        rux::Hinweis().AutoEnd_Timer();
}

// Answers the next notice the same way.
inline void NaechsteFrageBeantworten(int antwort)
{
    Spaeter([antwort] { HinweisBeantworten(antwort); });
}

// Lets the event loop run until fertig() holds (at most ms milliseconds).
inline bool LaufenBis(const std::function<bool()>& fertig, int ms = 2000)
{
    return WartenBis(fertig, ms);
}

// Loaded window of that name, or nullptr (deferred deletes done first).
inline rux::Form* Geladen(const char* name)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return rux::Fenster::Suchen(QString::fromLatin1(name));
}

class MenuFixture : public ::testing::Test {
protected:
    // The texts the lane shows after loading its German language file.
    ruxtest::DeutscheSprache deutsch;
    TempFolder tmp;
    rux::platform::FakePower power;
    int prozessEnden = 0;

    void SetUp() override
    {
        vorherOrdner_ = rux::platform::ProgramFolder();
        rux::platform::SetProgramFolder(tmp.path());
        // A serial link started by a test must never reach a real port.
        tmp.write(QStringLiteral("platform.ini"), "[Seriell]\r\nCOM1=kein-port\r\n");
        vorherTrenner_ = rux::vb::DecimalSeparator();
        rux::vb::SetDecimalSeparator(QLatin1Char('.'));
        rux::platform::SetPowerBackend(&power);
        rux::SetzeProzessEnde([this] { ++prozessEnden; });
        Zuruecksetzen();
        // The menu's window, attached to its module as the start-up builds it.
        rux::MenuFensterBereitstellen();
        rux::MenuAnsicht();
        wachhund_ = new QTimer(qApp);
        wachhund_->setSingleShot(true);
        QObject::connect(wachhund_, &QTimer::timeout, [] {
            ADD_FAILURE() << "watchdog: a wait did not end";
            rux::Hinweis().HinweisMeldung = 0;
            rux::Hinweis().Unload();
        });
        wachhund_->start(10000);
    }

    void TearDown() override
    {
        delete wachhund_;
        Zuruecksetzen();
        ProzessEndeSchuetzen();
        rux::platform::SetPowerBackend(nullptr);
        rux::vb::SetDecimalSeparator(vorherTrenner_);
        rux::platform::SetProgramFolder(vorherOrdner_);
        // Tests here open the hit lock: later tests find it as the process started.
        ruxtest::AllesZuruecksetzen();
    }

    // Everything these tests touch, back to the state of a fresh lane.
    void Zuruecksetzen()
    {
        using namespace rux;
        if (frmMain().IsLoaded())
            frmMain().Unload();
        Hinweis().HinweisMeldung = 0;
        Hinweis().Unload();
        for (const char* name : {"CodeSchloss", "Options", "LadenAlterDaten", "SchussSimulator",
                                 "MultiEditor", "Netzwerk", "Programm", "KX90PCSettings"})
            Fenster::Unload(QString::fromLatin1(name));
        if (Fenster::IsLoaded(QStringLiteral("Menu"))) {
            MenuForm& m = Menu();
            m.hide();
            for (QTimer* t : {&m.AnzeigeVerzug, &m.tmrSlaveCountDown, &m.tmrWertungsTasteLS,
                              &m.tmrZufallstreffer, &m.ServerAbfrage, &m.Neuabfrage, &m.tmrBuchungen})
                t->stop();
            m.ProgrammAuswahl->setEnabled(true);
            m.LadeAlteDaten->setEnabled(true);
            m.Optionen->setEnabled(true);
            m.cmdShutDown->setEnabled(true);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Hinweis().HinweisMeldung = 0;
        HinweisOffen = 0;

        ruxtest::AllesZuruecksetzen();
        KX90PC().PositionWertungsTaste = false;
        SchussSperre = 0;
    }

    // A fixed moment of the lane's clock: today at h:m:s.
    static void UhrStellen(int h, int m, int s, int ms = 0)
    {
        ruxtest::Uhr().Stellen(QDateTime(QDate(2024, 3, 9), QTime(h, m, s, ms)));
    }

private:
    QString vorherOrdner_;
    QChar vorherTrenner_;
    QTimer* wachhund_ = nullptr;
};

} // namespace ruxtest
