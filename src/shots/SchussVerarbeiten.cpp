#include "shots/SchussVerarbeiten.h"
#include "shots/Zuruecksetzen.h"

#include "config/ArbeitsSatz.h"
#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "config/Ablauf.h"
#include "devices/KX90PC.h"
#include "extras/KartenBuchung.h"
#include "extras/PreisSchiessen.h"
#include "hitlink/Berechnung.h"
#include "lang/Sprache.h"
#include "network/DutyList.h"
#include "network/ErgebnisDatei.h"
#include "config/Netzwerk.h"
#include "panel/Anzeige.h"
#include "panel/Bedienfeld.h"
#include "platform/Paths.h"
#include "platform/vb.h"
#include "print/DruckAuftrag.h"
#include "print/ZahlFormatieren.h"
#include "shots/Menu.h"
#include "shots/ProbeMatch.h"
#include "shots/Ringwert.h"
#include "shots/SchussMeldungen.h"
#include "shots/Serien.h"
#include "shots/SerienWerkzeuge.h"
#include "shots/Tabellen.h"
#include "shots/Weiterleitung.h"
#include "target/Scheibe.h"

#include <QTimer>

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>

namespace rux {

namespace {

// ---- one hit at a time -----------------------------------------------------------------------

// A stretch of the running hit: "eigen" while the hit runs its own calls that may hand in
// hits of their own (the match button it presses), otherwise the hit's queue runs.
struct Bereich {
    bool eigen = false;
    uint64_t hinweisNummer = 0;  // the notice shown when the stretch began
};

// One running level: the outer hit, or a hit the running hit handed in itself.
struct Lauf {
    SchussUebergabe gesichert;  // its own hand-over, put back when a foreign hit overwrote it
    bool korrektur = false;
    bool tastenFueller = false;  // its hand-over as it came: a scoring-key filler
};

std::vector<Lauf> laeufe;
std::vector<Bereich> bereiche;
std::deque<SchussUebergabe> zurueckgestellt;
std::vector<uint64_t> eigeneHinweise;  // notices the running hits showed themselves
bool abarbeitend = false;
int zurueckhalten = 0;                        // open SchussZurueckhalten stretches
std::deque<std::function<void()>> danach;    // tasks waiting for the end of the hits

SchussUebergabe uebergabeJetzt()
{
    const SchussDaten& d = AktDaten;
    return {d.XEingabe, d.YEingabe, d.TrefferTick, d.TrefferZeit, d.TrefferUhrzeit, d.ImFenster, KorrekturLaeuft};
}

void uebergabeSetzen(const SchussUebergabe& u, bool mitFenster)
{
    SchussDaten& d = AktDaten;
    d.XEingabe = u.XEingabe;
    d.YEingabe = u.YEingabe;
    d.TrefferTick = u.TrefferTick;
    d.TrefferZeit = u.TrefferZeit;
    d.TrefferUhrzeit = u.TrefferUhrzeit;
    // ImFenster is lane state as well (the turning-target controller sets it); only a hit
    // taken from the queue brings its own.
    if (mitFenster)
        d.ImFenster = u.ImFenster;
}

bool gleicheUebergabe(const SchussUebergabe& a, const SchussUebergabe& b)
{
    return a.XEingabe == b.XEingabe && a.YEingabe == b.YEingabe && a.TrefferTick == b.TrefferTick
        && a.TrefferZeit == b.TrefferZeit && a.TrefferUhrzeit == b.TrefferUhrzeit;
}

// Keeps the running level's hand-over as it stands now.
void sichern()
{
    if (!laeufe.empty()) {
        const uint8_t k = laeufe.back().gesichert.KorrekturLaeuft;
        laeufe.back().gesichert = uebergabeJetzt();
        laeufe.back().gesichert.KorrekturLaeuft = k;
    }
}

// True when a call made now comes from outside the running hit.
bool vonAussen()
{
    if (bereiche.empty())
        return true;
    const Bereich& b = bereiche.back();
    if (!b.eigen)
        return true;
    // Inside the hit's own call: a notice that this call opened and waits for lets the
    // queue run; a hit arriving meanwhile comes from outside.
    HinweisModul& h = Hinweis();
    const uint64_t n = h.HinweisNummer();
    return h.HinweisMeldung >= 9 && n != b.hinweisNummer
        && std::find(eigeneHinweise.begin(), eigeneHinweise.end(), n) == eigeneHinweise.end();
}

void zurueckstellen()
{
    SchussUebergabe u = uebergabeJetzt();
    // A correction re-run leaves the hand-over as it was; a hit source writes a new one.
    // While a correction runs, KorrekturLaeuft is still 1 from its own command, so a new
    // hand-over marks a hit.
    if (u.KorrekturLaeuft != 0 && !laeufe.empty() && laeufe.back().korrektur
        && !gleicheUebergabe(u, laeufe.back().gesichert))
        u.KorrekturLaeuft = 0;
    zurueckgestellt.push_back(u);
    Diagnose().Eintragen(3, QStringLiteral(" SV: Treffer zurueckgestellt, wartend ")
                                + QString::number(zurueckgestellt.size()));
    if (!laeufe.empty())
        uebergabeSetzen(laeufe.back().gesichert, false);
}

class LaufGuard {
public:
    explicit LaufGuard(bool korrektur)
    {
        laeufe.push_back({uebergabeJetzt(), korrektur});
        bereiche.push_back({false, 0});
    }
    ~LaufGuard()
    {
        bereiche.pop_back();
        laeufe.pop_back();
        if (laeufe.empty())
            eigeneHinweise.clear();
    }
};

class EigenerBereich {
public:
    EigenerBereich() { bereiche.push_back({true, Hinweis().HinweisNummer()}); }
    ~EigenerBereich() { bereiche.pop_back(); }
};

// ---- small helpers ---------------------------------------------------------------------------

double jetzt()
{
    return vb::Timer();
}

// "hh:mm:ss" of seconds since midnight, the second cut off as the clock shows it.
QString uhrzeitText(double s)
{
    return SekundenZuZeit(std::floor(s));
}

int ganz(float v)
{
    if (!std::isfinite(v))
        return 0;
    return static_cast<int>(std::clamp(vb::RoundHalfEven(v), -2147483648.0, 2147483647.0));
}

// a is a multiple of b; no answer when b is 0 (the test cannot be made).
std::optional<bool> vielfaches(int a, int b)
{
    if (b == 0)
        return std::nullopt;
    return a % b == 0;
}

void hinweis(const QString& text, int bild, const QString& titel, int knopf, int ausdruck)
{
    Hinweis().HinweisFenster(text, bild, titel, knopf, ausdruck);
    eigeneHinweise.push_back(Hinweis().HinweisNummer());
}

// A timer that is stopped and started again runs its full period from now; an interval of
// 0 counts as off.
void neuStarten(QTimer& t)
{
    t.stop();
    if (t.interval() > 0)
        t.start();
}

// Where a hand-over comes from, read before any correction moves it.
enum class Herkunft {
    Treffer,        // a hit a shooter fired, measured or entered by hand
    KeinWert,       // a hit the unit registered without a position
    SerienFueller,  // -99990: fills a series
    TastenFueller,  // -99999: fills a scoring-key block
    Markierung,     // -9999999: a marker shot
};

Herkunft herkunft(const SchussDaten& d)
{
    const float x = d.XEingabe;
    const float y = d.YEingabe;
    if (x == SerienFuellerMarke && y == SerienFuellerMarke)
        return Herkunft::SerienFueller;
    if (x == TastenFuellerMarke && y == TastenFuellerMarke)
        return Herkunft::TastenFueller;
    if (x == MarkerMarke && y == MarkerMarke)
        return Herkunft::Markierung;
    const int vorgabe = AktWettbewerb.NachKommaVorgabe;
    if (IstKeinWert(x, y, LinienEinstellungen.NachKommaStellen) || (vorgabe != 0 && IstKeinWert(x, y, vorgabe)))
        return Herkunft::KeinWert;
    return Herkunft::Treffer;
}

bool istFueller(Herkunft h)
{
    return h == Herkunft::SerienFueller || h == Herkunft::TastenFueller || h == Herkunft::Markierung;
}

// ---- the steps -------------------------------------------------------------------------------

// Steps 34 and 35: the shot counter and the card credit, for hits a shooter fired.
void zaehlenUndBuchen(Herkunft h)
{
    if (istFueller(h))
        return;
    LinienEinstellungenTyp& e = LinienEinstellungen;
    if (e.HitCounter == 1) {
        e.SchussZStand = e.SchussZStand + 1;
        EinstellungenSpeichern();
        if (e.SchussZaehler == 1 && e.SchussZStand >= e.SchussZGrenzeakt)
            hinweis(e.SchussZMeldung, 1, QStringLiteral("SchussZaehler"), 6, 0);
    }
    if (BuchungsArt >= 1) {
        ++BuchungsSchuesse;
        if (BuchungsArt == 1) {
            Guthaben = Guthaben - BuchungsPreis;
            if (Guthaben < BuchungsPreis) {
                QTimer& t = Menu().tmrBuchungen;
                t.setInterval(10000);
                t.start();
            }
        }
    }
}

// Steps 6 to 15: corrects the handed-over hit, stores it as the next shot and scores it.
// False when the card limit dropped it (the record is then as it was).
bool speichernUndWerten(Herkunft h)
{
    SchussDaten& d = AktDaten;
    const LinienEinstellungenTyp& e = LinienEinstellungen;

    // 6. The shot editor's readouts take the hand-over position, loaded or not.
    SchussEditorSchilder.InputX = vb::CStr(d.XEingabe);
    SchussEditorSchilder.InputY = vb::CStr(d.YEingabe);
    emit SchussMelder().SchussEditorSchilderGeaendert();

    // 7. Rotation of the station, counter-clockwise.
    if (e.Drehung > 0 && e.Drehung < 360) {
        const double x = d.XEingabe;
        const double y = d.YEingabe;
        PunktDrehen(x, y, d.XEingabe, d.YEingabe, e.Drehung);
    }

    // 8. The next slot; the record never takes more than its 150 shots.
    const float altIndex = d.Index;
    const float altAnzahl = d.Anzahl;
    const int i = d.LetzterIndex() + 1;
    // Kept so that a hit dropped at the card limit leaves the record as it was (the slot is
    // the mean slot of the record until the hit takes it).
    const SchussPlatz alt = d.Platz(i);
    if (!d.NaechsterSchuss())
        return false;
    d.SchussNr[i] = static_cast<float>(i + 1);
    // Nothing of an earlier target stays in the slot.
    d.Ringwert[i] = 0.0f;
    d.Lage[i].clear();
    d.Kennung[i].clear();

    // 9. Time of the shot.
    const double t = jetzt();
    const int art = DefGanz(AktScheibe.ScheibenArt);
    if (art != 4) {
        // The time of day as the clock shows it; the time since the start as it really
        // passed, whatever the clock was set to meanwhile.
        d.Uhrzeit[i] = uhrzeitText(t);
        d.RelativeZeit[i] = static_cast<float>(SchussZeitSeitStart(d, i));
    } else {
        if (d.TrefferZeit == -1.0f) {
            d.Uhrzeit[i] = uhrzeitText(t);
            d.RelativeZeit[i] = -1.0f;
        } else if (d.TrefferZeit == 0.0f) {
            d.Uhrzeit[i] = uhrzeitText(t);
            d.RelativeZeit[i] = static_cast<float>(t);
        } else {
            d.Uhrzeit[i] = d.TrefferUhrzeit;
            d.RelativeZeit[i] = d.TrefferZeit;
        }
        d.TrefferZeit = 0.0f;
    }

    // 10. Mirror about the vertical axis; the hand-over stays mirrored.
    if (e.VertikaleSpiegelung == 1)
        d.XEingabe = -d.XEingabe;
    sichern();

    // 11. Offsets of the station and the target, each step a Single.
    float x = d.XEingabe;
    x = x + e.XOffset;
    x = x - static_cast<float>(DefZahl(AktScheibe.OffsetX));
    x = x - static_cast<float>(DefZahl(AktScheibe.ZoomZentrumX));
    float y = d.YEingabe;
    y = y + e.YOffset;
    y = y - static_cast<float>(DefZahl(AktScheibe.OffsetY));
    y = y - static_cast<float>(DefZahl(AktScheibe.ZoomZentrumY));
    d.X_Pos[i] = x;
    d.Y_Pos[i] = y;

    // 12. Card limit: fillers and markers always stay; a hit must lie on the card.
    if (e.ScheibenBegrenzung == 1) {
        const bool fueller = istFueller(h) || (x == SerienFuellerMarke && y == SerienFuellerMarke);
        const bool aufKarte = std::fabs(static_cast<double>(x)) <= 0.55 * DefZahl(AktScheibe.KartonBreite)
            && std::fabs(static_cast<double>(y)) <= 0.55 * DefZahl(AktScheibe.KartonHoehe);
        if (!fueller && !aufKarte) {
            d.PlatzSetzen(i, alt);
            d.Index = altIndex;
            d.Anzahl = altAnzahl;
            return false;
        }
    }

    // 13. Polar form and direction.
    PolarWerteBerechnen();
    RichtungBestimmen();

    // 14. Target tag of a two-target programme.
    d.Kennung[i].clear();
    if (!DefText(AktWettbewerb.DateiScheibe2).isEmpty()) {
        if (AktScheibenIndex == 0)
            d.Kennung[i] = TasteF10Frei == 1 ? QStringLiteral("Å") : QStringLiteral("^");
        else if (AktScheibenIndex == 1)
            d.Kennung[i] = TasteF10Frei == 1 ? QStringLiteral("Æ") : QStringLiteral("_");
    }

    // 15. Value by the target kind; a hit the view cannot score is worth 0.
    switch (art) {
    case 1:
    case 2:
    case 6:
    case 7: {
        int16_t wert = 0;
        if (Scheibe().HitDetection(d.X_Pos[i], d.Y_Pos[i], static_cast<int16_t>(i), wert)) {
            d.Ringwert[i] = static_cast<float>(wert);
        } else {
            d.Ringwert[i] = 0.0f;
            Diagnose().Eintragen(3, QStringLiteral(" SV: treffer ") + QString::number(i)
                                        + QStringLiteral(" nicht auswertbar (Trefferzone), Wert 0"));
        }
        break;
    }
    case 2000:
    case 2100:
    case 3000:
    case 3100: {
        const double wr = DefZahl(AktWettbewerb.WertungsRadius);
        const double radius = wr < 0 ? DefZahl(AktWaffe.AnzeigeRadius) : wr;
        const std::optional<double> wert = Scheibe().UniversalTarget_Auswerten(d.X_Pos[i], d.Y_Pos[i], radius);
        if (wert && std::isfinite(static_cast<float>(*wert))) {
            d.Ringwert[i] = static_cast<float>(*wert);
        } else {
            d.Ringwert[i] = 0.0f;
            Diagnose().Eintragen(3, QStringLiteral(" SV: treffer ") + QString::number(i)
                                        + QStringLiteral(" nicht auswertbar (Universalscheibe), Wert 0"));
        }
        break;
    }
    default:
        RingwertBerechnen();
        break;
    }
    return true;
}

// One hit, from its intake to its booking.
void verarbeiten()
{
    const bool korrektur = KorrekturLaeuft != 0;
    LaufGuard lauf(korrektur);
    SchussDaten& d = AktDaten;
    LinienEinstellungenTyp& e = LinienEinstellungen;
    const Herkunft h = herkunft(d);
    laeufe.back().tastenFueller = h == Herkunft::TastenFueller;

    // 1. A full scoring-key block locks further hits.
    const int blockZahl = AktWettbewerb.WertungsSchussZahl;
    if (blockZahl > 0 && d.LetzterIndex() >= WertungsBlockStart + blockZahl && AktWettbewerb.WertungsSperre == 1)
        SchussSperre.Setzen(Sperrgrund::WertungsBlock);

    if (!korrektur) {
        // 2. A hit without a value leaves no trace unless the shot sensor counts it.
        if (h == Herkunft::KeinWert && e.SchussSensor == 0)
            return;
        // 3. Locked hits are only counted and booked; a full record locks whatever other
        // lock was lifted meanwhile.
        if (d.Voll())
            SchussSperre.Setzen(Sperrgrund::MaxSchuss);
        // In prize shooting a hit belongs to the competition being shot: with none chosen
        // yet there is no file it could go to.
        if (e.Modus == 3 && (PreisWettbewerbNr < 1 || PreisWettbewerbNr > 30))
            SchussSperre.Setzen(Sperrgrund::KeinPreisWettbewerb);
        if (SchussSperre.Gesperrt()) {
            if (SchussSperre.Hat(Sperrgrund::KeinPreisWettbewerb) && !istFueller(h)) {
                // Refused where the shooter sees it, not scored as if it counted.
                Diagnose().Eintragen(0, QStringLiteral(" SV: treffer abgewiesen, kein Preiswettbewerb gestartet"));
                hinweis(Sprache.Hinweis.HW_WettkNichtGestartet, 1, Sprache.Hinweis.HW_RUX, 2, 0);
            }
            zaehlenUndBuchen(h);
            return;
        }
    }

    // From here on the hit is stored and its result file written: the writer gets ready.
    ErgebnisSpeichernVorbereiten();

    // 4. The shot budget of the current prize competition.
    if (e.Modus == 3 && PreisTabelle(PreisWettbewerbNr, 0) > 0)
        AktWettbewerb.GesamtSchussZahl = PreisTabelle(PreisWettbewerbNr, 0);

    // 5. A correction re-run only re-evaluates the stored shots.
    if (!korrektur && !speichernUndWerten(h))
        return;

    const int art = DefGanz(AktScheibe.ScheibenArt);
    const bool probe = DefWahr(AktScheibe.Probe);
    const int stellungen = DefGanz(AktWettbewerb.StellungsAnzahl);
    const int schussZahl = DefGanz(AktWettbewerb.SchussZahl);
    const bool hatSchuss = !d.Leer();
    const int i = d.LetzterIndex();

    // 16. Series, totals and mean.
    d.MarkSchuss = d.Index;
    SerienAuswerten();
    MittelwertBerechnen();

    // 17. The shot editor's readouts take the result, loaded or not. A value correction
    // processes no new hit: the readouts keep showing the last one.
    if (hatSchuss && !korrektur) {
        SchussEditorSchilder.Radius = vb::CStr(d.R_Pos[i]);
        SchussEditorSchilder.Winkel = vb::CStr(d.Phi_Pos[i]);
        SchussEditorSchilder.OutputX = vb::CStr(d.X_Pos[i]);
        SchussEditorSchilder.OutputY = vb::CStr(d.Y_Pos[i]);
        emit SchussMelder().SchussEditorSchilderGeaendert();
    }

    // 18. The master of a joint turning-target group orders the series by shot time.
    if (art == 4 && Betrieb == 1 && e.Rechnerfunktion == 0)
        SerieNachZeitSortieren();

    // 19. No change to sighting is offered in the middle of the match.
    {
        const int anzahl = ganz(d.Anzahl);
        std::optional<bool> bedingung;
        if (probe)
            bedingung = false;
        else if (stellungen <= 1)
            bedingung = anzahl == 1;
        else if (const auto v = vielfaches(anzahl, schussZahl))
            bedingung = !*v;
        if (bedingung.value_or(false) && (art == 0 || art == 3 || art == 4 || art == 5)) {
            if (art == 4)
                KX90PC().Match_Knopf_Remote_Deaktiviert();
            else if (stellungen <= 1)
                MatchKnopfSetzen();
        }
    }

    // 20. The copy of the mode.
    if (probe)
        ProbeDaten = d;
    else
        MatchDaten = d;

    // 21. Next result memory slot, made lasting at once.
    if (NeueSpeicherNummer == 1) {
        e.SpeicherNummer = e.SpeicherNummer < e.ErgMax ? static_cast<int16_t>(e.SpeicherNummer + 1) : int16_t(0);
        NeueSpeicherNummer = 0;
        EinstellungenSpeichern();
    }

    // 22's file: the lane's own result file, or the prize competition's.
    QString ergebnisDatei;
    ErgebnisAblage ablage = ErgebnisAblage::Automatisch;
    if (e.Modus == 3) {
        if (PreisWettbewerbNr >= 1 && PreisWettbewerbNr <= 30)
            ergebnisDatei = PreisErgebnisDatei[PreisWettbewerbNr];
    } else {
        ergebnisDatei = ErgebnisDateiName(e.SpeicherNummer);
        ablage = ErgebnisAblage::Eigen;
    }

    // 29, first part. When the display refreshes at once, the panel and the target view
    // take the hit before the hit goes on, and the target view is painted now: the shooter
    // should not wait for the disk to see his shot. The result file of step 22 is written
    // meanwhile: its bytes are made first, from the state of steps up to 21 (the refresh
    // changes nothing the file holds), a worker thread writes and syncs them while the
    // view is painted, and step 22 waits until the file is in place. So the file is still
    // written whole and synced before the hit is forwarded or reported, and a crash at any
    // point leaves on disk and at the server what it left before: the old file or the new
    // one whole, and nothing forwarded that is not in it (a crash during the painting may
    // leave the new file without the hit forwarded, as a crash after the sync always
    // could). Every later write of the file waits for this one. The refresh reads nothing
    // the steps up to 28 change (they write the files, forward, print, show notices and
    // the last-shot boxes, which are laid out after step 28); the notice of an unstarted
    // competition keeps its place among the notices below.
    const bool sofortZeigen = e.Verzoegerung <= 0;
    if (sofortZeigen) {
        ErgebnisSpeichernBeginnen(ergebnisDatei, ablage);
        AnzeigeTeilAktualisieren(0);
        ScheibeAktualisieren();
        Scheibe().SofortMalen();
    }

    // 22. The local result file, in place before anything goes on.
    if (!sofortZeigen)
        ErgebnisSpeichernBeginnen(ergebnisDatei, ablage);
    ErgebnisSpeichernAbwarten();

    // 23. Forwarding. The lines the hit queues for the range server from here on reach the
    // queue's file on disk together, in one write after the hit (the server gets none of
    // them before that write is done).
    const DutyListeSammeln serverZeilen(DutyList(0));
    SchussWeiterleiten();

    // 24. Printing of the shot.
    if (e.DruckEin == 1 && hatSchuss) {
        if (e.Drucker_Protokoll == 1)
            DruckAuftrag().SchussStreifenDrucken();
        if (e.Drucker_Netzwerk == 1)
            DruckLogSchreiben();
    }

    // 25. Last sighting shot.
    if (probe && ganz(ProbeDaten.Anzahl) == std::abs(DefGanz(AktWettbewerb.ProbeSchuesse)))
        hinweis(Sprache.Hinweis.HW_LetzterProbeSchuss, 2, Sprache.Hinweis.HW_Hinweis, 1, 0);

    // 26. Last match shot.
    if (!probe && ganz(MatchDaten.Anzahl) == DefGanz(AktWettbewerb.GesamtSchussZahl)) {
        hinweis(Sprache.Hinweis.HW_LetzterSchuss, 2, Sprache.Hinweis.HW_Hinweis, 1, 1);
        DutyListAnfuegen(0, QStringLiteral("10  "));
        if (e.Modus == 0 && e.NetzOK == 0)
            ProgrammFreigeben();
        if (e.Modus == 3) {
            SchussSperre.Setzen(Sperrgrund::PreisEnde);
            emit SchussMelder().PreisWettbewerbBeendet(PreisWettbewerbNr);
            ++PreisWettbewerbeFertig;
        }
    }

    // 27. Large display of the last shot.
    if (e.GrossAnzeige == 1 && hatSchuss) {
        AnzeigeForm& a = Anzeige();
        a.AnzeigeZeit.stop();
        const float wert = d.Ringwert[i];
        a.LSchuss.Caption = LetzterSchussText(wert, e.ZehntelAnzeige);
        a.Rahmen_LSchuss.Visible = true;
        a.LSchuss.Visible = true;
        neuStarten(a.AnzeigeZeit);
    }

    // 28. Last Teiler, cut to one decimal.
    const int wertung = DefGanz(AktWettbewerb.Wertung);
    if ((wertung == 10 || wertung == 11) && hatSchuss) {
        AnzeigeForm& a = Anzeige();
        a.AnzeigeZeit.stop();
        const int64_t zehntel = GanzDiv(SingleZuHundertstel(d.R_Pos[i]), 10);
        a.LTeiler.Caption = vb::CStr(ZehntelZuSingle(zehntel));
        a.Rahmen_LTeiler.Visible = true;
        a.LTeiler.Visible = true;
        neuStarten(a.AnzeigeZeit);
    }

    // The last-shot boxes show at once, also when the refresh waits for the display delay.
    if (e.GrossAnzeige == 1 || wertung == 10 || wertung == 11)
        Anzeige().Abgleichen();

    // 29. Display refresh after the display delay; a refresh at once was made before the
    // result file, its notice follows here.
    if (!sofortZeigen) {
        QTimer& t = Menu().AnzeigeVerzug;
        t.setInterval(e.Verzoegerung * 1000);
        t.start();
    } else {
        StartHinweisPruefen();
    }

    // 30. The 150th shot locks further hits.
    if (d.Index >= static_cast<float>(SchussDaten::MaxIndex)) {
        hinweis(Sprache.Hinweis.HW_MaxSchuss1 + QLatin1Char('\r') + Sprache.Hinweis.HW_MaxSchuss2, 2, Sprache.Hinweis.HW_Hinweis, 1, 0);
        SchussSperre.Setzen(Sperrgrund::MaxSchuss);
    }

    // 31. End of a position: the match button offers sighting.
    if (stellungen > 1 && !probe && vielfaches(ganz(d.Anzahl), schussZahl).value_or(false)
        && (art == 0 || art == 4 || art == 5))
        Bedienfeld().Probe_Knopf();

    // 32. Change of position.
    const int matchAnzahl = ganz(MatchDaten.Anzahl);
    if (e.QOR3100Verbindung != 2 && !probe && matchAnzahl < DefGanz(AktWettbewerb.GesamtSchussZahl)
        && vielfaches(matchAnzahl, schussZahl).value_or(false)) {
        hinweis(QStringLiteral("Achtung! Stellungswechsel"), 2, Sprache.Hinweis.HW_Hinweis, 1, 0);
        if (e.AutoMatchProbe != 0) {
            AnzeigeAktualisieren(0);
            SchussWarteschlangeLaufenLassen();
            {
                // The switch may close the position with fillers of its own: they are this
                // hit's own calls and run at once.
                EigenerBereich eigen;
                Bedienfeld().MatchKnopfDruecken();
            }
            AktWettbewerb.Stellung = DefGanz(AktWettbewerb.Stellung) + 1;
        }
    }

    // 33. Next stage of a staged zone target.
    if (art == 7 && hatSchuss) {
        SchussWarteschlangeLaufenLassen();
        const int64_t n = GanzDiv(SingleZuZehntel(d.Ringwert[i]), 10);
        if (n >= 0 && n < static_cast<int64_t>(TrefferwertTabelle.size()) && TrefferwertTabelle[n] >= 0) {
            TrefferwertAbschnitt = TrefferwertTabelle[n];
            TrefferwertTabelleLesen(TrefferwertDatei, TrefferwertAbschnitt);
            const QString basis = ZielbildBasisDatei;
            const qsizetype p = basis.indexOf(QStringLiteral(".BMP"), 0, Qt::CaseInsensitive);
            if (p >= 0)
                AktScheibe.HinterGrundBildDatei =
                    basis.left(p) + QLatin1Char('-') + QString::number(TrefferwertAbschnitt) + QStringLiteral(".BMP");
            Scheibe().TrefferZonenScheibe_Laden(platform::ProgramFolder());
        }
    }

    // 34, 35. Counting and booking; a correction re-run is neither.
    if (!korrektur)
        zaehlenUndBuchen(h);
}

// Processes the hits held back meanwhile, oldest first.
void abarbeiten()
{
    if (abarbeitend)
        return;
    abarbeitend = true;
    while (!zurueckgestellt.empty()) {
        const SchussUebergabe u = zurueckgestellt.front();
        zurueckgestellt.pop_front();
        uebergabeSetzen(u, true);
        const uint8_t vorher = KorrekturLaeuft;
        KorrekturLaeuft = u.KorrekturLaeuft;
        verarbeiten();
        KorrekturLaeuft = vorher;
    }
    abarbeitend = false;
}

// Runs the tasks that waited for the hits to end, oldest first; a task that starts a hit
// leaves the rest to that hit's end.
void danachAusfuehren()
{
    while (!danach.empty() && laeufe.empty() && !abarbeitend && zurueckhalten == 0) {
        std::function<void()> aufgabe = std::move(danach.front());
        danach.pop_front();
        aufgabe();
    }
}

} // namespace

QString LetzterSchussText(float Wert, uint8_t ZehntelAnzeige)
{
    // Whole rings are cut like the table cuts them: 9.99 is 9, not 10.
    return ZehntelAnzeige == 1 ? ZahlFormatieren(Wert, 2, 1, 1) : vb::CStr(GanzerTeil(Wert));
}

void SchussVerarbeiten()
{
    if (zurueckhalten > 0 && laeufe.empty() && !abarbeitend) {
        zurueckstellen();
        return;
    }
    if (!laeufe.empty() || abarbeitend) {
        if (laeufe.empty() || vonAussen()) {
            zurueckstellen();
            return;
        }
        // The running hit's own call: processed at once, inside it.
        verarbeiten();
        return;
    }
    verarbeiten();
    abarbeiten();
    danachAusfuehren();
}

SchussZurueckhalten::SchussZurueckhalten()
{
    ++zurueckhalten;
}

SchussZurueckhalten::~SchussZurueckhalten()
{
    if (--zurueckhalten > 0 || !laeufe.empty() || abarbeitend)
        return;
    abarbeiten();
    danachAusfuehren();
}

void NachSchussVerarbeitung(std::function<void()> Aufgabe)
{
    if (!Aufgabe)
        return;
    danach.push_back(std::move(Aufgabe));
    danachAusfuehren();
}

bool UebergabeIstTastenFueller()
{
    if (!laeufe.empty())
        return laeufe.back().tastenFueller;
    const SchussDaten& d = AktDaten;
    return d.XEingabe == TastenFuellerMarke && d.YEingabe == TastenFuellerMarke;
}

bool SchussVerarbeitenLaeuft()
{
    return !laeufe.empty() || abarbeitend;
}

int SchussVerarbeitenZurueckgestellt()
{
    return static_cast<int>(zurueckgestellt.size());
}

SchussWarteschlangenLauf::SchussWarteschlangenLauf()
{
    if (!laeufe.empty()) {
        sichern();
        bereiche.push_back({false, 0});
        aktiv_ = true;
    }
}

SchussWarteschlangenLauf::~SchussWarteschlangenLauf()
{
    if (aktiv_)
        bereiche.pop_back();
}

void SchussWarteschlangeLaufenLassen()
{
    SchussWarteschlangenLauf lauf;
    platform::LetQueueRun();
}

void SchussVerarbeitenZuruecksetzen()
{
    SchussZeitenZuruecksetzen();
    zurueckhalten = 0;
    danach.clear();
    SchussSperre = SchussSperreTyp{Sperrgrund::VorStart};
    KorrekturLaeuft = 0;
    NeueSpeicherNummer = 0;
    SchussEditorSchilder = SchussEditorSchilderTyp{};
}

} // namespace rux
