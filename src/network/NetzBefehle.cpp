#include "network/NetzBefehle.h"

#include "config/ArbeitsSatz.h"
#include "config/Beenden.h"
#include "config/DefMelden.h"
#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "config/SeqDefDateien.h"
#include "config/Start.h"
#include "devices/KST.h"
#include "devices/KX90PC.h"
#include "hitlink/TrefferDekodierung.h"
#include "hitlink/frmMain.h"
#include "network/AustauschDateien.h"
#include "network/DutyList.h"
#include "network/ErgebnisDatei.h"
#include "network/Melden.h"
#include "network/NachrichtBauen.h"
#include "network/NetzTexte.h"
#include "network/Netzwerk.h"
#include "network/NetzwerkAbfrage.h"
#include "panel/Anzeige.h"
#include "panel/Bedienfeld.h"
#include "panel/Titelleiste.h"
#include "platform/Paths.h"
#include "platform/vb.h"
#include "print/Ausdruck.h"
#include "shots/Layout.h"
#include "shots/Menu.h"
#include "shots/NeueScheibe.h"
#include "shots/ProbeMatch.h"
#include "shots/SchussDaten.h"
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
    throw NetzBefehlAbgelehnt{grund};
}

QString nutzlast(const QString& text)
{
    return text.mid(2);
}

// 0-based position of the first ";" at or after the fourth character of the message.
qsizetype semikolon(const QString& text)
{
    const qsizetype p = text.indexOf(QLatin1Char(';'), 3);
    if (p < 0)
        ablehnen(QStringLiteral("kein \";\""));
    return p;
}

double lokaleZahl(const QString& feld)
{
    const auto v = vb::CDbl(feld);
    if (!v)
        ablehnen(QStringLiteral("keine Zahl: \"") + feld + QLatin1Char('"'));
    return *v;
}

float lokaleSingle(const QString& feld)
{
    const auto v = vb::CSng(feld);
    if (!v)
        ablehnen(QStringLiteral("keine Zahl: \"") + feld + QLatin1Char('"'));
    return *v;
}

uint8_t alsByte(double v)
{
    const auto b = vb::CByte(v);
    if (!b)
        ablehnen(QStringLiteral("kein Byte: ") + vb::CStr(v));
    return *b;
}

int16_t alsInteger(double v)
{
    const auto i = vb::CInt(v);
    if (!i)
        ablehnen(QStringLiteral("keine ganze Zahl: ") + vb::CStr(v));
    return *i;
}

int32_t alsLong(double v)
{
    const auto i = vb::CLng(v);
    if (!i)
        ablehnen(QStringLiteral("keine ganze Zahl: ") + vb::CStr(v));
    return *i;
}

// A file named by the payload: a bare name inside the working result-server folder only.
QString dateiPfad(const QString& text)
{
    const QString name = nutzlast(text).trimmed();
    const QString pfad = platform::SafeJoin(platform::MapPath(LinienEinstellungen.NetzwerkPfad_Aktiv), name);
    if (pfad.isEmpty())
        ablehnen(QStringLiteral("Dateiname abgewiesen: \"") + name + QLatin1Char('"'));
    return pfad;
}

// ---- shared steps ---------------------------------------------------------------------------

int scheibenArt()
{
    return DefGanz(AktScheibe.ScheibenArt);
}

void betriebPruefen()
{
    if (scheibenArt() != 4)
        Betrieb = 0;
}

void hauptfensterZeigen()
{
    Scheibe().Fenster().show();
    Bedienfeld().Fenster().show();
    Anzeige().show();
    Titelleiste().show();
}

// The band feed of the working copy for the target just read.
void bandVorschubSetzen()
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    if (scheibenArt() == 4) {
        e.Papiervorschub_Aktiv = 0;
        GestarteteSerien = 0;
    } else if (e.Bandvorschub == 1) {
        if (const auto b = vb::CByte(DefZahl(AktScheibe.BandVorschub)))
            e.Papiervorschub_Aktiv = *b;
    } else {
        e.Papiervorschub_Aktiv = e.Papiervorschub;
    }
}

