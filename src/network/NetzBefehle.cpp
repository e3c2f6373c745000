/*
 * Carries out the numbered commands that reach the lane over the network. NetzBefehlAusfuehren
 * takes the code from the message, looks up its row in Tabelle and calls the handler with the
 * whole text; the handler skips the two-character code and parses the rest. A payload that cannot
 * be used is refused by throwing NetzBefehlAbgelehnt, which the dispatcher turns into a diagnosis
 * entry and the result false. The handlers work directly on the global lane state (AktDaten,
 * AktWettbewerb, AktScheibe, LinienEinstellungen) and on the windows, so the order of parsing,
 * changing and announcing matters.
 */
#include "network/NetzBefehle.h"

#include "config/ArbeitsSatz.h"
#include "config/Ablauf.h"
#include "config/DefMelden.h"
#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "config/SeqDefDateien.h"
#include "devices/KX90PC.h"
#include "extras/PreisMeldungen.h"
#include "extras/PreisSchiessen.h"
#include "extras/WerbeBilder.h"
#include "hitlink/BahnLink.h"
#include "hitlink/Link.h"
#include "hitlink/TrefferDekodierung.h"
#include "network/AustauschDateien.h"
#include "network/DutyList.h"
#include "network/ErgebnisDatei.h"
#include "network/Melden.h"
#include "network/NachrichtBauen.h"
#include "network/NetzMeldungen.h"
#include "network/NetzTexte.h"
#include "config/Netzwerk.h"
#include "network/NetzwerkAbfrage.h"
#include "panel/Anzeige.h"
#include "panel/Bedienfeld.h"
#include "panel/Titelleiste.h"
#include "platform/Paths.h"
#include "platform/vb.h"
#include "print/DruckAuftrag.h"
#include "config/Layout.h"
#include "shots/Menu.h"
#include "shots/NeueScheibe.h"
#include "shots/ProbeMatch.h"
#include "config/SchussDaten.h"
#include "shots/SchussVerarbeiten.h"
#include "shots/Serien.h"
#include "shots/SerienWerkzeuge.h"
#include "shots/Tabellen.h"
#include "shots/Zuruecksetzen.h"
#include "target/Scheibe.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <vector>

namespace rux {

namespace {

// ---- reading the payload ---------------------------------------------------------------------

[[noreturn]] void ablehnen(const QString& grund)
{
    // Leaves the handler at once, and NetzBefehlAusfuehren logs grund. Nothing is rolled back:
    // whatever a handler changed before the throw stays changed, so checks belong ahead of the
    // first assignment.
    throw NetzBefehlAbgelehnt{grund};
}

// The first two characters are the command code; a message that holds nothing more gives an empty
// payload.
QString nutzlast(const QString& text)
{
    return text.mid(2);
}

// 0-based position of the first ";" at or after the fourth character of the message.
qsizetype semikolon(const QString& text)
{
    // Starting at index 3 demands at least one character between the code and the separator: in
    // "42;9" the ";" at index 2 is passed over and the command is refused.
    const qsizetype p = text.indexOf(QLatin1Char(';'), 3);
    if (p < 0)
        ablehnen(QStringLiteral("kein \";\""));
    return p;
}

// vb::CDbl returns an optional, so a field that is no number ends the command here. Handlers that
// call vb::Val instead get a plain double and have no such failure to test.
double lokaleZahl(const QString& feld)
{
    const auto v = vb::CDbl(feld);
    if (!v)
        ablehnen(QStringLiteral("keine Zahl: \"") + feld + QLatin1Char('"'));
    return *v;
}

// The float form of lokaleZahl, used for ring values and hit positions.
float lokaleSingle(const QString& feld)
{
    const auto v = vb::CSng(feld);
    if (!v)
        ablehnen(QStringLiteral("keine Zahl: \"") + feld + QLatin1Char('"'));
    return *v;
}

// Used where the setting is held in a byte. A value such as 300 refuses the command instead of
// being cut down to 44.
uint8_t alsByte(double v)
{
    const auto b = vb::CByte(v);
    if (!b)
        ablehnen(QStringLiteral("kein Byte: ") + vb::CStr(v));
    return *b;
}

// The 16-bit step: 40000 does not fit and is refused, while alsLong below would still take it.
int16_t alsInteger(double v)
{
    const auto i = vb::CInt(v);
    if (!i)
        ablehnen(QStringLiteral("keine ganze Zahl: ") + vb::CStr(v));
    return *i;
}

// The 32-bit step, used for shot indexes, sums and colours before they are checked against their
// own narrower ranges.
int32_t alsLong(double v)
{
    const auto i = vb::CLng(v);
    if (!i)
        ablehnen(QStringLiteral("keine ganze Zahl: ") + vb::CStr(v));
    return *i;
}

// A file named by the payload: a bare name inside the working result-server folder only.
// With Ordner, an empty name gives the folder itself, followed by "/": no file, so the
// reader reports the missing file as for any other name it does not find.
QString dateiPfad(const QString& text, bool Ordner = false)
{
    const QString name = nutzlast(text).trimmed();
    if (Ordner && name.isEmpty())
        return platform::MapPath(LinienEinstellungen.NetzwerkPfad_Aktiv) + QLatin1Char('/');
    // SafeJoin answers a name it does not accept with an empty path. That becomes a refusal here,
    // so callers get a path they can pass on without testing it again.
    const QString pfad = platform::SafeJoin(platform::MapPath(LinienEinstellungen.NetzwerkPfad_Aktiv), name);
    if (pfad.isEmpty())
        ablehnen(QStringLiteral("Dateiname abgewiesen: \"") + name + QLatin1Char('"'));
    return pfad;
}

// ---- shared steps ---------------------------------------------------------------------------

int scheibenArt()
{
    // Read from the current target at each call, so a handler that has just loaded a new target
    // sees the new kind.
    return DefGanz(AktScheibe.ScheibenArt);
}

// Kind 4 keeps Betrieb as it is; with another kind it goes to 0. Call this after the definition is
// read, or the old target decides.
void betriebPruefen()
{
    if (scheibenArt() != 4)
        Betrieb = 0;
}

void hauptfensterZeigen()
{
    Scheibe().Zeigen();
    Bedienfeld().Show();
    Anzeige().show();
    Titelleiste().Show();
}

// The band feed of the working copy for the target just read.
void bandVorschubSetzen()
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    // Kind 4 is tested first and overrides both feed settings: no feed, and the count of started
    // series begins again at 0.
    if (scheibenArt() == 4) {
        e.Papiervorschub_Aktiv = 0;
        GestarteteSerien = 0;
    } else if (e.Bandvorschub == 1) {
        // A feed in the target that does not fit a byte leaves Papiervorschub_Aktiv at its
        // previous value.
        if (const auto b = vb::CByte(DefZahl(AktScheibe.BandVorschub)))
            e.Papiervorschub_Aktiv = *b;
    } else {
        // With any other Bandvorschub setting the lane's own feed applies, whatever the target
        // says.
        e.Papiervorschub_Aktiv = e.Papiervorschub;
    }
}

// Sighting or match as the competition wants: the flag is set to the state the switch
// leaves, so a competition without sighting shots (negative count) ends in match.
void probeNachWettbewerb()
{
    // With -1 sighting shots the flag is put on sighting and the switch ends in match. With 10,
    // and also with 0, the flag is put on match and the switch ends in sighting.
    ProbeSetzenAuf(DefZahl(AktWettbewerb.ProbeSchuesse) < 0);
    ProbeMatchUmschalten();
}

// The serial link goes down before a definition it depends on is read ...
void linkAbbauen()
{
    // The queue runs after the unload, so events still waiting are handled before the caller
    // replaces the definition.
    BahnLink().Unload();
    platform::LetQueueRun();
}

// ... and comes up again with it.
void linkAufbauen()
{
    // The mirror image of linkAbbauen: waiting events are handled first, then the link loads with
    // the new definition in place.
    platform::LetQueueRun();
    BahnLink().Load();
}

// The lane windows after a new target of the older format: redrawn and shown, the band
// feed of the target, the serial link up again, sighting or match as the competition wants.
void fensterNeuStarten()
{
    // Expects that linkAbbauen has already run, because the link is loaded again here. The feed is
    // settled before the link comes up, and the sighting or match switch follows when windows and
    // link are both there.
    Scheibe().Scheiben_Aufbau();
    hauptfensterZeigen();
    bandVorschubSetzen();
    linkAufbauen();
    probeNachWettbewerb();
}

void adresseUebernehmen()
{
    // An AdresseVorgabe of 0 means the competition sets no address, and the link keeps the one it
    // has.
    if (AktWettbewerb.AdresseVorgabe != 0)
        BahnLink().Adresse = AktWettbewerb.AdresseVorgabe;
}

void programmFensterSchliessen()
{
    emit NetzMelder().ProgrammFensterEntladen();
}

// A competition file of the older format into a fresh record that replaces the current
// one; a missing file keeps the current competition (an empty record in its place would
// leave the lane without match rules).
void wettbewerbAltUebernehmen(const QString& pfad)
{
    WettbewerbDef neu;
    const DefLesung l = WettbewerbAltLesen(pfad, neu);
    DefHinweisZeigen(l);
    // Every status other than Fehlt replaces the record. The notice for the reading has been given
    // before in either case.
    if (l.Ergebnis != DefLesung::Status::Fehlt)
        AktWettbewerb = neu;
}

// The caller chooses the form of the number: befehl03 passes plain digits, befehl53 the form from
// VorzeichenStelle.
QString linieText(const QString& nummer)
{
    return netztexte::Linie() + QLatin1Char(' ') + nummer;
}

// A name from the server is cleaned where it enters, as a display message is: control
// bytes become blanks and ";" a comma, so that it shows in the title bar and stays one field
// of the result file's heading and of the print log.
void schuetzeZeigen(const QString& name)
{
    // Title bar and AktuellerSchuetze get the same cleaned text, so what is shown and what is
    // stored agree: "A;B" becomes "A,B" in both.
    const QString sauber = AusgangText(name, true);
    Titelleiste().Schuetze.Caption = sauber;
    AktuellerSchuetze = sauber;
}

} // namespace

