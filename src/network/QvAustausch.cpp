// The turning-target group exchange (phase 4 of the polling tick). A group master keeps its
// slave lanes in step through the mailbox in the group folder; in joint operation each slave
// hands its hits to the master, which takes them as its own shots.
#include "config/ArbeitsSatz.h"
#include "config/DefMelden.h"
#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "devices/KX90PC.h"
#include "devices/QvProgramme.h"
#include "devices/QvZeilen.h"
#include "hitlink/BahnLink.h"
#include "hitlink/Link.h"
#include "network/DutyList.h"
#include "network/KanalHilfen.h"
#include "network/NetzMeldungen.h"
#include "network/NetzTexte.h"
#include "config/Netzwerk.h"
#include "network/NetzwerkAbfrage.h"
#include "network/Postfach.h"
#include "panel/Bedienfeld.h"
#include "panel/Titelleiste.h"
#include "platform/Lookup.h"
#include "platform/Paths.h"
#include "platform/vb.h"
#include "shots/NeueScheibe.h"
#include "shots/ProbeMatch.h"
#include "config/SchussDaten.h"
#include "shots/SchussVerarbeiten.h"
#include "shots/SerienWerkzeuge.h"
#include "shots/Tabellen.h"
#include "shots/Zuruecksetzen.h"
#include "target/Scheibe.h"

#include <stdexcept>