// Sighting or match as the competition wants: the flag is set to the state the switch
// leaves, so a competition without sighting shots (negative count) ends in match.
void probeNachWettbewerb()
{
    ProbeSetzenAuf(DefZahl(AktWettbewerb.ProbeSchuesse) < 0);
    ProbeMatchUmschalten();
}

// The serial link goes down before a definition it depends on is read ...
void linkAbbauen()
{
    frmMain().Unload();
    platform::LetQueueRun();
}

// ... and comes up again with it.
void linkAufbauen()
{
    platform::LetQueueRun();
    frmMain().Load();
}

// The lane windows after a new target of the older format: redrawn and shown, the band
// feed of the target, the serial link up again, sighting or match as the competition wants.
void fensterNeuStarten()
{
    Scheibe().Scheiben_Aufbau();
    hauptfensterZeigen();
    bandVorschubSetzen();
    linkAufbauen();
    probeNachWettbewerb();
}

void adresseUebernehmen()
{
    if (AktWettbewerb.AdresseVorgabe != 0)
        frmMain().Adresse = AktWettbewerb.AdresseVorgabe;
}

void programmFensterSchliessen()
{
    ProgrammFensterEntladen();
}

// A competition file of the older format into a fresh record that replaces the current
// one; a missing file keeps the current competition (an empty record in its place would
// leave the lane without match rules).
void wettbewerbAltUebernehmen(const QString& pfad)
{
    WettbewerbDef neu;
    const DefLesung l = WettbewerbAltLesen(pfad, neu);
    DefHinweisZeigen(l);
    if (l.Ergebnis != DefLesung::Status::Fehlt)
        AktWettbewerb = neu;
}

QString linieText(const QString& nummer)
{
    return netztexte::Linie() + QLatin1Char(' ') + nummer;
}

void schuetzeZeigen(const QString& name)
{
    Titelleiste().Schuetze.Caption = name;
    AktuellerSchuetze = name;
}

} // namespace

void ProgrammWerteAbleiten()
{
    WettbewerbDef& w = AktWettbewerb;
    if (DefZahl(w.StellungsAnzahl) <= 0)
        w.StellungsAnzahl = 1;
    w.GesamtSchussZahl = DefZahl(w.StellungsAnzahl) * DefZahl(w.SchussZahl);
    w.Stellung = 0;
}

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
    const QString pfad = dateiPfad(t);
    const DefLesung l = ScheibeAltLesen(pfad);
    DefHinweisZeigen(l);
    ScheibeZeigen(l);
    AktScheibeMelden();
}

void befehl06(const QString& t)
{
    const uint8_t modus = alsByte(vb::Val(nutzlast(t)));
    LinienEinstellungen.Modus = modus;
    LayoutBerechnen();
    LayoutAnwenden();
    EinstellungenSpeichern();
}

void befehl09(const QString& t)
{
    const QString pfad = dateiPfad(t);
    DefHinweisZeigen(WaffeAltLesen(pfad));
    AktWaffeMelden();
}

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
    ScheibeAltUebernehmen(dateiPfad(t));
}

void befehl18(const QString& t)
{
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
    Scheibe().Scheiben_Aufbau();
}

void befehl20(const QString& t)
{
    QString pfad = dateiPfad(t);
    AnzeigeEinstellungenLesen(pfad);
    EinstellungenSpeichern();
    DruckKnopfAktualisieren();
    Titelleiste().Uhr.Caption = QString();
    Titelleiste().CountDown.Caption = QString();
    Scheibe().Scheiben_Aufbau();
}

void befehl24(const QString& t)
{
    const QString pfad = dateiPfad(t);
    AnzeigeTabellenLoeschen();
    GespeicherteSerienLoeschen();
    ErgebnisLesen(pfad);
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
    AktWettbewerb.SchussZahl = n;
    AktWettbewerb.GesamtSchussZahl = DefZahl(AktWettbewerb.StellungsAnzahl) * n;
}

void befehl47(const QString& t)
{
    const QString pfad = dateiPfad(t);
    const DefLesung l = ScheibeLesen(pfad);
    DefHinweisZeigen(l);
    ScheibeZeigen(l);
    betriebPruefen();
    Scheibe().Scheiben_Aufbau();
    AktScheibeMelden();
}