// Call this after a competition has been read, since it derives its values from AktWettbewerb. A
// position count of 0 or less counts as 1, so the total cannot be lost by a missing count: 3
// positions of 20 shots give 60, no position count and 20 shots give 20. The current position goes
// back to 0.
void ProgrammWerteAbleiten()
{
    WettbewerbDef& w = AktWettbewerb;
    if (DefZahl(w.StellungsAnzahl) <= 0)
        w.StellungsAnzahl = 1;
    w.GesamtSchussZahl = DefZahl(w.StellungsAnzahl) * DefZahl(w.SchussZahl);
    w.Stellung = 0;
}

// The link stays down from before the reading until fensterNeuStarten loads it again.
// betriebPruefen has to follow the reading because it looks at the kind of the new target. The
// displays are told last, when the lane itself has taken the target over.
void ScheibeAltUebernehmen(const QString& pfad)
{
    linkAbbauen();
    const DefLesung l = ScheibeAltLesen(pfad);
    DefHinweisZeigen(l);
    ScheibeZeigen(l);
    betriebPruefen();
    fensterNeuStarten();
    AktScheibeMelden();
}

// The result of the reading is shown but not tested, so after a missing file the link still comes
// up again, with the weapon that is then current.
void WaffeAltUebernehmen(const QString& pfad)
{
    linkAbbauen();
    DefHinweisZeigen(WaffeAltLesen(pfad));
    linkAufbauen();
    AktWaffeMelden();
}

