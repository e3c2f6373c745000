#pragma once
// Fixture of the prize-shooting tests: a temporary program folder (also the network
// folder) for display mode 3, lane 3, language 0, with writers for the prize settings
// file and for sequential competition and target definitions.
#include "config/DefTestHilfe.h"
#include "support/Elemente.h"
#include "support/TempFolder.h"
#include "support/Zuruecksetzen.h"

#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "extras/PreisDateien.h"
#include "extras/PreisSchiessen.h"
#include "extras/fenster/frmPreisSchiessen.h"
#include "extras/fenster/frmPreisWCheck.h"
#include "extras/fenster/frmSchuetzeEingabe.h"
#include "network/DutyList.h"
#include "platform/Paths.h"
#include "platform/vb.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <vector>

namespace ruxtest {

// The station settings of prize shooting in the program folder "ordner" (also the
// network folder): display mode 3, lane 3, language 0.
inline void PreisEinstellungen(const QString& ordner)
{
    auto& e = rux::LinienEinstellungen;
    e.Modus = 3;
    e.SprachNr = 0;
    e.LinienNummer = 3;
    e.NetzwerkPfad = ordner;
    e.NetzwerkPfad_Aktiv = ordner;
}

// A competition of the given match shots in one series on the ring target "lg.def" (both
// written into the folder), no weapon file.
inline void PreisWettbewerbSchreiben(const TempFolder& tmp, const QString& datei, const QString& bezeichnung,
                                     int schuesse)
{
    const QString n = QString::number(schuesse);
    tmp.write(datei, SeqDatei({
                         {"Bezeichnung", bezeichnung}, {"KennNummer", "12"}, {"RegelNummer", "1.10"},
                         {"WertungsRadius", "-1"}, {"MaxDurchmesser", "4550"}, {"MinDurchmesser", "50"},
                         {"SchussZahl", n}, {"ProbeSchuesse", "99"}, {"SchiessZeit", "75"},
                         {"ProbeZeit", "15"}, {"Wertung", "1"}, {"SchiessPosition", "1"},
                         {"Serienlaenge", n}, {"DateiWaffe", ""}, {"DateiScheibe", "lg.def"},
                         {"ZeitenAnzahl", "1"}, {"Zeit1", "75"}, {"Zeit2", ""}, {"Zeit3", ""}, {"Zeit4", ""},
                         {"SchussAnzahl", "1"}, {"SchussZahlen1", n}, {"SchussZahlen2", "0"},
                         {"SchussZahlen3", "0"}, {"SchussZahlen4", "0"}, {"PositionsAnzahl", "1"},
                         {"Position1", "stehend"}, {"Position2", ""}, {"Position3", ""}, {"Position4", ""},
                         {"SerienAnzahl", "1"}, {"Serien1", n}, {"Serien2", "0"}, {"Serien3", "0"},
                         {"Serien4", "0"}, {"Datei", datei},
                     }));
    tmp.write(QStringLiteral("lg.def"),
              SeqDatei({
                  {"Bezeichnung", "LG 10m"}, {"ScheibenArt", "0"}, {"KennNummer", "#01"},
                  {"AussenRadius", "2275"}, {"SpiegelRadius", "1525"}, {"ZehnerRadius", "25"},
                  {"ZehnerRingStyle", "1"}, {"InnenZehnerRadius", "0"}, {"InnenZehnerRingStyle", "0"},
                  {"InnenKreuzRadius", "0"}, {"InnenKreuzWinkel", "45"}, {"VorhalteSpiegelRadius", "0"},
                  {"VorhalteAbstand", "0"}, {"Ringbreite", "250"}, {"RingMin", "1"}, {"RingMax", "8"},
                  {"RingAnzahl", "10"}, {"RingNummerWinkel", "90"}, {"KartonBreite", "8000"},
                  {"KartonHoehe", "8000"}, {"Probe", "0"}, {"BandVorschub", "2"}, {"DateiName", "7"},
                  {"OffsetX", "0"}, {"OffsetY", "0"}, {"ZoomZentrumX", "0"}, {"ZoomZentrumY", "0"},
              }));
}

// The prize windows' control arrays, found by name as the user finds them: the competition
// window's button i, the choice's box i and the name keyboard's key i.
inline QPushButton* WettbewerbKnopf(int i)
{
    return Element<QPushButton>(&rux::frmPreisSchiessen(), "butW", i);
}
inline QCheckBox* WahlKasten(int i)
{
    return Element<QCheckBox>(&rux::frmPreisWCheck(), "chkW", i);
}
inline QPushButton* NamensTaste(int i)
{
    return Element<QPushButton>(&rux::frmSchuetzeEingabe(), "Taste", i);
}

class PreisTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        alterOrdner_ = rux::platform::ProgramFolder();
        rux::platform::SetProgramFolder(tmp.path());
        altesTrennzeichen_ = rux::vb::DecimalSeparator();
        rux::vb::SetDecimalSeparator(QLatin1Char('.'));
        AllesZuruecksetzen();
        rux::LinienEinstellungen = {};
        PreisEinstellungen(tmp.path());
    }
    void TearDown() override
    {
        AllesZuruecksetzen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        rux::LinienEinstellungen = {};
        rux::AktWettbewerb = {};
        rux::AktScheibe = {};
        rux::vb::SetDecimalSeparator(altesTrennzeichen_);
        rux::platform::SetProgramFolder(alterOrdner_);
    }

    // The [W<i>] sections naming the given slots "Wettbewerb <i>", each with its own
    // definition file "w<i>.def", after the given [Setting] lines.
    static QByteArray PreisIni(const std::vector<int>& nummern, const QByteArray& setting = {})
    {
        QByteArray b = "[Setting]\r\n" + setting;
        for (int i : nummern)
            b += QStringLiteral("[W%1]\r\nBezeichnung=Wettbewerb %1\r\nDefinition=w%1.def\r\n").arg(i).toLatin1();
        return b;
    }
    void IniSchreiben(const QByteArray& inhalt, const QString& name = QStringLiteral("0_rux_preis.ini")) const
    {
        tmp.write(name, inhalt);
    }
    static std::vector<int> AlleDreissig()
    {
        std::vector<int> alle;
        for (int i = 1; i <= 30; ++i)
            alle.push_back(i);
        return alle;
    }

    // A competition of the given match shots in one series on the ring target "lg.def",
    // no weapon file.
    void WettbewerbSchreiben(const QString& datei, const QString& bezeichnung, int schuesse) const
    {
        PreisWettbewerbSchreiben(tmp, datei, bezeichnung, schuesse);
    }

    // The keyboard when it is loaded (nullptr after it was unloaded).
    static rux::frmSchuetzeEingabeFenster* Tastatur()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return rux::frmSchuetzeEingabeWennGeladen();
    }
    static QStringList Server() { return rux::DutyList(0).Zeilen(); }

    TempFolder tmp;

private:
    QString alterOrdner_;
    QChar altesTrennzeichen_;
};

} // namespace ruxtest