void befehl48(const QString& t)
{
    const QString pfad = dateiPfad(t);
    programmFensterSchliessen();
    DefHinweisZeigen(WettbewerbLesen(pfad));
    ProgrammWerteAbleiten();
    AktWettbewerbMelden();
}

void befehl49(const QString& t)
{
    const QString pfad = dateiPfad(t);
    DefHinweisZeigen(WaffeLesen(pfad));
    AktWaffeMelden();
}

void befehl56(const QString&)
{
    AktiveDefinitionenSpeichern();
}

void befehl57(const QString& t)
{
    const QString pfad = dateiPfad(t);
    linkAbbauen();
    Scheibe().Bild.Cls();
    Scheibe().update();
    Scheibe().Hardcopy.Picture = QImage();
    DefHinweisZeigen(ScheibeAlt2Lesen(pfad));
    Scheibe().TrefferZonenScheibe_Laden(LinienEinstellungen.NetzwerkPfad_Aktiv);
    fensterNeuStarten();
    LinienEinstellungen.AutoZoom = 0;
    if (scheibenArt() == 1)
        KST().Show();
}

void befehl83(const QString&) {}

// ---- lane control ---------------------------------------------------------------------------

void befehl14(const QString&)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    if (!ProbeDaten.Leer() || !MatchDaten.Leer()) {
        e.SpeicherNummer = static_cast<int16_t>(e.SpeicherNummer + 1);
        if (e.SpeicherNummer > e.ErgMax)
            e.SpeicherNummer = 0;
    }
    if (AktDaten.Leer())
        return;
    AnzeigeTabellenLoeschen();
    AktDaten.Index = -1;
    AktDaten.Anzahl = 0;
    AktDaten.SerienIndex = 0;
    GespeicherteSerienLoeschen();
    TabellenFuellen();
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

void befehl70(const QString&)
{
    if (ProbeAktiv())
        ProbeMatchUmschalten();
}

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
        uint8_t neuStart = LinienEinstellungen.HDAktNeuStart;
        uint8_t abfrage = LinienEinstellungen.HDAktNeuStartAbfrage;
        ~Zurueck()
        {
            LinienEinstellungen.HDAktNeuStart = neuStart;
            LinienEinstellungen.HDAktNeuStartAbfrage = abfrage;
        }
    } zurueck;
    e.HDAktNeuStart = 1;
    e.HDAktNeuStartAbfrage = 0;
    NeueScheibeStarten();
    if (scheibenArt() == 1)
        KST().Show();
}

void korrekturVerarbeiten()
{
    struct Korrektur {
        Korrektur() { KorrekturLaeuft = 1; }
        ~Korrektur() { KorrekturLaeuft = 0; }
    } korrektur;
    SchussUebergeben();
}