namespace rux {

namespace {

using kanal::Erledigt;

void empfangsFehler(uint8_t ergebnis)
{
    if (ergebnis != 3 && ergebnis != 4)
        return;
    kanal::Warnung(ergebnis == 3 ? netztexte::EmpfangFehler3() : netztexte::EmpfangFehler4(), netztexte::Achtung());
    QvGruppeVerbunden = 0;
}

// ---- slave ---------------------------------------------------------------------------------

// A definition file the master put into the group folder, found without regard to case.
QString gruppenDatei(const char* endung)
{
    const QString ordner = platform::MapPath(LinienEinstellungen.QVGruppenVerz_Aktiv);
    const QString name = QString::number(LinienEinstellungen.SprachNr) + QLatin1String(endung);
    QString gefunden;
    if (platform::LookupFileAnyCase(ordner, name, &gefunden) == platform::Lookup::Found)
        return ordner + QLatin1Char('/') + gefunden;
    return ordner + QLatin1Char('/') + name;
}

// The serial link takes the new weapon and target over.
void linkNeuLaden()
{
    BahnLink().Unload();
    platform::LetQueueRun();
    BahnLink().Load();
    platform::LetQueueRun();
}

// Code 1: the master's competition, target, weapon and class from the group folder.
void definitionenLaden()
{
    Hinweis().HinweisFenster(QStringLiteral("QV-Daten werden geladen"), 1, netztexte::Hinweis(), 1, 0);
    ZeitStarten();
    platform::LetQueueRun();
    emit NetzMelder().ProgrammFensterEntladen();
    platform::LetQueueRun();

    DefHinweisZeigen(WettbewerbLesen(gruppenDatei("_HD-AKT.DEF")));
    platform::LetQueueRun();
    const DefLesung scheibe = ScheibeLesen(gruppenDatei("_HS-AKT.DEF"));
    DefHinweisZeigen(scheibe);
    ScheibeZeigen(scheibe);
    platform::LetQueueRun();
    DefHinweisZeigen(WaffeLesen(gruppenDatei("_HW-AKT.DEF")));
    platform::LetQueueRun();
    KlasseLesen(gruppenDatei("_HK-AKT.DEF"));
    platform::LetQueueRun();

    GestarteteSerien = static_cast<int16_t>(AktDaten.SerienIndex + 1);
    AlleSchuesseLoeschen();
    // The next slot only now that the records are empty, saved at once: a hit meanwhile
    // would carry the old shots into it, a restart would write over it.
    NaechsteSpeicherNummer();
    Scheibe().Scheiben_Aufbau();
    MenuTastenSperren();
    Bedienfeld().Match_Knopf_Deaktiviert();
    Titelleiste().CountDown.Caption = QStringLiteral("0");
    Titelleiste().Abgleichen();
    AktiveDefinitionenSpeichern();
    emit NetzMelder().KX90PCSettingsEntladen();
    KX90PC().Unload();
    linkNeuLaden();
}

// Code 11: the master's turning programme. A line that does not read whole changes nothing.
bool programmUebernehmen(const QString& text)
{
    const ProgrammZeileFelder f = ProgrammZeileLesen(text);
    if (!f.Vollstaendig()) {
        kanal::Log(8, QStringLiteral("QV-Slave: Programmzeile verworfen, Feld %1 fehlt oder ist falsch: ")
                          .arg(QLatin1Char("NSPWBVD"[f.Gelesen]))
                      + text);
        return false;
    }
    AktQvProgramm.Bezeichnung = f.Bezeichnung;
    AktSchiessZeit = f.SchiessZeit;
    AktPauseZeit = f.PauseZeit;
    Wiederholungen = f.Wiederholungen;
    Betrieb = f.Betrieb;
    Veraenderbar = f.Veraenderbar;
    Delay = f.Delay;
    linkNeuLaden();
    return true;
}

// Switches only from the other state, as the server's commands do: a second "Match"
// would save the match record over the sighting copy.
void probeMatch(bool zuMatch)
{
    if (ProbeAktiv() != zuMatch)
        return;
    ProbeMatchUmschalten();
}

// What a slave does with a message of its master; false ends the step of this tick.
bool slaveBefehl(const QString& text)
{
    switch (NetzBefehlCode(text)) {
    case 1:
        definitionenLaden();
        break;
    case 2:
        MenuTastenFreigeben();
        break;
    case 3:
        probeMatch(true);  // from sighting to match
        break;
    case 4:
        probeMatch(false);  // from match to sighting
        break;
    case 5:
        BahnLink().PaperMovement = LinienEinstellungen.Papiervorschub_Aktiv;
        break;
    case 6: {
        const double n = vb::Val(text.mid(2)) + 1;
        const auto serien = vb::CInt(n);
        if (!serien)
            throw std::overflow_error("Serienzahl ausserhalb des Bereichs");
        GestarteteSerien = n == 0 ? int16_t(1) : *serien;
        SerieAuffuellen();
        break;
    }
    case 7:
        Betrieb = 0;
        KX90PC().PositionWertungsTaste = false;
        break;
    case 8:
        Betrieb = 1;
        KX90PC().PositionWertungsTaste = false;
        break;
    case 9:
        KX90PC().PositionWertungsTaste = false;
        break;
    case 10:
        KX90PC().PositionWertungsTaste = true;
        break;
    case 11:
        return programmUebernehmen(text);
    default:
        break;
    }
    return true;
}

void slaveSchritt()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    QString text;
    const uint8_t ergebnis = kanal::Kanal(QvGruppenVerzOK, [&] {
        return QvKanalAustausch(text, e.LinienNummer, QvGruppenVerzOK, e.QVGruppenVerz_Aktiv, 2, 1);
    });
    if (ergebnis == Erledigt) {
        kanal::Log(8, QStringLiteral("QV-Slave empf.: ") + text);
        Bedienfeld().Raise();
        if (!slaveBefehl(text))
            return;
    } else {
        empfangsFehler(ergebnis);
    }

