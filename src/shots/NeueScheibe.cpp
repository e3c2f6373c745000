#include "shots/NeueScheibe.h"

#include "config/ArbeitsSatz.h"
#include "config/Definitionen.h"
#include "config/DefMelden.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "config/SeqDefDateien.h"
#include "config/Ablauf.h"
#include "hitlink/Konfiguration.h"
#include "hitlink/BahnLink.h"
#include "hitlink/Link.h"
#include "lang/Sprache.h"
#include "network/ErgebnisDatei.h"
#include "network/Melden.h"
#include "config/Netzwerk.h"
#include "panel/Anzeige.h"
#include "panel/Bedienfeld.h"
#include "panel/Titelleiste.h"
#include "platform/Paths.h"
#include "platform/vb.h"
#include "shots/MeldungZeigen.h"
#include "shots/Menu.h"
#include "shots/ProbeMatch.h"
#include "config/SchussDaten.h"
#include "shots/SchussMeldungen.h"
#include "shots/SchussVerarbeiten.h"
#include "shots/Tabellen.h"
#include "shots/Zuruecksetzen.h"
#include "target/Scheibe.h"

#include <QDir>
#include <algorithm>
#include <exception>

namespace rux {

namespace {

// Every statement of the two start operations goes on after a failure: a step that
// throws is logged and skipped.
template <class F>
void schritt(const char* name, F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        Diagnose().Eintragen(0, QStringLiteral("NeueScheibe %1: %2").arg(QLatin1String(name), QString::fromLocal8Bit(e.what())));
    } catch (...) {
        Diagnose().Eintragen(0, QStringLiteral("NeueScheibe %1: Fehler").arg(QLatin1String(name)));
    }
}

int32_t scheibenArt()
{
    return DefGanz(AktScheibe.ScheibenArt);
}

bool istUniversal(int32_t art)
{
    return art == 2000 || art == 2100 || art == 3000 || art == 3100;
}

// The result-server folder of this run as a local path.
QString netzOrdner()
{
    return platform::MapPath(LinienEinstellungen.NetzwerkPfad_Aktiv);
}

// The band advance of the working copy: the target's own when Bandvorschub is 1, else the
// stored setting. A target value that is no byte leaves the working copy as it was.
void bandVorschubSetzen()
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    if (e.Bandvorschub == 1) {
        if (const auto b = vb::CByte(DefZahl(AktScheibe.BandVorschub)))
            e.Papiervorschub_Aktiv = *b;
    } else {
        e.Papiervorschub_Aktiv = e.Papiervorschub;
    }
}

void definitionenMelden()
{
    AktWettbewerbMelden();
    AktWaffeMelden();
    AktScheibeMelden();
    SchuetzeMelden();
}

bool knopfFrei(const MenuKnopf* knopf)
{
    return knopf && knopf->isEnabled();
}

} // namespace

void NaechsteSpeicherNummer()
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    int naechste = e.SpeicherNummer + 1;
    if (naechste > e.ErgMax || naechste < 0)
        naechste = 0;
    e.SpeicherNummer = static_cast<int16_t>(naechste);
    EinstellungenSpeichern();
}