void befehl42(const QString& t)
{
    const qsizetype p = semikolon(t);
    const double gelesen = vb::Val(t.mid(2, p - 2));
    const int32_t n0 = alsLong(gelesen);
    const float v = lokaleSingle(t.mid(p + 1));
    SchussDaten& d = AktDaten;
    const int index = d.LetzterIndex();
    if (n0 < 0)
        ablehnen(QStringLiteral("Schussindex unter 0"));
    if (n0 > index + 1)
        return;  // beyond the next free slot: nothing changes
    if (n0 == index + 1 && d.Voll())
        ablehnen(QStringLiteral("kein Platz fuer einen weiteren Schuss"));

    int n = n0;
    if (n > index) {
        d.NaechsterSchuss();
        n = d.LetzterIndex();
        d.SchussNr[n] = static_cast<float>(n + 1);
    }
    d.Ringwert[n] = v;
    if (v != -1.0f) {
        d.X_Pos[n] = -99999.0f;
        d.Y_Pos[n] = -99999.0f;
        d.Phi_Pos[n] = -1.0f;
        d.R_Pos[n] = -1.0f;
        d.Lage[n] = QStringLiteral("T");
    } else {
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
    korrekturVerarbeiten();
}

void befehl87(const QString& t)
{
    const qsizetype p1 = semikolon(t);
    qsizetype p2 = t.indexOf(QLatin1Char(';'), p1 + 1);
    if (p2 < 0)
        ablehnen(QStringLiteral("kein \";\" nach der Summe"));
    const QString name = t.mid(2, p1 - 2).trimmed();
    const auto feld = [&](qsizetype von, qsizetype bis) {
        // Between " ; " and " ; ": from the second character after one ";" to the second
        // before the next.
        const qsizetype anfang = von + 2;
        const qsizetype laenge = bis - 2 - anfang + 1;
        return laenge > 0 ? t.mid(anfang, laenge) : QString();
    };
    const int32_t summe = alsLong(lokaleZahl(feld(p1, p2)));
    const double sGelesen = DefZahl(AktWettbewerb.SchussZahl);
    const auto s = vb::CInt(sGelesen);
    if (!s || *s < 1)
        ablehnen(QStringLiteral("Schuss je Stellung unter 1"));

    std::vector<float> werte;
    qsizetype q = p2;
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
    if (*s + static_cast<int>(werte.size()) > SchussDaten::MaxSchuesse)
        ablehnen(QStringLiteral("mehr als 150 Schuss"));

    schuetzeZeigen(name);
    SchussDaten& d = AktDaten;
    const float breite = static_cast<float>(DefZahl(AktScheibe.KartonBreite));
    const float hoehe = static_cast<float>(DefZahl(AktScheibe.KartonHoehe));
    const auto schuss = [&](int i, float wert) {
        d.SchussNr[i] = static_cast<float>(i + 1);
        d.Ringwert[i] = wert;
        d.Lage[i] = QStringLiteral("T");
        d.X_Pos[i] = breite;
        d.Y_Pos[i] = hoehe;
    };
    for (int i = 0; i <= *s - 2; ++i)
        schuss(i, 0.0f);
    schuss(*s - 1, static_cast<float>(summe));
    for (size_t k = 0; k < werte.size(); ++k)
        schuss(*s + static_cast<int>(k), werte[k]);
    const int anzahl = *s + static_cast<int>(werte.size());
    d.Anzahl = static_cast<float>(anzahl);
    d.Index = static_cast<float>(anzahl - 1);
    SerienAuswerten();
    MatchDaten = AktDaten;
    AktDaten = ProbeDaten;
}

void befehl30(const QString&)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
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
    const float x = lokaleSingle(t.mid(2, p - 2));
    const float y = lokaleSingle(t.mid(p + 1));
    NetzTrefferX = x;
    NetzTrefferY = y;
}

void befehl37(const QString& t)
{
    const uint8_t schritte = alsByte(vb::Val(nutzlast(t)));
    frmMain().PaperMovement = schritte;
}

void countDown(double schiessZeit, uint8_t an)
{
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
    if (LinienEinstellungen.NetzOK == 1)
        DatenbankSchliessen();
    ProgrammBeenden();
}

// ---- shooter, competition state, reports -----------------------------------------------------

void befehl01(const QString&)
{
    ProgrammFreigeben();
    StatusLogSchreiben();
}

void befehl02(const QString&)
{
    NeuerSchuetzeStart();
    StatusLogSchreiben();
}

void befehl03(const QString&)
{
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
    const QString status = QString::number(ProbeAktiv() ? -1 : 0) + QLatin1Char(';') + QString::number(WettkampfBeendet)
        + QLatin1Char(';') + QString::number(StartDatenOK) + QLatin1Char(';') + QString::number(WettkampfLaeuft);
    DutyListAnfuegen(0, NachrichtBauen(1, e.Standnummer, e.LinienNummer, 1, status));
}

void befehl66(const QString&)
{
    ProgrammFreigeben();
    StartDatenOK = 0;
}

void befehl67(const QString& t)
{
    const QString telegramm = nutzlast(t);
    if (telegramm.count(QLatin1Char(';')) < 11)
        ablehnen(QStringLiteral("Starttelegramm mit weniger als zwoelf Feldern"));
    StartTelegrammLesen(telegramm);
    StartDatenOK = 1;
    if (AktDaten.Anzahl > 0)
        GespeicherteSerienLoeschen();
    NeuerSchuetzeStart();
    ErgebnisSpeichern(ErgebnisDateiName(LinienEinstellungen.SpeicherNummer));
    StatusLogSchreiben();
}