namespace {

// ---- definition commands --------------------------------------------------------------------

void befehl05(const QString& t)
{
    // The light counterpart of command 17: the link stays up, the windows are not redrawn and
    // Betrieb is left alone. The path is resolved first, so a refused name leaves the current
    // target in place.
    const QString pfad = dateiPfad(t, true);
    const DefLesung l = ScheibeAltLesen(pfad);
    DefHinweisZeigen(l);
    ScheibeZeigen(l);
    AktScheibeMelden();
}

void befehl06(const QString& t)
{
    // The byte check stands before the assignment, so 300 leaves the mode as it was. The layout is
    // worked out with the new mode before it is applied, and saving makes the mode survive a
    // restart.
    const uint8_t modus = alsByte(vb::Val(nutzlast(t)));
    LinienEinstellungen.Modus = modus;
    LayoutBerechnen();
    LayoutAnwenden();
    EinstellungenSpeichern();
}

// Reads the weapon as command 19 does, but without restarting the serial link and without
// redrawing the target.
void befehl09(const QString& t)
{
    const QString pfad = dateiPfad(t, true);
    DefHinweisZeigen(WaffeAltLesen(pfad));
    AktWaffeMelden();
}

// Unlike command 18 this leaves the program selection open and derives no totals. In return it
// checks Betrieb, which 18 does not.
void befehl10(const QString& t)
{
    const QString pfad = dateiPfad(t);
    wettbewerbAltUebernehmen(pfad);
    adresseUebernehmen();
    betriebPruefen();
    AktWettbewerbMelden();
}

void befehl17(const QString& t)
{
    // The path is resolved before the call, so a refused name does not take the serial link down.
    ScheibeAltUebernehmen(dateiPfad(t));
}

void befehl18(const QString& t)
{
    // Resolved before the program selection closes: a refused name leaves that window open and the
    // competition unchanged.
    const QString pfad = dateiPfad(t);
    programmFensterSchliessen();
    wettbewerbAltUebernehmen(pfad);
    adresseUebernehmen();
    ProgrammWerteAbleiten();
    AktWettbewerbMelden();
}

void befehl19(const QString& t)
{
    WaffeAltUebernehmen(dateiPfad(t));
    // The redraw comes after the link is up again and the weapon has been announced;
    // WaffeAltUebernehmen itself does not touch the windows.
    Scheibe().Scheiben_Aufbau();
}

void befehl20(const QString& t)
{
    // No name is a missing file: the display settings come from the lane's own rux.ini.
    QString pfad = nutzlast(t).trimmed().isEmpty() ? platform::InProgramFolder(QStringLiteral("rux.ini"))
                                                   : dateiPfad(t);
    AnzeigeEinstellungenLesen(pfad);
    EinstellungenSpeichern();
    DruckAuftrag().DruckKnopfAktualisieren();
    // Both captions are emptied so that no text from before the new settings stays in the title
    // bar.
    Titelleiste().Uhr.Caption = QString();
    Titelleiste().CountDown.Caption = QString();
    Scheibe().Scheiben_Aufbau();
}

void befehl24(const QString& t)
{
    const QString pfad = dateiPfad(t);
    // Tables and stored series are emptied before the reading, so nothing of the previous result
    // mixes with the loaded one. Doing it afterwards would throw away what was just read.
    AnzeigeTabellenLoeschen();
    GespeicherteSerienLoeschen();
    ErgebnisLesen(pfad);
    // Taken after the reading, from the target that is then current. Width and base width start
    // equal.
    SichtBreite = DefZahl(AktScheibe.KartonBreite);
    SichtBreiteBasis = SichtBreite;
    betriebPruefen();
    AktWettbewerbMelden();
    AktWaffeMelden();
    AktScheibeMelden();
    StatusLogSchreiben();
}

void befehl32(const QString& t)
{
    const double n = vb::Val(nutzlast(t));
    // The total is a stored value, so it has to change together with the shots per position: 20
    // shots in 3 positions give 60.
    AktWettbewerb.SchussZahl = n;
    AktWettbewerb.GesamtSchussZahl = DefZahl(AktWettbewerb.StellungsAnzahl) * n;
}

void befehl47(const QString& t)
{
    const QString pfad = dateiPfad(t, true);
    // Reads the current form of the definition. Unlike command 17 the serial link is not restarted
    // and neither feed nor sighting state is touched. The redraw follows betriebPruefen, so it
    // sees the final Betrieb.
    const DefLesung l = ScheibeLesen(pfad);
    DefHinweisZeigen(l);
    ScheibeZeigen(l);
    betriebPruefen();
    Scheibe().Scheiben_Aufbau();
    AktScheibeMelden();
}

void befehl48(const QString& t)
{
    const QString pfad = dateiPfad(t, true);
    programmFensterSchliessen();
    // WettbewerbLesen is given no record of its own, unlike the reader of the older form. The
    // totals are derived straight after it and before the announcement, so the displays are told
    // about the finished values.
    DefHinweisZeigen(WettbewerbLesen(pfad));
    ProgrammWerteAbleiten();
    AktWettbewerbMelden();
}

void befehl49(const QString& t)
{
    const QString pfad = dateiPfad(t, true);
    DefHinweisZeigen(WaffeLesen(pfad));
    AktWaffeMelden();
}

void befehl56(const QString&)
{
    AktiveDefinitionenSpeichern();
}

void befehl57(const QString& t)
{
    // The name is checked before the link goes down; a refusal after linkAbbauen would leave the
    // lane without its serial link.
    const QString pfad = dateiPfad(t);
    linkAbbauen();
    Scheibe().Bild.Cls();
    Scheibe().Auffrischen();
    // The picture on screen and the stored hardcopy belong to the old target, so both go before
    // the new one is read.
    Scheibe().Hardcopy.Picture = QImage();
    DefHinweisZeigen(ScheibeAlt2Lesen(pfad));
    Scheibe().TrefferZonenScheibe_Laden(LinienEinstellungen.NetzwerkPfad_Aktiv);
    fensterNeuStarten();
    // Auto zoom is switched off after the restart of the windows, so that step still runs under
    // the previous setting.
    LinienEinstellungen.AutoZoom = 0;
    if (scheibenArt() == 1)
        emit NetzMelder().KSTZeigen();
}

// The empty handler gives the code a row in the table. Without it the command would bring up the
// notice for an undefined code.
void befehl83(const QString&) {}

// ---- lane control ---------------------------------------------------------------------------

void befehl14(const QString&)
{
    // The new slot is saved at once: a restart before the next save would take the old
    // number and write its first shot over the slot filled meanwhile.
    if (!ProbeDaten.Leer() || !MatchDaten.Leer())
        NaechsteSpeicherNummer();
    // The slot number may have moved on above even though the current record is empty, because the
    // sighting or match copy held shots. There is nothing on the target to clear then.
    if (AktDaten.Leer())
        return;
    AnzeigeTabellenLoeschen();
    // An empty record has Index -1 and Anzahl 0: the index is that of the last shot and therefore
    // one less than the count.
    AktDaten.Index = -1;
    AktDaten.Anzahl = 0;
    AktDaten.SerienIndex = 0;
    GespeicherteSerienLoeschen();
    // A full record locked further hits; the new slot's record is empty and takes them.
    SchussSperre.Aufheben(Sperrgrund::MaxSchuss);
    TabellenFuellen();
    // The flag is put on match first, so the switch ends in sighting whatever the state was
    // before.
    ProbeSetzenAuf(false);
    ProbeMatchUmschalten();
    Scheibe().Scheiben_Aufbau();
}

// To match only from sighting: a switch from the wrong side would save the current record
// over the copy of the other state.
void befehl16(const QString&)
{
    if (!ProbeAktiv())
        return;
    ProbeMatchUmschalten();
    platform::LetQueueRun();
    if (WertungsVariante == 1) {
        AnzeigeAktualisieren(0);
        AnzeigeForm& a = Anzeige();
        // The average is worked out from the shown captions: 95 rings from 10 shots give 9.5. With
        // no shots the old text stays, which avoids a division by zero.
        const double anzahl = vb::Val(a.Anzahl.Caption);
        if (anzahl != 0) {
            a.DurchSchnitt.Caption = vb::CStr(vb::Val(a.Ringe.Caption) / anzahl);
            a.Abgleichen();
        }
    }
}

// To sighting only from match, for the same reason.
void befehl21(const QString&)
{
    if (ProbeAktiv())
        return;
    ProbeMatchUmschalten();
}

// The same switch as command 16, without the display refresh for scoring variant 1.
void befehl70(const QString&)
{
    if (ProbeAktiv())
        ProbeMatchUmschalten();
}

// Has the same effect as command 21: nothing happens when the lane is already in sighting.
void befehl71(const QString&)
{
    if (!ProbeAktiv())
        ProbeMatchUmschalten();
}

void befehl55(const QString&)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    // Put back on every path, also when the new target fails half-way.
    struct Zurueck {
        // The old values are copied when zurueck is constructed, so the object has to stand above
        // the two assignments. Below them it would keep 1 and 0 and put those back.
        uint8_t neuStart = LinienEinstellungen.HDAktNeuStart;
        uint8_t abfrage = LinienEinstellungen.HDAktNeuStartAbfrage;
        ~Zurueck()
        {
            LinienEinstellungen.HDAktNeuStart = neuStart;
            LinienEinstellungen.HDAktNeuStartAbfrage = abfrage;
        }
    } zurueck;
    // The override holds while NeueScheibeStarten runs, and the signal after it.
    e.HDAktNeuStart = 1;
    e.HDAktNeuStartAbfrage = 0;
    NeueScheibeStarten();
    if (scheibenArt() == 1)
        emit NetzMelder().KSTZeigen();
}

void korrekturVerarbeiten()
{
    struct Korrektur {
        // KorrekturLaeuft is 1 while SchussUebergeben works on the changed record. The destructor
        // clears it also when an exception passes through, so a later real hit is not handled as a
        // correction.
        Korrektur() { KorrekturLaeuft = 1; }
        ~Korrektur() { KorrekturLaeuft = 0; }
    } korrektur;
    SchussUebergeben();
}

void befehl42(const QString& t)
{
    // The payload is a 0-based shot index, ";" and a ring value, where -1 deletes the shot:
    // "423;9" gives the fourth shot 9 rings. Index and value are both converted before the record
    // is touched.
    const qsizetype p = semikolon(t);
    const double gelesen = vb::Val(t.mid(2, p - 2));
    const int32_t n0 = alsLong(gelesen);
    const float v = lokaleSingle(t.mid(p + 1));
    SchussDaten& d = AktDaten;
    const int index = d.LetzterIndex();
    if (n0 < 0)
        ablehnen(QStringLiteral("Schussindex unter 0"));
    // With 10 shots the last index is 9: 0 to 9 change a shot, 10 adds one, and 11 or more is
    // ignored without a refusal.
    if (n0 > index + 1)
        return;  // beyond the next free slot: nothing changes
    // Capacity matters just for an added shot; in a full record the existing shots can still be
    // changed or deleted.
    if (n0 == index + 1 && d.Voll())
        ablehnen(QStringLiteral("kein Platz fuer einen weiteren Schuss"));

    int n = n0;
    if (n > index) {
        // NaechsterSchuss opens the slot, so the index is read again afterwards. Shot numbers
        // count from 1: slot 10 gets number 11.
        d.NaechsterSchuss();
        n = d.LetzterIndex();
        d.SchussNr[n] = static_cast<float>(n + 1);
    }
    d.Ringwert[n] = v;
    if (v != -1.0f) {
        // The entered value has no measured position, and the old position would contradict it.
        // These values replace both the rectangular and the polar coordinates.
        d.X_Pos[n] = -99999.0f;
        d.Y_Pos[n] = -99999.0f;
        d.Phi_Pos[n] = -1.0f;
        d.R_Pos[n] = -1.0f;
        d.Lage[n] = QStringLiteral("T");
    } else {
        // Deleting closes the gap by moving later shots down. With 5 shots and n = 1, slots 2 to 4
        // move to 1 to 3, the count becomes 4 and the last index 3. SchussNr is not moved, because
        // number i + 1 belongs to slot i. Deleting the last shot skips the loop and just shortens
        // the record.
        const int anzahl = d.SchussAnzahl();
        for (int i = n; i <= anzahl - 2; ++i) {
            d.Ringwert[i] = d.Ringwert[i + 1];
            d.X_Pos[i] = d.X_Pos[i + 1];
            d.Y_Pos[i] = d.Y_Pos[i + 1];
            d.Phi_Pos[i] = d.Phi_Pos[i + 1];
            d.R_Pos[i] = d.R_Pos[i + 1];
            d.Lage[i] = d.Lage[i + 1];
        }
        d.Anzahl = static_cast<float>(anzahl - 1);
        d.Index = static_cast<float>(anzahl - 2);
    }
    // Reached after a change as well as after a deletion, so totals and display follow the record
    // in both cases.
    korrekturVerarbeiten();
}

