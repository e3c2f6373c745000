#pragma once
// A lane ready to take hits for the tests of the hit processing and its forwarding: a
// temporary program folder, a 10 m ring target (ten radius 25, ring width 250, scoring
// radius 225, card 17000 x 17000), a match of 60 shots in series of 10, the station
// settings at zero, empty records and queues, a fixed clock, and the placeholders of the
// neighbouring windows reset.
#include "support/Platzhalter.h"
#include "support/Hinweise.h"
#include "support/SchussUebergaben.h"
#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "config/fenster/Fenster.h"
#include "config/Hinweis.h"
#include "app/Tastatur.h"
#include "support/BedienfeldFake.h"
#include "devices/KX90PC.h"
#include "extras/fenster/frmKartenLeser.h"
#include "extras/fenster/frmPreisSchiessen.h"
#include "network/DutyList.h"
#include "network/ErgebnisDatei.h"
#include "config/Netzwerk.h"
#include "panel/Anzeige.h"
#include "panel/Bedienfeld.h"
#include "platform/Paths.h"
#include "platform/vb.h"
#include "print/fenster/Ausdruck.h"
#include "shots/Menu.h"
#include "config/SchussDaten.h"
#include "shots/SchussVerarbeiten.h"
#include "support/TempFolder.h"
#include "support/TestUhr.h"
#include "support/Zuruecksetzen.h"
#include "target/Scheibe.h"

#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>

namespace ruxtest {

class TrefferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        alterOrdner_ = rux::platform::ProgramFolder();
        rux::platform::SetProgramFolder(tmp.path());
        alterTrenner_ = rux::vb::DecimalSeparator();
        rux::vb::SetDecimalSeparator(QLatin1Char('.'));

        AllesZuruecksetzen();

        rux::LinienEinstellungenTyp& e = rux::LinienEinstellungen;
        e.LinienNummer = 5;
        e.Standnummer = 1;
        e.SpeicherNummer = 1;
        e.ErgMax = 9;
        e.NachKommaStellen = 2;
        e.SchussZMeldung = QStringLiteral("Hinweis Schusszaehler");
        e.NetzwerkPfad_Aktiv = tmp.file(QStringLiteral("erg"));
        e.NetzwerkPfad = e.NetzwerkPfad_Aktiv;
        e.AnzeigeNetzwerkPfad = tmp.file(QStringLiteral("anz"));
        e.AnzeigeNetzwerkPfad_Aktiv = e.AnzeigeNetzwerkPfad;
        QDir().mkpath(e.NetzwerkPfad_Aktiv);
        QDir().mkpath(e.AnzeigeNetzwerkPfad_Aktiv);

        rux::AktScheibe.ScheibenArt = 0;
        rux::AktScheibe.ZehnerRadius = 25;
        rux::AktScheibe.Ringbreite = 250;
        rux::AktScheibe.RingAnzahl = 10;
        rux::AktScheibe.RingMin = 1;
        rux::AktScheibe.KartonBreite = 17000;
        rux::AktScheibe.KartonHoehe = 17000;
        rux::AktScheibe.Probe = 0;  // match
        rux::AktWaffe.AnzeigeRadius = 225;
        rux::AktWettbewerb.WertungsRadius = 225;
        rux::AktWettbewerb.Wertung = 1;
        rux::AktWettbewerb.SchussZahl = 60;
        rux::AktWettbewerb.Serienlaenge = 10;
        rux::AktWettbewerb.SchiessPosition = 1;
        rux::AktWettbewerb.StellungsAnzahl = 1;
        rux::AktWettbewerb.GesamtSchussZahl = 60;
        rux::AktWettbewerb.ProbeSchuesse = -1;

        rux::SchussSperre.AllesAufheben();
        rux::WertungsBlockStart = -1;
        ruxtest::SchussUebergaben().clear();
        // "Now" for the processing: 10:00:00.5.
        Uhr().UhrzeitStellen(36000.5);
        rux::WettkampfLaeuft = 1;
        rux::AktuellerSchuetze = QStringLiteral("Linie 5");
        rux::NetzwerkZuruecksetzen();

