#pragma once
// The settings window offscreen, opened on a rux.ini of the test in a temporary program
// folder, as the full main menu opens it.
#include "config/Einstellungen.h"
#include "config/EinstellungenTabelle.h"
#include "extras/fenster/frmCamera.h"
#include "platform/Paths.h"
#include "settings/fenster/Netzwerk.h"
#include "support/Geraetefenster.h"
#include "support/Elemente.h"
#include "support/TempFolder.h"
#include "support/Zuruecksetzen.h"

#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

namespace ruxtest {

class NetzwerkFensterTest : public ::testing::Test {
public:
    // The control name of the open settings window.
    template <class W = QWidget>
    static W* E(const char* name)
    {
        return Element<W>(rux::Fenster::Suchen(QStringLiteral("Netzwerk")), name);
    }

protected:
    void SetUp() override
    {
        AllesZuruecksetzen();
        vorherOrdner_ = rux::platform::ProgramFolder();
        rux::platform::SetProgramFolder(tmp.path());
        ruxtest::KameraEntladen();
        rux::ArbeitsBreite = 1280 * 15;
        rux::ArbeitsHoehe = 1024 * 15;
        rux::TwipsProPixelX = 15;
        rux::TwipsProPixelY = 15;
    }

    void TearDown() override
    {
        for (const char* name : {"Netzwerk", "frmTrefferDarstellung", "frmPreisschiessenEinstellung",
                                 "frmSchussZaehler", "frmDemoAnzeigen"})
            rux::Fenster::Unload(QString::fromLatin1(name));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ruxtest::KameraEntladen();
        rux::platform::SetProgramFolder(vorherOrdner_);
        AllesZuruecksetzen();
    }

    // Writes rux.ini with these lines of section LinieX (CRLF) and reads it.
    void Ini(const QByteArray& linieX, const QByteArray& drucker = {})
    {
        tmp.write(QStringLiteral("rux.ini"), "[LinieX]\r\n" + linieX + "[Drucker]\r\n" + drucker);
        QString pfad = tmp.file(QStringLiteral("rux.ini"));
        rux::EinstellungenLesen(pfad);
    }

    // Opens the window as the menu's button does.
    rux::NetzwerkFenster& Oeffnen()
    {
        rux::NetzwerkFenster& f = rux::Netzwerk();
        rux::platform::LetQueueRun();
        f.show();
        return f;
    }

    bool Offen() const { return rux::Fenster::IsLoaded(QStringLiteral("Netzwerk")); }

    // Every key of rux.ini as the writer would put it, in the table's order.
    static QStringList Satz(rux::LinienEinstellungenTyp satz)
    {
        QStringList t;
        for (const rux::EinstellungsSchluessel& s : rux::EinstellungenTabelle())
            t << s.Abschnitt + QLatin1Char('.') + s.Schluessel + QLatin1Char('=') + rux::FeldText(satz, s);
        return t;
    }

    TempFolder tmp;

private:
    QString vorherOrdner_;
};

} // namespace ruxtest