void befehl87(const QString& t)
{
    // The payload is the name, the sum and up to ten single values, with " ; " between them.
    // Everything is parsed and checked before the name or a record changes, so a refused message
    // leaves the lane as it was.
    const qsizetype p1 = semikolon(t);
    qsizetype p2 = t.indexOf(QLatin1Char(';'), p1 + 1);
    if (p2 < 0)
        ablehnen(QStringLiteral("kein \";\" nach der Summe"));
    const QString name = t.mid(2, p1 - 2).trimmed();
    const auto feld = [&](qsizetype von, qsizetype bis) {
        // Between " ; " and " ; ": from the second character after one ";" to the second
        // before the next.
        const qsizetype anfang = von + 2;
        // With the separators at 10 and 15 the field runs from 12 to 13, a length of 2: " 98 "
        // between them gives "98". A length of 0 or less gives an empty field.
        const qsizetype laenge = bis - 2 - anfang + 1;
        return laenge > 0 ? t.mid(anfang, laenge) : QString();
    };
    const int32_t summe = alsLong(lokaleZahl(feld(p1, p2)));
    const double sGelesen = DefZahl(AktWettbewerb.SchussZahl);
    // At least one shot is needed because the sum is stored in slot *s - 1, which would otherwise
    // lie before the start of the record.
    const auto s = vb::CInt(sGelesen);
    if (!s || *s < 1)
        ablehnen(QStringLiteral("Schuss je Stellung unter 1"));

    std::vector<float> werte;
    qsizetype q = p2;
    // Reads ten values at most. An empty field ends the list early, but that field too needs its
    // closing ";", or the message is refused.
    for (int i = 0; i < 10; ++i) {
        const qsizetype naechstes = t.indexOf(QLatin1Char(';'), q + 1);
        if (naechstes < 0)
            ablehnen(QStringLiteral("kein \";\" nach Wert ") + QString::number(i + 1));
        const QString f = feld(q, naechstes).trimmed();
        if (f.isEmpty())
            break;
        werte.push_back(lokaleSingle(f));
        q = naechstes;
    }
    // Checked before the first write, since the loops below fill the slots without asking whether
    // the record is full.
    if (*s + static_cast<int>(werte.size()) > SchussDaten::MaxSchuesse)
        ablehnen(QStringLiteral("mehr als 150 Schuss"));

    schuetzeZeigen(name);
    SchussDaten& d = AktDaten;
    const float breite = static_cast<float>(DefZahl(AktScheibe.KartonBreite));
    const float hoehe = static_cast<float>(DefZahl(AktScheibe.KartonHoehe));
    // The message carries no positions, so the shots built here get the card's width and height as
    // coordinates, and the mark "T" that command 42 gives to entered values.
    const auto schuss = [&](int i, float wert) {
        d.SchussNr[i] = static_cast<float>(i + 1);
        d.Ringwert[i] = wert;
        d.Lage[i] = QStringLiteral("T");
        d.X_Pos[i] = breite;
        d.Y_Pos[i] = hoehe;
    };
    // The first part of the result arrives as one sum, so its shots hold 0 and the last of them
    // carries the sum. With 20 shots, sum 180 and the values 9 and 8, slots 0 to 18 hold 0, slot
    // 19 holds 180, slots 20 and 21 hold 9 and 8, and the count is 22.
    for (int i = 0; i <= *s - 2; ++i)
        schuss(i, 0.0f);
    schuss(*s - 1, static_cast<float>(summe));
    for (size_t k = 0; k < werte.size(); ++k)
        schuss(*s + static_cast<int>(k), werte[k]);
    const int anzahl = *s + static_cast<int>(werte.size());
    d.Anzahl = static_cast<float>(anzahl);
    d.Index = static_cast<float>(anzahl - 1);
    SerienAuswerten();
    // The result was built and evaluated in AktDaten, which the evaluation has to find filled. It
    // is copied to the match record first and the sighting record put back afterwards; the other
    // order would lose it.
    MatchDaten = AktDaten;
    AktDaten = ProbeDaten;
}

void befehl30(const QString&)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    // The command starts the timer just when the lane's setting is already 1. With another value
    // it sets 0 and stops the timer, so the network cannot switch random hits on by itself.
    if (e.ZufallsTreffer == 1) {
        TimerEinschalten(Menu().tmrZufallstreffer);
    } else {
        e.ZufallsTreffer = 0;
        Menu().tmrZufallstreffer.stop();
    }
}

void befehl31(const QString&)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    // The timer stops, but a setting of 1 is kept so that command 30 can start it again.
    Menu().tmrZufallstreffer.stop();
    if (e.ZufallsTreffer != 1)
        e.ZufallsTreffer = 0;
}

void befehl68(const QString&)
{
    ZufallstrefferAufAnforderung();
}

void befehl98(const QString& t)
{
    const qsizetype p = semikolon(t);
    // Both coordinates are converted before either is stored, so an unusable y does not leave a
    // new x beside an old y.
    const float x = lokaleSingle(t.mid(2, p - 2));
    const float y = lokaleSingle(t.mid(p + 1));
    NetzTrefferX = x;
    NetzTrefferY = y;
}

void befehl37(const QString& t)
{
    const uint8_t schritte = alsByte(vb::Val(nutzlast(t)));
    BahnLink().PaperMovement = schritte;
}

void countDown(double schiessZeit, uint8_t an)
{
    // The start is the time of the command in seconds since midnight. It is set on switching off
    // too, where the shooting time also goes to 0.
    CountDownStart = SekundenSeitMitternacht();
    ServerSchiessZeit = schiessZeit;
    LinienEinstellungen.CountDown = an;
}

void befehl84(const QString&)
{
    countDown(0, 1);
}

void befehl85(const QString&)
{
    countDown(0, 0);
}

void befehl86(const QString& t)
{
    const double v = vb::Val(nutzlast(t));
    // Written as a negated comparison so that NaN is refused as well. The limit keeps the cast to
    // float below within its range.
    if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max())))
        ablehnen(QStringLiteral("Schiesszeit ausserhalb des Bereichs"));
    countDown(static_cast<float>(v), 1);
}

void befehl50(const QString&)
{
    ProzessBeenden();
}

void befehl99(const QString&)
{
    // The database is closed before the program ends, and just when NetzOK says 1.
    if (LinienEinstellungen.NetzOK == 1)
        DatenbankSchliessen();
    ProgrammBeenden();
}

// ---- shooter, competition state, reports -----------------------------------------------------

void befehl01(const QString&)
{
    ProgrammFreigeben();
    // The log is written after the change, here and in the handlers below that log, so that it
    // holds the new state.
    StatusLogSchreiben();
}

void befehl02(const QString&)
{
    NeuerSchuetzeStart();
    StatusLogSchreiben();
}

void befehl03(const QString&)
{
    // The lane takes the place of the name: on lane 14 the text is the word from netztexte::Linie,
    // a blank and 14. It also becomes AktuellerSchuetze and is announced like a name.
    schuetzeZeigen(linieText(QString::number(LinienEinstellungen.LinienNummer)));
    SchuetzeMelden();
    StatusLogSchreiben();
}

void befehl04(const QString& t)
{
    schuetzeZeigen(nutzlast(t));
    SchuetzeMelden();
    StatusLogSchreiben();
}

void befehl11(const QString&)
{
    // On lane 14 the entry reads "1 14".
    DutyListAnfuegen(0, QStringLiteral("1 ") + QString::number(LinienEinstellungen.LinienNummer));
}

void befehl12(const QString&)
{
    StartDatenOK = 1;
}

void befehl13(const QString&)
{
    WettkampfLaeuft = 1;
    StatusLogSchreiben();
}

void befehl15(const QString&)
{
    ZeitStarten();
}

// The variant is not the command code: 39 sets 3, 41 sets 4 and 43 sets 5. Variant 1 has an effect
// of its own in commands 16 and 25, which then refresh the display window.
void wertungsVariante(uint8_t v)
{
    WertungsVariante = v;
}