QString RegelDateiSuchen(const QString& Ordner, const QString& RegelNummer, int SprachNr)
{
    QString regel = RegelNummer;
    const qsizetype punkt = regel.indexOf(QLatin1Char('.'));
    if (punkt >= 0)
        regel[punkt] = QLatin1Char('-');
    regel = regel.trimmed();

    const QString anfang = QString::number(SprachNr) + QStringLiteral("_hd_") + regel;
    // The rule comes from a definition file or the server: it may only complete a bare
    // file name, never reach into another folder. Wildcard characters in it are taken
    // literally (the match below is a plain comparison).
    if (!platform::IsBareFileName(anfang + QStringLiteral(".def")) || regel.contains(QLatin1String("..")))
        return {};

    QDir dir(Ordner);
    if (Ordner.isEmpty() || !dir.exists())
        return {};
    QStringList namen = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    std::sort(namen.begin(), namen.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    for (const QString& name : namen) {
        if (name.size() >= anfang.size() + 4 && name.startsWith(anfang, Qt::CaseInsensitive)
            && name.endsWith(QStringLiteral(".def"), Qt::CaseInsensitive))
            return dir.filePath(name);
    }
    return {};
}

void NeueScheibeStarten()
{
    LinienEinstellungenTyp& e = LinienEinstellungen;

    // 1: only while the menu keys are free and new targets are allowed.
    if (!knopfFrei(Menu().ProgrammAuswahl) || e.HDAktNeuStart != 1)
        return;

    // 2: ask before saved shots are discarded.
    if (e.HDAktNeuStartAbfrage == 1) {
        if (ProbeDaten.Index >= 0 || MatchDaten.Index >= 0) {
            Hinweis().HinweisFenster(Sprache.Hinweis.HW_ProgWechsel1 + QChar(13) + Sprache.Hinweis.HW_ProgWechsel2, 1,
                                     Sprache.Hinweis.HW_Vexlan_Achtung, 2, 0);
            Hinweis().HinweisMeldung = 10;
            if (MeldungZeigen() != 1)
                return;
        }
    } else if (e.HDAktNeuStartAbfrage != 0) {
        return;
    }

    // 3
    schritt("3", [] { NaechsteSpeicherNummer(); });

    // 4: the companion windows of the old target.
    schritt("4", [] {
        switch (scheibenArt()) {
        case 1:
            emit SchussMelder().KSTEntladen();
            break;
        case 4:
            emit SchussMelder().FensterEntladen(QStringLiteral("KX90PC"));
            emit SchussMelder().FensterEntladen(QStringLiteral("KX90PCSettings"));
            break;
        case 6:
            emit SchussMelder().FensterEntladen(QStringLiteral("frmDZORM"));
            break;
        case 7:
            TrefferwertAbschnitt = 0;
            TrefferwertTabelleLesen(TrefferwertDatei, TrefferwertAbschnitt);
            break;
        default:
            break;
        }
    });

    // 5
    schritt("5", [] {
        SchussSperreAufheben();
        GespeicherteSerienLoeschen();
        AnzeigeTabellenLoeschen();
    });

    // 6: the working set again (universal targets keep their lists).
    schritt("6", [] {
        if (!istUniversal(scheibenArt()))
            AktiveDefinitionenLaden();
    });

    // 7: the target view for the (re)loaded target.
    schritt("7", [] {
        const int32_t art = scheibenArt();
        if (art == 1 || art == 2 || art == 6 || art == 7) {
            Scheibe().TrefferZonenScheibe_Laden(platform::ProgramFolder());
            Scheibe().TrefferZonenScheibe_darstellen(1);
            ZoomIndex = 0;
            Scheibe().ZielbildZoomen();
        } else if (istUniversal(art)) {
            AktScheibenIndex = 0;
            TasteF10Frei = 1;
            Scheibe().SetUniversalTargetLbxScheibe(0, 1);
            Scheibe().UniversalTarget_darstellen(-1);
        }
    });

    // 8
    schritt("8a", [] { Scheibe().Scheiben_Aufbau(); });
    schritt("8b", [] { Bedienfeld().KnopfOberFlaechen_Laden(); });

    // 9: sighting where the competition allows it.
    schritt("9", [] {
        ProbeSetzenAuf(false);
        ProbeMatchUmschalten();
    });

    // 10
    ZoomIndex = 0;

    // 11
    schritt("11", [] { definitionenMelden(); });
}

void NeuerSchuetzeStart()
{
    LinienEinstellungenTyp& e = LinienEinstellungen;

    // 1
    if (!knopfFrei(Menu().LadeAlteDaten))
        return;

    // 2
    WettkampfBeendet = 0;
    ProgrammGesperrt = -1;
    schritt("2", [] { MenuTastenSperren(); });

    // 3: standard or simple remote mode on the first network kind.
    if ((e.Modus == 0 || e.Modus == 4) && e.VerbindungsArt == 0) {
        schritt("3.1", [] {
            Titelleiste().Schuetze.Caption = AktuellerSchuetze;
            Titelleiste().Abgleichen();
        });
        schritt("3.2", [] {
            AnzeigeTabellenLoeschen();
            GespeicherteSerienLoeschen();
            GestarteteSerien = 0;
        });

        // 3.3: the competition of the rule number, from the result-server folder.
        WettbewerbDef neu;
        schritt("3.3", [&] {
            const QString datei = RegelDateiSuchen(netzOrdner(), DefText(AktWettbewerb.RegelNummer), e.SprachNr);
            if (!datei.isEmpty())
                DefHinweisZeigen(WettbewerbAltLesen(datei, neu));
            else
                Diagnose().Eintragen(0, QStringLiteral("Neuer Schuetze: keine Wettbewerbsdatei zur Regelnummer"));
        });

        // 3.4
        schritt("3.4", [] {
            if (AktWettbewerb.AdresseVorgabe > 0)
                BahnLink().Adresse = AktWettbewerb.AdresseVorgabe;
        });

        // 3.5: target and weapon files and the diameters; everything else stays.
        schritt("3.5", [&] {
            AktWettbewerb.DateiScheibe = neu.DateiScheibe;
            AktWettbewerb.DateiScheibe1 = neu.DateiScheibe;
            AktWettbewerb.DateiScheibe2 = neu.DateiScheibe2;
            AktWettbewerb.DateiWaffe = neu.DateiWaffe;
            AktWettbewerb.MaximalerDurchmesser = neu.MaximalerDurchmesser;
            AktWettbewerb.MinimalerDurchmesser = neu.MinimalerDurchmesser;
        });

        // 3.6: the named files, only as bare names inside the result-server folder.
        schritt("3.6a", [] {
            const QString name = DefText(AktWettbewerb.DateiScheibe);
            if (name.isEmpty())
                return;
            const QString pfad = platform::SafeJoin(netzOrdner(), name);
            if (pfad.isEmpty())
                Diagnose().Eintragen(0, QStringLiteral("Neuer Schuetze: Scheibendatei abgewiesen"));
            else
                ScheibeZeigen(ScheibeAltLesen(pfad)); // a missing target file is silent
        });
        schritt("3.6b", [] {
            const QString name = DefText(AktWettbewerb.DateiWaffe);
            if (name.isEmpty())
                return;
            const QString pfad = platform::SafeJoin(netzOrdner(), name);
            if (pfad.isEmpty())
                Diagnose().Eintragen(0, QStringLiteral("Neuer Schuetze: Waffendatei abgewiesen"));
            else
                DefHinweisZeigen(WaffeAltLesen(pfad));
        });

        // 3.7
        schritt("3.7a", [] { Scheibe().Scheiben_Aufbau(); });
        schritt("3.7b", [] { definitionenMelden(); });
    }

    // 4
    platform::LetQueueRun();

    // 5: band advance (step 12 sets it again once the target is final).
    schritt("5", [&] {
        if (scheibenArt() == 4)
            e.Papiervorschub_Aktiv = 0;
        else
            bandVorschubSetzen();
    });

    // 6
    schritt("6", [] { emit SchussMelder().FensterEntladen(QStringLiteral("Programm")); });

    // 7
    schritt("7", [] { NaechsteSpeicherNummer(); });

    // 8: the new slot's result file in the result-server folder, from the records as they are.
    schritt("8", [&] { ErgebnisSpeichern(NetzErgebnisDateiName(e.LinienNummer, e.SpeicherNummer)); });

    // 9
    schritt("9", [] {
        ProbeSetzenAuf(false);
        ProbeMatchUmschalten();
    });
    platform::LetQueueRun();

    // 10: the serial link goes down ...
    schritt("10", [] { BahnLink().Unload(); });
    platform::LetQueueRun();

    // 11
    schritt("11", [&] {
        if (e.AutoSensor == 1) {
            if (const auto b = vb::CByte(DefZahl(AktWaffe.MikrofonEinstellung)))
                SensorEinstellung = *b;
        }
    });

    // 12
    schritt("12", [] { bandVorschubSetzen(); });

    // 13: ... and comes up again with the new address, band advance and sensor setting.
    platform::LetQueueRun();
    schritt("13", [] { BahnLink().Load(); });
    platform::LetQueueRun();

    // 14
    schritt("14", [] {
        Scheibe().Zeigen();
        Bedienfeld().Show();
        Anzeige().show();
        Titelleiste().Show();
    });
}

} // namespace rux
