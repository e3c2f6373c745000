#pragma once
// The settings window's accept on a full rux.ini of the test: comments, a key nobody knows,
// a [Drucker] section with a foreign key and a section of its own, and three network
// folders that exist. The lane windows the accept closes and opens are put back to closed.
#include "NetzwerkTestHilfe.h"

#include "config/Hinweis.h"
#include "devices/fenster/KST.h"
#include "devices/KX90PC.h"
#include "devices/fenster/KX90PCSettings.h"
#include "devices/fenster/frmBarcodeScanner.h"
#include "devices/fenster/frmDZORM.h"
#include "support/Doppelscheibe.h"
#include "targetbus/fenster/frmDemo.h"
#include "devices/fenster/frmKSController.h"
#include "devices/fenster/frmSerialIn.h"
#include "extras/fenster/frmKartenLeser.h"
#include "extras/fenster/frmWerbung.h"
#include "hitlink/fenster/frmMain.h"
#include "platform/Secret.h"
#include "support/Geraetefenster.h"
#include "support/ProgrammFake.h"
#include "support/Sprachtexte.h"

#include <QDir>

namespace ruxtest {

class UebernehmenTest : public NetzwerkFensterTest {
protected:
    void SetUp() override
    {
        NetzwerkFensterTest::SetUp();
        geraeteSchliessen();
        rux::ProgrammErsetzen(&ProgrammStandIn());
        ProgrammStandIn().ShowAufrufe = 0;
        for (const char* ordner : {"erg", "anz", "gruppe", "erg2", "anz2", "gruppe2"})
            QDir(tmp.path()).mkpath(QLatin1String(ordner));
        hash_ = rux::platform::HashSecret(QStringLiteral("4711"));
    }

    void TearDown() override
    {
        rux::frmMain().Unload();
        if (rux::Hinweis().IsLoaded()) {
            rux::Hinweis().HinweisMeldung = 0;
            rux::Hinweis().Unload();
        }
        rux::HinweisOffen = 0;
        rux::ProgrammErsetzen(nullptr);
        geraeteSchliessen();
        NetzwerkFensterTest::TearDown();
    }

    static void geraeteSchliessen()
    {
        rux::KST().Unload();
        rux::ZielbusZuruecksetzen();
        rux::frmSerialIn().Unload();
        rux::frmKSController().Unload();
        rux::KX90PCSettings().Unload();
        rux::KX90PC().Unload();
        ruxtest::BarcodeEntladen();
        rux::KartenLeserEntladen();
        rux::WerbungZuruecksetzen();
    }

    // The fixture's rux.ini, with extra lines for section LinieX.
    QByteArray Datei(const QByteArray& mehr = {}) const
    {
        const QByteArray ordner = tmp.path().toUtf8();
        return "; settings of the test lane\r\n"
               "[LinieX]\r\n"
               "Liniennummer=3\r\n"
               "; the stand of the lane\r\n"
               "Standnummer=4\r\n"
               "Unbekannt = bleibt so\r\n"
               "NetzwerkPfad=" + ordner + "/erg\r\n"
               "AnzeigeNetzwerkPfad=" + ordner + "/anz\r\n"
               "QVGruppenVerz=" + ordner + "/gruppe\r\n"
               "ErsteLinie=1\r\n"
               "LetzteLinie=4\r\n"
               "GruppenGroesse=3\r\n"
               "SprachMode=3\r\n"
               "UCPfad=X:\\UC\r\n"
               "HitCounter=1\r\n"
               "ComPort=7\r\n"
               "OptionTaste=1\r\n"
               "ShutDownTaste=1\r\n"
               "SysOpCode=" + hash_.toLatin1() + "\r\n"
               + mehr +
               "\r\n"
               "[Drucker]\r\n"
               "; printer\r\n"
               "DruckZoom=80\r\n"
               "Fremd=1\r\n"
               "[Andere]\r\n"
               "Wert=1\r\n";
    }

    // Writes the fixture's rux.ini and reads it as the start-up does.
    void Lesen(const QByteArray& mehr = {})
    {
        tmp.write(QStringLiteral("rux.ini"), Datei(mehr));
        QString pfad = tmp.file(QStringLiteral("rux.ini"));
        rux::EinstellungenLesen(pfad);
    }

    // The record a fresh read of rux.ini gives.
    rux::LinienEinstellungenTyp NeuGelesen() const
    {
        const rux::LinienEinstellungenTyp gemerkt = rux::LinienEinstellungen;
        rux::LinienEinstellungen = {};
        QString pfad = tmp.file(QStringLiteral("rux.ini"));
        rux::EinstellungenLesen(pfad);
        const rux::LinienEinstellungenTyp neu = rux::LinienEinstellungen;
        rux::LinienEinstellungen = gemerkt;
        return neu;
    }

    // Accepts with the window's button.
    void Annehmen()
    {
        Element<QPushButton>(rux::Fenster::Suchen(QStringLiteral("Netzwerk")), "Schliessen")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Diagnosis lines that contain every one of the parts.
    static int LogZeilen(std::initializer_list<QString> teile)
    {
        int n = 0;
        for (const QString& z : rux::Diagnose().Zeilen) {
            bool alle = true;
            for (const QString& t : teile)
                alle = alle && z.contains(t);
            n += alle;
        }
        return n;
    }

    QString hash_;
    SprachtexteBehalten sprache_;
};

} // namespace ruxtest