void befehl22(const QString&) { wertungsVariante(1); }
void befehl23(const QString&) { wertungsVariante(0); }
void befehl39(const QString&) { wertungsVariante(3); }
void befehl41(const QString&) { wertungsVariante(4); }
void befehl43(const QString&) { wertungsVariante(5); }

void befehl25(const QString& t)
{
    const int16_t rang = alsInteger(vb::Val(nutzlast(t)));
    RangPlatz = rang;
    // The rank is stored in every variant but drawn here just in variant 1.
    if (WertungsVariante == 1)
        Anzeige().azRangAnzeige();
}

void befehl51(const QString&)
{
    StartDatenOK = 0;
}

void befehl52(const QString&)
{
    WettkampfLaeuft = 0;
}

void befehl53(const QString&)
{
    // Goes further than command 52: the start data become invalid too, the pass number is reset
    // and a notice appears. The title bar shows the lane, while AktuellerSchuetze keeps the name.
    WettkampfBeendet = 1;
    StartDatenOK = 0;
    WettkampfLaeuft = 0;
    Passnummer = QStringLiteral("0");
    Titelleiste().Schuetze.Caption = linieText(VorzeichenStelle(LinienEinstellungen.LinienNummer));
    Hinweis().HinweisFenster(netztexte::WettkampfBeendet(), 1, netztexte::HinweisTitel(), 1, 0);
    StatusLogSchreiben();
}

void befehl54(const QString&)
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    // The sighting flag goes out as -1 or 0. For stand 2, lane 14, in sighting, not ended, start
    // data valid and running, the whole message is "a#1;s#2;l#14;b#1;n#-1;0;1;1". The ";" inside
    // the status is allowed because all that follows "n#" is text.
    const QString status = QString::number(ProbeAktiv() ? -1 : 0) + QLatin1Char(';') + QString::number(WettkampfBeendet)
        + QLatin1Char(';') + QString::number(StartDatenOK) + QLatin1Char(';') + QString::number(WettkampfLaeuft);
    DutyListAnfuegen(0, NachrichtBauen(1, e.Standnummer, e.LinienNummer, 1, status));
}

void befehl66(const QString&)
{
    ProgrammFreigeben();
    // Set after ProgrammFreigeben, so the start data end up invalid whatever that call leaves.
    StartDatenOK = 0;
}

void befehl67(const QString& t)
{
    const QString telegramm = nutzlast(t);
    // A telegram without any field keeps the shooter and the competition and starts the
    // next shooter with them; one with some of its twelve fields is refused whole.
    const qsizetype felder = telegramm.count(QLatin1Char(';'));
    // Twelve fields have eleven separators, so 1 to 10 are refused. A payload without any ";"
    // counts as no telegram, even if it is not empty.
    if (felder > 0 && felder < 11)
        ablehnen(QStringLiteral("Starttelegramm mit weniger als zwoelf Feldern"));
    if (felder > 0)
        StartTelegrammLesen(telegramm);
    StartDatenOK = 1;
    // Stored series are dropped before the next shooter starts, and just when the current record
    // holds shots.
    if (AktDaten.Anzahl > 0)
        GespeicherteSerienLoeschen();
    NeuerSchuetzeStart();
    // SpeicherNummer is read after NeuerSchuetzeStart, so the file belongs to the slot that is
    // current for the new shooter.
    ErgebnisSpeichern(ErgebnisDateiName(LinienEinstellungen.SpeicherNummer));
    StatusLogSchreiben();
}

// The path the server reads the result file from, in the stored form of the folder.
QString netzPfadText(const QString& name)
{
    QString ordner = LinienEinstellungen.NetzwerkPfad_Aktiv;
    // Either separator at the end of the stored folder is accepted; a backslash is added when
    // there is none.
    if (!ordner.endsWith(QLatin1Char('\\')) && !ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('\\');
    return ordner + name;
}

void befehl69(const QString&)
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    // The file name is looked up without regard to case, HTErg14.dat on lane 14.
    const QString liste = platform::FindNoCase(platform::MapPath(e.NetzwerkPfad_Aktiv),
                                               QStringLiteral("HTErg") + QString::number(e.LinienNummer)
                                                   + QStringLiteral(".dat"));
    SchussListeLesen(liste);
    ErgebnisSpeichern(ErgebnisDateiName(e.SpeicherNummer));
    // The result is saved under the lane's own name and under the network name before the server
    // is told, so the file is there when the message arrives. For lane 14 and slot 7 the posted
    // name is h14e7.dat.
    ErgebnisSpeichern(NetzErgebnisDateiName(e.LinienNummer, e.SpeicherNummer));
    ServerDirektPosten(netzPfadText(QStringLiteral("h") + QString::number(e.LinienNummer) + QLatin1Char('e')
                                    + QString::number(e.SpeicherNummer) + QStringLiteral(".dat")));
}

void befehl81(const QString&)
{
    const auto serienlaenge = vb::CLng(DefZahl(AktWettbewerb.Serienlaenge));
    const auto gesamt = vb::CLng(DefZahl(AktWettbewerb.GesamtSchussZahl));
    // Also refused when either number does not fit 32 bits. The test for 0 protects the division
    // below.
    if (!serienlaenge || !gesamt || *serienlaenge == 0)
        ablehnen(QStringLiteral("Serienlaenge 0"));
    // Series count from 0. A total of 60 with series of 10 gives 5 as the last one, so with
    // SerienIndex 2 the series 2 to 5 are sent and then the total. If the first lies beyond the
    // last, just the total goes out.
    const int32_t letzte = *gesamt / *serienlaenge - 1;
    const int32_t erste = alsLong(AktDaten.SerienIndex);
    QStringList zeilen;
    // All lines are built before the first is queued, so an error half-way sends nothing instead
    // of a broken sequence.
    try {
        for (int32_t i = erste; i <= letzte; ++i)
            zeilen << QStringLiteral("21") + SerienZeileNr(i);
        zeilen << QStringLiteral("22") + GesamtZeile();
    } catch (const std::exception& fehler) {
        ablehnen(QString::fromLocal8Bit(fehler.what()));
    }
    for (const QString& z : zeilen)
        DutyListAnfuegen(0, z);
}

// ---- displays, printing and lane devices ------------------------------------------------------

void logo(int nummer)
{
    // A false result from the display becomes a refusal, so the missing picture shows up in the
    // diagnosis with its number.
    if (!Anzeige().azBildWechsel(nummer))
        ablehnen(QStringLiteral("Logo ") + QString::number(nummer) + QStringLiteral(" nicht geladen"));
}

void befehl07(const QString&) { logo(1); }
void befehl08(const QString&) { logo(2); }

// The sighting and match prints: the current record must hold shots, and the record the
// scope names as well.
void probeMatchDrucken(int scope, bool mitSerienbildern)
{
    // Scope 0 is sighting, 1 match and 2 both. For 2 the current record alone decides; the two
    // copies are not tested.
    if (AktDaten.Leer())
        return;
    if (scope == 0 && ProbeDaten.Leer())
        return;
    if (scope == 1 && MatchDaten.Leer())
        return;
    DruckAuftrag().ProbeMatchDrucken(scope, mitSerienbildern);
}

void befehl26(const QString&) { probeMatchDrucken(2, false); }
void befehl27(const QString&) { probeMatchDrucken(0, false); }
void befehl28(const QString&) { probeMatchDrucken(1, false); }
void befehl34(const QString&) { probeMatchDrucken(2, true); }
void befehl35(const QString&) { probeMatchDrucken(0, true); }
void befehl36(const QString&) { probeMatchDrucken(1, true); }

void befehl38(const QString&)
{
    DruckAuftrag().SeitenFussDrucken(1, 1);
    DruckAuftrag().ScheibenBildDrucken();
}

void befehl72(const QString&)
{
    DruckAuftrag().AusdruckStarten();
}

void befehl33(const QString& t)
{
    double stufe = vb::Val(nutzlast(t));
    // The zoom step is judged by the target window, and its false becomes the refusal.
    if (!Scheibe().ExternalZoom(stufe))
        ablehnen(QStringLiteral("keine Zoomstufe"));
}