    DutyListe& liste = DutyList(3);
    if (liste.Leer())
        return;
    const QString eintrag = liste.List(0);
    const uint8_t r = kanal::Kanal(QvGruppenVerzOK, [&] {
        QString t = eintrag;
        return QvKanalAustausch(t, e.LinienNummer, QvGruppenVerzOK, e.QVGruppenVerz_Aktiv, 1, 1);
    });
    kanal::SendeErgebnis(3, eintrag, r, 9, QStringLiteral("QV-Slave send.: "), QvGruppeVerbunden);
}

// ---- master --------------------------------------------------------------------------------

void trefferUebernehmen(const QString& text)
{
    SchussUebergabe t;
    if (!QvTrefferLesen(text, t)) {
        kanal::Log(8, QStringLiteral("QV-Master: Trefferzeile verworfen: ") + text);
        return;
    }
    SchussDaten& d = AktDaten;
    d.XEingabe = t.XEingabe;
    d.YEingabe = t.YEingabe;
    d.ImFenster = t.ImFenster;
    d.TrefferZeit = t.TrefferZeit;
    d.TrefferUhrzeit = t.TrefferUhrzeit;
    d.TrefferTick = t.TrefferTick;
    SchussUebergeben();
}

// An action that fails is skipped; the master goes on with the next one.
template <class F>
void einzeln(F&& aktion)
{
    try {
        aktion();
    } catch (const std::exception& e) {
        kanal::Log(15, QStringLiteral("QV-Master: ") + QString::fromLocal8Bit(e.what()));
    }
}

void masterSchritt()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    const int erste = e.ErsteLinie;
    const int letzte = e.LetzteLinie;
    for (int n = erste; n <= letzte; ++n) {
        einzeln([&] {
            QString text;
            const uint8_t ergebnis = kanal::Kanal(QvGruppenVerzOK, [&] {
                return QvKanalAustausch(text, n, QvGruppenVerzOK, e.QVGruppenVerz_Aktiv, 2, -1);
            });
            if (ergebnis == Erledigt) {
                kanal::Log(8, QStringLiteral("QV-Master empf.: ") + text);
                if (NetzBefehlCode(text) == 1)
                    trefferUebernehmen(text);
            } else {
                empfangsFehler(ergebnis);
            }
        });
    }
    for (int n = erste; n <= letzte; ++n) {
        einzeln([&] {
            DutyListe& liste = DutyList.Laden(10 + n);
            if (n == e.LinienNummer || liste.Leer())
                return;
            const QString eintrag = liste.List(0);
            QString t = eintrag;
            const uint8_t r = QvKanalAustausch(t, n, 1, e.QVGruppenVerz_Aktiv, 1, -1);
            if (r == Erledigt) {
                kanal::Log(9, QStringLiteral("QV-Master send.: ") + eintrag);
                liste.RemoveItem(0);
            } else if (r == 3 || r == 4) {
                // The master's own texts: fixed, not from the language file.
                kanal::Warnung(r == 3 ? QStringLiteral("uebertragungsfehler beim Senden: Vexlan 3")
                                      : QStringLiteral("Kein ComMode gesetzt beim Senden: Vexlan 4"),
                               QStringLiteral("Achtung"));
                QvGruppeVerbunden = 0;
            }
        });
    }
}

// The 16-bit whole number of a field, as a real number.
std::optional<float> ganzeKoordinate(const QString& feld)
{
    const auto d = vb::CDbl(feld);
    if (!d)
        return std::nullopt;
    const auto i = vb::CInt(*d);
    if (!i)
        return std::nullopt;
    return static_cast<float>(*i);
}

} // namespace

bool QvTrefferLesen(const QString& Text, SchussUebergabe& Treffer)
{
    // The first three separators end X, Y and the window flag; the last one after them
    // starts the time of day.
    qsizetype p[4] = {-1, -1, -1, -1};
    int anzahl = 0;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        if (Text[i] != QLatin1Char(';'))
            continue;
        p[std::min(anzahl, 3)] = i;
        ++anzahl;
    }
    if (anzahl < 4 || p[0] < 2)
        return false;
    const auto x = ganzeKoordinate(Text.mid(2, p[0] - 2));
    const auto y = ganzeKoordinate(Text.mid(p[0] + 1, p[1] - p[0] - 1));
    const auto fenster = WahrheitLesen(Text.mid(p[1] + 1, p[2] - p[1] - 1));
    const auto zeit = vb::CSng(Text.mid(p[2] + 1, p[3] - p[2] - 1));
    if (!x || !y || !fenster || !zeit)
        return false;
    Treffer = {};
    Treffer.XEingabe = *x;
    Treffer.YEingabe = *y;
    Treffer.ImFenster = *fenster ? int16_t(-1) : int16_t(0);
    Treffer.TrefferZeit = *zeit;
    Treffer.TrefferUhrzeit = Text.mid(p[3] + 1);
    Treffer.TrefferTick = -1;
    return true;
}

void QvDatenaustausch()
{
    switch (LinienEinstellungen.Rechnerfunktion) {
    case 0:
        masterSchritt();
        break;
    case 1:
        slaveSchritt();
        break;
    default:
        break;
    }
}

} // namespace rux
