/*
 * Puts the lane's process-wide settings, forms and timers into a known state before each test and
 * clears them afterwards. Set-up saves the old program folder and decimal separator before it
 * redirects the program to the temporary folder; tear-down resets while that folder still applies
 * and restores both at the end. Tests play the server by writing slot files, then read the outcome
 * from the queues, the diagnosis lines and the count of new notices. A derived fixture calls this
 * SetUp first, because the reset would overwrite settings it had prepared earlier.
 */
#pragma once
// Fixture of the network link's tests: a temporary program folder with a result-server
// folder "erg" and a display folder "anz" (stored as the Windows forms N:\ERG and N:\ANZ,
// mapped through platform.ini), lane 7 on stand 1, and the network state of program start.
#include "config/Diagnose.h"
#include "support/Hinweise.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "network/DutyList.h"
#include "config/Netzwerk.h"
#include "network/NetzwerkAbfrage.h"
#include "panel/Titelleiste.h"
#include "platform/Paths.h"
#include "platform/vb.h"
#include "shots/Menu.h"
#include "support/SprachDateien.h"
#include "support/TempFolder.h"
#include "support/KernZuruecksetzen.h"

#include <QDir>
#include <optional>
#include <gtest/gtest.h>

namespace ruxtest {

class NetzTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        alterOrdner_ = rux::platform::ProgramFolder();
        alterTrenner_ = rux::vb::DecimalSeparator();
        rux::platform::SetProgramFolder(tmp.path());
        tmp.write(QStringLiteral("platform.ini"), QStringLiteral("[Pfade]\r\nN:\\ERG=%1\r\nN:\\ANZ=%2\r\n")
                                                      .arg(tmp.file(QStringLiteral("erg")), tmp.file(QStringLiteral("anz")))
                                                      .toUtf8());
        QDir().mkpath(tmp.file(QStringLiteral("erg")));
        QDir().mkpath(tmp.file(QStringLiteral("anz")));
        zuruecksetzen();
        sprache_.emplace();  // the German texts of the notices and the title bar
        rux::LinienEinstellungenTyp& e = rux::LinienEinstellungen;
        e.LinienNummer = 7;
        e.Standnummer = 1;
        e.NetzOK = 1;
        e.Modus = 1;
        e.AbfrageWiederh = 3;
        e.AbfragePause = 1000;
        e.OnlineAnzeige = 1;
        // Configured and active path start out equal; a lane that falls back changes only the
        // active one and later returns to the configured one.
        e.NetzwerkPfad = e.NetzwerkPfad_Aktiv = QStringLiteral("N:\\ERG");
        e.AnzeigeNetzwerkPfad = e.AnzeigeNetzwerkPfad_Aktiv = QStringLiteral("N:\\ANZ");
        e.QVGruppenVerz = e.QVGruppenVerz_Aktiv = tmp.file(QStringLiteral("qv-fehlt"));
        rux::Menu().ServerAbfrage.setInterval(1000);
        for (int g : {5, 10, 12, 14, 15})
            rux::Diagnose().Auswaehlen(g, true);
        // Taken last, so that notices shown during set-up do not count as new.
        hinweisVorher_ = ruxtest::GezeigteHinweise();
    }

    void TearDown() override
    {
        zuruecksetzen();
        sprache_.reset();
        rux::LinienEinstellungen = {};
        rux::vb::SetDecimalSeparator(alterTrenner_);
        rux::platform::SetProgramFolder(alterOrdner_);
    }

    static void zuruecksetzen()
    {
        KernZuruecksetzen();
        rux::MenuForm& m = rux::Menu();
        m.ServerAbfrage.stop();
        m.ServerAbfrage.setInterval(0);
        m.Neuabfrage.stop();
        // The tests expect this value as the first reconnect interval.
        m.Neuabfrage.setInterval(32000);
        rux::Titelleiste().Linie.Caption.clear();
        rux::Titelleiste().Schuetze.Caption.clear();
        rux::Titelleiste().shpOnlineDisplay = {};
        if (rux::Hinweis().IsLoaded()) {
            rux::Hinweis().HinweisMeldung = 0;
            rux::Hinweis().Unload();
        }
    }

    QString erg(const QString& name) const { return tmp.file(QStringLiteral("erg/") + name); }
    QString anz(const QString& name) const { return tmp.file(QStringLiteral("anz/") + name); }
    // A server message waiting in the lane's slot, as the server writes it.
    void serverSchreibt(const QString& slot, const QByteArray& zeile) const
    {
        tmp.write(QStringLiteral("erg/") + slot + QStringLiteral(".nrt"), zeile);
        // The .ctl file is the flag that a message waits, so it is written after the .nrt data;
        // the other way round a reader could meet a flag without its data.
        tmp.write(QStringLiteral("erg/") + slot + QStringLiteral(".ctl"), zeile);
    }
    int neueHinweise() const { return ruxtest::GezeigteHinweise() - hinweisVorher_; }
    // The diagnosis lines without their running numbers.
    static QStringList logZeilen()
    {
        QStringList z;
        // Cuts at the first separator only, so a text that contains it again stays whole.
        for (const QString& l : rux::Diagnose().Zeilen)
            z << l.section(QStringLiteral(" :  "), 1);
        return z;
    }
    static QStringList queue(int n) { return rux::DutyList(n).Zeilen(); }

    TempFolder tmp;

private:
    QString alterOrdner_;
    QChar alterTrenner_;
    // Optional, so the German texts last from SetUp to TearDown rather than for the fixture's
    // whole lifetime.
    std::optional<DeutscheSprache> sprache_;
    int hinweisVorher_ = 0;
};

} // namespace ruxtest