// A Windows colour number: 0 to &HFFFFFF.
uint32_t farbe(const QString& feld)
{
    // The value must fit 32 bits before the colour range is tested. In a Windows colour number red
    // is the lowest byte, so 255 is pure red and 16777215 is white.
    const int32_t v = alsLong(vb::Val(feld));
    if (v < 0 || v > 0xFFFFFF)
        ablehnen(QStringLiteral("keine Farbe: ") + QString::number(v));
    return static_cast<uint32_t>(v);
}

void befehl40(const QString& t)
{
    const qsizetype p = semikolon(t);
    // Both colours are checked before the title bar is touched, so a bad second one does not leave
    // half a change.
    const uint32_t hintergrund = farbe(t.mid(2, p - 2));
    const uint32_t text = farbe(t.mid(p + 1));
    Titelleiste().FarbenSetzen(hintergrund, text);
}

// The hit-zone picture kinds.
bool zonenScheibe()
{
    const int art = scheibenArt();
    return art == 1 || art == 2 || art == 6 || art == 7;
}

void trefferZone(uint8_t an)
{
    if (!zonenScheibe())
        return;
    LinienEinstellungen.TrefferZone = an;
    Scheibe().TrefferZonenScheibe_darstellen(0);
    // The zoom index goes back to 0 before zooming, so the changed picture is shown from the first
    // step and not at the previous one.
    ZoomIndex = 0;
    Scheibe().ZielbildZoomen();
}

void befehl58(const QString&) { trefferZone(1); }
void befehl59(const QString&) { trefferZone(0); }

void befehl60(const QString&)
{
    if (!zonenScheibe())
        return;
    // The series sums are written before the picture. If saving the picture fails, the command is
    // refused but the sums remain written.
    FrErgebnisSchreiben();
    if (!Scheibe().ZielbildSpeichern())
        ablehnen(QStringLiteral("Zielbild nicht gespeichert"));
}

QString blockBildPfad()
{
    return platform::FindNoCase(platform::ProgramFolder(), QStringLiteral("block.bmp"));
}

void befehl44(const QString&)
{
    // The picture named by command 45 is loaded again before the window shows, provided Blockieren
    // is 1. Otherwise the window shows with what it already holds.
    if (LinienEinstellungen.Blockieren == 1 && !WerbeBild.isEmpty())
        emit NetzMelder().WerbungNeuesBild(WerbeBild);
    emit NetzMelder().WerbungZeigen();
}

void befehl45(const QString& t)
{
    // Kept in WerbeBild so that command 44 can load it again later.
    WerbeBild = dateiPfad(t);
    emit NetzMelder().WerbungNeuesBild(WerbeBild);
}

void befehl46(const QString&)
{
    NetzMeldungen& w = NetzMelder();
    // A filled BlockBild means the lock picture is on, so ending the free advertising returns to
    // it instead of hiding the window.
    if (!BlockBild.isEmpty())
        emit w.WerbungNeuesBild(blockBildPfad());
    else
        emit w.WerbungVerstecken();
    emit w.FreieWerbungAnhalten();
}

void befehl73(const QString&)
{
    // The stored path doubles as the mark that the lock picture is on; command 46 reads it and
    // command 74 clears it.
    BlockBild = blockBildPfad();
    emit NetzMelder().WerbungNeuesBild(BlockBild);
}

void befehl74(const QString&)
{
    BlockBild.clear();
    emit NetzMelder().WerbungVerstecken();
}

// Free advertising: the screen steps through the general pictures and those of this lane
// in the result-server folder, beginning at once.
void befehl82(const QString&)
{
    emit NetzMelder().FreieWerbungStarten();
}

// The unit of the double target unit: the last character of the message that is not a
// blank, 0 left, 1 right; -1 for any other.
int16_t zormEinheit(const QString& t)
{
    QString ohneLeer = t;
    ohneLeer.remove(QLatin1Char(' '));
    const double v = vb::Val(ohneLeer.right(1));
    return v == 0 ? 0 : v == 1 ? 1 : -1;
}

enum class Zorm { Heben, Senken, AlsFeind };

void zorm(const QString& t, Zorm was)
{
    if (scheibenArt() != 6)
        return;
    const int16_t einheit = zormEinheit(t);
    if (einheit < 0)
        return;
    // The two halves of the double target have separate modes, so the same command can act
    // differently on the left and on the right.
    const uint8_t modus = einheit == 0 ? LinienEinstellungen.ZORM0Mode : LinienEinstellungen.ZORM1Mode;
    NetzMeldungen& z = NetzMelder();
    // Sent before any step, so the receiver is loaded when the movement is asked for.
    emit z.DZORMLaden();
    // Mode 0 knows just up and down, so raising and raising as enemy are the same step. Mode 1
    // tells friend, enemy and away apart.
    if (modus == 0) {
        emit z.DZORMSchrittAusfuehren(einheit, was == Zorm::Senken ? DZORMSchritt::Runter : DZORMSchritt::Hoch);
    } else if (modus == 1) {
        switch (was) {
        case Zorm::Heben:
            // The hook may be unset, and calling an empty one would throw, so it is tested first.
            // Without it, or when it answers no, the target is not raised; lowering asks no such
            // question.
            if (DZORMAufFrei && DZORMAufFrei(einheit))
                emit z.DZORMSchrittAusfuehren(einheit, DZORMSchritt::Freund);
            break;
        case Zorm::Senken: emit z.DZORMSchrittAusfuehren(einheit, DZORMSchritt::Weg); break;
        case Zorm::AlsFeind:
            if (DZORMFeindFrei && DZORMFeindFrei(einheit))
                emit z.DZORMSchrittAusfuehren(einheit, DZORMSchritt::Feind);
            break;
        }
    }
}

void befehl61(const QString& t) { zorm(t, Zorm::Heben); }
void befehl62(const QString& t) { zorm(t, Zorm::Senken); }
void befehl63(const QString& t) { zorm(t, Zorm::AlsFeind); }

void befehl64(const QString&)
{
    if (scheibenArt() != 1)
        return;
    // The window is shown before the movement is requested; command 65 keeps the same order.
    emit NetzMelder().KSTZeigen();
    emit NetzMelder().KSTScheibeHoch();
}

void befehl65(const QString&)
{
    if (scheibenArt() != 1)
        return;
    emit NetzMelder().KSTZeigen();
    emit NetzMelder().KSTScheibeRunter();
}

// ---- prize shooting ---------------------------------------------------------------------------

// 0-based position of the next ";" after position p; refused when there is none.
qsizetype naechstesSemikolon(const QString& text, qsizetype p)
{
    // Searches from the character after p, so passing the last result back in walks through the
    // separators one by one.
    const qsizetype q = text.indexOf(QLatin1Char(';'), p + 1);
    if (q < 0)
        ablehnen(QStringLiteral("zu wenige \";\""));
    return q;
}

// The characters from a to b (0-based, both included); a negative count is refused.
QString zeichen(const QString& text, qsizetype a, qsizetype b)
{
    // A b one below a is an empty field. With separators at 10 and 13 the range is 12 to 11 and
    // gives an empty text; with 10 and 12 it is 12 to 10, too short for the two blanks, and is
    // refused.
    if (b < a - 1)
        ablehnen(QStringLiteral("Feld zu kurz"));
    return text.mid(a, b - a + 1);
}