// The path the server reads the result file from, in the stored form of the folder.
QString netzPfadText(const QString& name)
{
    QString ordner = LinienEinstellungen.NetzwerkPfad_Aktiv;
    if (!ordner.endsWith(QLatin1Char('\\')) && !ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('\\');
    return ordner + name;
}

void befehl69(const QString&)
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    const QString liste = platform::FindNoCase(platform::MapPath(e.NetzwerkPfad_Aktiv),
                                               QStringLiteral("HTErg") + QString::number(e.LinienNummer)
                                                   + QStringLiteral(".dat"));
    SchussListeLesen(liste);
    ErgebnisSpeichern(ErgebnisDateiName(e.SpeicherNummer));
    ErgebnisSpeichern(NetzErgebnisDateiName(e.LinienNummer, e.SpeicherNummer));
    ServerDirektPosten(netzPfadText(QStringLiteral("h") + QString::number(e.LinienNummer) + QLatin1Char('e')
                                    + QString::number(e.SpeicherNummer) + QStringLiteral(".dat")));
}

void befehl81(const QString&)
{
    const auto serienlaenge = vb::CLng(DefZahl(AktWettbewerb.Serienlaenge));
    const auto gesamt = vb::CLng(DefZahl(AktWettbewerb.GesamtSchussZahl));
    if (!serienlaenge || !gesamt || *serienlaenge == 0)
        ablehnen(QStringLiteral("Serienlaenge 0"));
    const int32_t letzte = *gesamt / *serienlaenge - 1;
    const int32_t erste = alsLong(AktDaten.SerienIndex);
    QStringList zeilen;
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

// ---- codes that have no effect yet ------------------------------------------------------------

void ohneWirkung(const QString& t)
{
    Diagnose().Eintragen(15, QStringLiteral("Befehl ") + QString::number(NetzBefehlCode(t)) + QStringLiteral(" ohne Wirkung"));
}

using A = NetzBefehlArt;

constexpr NetzBefehl Tabelle[] = {
    {1, A::Schuetze, "Programm freigeben", befehl01},
    {2, A::Schuetze, "Neuer Schuetze", befehl02},
    {3, A::Schuetze, "Schuetzenfeld zeigt die Linie", befehl03},
    {4, A::Schuetze, "Schuetzenname", befehl04},
    {5, A::Definition, "Scheibendatei (alte Form) lesen", befehl05},
    {6, A::Definition, "Anzeigemodus", befehl06},
    {7, A::Anzeige, "Logo 1", ohneWirkung},
    {8, A::Anzeige, "Logo 2", ohneWirkung},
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
    {26, A::Anzeige, "Probe und Match drucken", ohneWirkung},
    {27, A::Anzeige, "Probe drucken", ohneWirkung},
    {28, A::Anzeige, "Match drucken", ohneWirkung},
    {30, A::Linie, "Zufallstreffer an", befehl30},
    {31, A::Linie, "Zufallstreffer aus", befehl31},
    {32, A::Definition, "Match-Schuss je Stellung", befehl32},
    {33, A::Anzeige, "Zoomstufe", ohneWirkung},
    {34, A::Anzeige, "Probe und Match mit Serienbildern drucken", ohneWirkung},
    {35, A::Anzeige, "Probe mit Serienbildern drucken", ohneWirkung},
    {36, A::Anzeige, "Match mit Serienbildern drucken", ohneWirkung},
    {37, A::Linie, "Bandvorschub", befehl37},
    {38, A::Anzeige, "Scheibenbild drucken", ohneWirkung},
    {39, A::Schuetze, "Wertungsvariante 3", befehl39},
    {40, A::Anzeige, "Farben der Titelleiste", ohneWirkung},
    {41, A::Schuetze, "Wertungsvariante 4", befehl41},
    {42, A::Linie, "Schusswert aendern oder loeschen", befehl42},
    {43, A::Schuetze, "Wertungsvariante 5", befehl43},
    {44, A::Anzeige, "Werbebild zeigen", ohneWirkung},
    {45, A::Anzeige, "Werbebild", ohneWirkung},
    {46, A::Anzeige, "Freie Werbung aus", ohneWirkung},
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
    {58, A::Anzeige, "Trefferzonenbild an", ohneWirkung},
    {59, A::Anzeige, "Trefferzonenbild aus", ohneWirkung},
    {60, A::Anzeige, "Scheibenbild und Seriensummen speichern", ohneWirkung},
    {61, A::Anzeige, "Doppelscheibe heben", ohneWirkung},
    {62, A::Anzeige, "Doppelscheibe senken", ohneWirkung},
    {63, A::Anzeige, "Doppelscheibe als Feind heben", ohneWirkung},
    {64, A::Anzeige, "Scheibenzug hoch", ohneWirkung},
    {65, A::Anzeige, "Scheibenzug runter", ohneWirkung},
    {66, A::Schuetze, "Programm freigeben, Startdaten ungueltig", befehl66},
    {67, A::Schuetze, "Starttelegramm", befehl67},
    {68, A::Linie, "Ein Zufallstreffer", befehl68},
    {69, A::Schuetze, "Schussliste uebernehmen", befehl69},
    {70, A::Linie, "Von Probe auf Match", befehl70},
    {71, A::Linie, "Von Match auf Probe", befehl71},
    {72, A::Anzeige, "Drucken", ohneWirkung},
    {73, A::Anzeige, "Sperrbild an", ohneWirkung},
    {74, A::Anzeige, "Sperrbild aus", ohneWirkung},
    {75, A::Preis, "Fernstart eines Schuetzen", ohneWirkung},
    {76, A::Preis, "Preisschiessen: Schuetzeneingabe", ohneWirkung},
    {77, A::Preis, "Preisschiessen aus", ohneWirkung},
    {78, A::Preis, "Meldung und Start nach Namen", ohneWirkung},
    {79, A::Preis, "Schusszahl setzen", ohneWirkung},
    {80, A::Preis, "Schuss hinzufuegen", ohneWirkung},
    {81, A::Schuetze, "Restliche Serien und Summe senden", befehl81},
    {82, A::Anzeige, "Freie Werbung", ohneWirkung},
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

std::span<const NetzBefehl> NetzBefehlTabelle()
{
    return Tabelle;
}

const NetzBefehl* NetzBefehlSuchen(int Code)
{
    for (const NetzBefehl& b : Tabelle) {
        if (b.Code == Code)
            return &b;
    }
    return nullptr;
}

bool NetzBefehlAusfuehren(const QString& Text)
{
    const int code = NetzBefehlCode(Text);
    if (const NetzBefehl* befehl = NetzBefehlSuchen(code)) {
        const auto abgelehnt = [&](const QString& grund) {
            Diagnose().Eintragen(5, QStringLiteral("NETZ abgelehnt: ") + QString::number(code) + QStringLiteral(" \"")
                                        + nutzlast(Text) + QStringLiteral("\": ") + grund);
            return false;
        };
        if (NetzBefehlErsatz) {
            NetzBefehlErsatz(*befehl, Text);
            return true;
        }
        try {
            befehl->Ausfuehren(Text);
        } catch (const NetzBefehlAbgelehnt& a) {
            return abgelehnt(a.Grund);
        } catch (const std::exception& e) {
            return abgelehnt(QString::fromLocal8Bit(e.what()));
        }
        return true;
    }
    if (Text == QLatin1String("H014"))
        Hinweis().HinweisFenster(netztexte::Kontrolle(), 1, netztexte::Hinweis(), 1, 0);
    else if (code != 0)
        hinweis(netztexte::NichtDefiniert() + QStringLiteral(" => ") + QString::number(code), netztexte::Achtung());
    return true;
}

void ZufallstrefferAufAnforderung()
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    if (e.ZufallsTreffer == 1) {
        ZufallstrefferErzeugen();
    } else {
        e.ZufallsTreffer = 0;
        Menu().tmrZufallstreffer.stop();
    }
}

void NetzBefehleZuruecksetzen()
{
    ServerNachposten.clear();
    TreffNachposten.clear();
    NetzBefehlErsatz = nullptr;
}

} // namespace rux
