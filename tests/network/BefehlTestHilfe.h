#pragma once
// Fixture of the server-command tests: the network fixture (lane 7 on stand 1, folders erg
// and anz, German texts) with a lane that can take shots: a 10 m ring target, a match of
// 10 shots per position in series of 10, the regional decimal comma, a fixed clock, and
// helpers that fill records and take a snapshot of everything a command may change.
#include "network/NetzTestHilfe.h"

#include "config/Ablauf.h"
#include "config/Definitionen.h"
#include "hitlink/TrefferDekodierung.h"
#include "hitlink/fenster/frmMain.h"
#include "network/ErgebnisDatei.h"
#include "network/NetzBefehle.h"
#include "config/SchussDaten.h"
#include "shots/SchussVerarbeiten.h"
#include "support/TestUhr.h"

#include <QDirIterator>
#include <QMap>

namespace ruxtest {

class BefehlTest : public NetzTest {
protected:
    void SetUp() override
    {
        NetzTest::SetUp();
        rux::vb::SetDecimalSeparator(QLatin1Char(','));
        rux::LinienEinstellungenTyp& e = rux::LinienEinstellungen;
        e.SpeicherNummer = 1;
        e.ErgMax = 9;
        e.NachKommaStellen = 2;
        e.VerbindungsArt = 0;
        rux::AktScheibe.Bezeichnung = QStringLiteral("LG 10m");
        rux::AktScheibe.ScheibenArt = 0;
        rux::AktScheibe.ZehnerRadius = 25;
        rux::AktScheibe.Ringbreite = 250;
        rux::AktScheibe.RingAnzahl = 10;
        rux::AktScheibe.RingMin = 1;
        rux::AktScheibe.KartonBreite = 17000;
        rux::AktScheibe.KartonHoehe = 16000;
        rux::AktScheibe.Probe = 0;
        rux::AktWaffe.AnzeigeRadius = 225;
        rux::AktWettbewerb.Bezeichnung = QStringLiteral("LG 40");
        rux::AktWettbewerb.WertungsRadius = 225;
        rux::AktWettbewerb.Wertung = 1;
        rux::AktWettbewerb.SchussZahl = 10;
        rux::AktWettbewerb.Serienlaenge = 10;
        rux::AktWettbewerb.SchiessPosition = 1;
        rux::AktWettbewerb.StellungsAnzahl = 1;
        rux::AktWettbewerb.GesamtSchussZahl = 10;
        rux::AktWettbewerb.ProbeSchuesse = -1;
        rux::SchussSperre.AllesAufheben();
        Uhr().UhrzeitStellen(36000.5);
        rux::SetzeProzessEnde([this] { ++prozessEnden; });
    }

    void TearDown() override
    {
        rux::SetzeProzessEnde({});
        NetzTest::TearDown();
    }

    // n shots with the values 9.1, 9.2, ... into record d, the shots placed apart.
    static void schuesse(rux::SchussDaten& d, int n)
    {
        d.Index = static_cast<float>(n - 1);
        d.Anzahl = static_cast<float>(n);
        for (int i = 0; i < n; ++i) {
            d.SchussNr[i] = static_cast<float>(i + 1);
            d.Ringwert[i] = 9.0f + 0.1f * static_cast<float>(i + 1);
            d.Lage[i] = QStringLiteral("f");
            d.X_Pos[i] = static_cast<float>(100 * (i + 1));
            d.Y_Pos[i] = static_cast<float>(-50 * (i + 1));
            d.R_Pos[i] = static_cast<float>(10 * (i + 1));
            d.Phi_Pos[i] = static_cast<float>(i + 1);
        }
    }

    // Runs one message through the dispatcher, as the polling loop does.
    static bool befehl(const QString& text) { return rux::NetzBefehlAusfuehren(text); }

    // Everything a command may change: the records and definitions (the result data file's
    // form without its dated heading), the settings, the shooter, the hand-over values, the
    // queues, the direct-post list, and every file of the program folder.
    struct Zustand {
        QByteArray daten;
        QStringList werte;
        QMap<QString, QByteArray> dateien;
        bool operator==(const Zustand&) const = default;
    };
    Zustand zustand() const
    {
        Zustand z;
        const QByteArray d = rux::ErgebnisDaten();
        z.daten = d.mid(d.indexOf('\n') + 1);
        const rux::LinienEinstellungenTyp& e = rux::LinienEinstellungen;
        z.werte << QString::number(e.Modus) << QString::number(e.SpeicherNummer) << QString::number(e.CountDown)
                << QString::number(e.ZufallsTreffer) << QString::number(e.Papiervorschub_Aktiv)
                << QString::number(rux::NetzTrefferX) << QString::number(rux::NetzTrefferY)
                << QString::number(rux::frmMain().PaperMovement) << QString::number(rux::RangPlatz)
                << QString::number(rux::ServerSchiessZeit) << QString::number(rux::CountDownStart)
                << rux::AktuellerSchuetze << QString(rux::Titelleiste().Schuetze.Caption)
                << QString::number(rux::StartDatenOK) << QString::number(rux::KorrekturLaeuft)
                << rux::DutyList(0).Zeilen() << rux::DutyList(1).Zeilen() << rux::ServerNachposten;
        QDirIterator it(tmp.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            QFile datei(f);
            datei.open(QIODevice::ReadOnly);
            z.dateien.insert(f, datei.readAll());
        }
        return z;
    }

    // The refusal lines of the diagnosis log.
    static int abgelehnt()
    {
        int n = 0;
        for (const QString& z : logZeilen())
            n += z.startsWith(QStringLiteral("NETZ abgelehnt: ")) ? 1 : 0;
        return n;
    }

    int prozessEnden = 0;
};

} // namespace ruxtest