void befehl75(const QString& t)
{
    // The five fields are identifier, name, pass, number and preselection. All four separators are
    // located and both numbers checked before a window or a global changes.
    const qsizetype p1 = semikolon(t);
    const qsizetype p2 = naechstesSemikolon(t, p1);
    const qsizetype p3 = naechstesSemikolon(t, p2);
    const qsizetype p4 = naechstesSemikolon(t, p3);
    const QString kennung = t.mid(2, p1 - 2);
    // The blanks around the separators are not part of the fields; the name is cleaned as
    // every shooter's name that enters the lane.
    const QString name = AusgangText(zeichen(t, p1 + 2, p2 - 2), true);
    // The text passed on still holds the later fields; vb::Val takes the leading number and stops
    // at the next separator.
    const int16_t pass = alsInteger(vb::Val(t.mid(p2 + 2)));
    const int16_t nummer = alsInteger(vb::Val(t.mid(p3 + 2)));
    const QString vorauswahl = t.mid(p4 + 2);

    PreisMeldungen& m = PreisMelder();
    emit m.PreisSchiessenKnopfPEnde(0);
    emit m.PreisSchiessenVerstecken();
    emit m.PreisWCheckVerstecken();
    emit m.SchuetzeEingabeZeigen();
    // The globals are filled before the entry is given the name and confirmed, so whatever handles
    // those signals finds the new shooter's values.
    FernStartKennung = kennung;
    AktuellerSchuetze = name;
    PreisStartModus[1] = pass;
    StartNummer = pass;
    FernStartNummer = nummer;
    FernVorauswahl = vorauswahl;
    emit m.SchuetzeEingabeName(AktuellerSchuetze);
    // In these two cases the entry is confirmed without anyone at the lane. Afterwards the 30
    // competitions are reset: column 0 to -1, the others to 0, none released. Commands 79 and 80
    // fill and release them again one by one.
    if (LinienEinstellungen.QOR3100Verbindung == 2 || FernStartNummer > 0) {
        emit m.SchuetzeEingabeOk();
        for (int i = 1; i <= 30; ++i) {
            PreisTabelle(i, 0) = -1;
            PreisTabelle(i, 1) = 0;
            PreisTabelle(i, 2) = 0;
            PreisTabelle(i, 3) = 0;
            PreisWettbewerbFreigabe[static_cast<std::size_t>(i)] = 0;
        }
    }
}

void befehl76(const QString&)
{
    // The mode is changed in memory and not saved here, unlike in commands 6 and 77.
    LinienEinstellungen.Modus = 3;
    PreisMeldungen& m = PreisMelder();
    emit m.SchuetzeEingabeZeigen();
    platform::LetQueueRun();
    emit m.PreisSchiessenVerstecken();
    platform::LetQueueRun();
    // Shown a second time after the prize window is hidden and its events have run, so the entry
    // is visible at the end whatever the hiding set off.
    emit m.SchuetzeEingabeZeigen();
}

void befehl77(const QString&)
{
    // Before each step, so the shooter entry does not show itself again when it loses the
    // focus.
    PreisMeldungen& m = PreisMelder();
    const auto nichtWiederZeigen = [&m] { emit m.SchuetzeEingabeNichtWiederZeigen(); };
    nichtWiederZeigen();
    emit m.PreisSchiessenKnopfPEnde(0);
    nichtWiederZeigen();
    emit m.FensterEntladen(QStringLiteral("frmPreisSchiessen"));
    nichtWiederZeigen();
    emit m.FensterEntladen(QStringLiteral("frmPreisWCheck"));
    nichtWiederZeigen();
    emit m.FensterEntladen(QStringLiteral("frmSchuetzeEingabe"));
    // The mode changes after the three windows have been told to unload, and it is saved, so the
    // lane also starts without prize shooting next time.
    LinienEinstellungen.Modus = 4;
    EinstellungenSpeichern();
}

void befehl78(const QString& t)
{
    const QString p = nutzlast(t);
    const qsizetype s = p.indexOf(QLatin1Char(';'));
    if (s < 0)
        ablehnen(QStringLiteral("kein \";\""));
    // The mode starts two characters after the ";", past the blank. In "Los ; 1" the ";" is at 4,
    // so the mode is read from 6 and the text ends at 2, giving "Los".
    const int16_t modus = alsInteger(lokaleZahl(p.mid(s + 2)));
    // The text ends before the blank in front of the ";".
    const QString text = zeichen(p, 0, s - 2);

    PreisStartModus[0] = modus;
    emit PreisMelder().PreisMeldungSetzen(text);
    // The message has been set by now; a mode of 0 or less asks for nothing further.
    if (modus <= 0)
        return;
    for (int16_t i = 1; i <= 30; ++i) {
        // The first free button whose text matches, ignoring case, is started and the search ends.
        // If none matches, the message stays and no competition starts.
        if (PreisKnopfFrei && PreisKnopfFrei(i) && PreisKnopfText(i).compare(text, Qt::CaseInsensitive) == 0) {
            PreisWettbewerbStarten(i);
            // The definition is loaded after the competition has been started, then saved as
            // active, and the target is redrawn last so that it shows what was loaded.
            PreisDefinitionLaden(i);
            AktiveDefinitionenSpeichern();
            Scheibe().Scheiben_Aufbau();
            return;
        }
    }
}

// The competition and the shots of commands 79 and 80.
struct PreisSchuesse {
    int16_t n;
    int16_t schuesse;
};

PreisSchuesse preisSchuesse(const QString& t)
{
    const QString p = nutzlast(t);
    const qsizetype s = p.indexOf(QLatin1Char(';'));
    if (s < 0)
        ablehnen(QStringLiteral("kein \";\""));
    const int16_t n = alsInteger(vb::Val(p.left(s)));
    // The number is used directly as an index into PreisTabelle and PreisWettbewerbFreigabe, whose
    // entries 1 to 30 are in use, so it is checked before either is reached.
    if (n < 1 || n > 30)
        ablehnen(QStringLiteral("kein Preiswettbewerb: ") + QString::number(n));
    return {n, alsInteger(vb::Val(p.mid(s + 1)))};
}

void schuesseFreigeben(int16_t n)
{
    PreisWettbewerbFreigabe[static_cast<std::size_t>(n)] = 1;
    // The lock of an ended shooter goes, never the 150-shot limit.
    PreisSperreAufheben();
}

void befehl79(const QString& t)
{
    const PreisSchuesse s = preisSchuesse(t);
    // Replaces the shots in column 0 outright and leaves the other columns alone, where command 80
    // adds to what is there.
    PreisTabelle(s.n, 0) = s.schuesse;
    schuesseFreigeben(s.n);
}

void befehl80(const QString& t)
{
    const PreisSchuesse s = preisSchuesse(t);
    const int32_t spalte1 = s.schuesse;
    // The sums are formed as double and then checked, so a result above 32767 is refused before
    // any column changes. With 5 new shots, 10 in column 2 and 20 in column 3, column 1 becomes 5,
    // column 2 becomes 15 and column 0 becomes 35.
    const int16_t spalte2 = alsInteger(static_cast<double>(PreisTabelle(s.n, 2)) + spalte1);
    const int16_t spalte0 = alsInteger(static_cast<double>(spalte2) + PreisTabelle(s.n, 3));
    PreisTabelle(s.n, 1) = spalte1;
    PreisTabelle(s.n, 2) = spalte2;
    PreisTabelle(s.n, 0) = spalte0;
    schuesseFreigeben(s.n);
    // When the competition being shot is the one extended, its running total follows at once; for
    // another one the table entry is enough.
    if (s.n == PreisWettbewerbNr)
        AktWettbewerb.GesamtSchussZahl = spalte0;
    // Only a window that is loaded: the lookup does not load it.
    emit PreisMelder().PreisKnopfFreigeben(s.n);
}

using A = NetzBefehlArt;