        rux::KarteAktiv = 1;

        rux::ScheibeForm& s = rux::Scheibe();
        // No zone map: a hit on a picture target cannot be scored until a test loads one.
        s.Hitzone = {};
        s.Zielbild = {};
        s.Hardcopy = {};
        ruxtest::Platzhalter().Leeren();

        ruxtest::Platzhalter().Vergessen("Bedienfeld.MatchKnopfDruecken");
        ruxtest::Platzhalter().Bei("Bedienfeld.MatchKnopfDruecken", nullptr);

        rux::Menu().AnzeigeVerzug.stop();
        rux::Menu().tmrBuchungen.stop();

        rux::Diagnose().Auswaehlen(3, true);
        hinweisVorher_ = ruxtest::GezeigteHinweise();
    }

    void TearDown() override
    {
        rux::Hinweis().HinweisMeldung = 0;
        rux::Hinweis().Unload();
        rux::Menu().AnzeigeVerzug.stop();
        rux::Menu().tmrBuchungen.stop();
        rux::Menu().hide();
        ruxtest::Platzhalter().Bei("Bedienfeld.MatchKnopfDruecken", nullptr);
        ruxtest::SchussUebergaben().clear();
        // Back to the state of program start (hits locked until a start-up opens the lane).
        AllesZuruecksetzen();
        rux::vb::SetDecimalSeparator(alterTrenner_);
        rux::platform::SetProgramFolder(alterOrdner_);
    }

    // Hands one hit over, as a hit source does, and processes it. The measuring units stamp
    // their hits with a clock tick (-1 = none).
    static void treffer(float x, float y, int32_t tick = 1, float zeit = 0, const QString& uhrzeit = {})
    {
        rux::AktDaten.XEingabe = x;
        rux::AktDaten.YEingabe = y;
        rux::AktDaten.TrefferTick = tick;
        rux::AktDaten.TrefferZeit = zeit;
        rux::AktDaten.TrefferUhrzeit = uhrzeit;
        rux::SchussUebergeben();
    }

    // Stores n shots of the given value directly in the current record (and the copy of
    // the current mode), as if they had been processed.
    static void vorbelegen(int n, float wert = 10.0f)
    {
        rux::SchussDaten& d = rux::AktDaten;
        for (int i = 0; i < n; ++i) {
            d.SchussNr[i] = static_cast<float>(i + 1);
            d.Ringwert[i] = wert;
            d.Lage[i] = QStringLiteral("R");
            d.X_Pos[i] = 1;
            d.Y_Pos[i] = 1;
            d.R_Pos[i] = 1.41f;
            d.Phi_Pos[i] = 45;
            d.Uhrzeit[i] = QStringLiteral("09:00:00");
            d.RelativeZeit[i] = static_cast<float>(i);
        }
        d.Index = static_cast<float>(n - 1);
        d.Anzahl = static_cast<float>(n);
        if (rux::DefWahr(rux::AktScheibe.Probe))
            rux::ProbeDaten = d;
        else
            rux::MatchDaten = d;
    }

    int neueHinweise() const { return ruxtest::GezeigteHinweise() - hinweisVorher_; }

    // Log lines since the start of the test, without their running number.
    static QStringList logTexte()
    {
        QStringList texte;
        for (const QString& z : rux::Diagnose().Zeilen)
            texte << z.mid(z.indexOf(QStringLiteral(" :  ")) + 4);
        return texte;
    }

    static QStringList queue(int n) { return rux::DutyList(n).Zeilen(); }

    TempFolder tmp;
    // The panel's ZOOM, DRUCK and Match actions, counted.
    BedienfeldFake knoepfe;

private:
    QString alterOrdner_;
    QChar alterTrenner_;
    int hinweisVorher_ = 0;
};

} // namespace ruxtest