// Codes 29 and 88 to 97 have no row and bring up the notice for an undefined code. The search
// takes the first row that fits, so a code may stand here once; the ascending order is for the
// reader and not needed by the search.
constexpr NetzBefehl Tabelle[] = {
    {1, A::Schuetze, "Programm freigeben", befehl01},
    {2, A::Schuetze, "Neuer Schuetze", befehl02},
    {3, A::Schuetze, "Schuetzenfeld zeigt die Linie", befehl03},
    {4, A::Schuetze, "Schuetzenname", befehl04},
    {5, A::Definition, "Scheibendatei (alte Form) lesen", befehl05},
    {6, A::Definition, "Anzeigemodus", befehl06},
    {7, A::Anzeige, "Logo 1", befehl07},
    {8, A::Anzeige, "Logo 2", befehl08},
    {9, A::Definition, "Waffendatei (alte Form) lesen", befehl09},
    {10, A::Definition, "Wettbewerbsdatei (alte Form) lesen", befehl10},
    {11, A::Schuetze, "Anwesenheit melden", befehl11},
    {12, A::Schuetze, "Startdaten gueltig", befehl12},
    {13, A::Schuetze, "Wettkampf laeuft", befehl13},
    {14, A::Linie, "Neue Scheibe im naechsten Speicherplatz", befehl14},
    {15, A::Schuetze, "Startzeit", befehl15},
    {16, A::Linie, "Auf Match", befehl16},
    {17, A::Definition, "Scheibendatei (alte Form) lesen, Fenster neu", befehl17},
    {18, A::Definition, "Wettbewerbsdatei (alte Form) lesen, Programmauswahl zu", befehl18},
    {19, A::Definition, "Waffendatei (alte Form) lesen, Verbindung neu", befehl19},
    {20, A::Definition, "Anzeigeeinstellungen lesen", befehl20},
    {21, A::Linie, "Auf Probe", befehl21},
    {22, A::Schuetze, "Wertungsvariante 1", befehl22},
    {23, A::Schuetze, "Wertungsvariante 0", befehl23},
    {24, A::Definition, "Ergebnisse lesen", befehl24},
    {25, A::Schuetze, "Rang", befehl25},
    {26, A::Anzeige, "Probe und Match drucken", befehl26},
    {27, A::Anzeige, "Probe drucken", befehl27},
    {28, A::Anzeige, "Match drucken", befehl28},
    {30, A::Linie, "Zufallstreffer an", befehl30},
    {31, A::Linie, "Zufallstreffer aus", befehl31},
    {32, A::Definition, "Match-Schuss je Stellung", befehl32},
    {33, A::Anzeige, "Zoomstufe", befehl33},
    {34, A::Anzeige, "Probe und Match mit Serienbildern drucken", befehl34},
    {35, A::Anzeige, "Probe mit Serienbildern drucken", befehl35},
    {36, A::Anzeige, "Match mit Serienbildern drucken", befehl36},
    {37, A::Linie, "Bandvorschub", befehl37},
    {38, A::Anzeige, "Scheibenbild drucken", befehl38},
    {39, A::Schuetze, "Wertungsvariante 3", befehl39},
    {40, A::Anzeige, "Farben der Titelleiste", befehl40},
    {41, A::Schuetze, "Wertungsvariante 4", befehl41},
    {42, A::Linie, "Schusswert aendern oder loeschen", befehl42},
    {43, A::Schuetze, "Wertungsvariante 5", befehl43},
    {44, A::Anzeige, "Werbebild zeigen", befehl44},
    {45, A::Anzeige, "Werbebild", befehl45},
    {46, A::Anzeige, "Freie Werbung aus", befehl46},
    {47, A::Definition, "Scheibendefinition lesen", befehl47},
    {48, A::Definition, "Wettbewerbsdefinition lesen", befehl48},
    {49, A::Definition, "Waffendefinition lesen", befehl49},
    {50, A::Linie, "Programm beenden", befehl50},
    {51, A::Schuetze, "Startdaten ungueltig", befehl51},
    {52, A::Schuetze, "Wettkampf angehalten", befehl52},
    {53, A::Schuetze, "Wettkampf beendet", befehl53},
    {54, A::Schuetze, "Status melden", befehl54},
    {55, A::Linie, "Neue Scheibe", befehl55},
    {56, A::Definition, "Aktive Definitionen speichern", befehl56},
    {57, A::Definition, "Trefferzonenscheibe (alte Form) lesen, Fenster neu", befehl57},
    {58, A::Anzeige, "Trefferzonenbild an", befehl58},
    {59, A::Anzeige, "Trefferzonenbild aus", befehl59},
    {60, A::Anzeige, "Scheibenbild und Seriensummen speichern", befehl60},
    {61, A::Anzeige, "Doppelscheibe heben", befehl61},
    {62, A::Anzeige, "Doppelscheibe senken", befehl62},
    {63, A::Anzeige, "Doppelscheibe als Feind heben", befehl63},
    {64, A::Anzeige, "Scheibenzug hoch", befehl64},
    {65, A::Anzeige, "Scheibenzug runter", befehl65},
    {66, A::Schuetze, "Programm freigeben, Startdaten ungueltig", befehl66},
    {67, A::Schuetze, "Starttelegramm", befehl67},
    {68, A::Linie, "Ein Zufallstreffer", befehl68},
    {69, A::Schuetze, "Schussliste uebernehmen", befehl69},
    {70, A::Linie, "Von Probe auf Match", befehl70},
    {71, A::Linie, "Von Match auf Probe", befehl71},
    {72, A::Anzeige, "Drucken", befehl72},
    {73, A::Anzeige, "Sperrbild an", befehl73},
    {74, A::Anzeige, "Sperrbild aus", befehl74},
    {75, A::Preis, "Fernstart eines Schuetzen", befehl75},
    {76, A::Preis, "Preisschiessen: Schuetzeneingabe", befehl76},
    {77, A::Preis, "Preisschiessen aus", befehl77},
    {78, A::Preis, "Meldung und Start nach Namen", befehl78},
    {79, A::Preis, "Schusszahl setzen", befehl79},
    {80, A::Preis, "Schuss hinzufuegen", befehl80},
    {81, A::Schuetze, "Restliche Serien und Summe senden", befehl81},
    {82, A::Anzeige, "Freie Werbung", befehl82},
    {83, A::Leer, "Angenommen, keine Wirkung", befehl83},
    {84, A::Linie, "Countdown an", befehl84},
    {85, A::Linie, "Countdown aus", befehl85},
    {86, A::Linie, "Countdown mit Schiesszeit", befehl86},
    {87, A::Linie, "Match-Ergebnis uebernehmen", befehl87},
    {98, A::Linie, "Position des naechsten Treffers", befehl98},
    {99, A::Linie, "Ausschalten", befehl99},
};

void hinweis(const QString& text, const QString& titel)
{
    Hinweis().HinweisFenster(text, 1, titel, 1, 0);
}

} // namespace

// The span refers to the static table, so it stays valid as long as the program runs.
std::span<const NetzBefehl> NetzBefehlTabelle()
{
    return Tabelle;
}

// Returns a pointer into the static table, which the caller must not free, or nullptr for a code
// without a row.
const NetzBefehl* NetzBefehlSuchen(int Code)
{
    for (const NetzBefehl& b : Tabelle) {
        if (b.Code == Code)
            return &b;
    }
    return nullptr;
}

// False means that a known command was refused. An unknown code gives true, because it has been
// dealt with by a notice.
bool NetzBefehlAusfuehren(const QString& Text)
{
    const int code = NetzBefehlCode(Text);
    if (const NetzBefehl* befehl = NetzBefehlSuchen(code)) {
        const auto abgelehnt = [&](const QString& grund) {
            Diagnose().Eintragen(5, QStringLiteral("NETZ abgelehnt: ") + QString::number(code) + QStringLiteral(" \"")
                                        + nutzlast(Text) + QStringLiteral("\": ") + grund);
            return false;
        };
        // When a replacement is set it receives the row and the text in place of the handler.
        // Nothing is then parsed or changed here, and exceptions from it are not caught.
        if (NetzBefehlErsatz) {
            NetzBefehlErsatz(*befehl, Text);
            return true;
        }
        // Besides the refusals, other standard exceptions from a handler end here too, so one bad
        // message is logged and does not stop the program.
        try {
            befehl->Ausfuehren(Text);
        } catch (const NetzBefehlAbgelehnt& a) {
            return abgelehnt(a.Grund);
        } catch (const std::exception& e) {
            return abgelehnt(QString::fromLocal8Bit(e.what()));
        }
        return true;
    }
    // This text is compared as a whole and gets its own notice. Code 0 passes without one.
    if (Text == QLatin1String("H014"))
        Hinweis().HinweisFenster(netztexte::Kontrolle(), 1, netztexte::Hinweis(), 1, 0);
    else if (code != 0)
        hinweis(netztexte::NichtDefiniert() + QStringLiteral(" => ") + QString::number(code), netztexte::Achtung());
    return true;
}

void ZufallstrefferAufAnforderung()
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    // Shared by command 68 and outside callers. A setting of 1 produces one hit; another value is
    // set to 0 and the timer stopped, as in command 30.
    if (e.ZufallsTreffer == 1) {
        ZufallstrefferErzeugen();
    } else {
        e.ZufallsTreffer = 0;
        Menu().tmrZufallstreffer.stop();
    }
}

void NetzBefehleZuruecksetzen()
{
    // Empties both lists and removes the replacement, so the next command runs its own handler
    // again.
    ServerNachposten.clear();
    TreffNachposten.clear();
    NetzBefehlErsatz = nullptr;
}

} // namespace rux
