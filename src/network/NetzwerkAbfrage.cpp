#include "network/NetzwerkAbfrage.h"

#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "config/Ablauf.h"
#include "lang/SpracheLaden.h"
#include "network/Buchungen.h"
#include "network/DutyList.h"
#include "network/ErgebnisDatei.h"
#include "network/KanalHilfen.h"
#include "network/NachrichtBauen.h"
#include "network/NetzTexte.h"
#include "config/Netzwerk.h"
#include "network/Postfach.h"
#include "panel/Titelleiste.h"
#include "platform/CodePage.h"
#include "platform/FileIo.h"
#include "platform/Lookup.h"
#include "platform/Paths.h"
#include "platform/vb.h"
#include "config/Layout.h"
#include "shots/Menu.h"
#include "shots/Weiterleitung.h"
#include "shots/Zuruecksetzen.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>
#include <fcntl.h>
#include <unistd.h>
#include <stdexcept>

namespace rux {

namespace {

bool tickLaeuft = false;

// Marks a network tick as running for its whole length.
class TickSperre {
public:
    TickSperre() : frei_(!tickLaeuft) { tickLaeuft = true; }
    ~TickSperre()
    {
        if (frei_)
            tickLaeuft = false;
    }
    bool frei() const { return frei_; }

private:
    bool frei_;
};

using kanal::Erledigt;
using kanal::Nichts;

void log(int gruppe, const QString& text)
{
    kanal::Log(gruppe, text);
}

void hinweis(const QString& text, const QString& titel)
{
    kanal::Warnung(text, titel);
}

QString wahr(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

template <class F>
void phase(int nummer, F&& schritte)
{
    try {
        schritte();
    } catch (const std::exception& e) {
        log(15, QStringLiteral("Netzwerk: Phase %1 abgebrochen: %2").arg(nummer).arg(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        log(15, QStringLiteral("Netzwerk: Phase %1 abgebrochen").arg(nummer));
    }
}

int ganzeZahl(double v)
{
    const auto r = vb::CLng(v);
    if (!r)
        throw std::overflow_error("Zahl ausserhalb des Bereichs");
    return *r;
}

QString linienText(const QString& zustand)
{
    return LinienBeschriftung() + QStringLiteral(" - ") + zustand;
}

// The server and partner channels are enabled by NetzOK.
template <class Austausch>
uint8_t netzKanal(Austausch&& austausch)
{
    return kanal::Kanal(LinienEinstellungen.NetzOK, austausch);
}

void empfangsFehler(uint8_t ergebnis)
{
    NetzFehlerZaehlen();
    hinweis(ergebnis == 3 ? netztexte::EmpfangFehler3() : netztexte::EmpfangFehler4(), netztexte::Achtung());
}

// A text posted straight into the server slot that found it busy: posted again before
// queue 0; it leaves the list only when its post succeeded.
void nachpostenSenden()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    if (ServerNachposten.isEmpty())
        return;
    QString text = ServerNachposten.first();
    const uint8_t r = netzKanal([&] { return KanalAustausch(text, e.LinienNummer, e.NetzOK, e.NetzwerkPfad_Aktiv, 1, 1); });
    if (r == Erledigt) {
        log(12, QStringLiteral("NETZ send.: ") + ServerNachposten.first());
        ServerNachposten.removeFirst();
    }
}

// The message an item of queue 0 goes out as: unchanged in the plain form, wrapped with
// the lane's address in the stand form.
QString serverNachricht(const QString& eintrag)
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    if (e.VerbindungsArt == 0)
        return eintrag;
    const QString codeText = eintrag.isEmpty() ? QStringLiteral("0  ") : eintrag.left(2);
    const QString nutzlast = eintrag.size() < 3 ? QStringLiteral("-") : eintrag.mid(2);
    return NachrichtBauen(1, e.Standnummer, e.LinienNummer, ganzeZahl(vb::Val(codeText)), nutzlast);
}

// The first item an earlier run left, when its post could not be looked for at the start
// (ServerWarteschlangeSichern).
std::optional<QString> ungeprueft;
bool schonGepostet(const QString& eintrag);

// Step 11: one item of queue 0 to the range server.
void serverSenden()
{
    if (!ServerKopienSchreiben())
        return;
    // What goes out is on the lane's disk first.
    ServerWarteschlangeAbwarten();
    nachpostenSenden();
    LinienEinstellungenTyp& e = LinienEinstellungen;
    DutyListe& liste = DutyList(0);
    if (liste.Leer())
        return;
    if (ungeprueft) {
        const QString alt = *std::exchange(ungeprueft, std::nullopt);
        if (liste.List(0) == alt && schonGepostet(alt)) {
            log(12, QStringLiteral("NETZ schon gesendet: ") + alt);
            liste.RemoveItem(0);
            return;
        }
    }
    const QString eintrag = liste.List(0);
    const uint8_t ergebnis = netzKanal([&] {
        QString text = serverNachricht(eintrag);
        if (e.VerbindungsArt == 0)
            return KanalAustausch(text, e.LinienNummer, e.NetzOK, e.NetzwerkPfad_Aktiv, 1, 1);
        return HsKanalAustausch(text, e.Standnummer, e.LinienNummer, e.NetzOK, e.NetzwerkPfad_Aktiv, 1, 1);
    });
    kanal::SendeErgebnis(0, eintrag, ergebnis, 12, QStringLiteral("NETZ send.: "), NetzVerbunden);
}

void serverEmpfang()
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    QString text;
    const uint8_t ergebnis = netzKanal([&] {
        if (e.VerbindungsArt == 0)
            return KanalAustausch(text, e.LinienNummer, e.NetzOK, e.NetzwerkPfad_Aktiv, 2, 1);
        return HsKanalAustausch(text, e.Standnummer, e.LinienNummer, e.NetzOK, e.NetzwerkPfad_Aktiv, 2, 1);
    });
    if (ergebnis == Erledigt) {
        NetzFehlerZaehler = 0;
        log(5, QStringLiteral("NETZ empf.: ") + text);
        if (!NetzBefehlAusfuehren(text))
            return;  // a refused command ends the phase: nothing is sent this tick
    } else if (ergebnis == 3 || ergebnis == 4) {
        empfangsFehler(ergebnis);
        // The share failed: the last copies may not have reached it either.
        ServerKopienVormerken();
        e.NetzwerkPfad_Aktiv = platform::ProgramFolder();
        NetzVerbunden = 0;
    }
    serverSenden();
}

// The database mode's shot records that could not be posted yet, oldest first, as long as
// the posts succeed; only while the lane is registered, since a record posted meanwhile
// would reach a partner that cannot store it.
void treffNachpostenSenden()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    if (LinieAngemeldet != 1)
        return;
    while (!TreffNachposten.isEmpty()) {
        const TreffNachpostenEintrag t = TreffNachposten.first();
        QString text = t.Text;
        if (netzKanal([&] { return KanalAustausch(text, t.Name, e.NetzOK, e.NetzwerkPfad_Aktiv, 4, 1); }) != Erledigt)
            return;
        log(10, QStringLiteral("PELKO send.: HTreff") + t.Name + QStringLiteral(": ") + t.Text);
        TreffNachposten.removeFirst();
    }
}

void partnerEmpfang(uint8_t& W0)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    ServerKopienSchreiben();
    nachpostenSenden();
    treffNachpostenSenden();
    QString text;
    uint8_t ergebnis = netzKanal([&] { return KanalAustausch(text, e.LinienNummer, e.NetzOK, e.NetzwerkPfad_Aktiv, 2, 1); });
    if (ergebnis == Erledigt) {
        log(10, QStringLiteral("PELKO empf.: ") + text);
        NetzFehlerZaehler = 0;
        if (text.startsWith(QLatin1Char('H'))) {
            const int code = ganzeZahl(vb::Val(text.mid(1, 2)));
            if (code == 1) {
                if (e.NetzOK == 1)
                    DatenbankSchliessen();
                const auto modus = vb::CByte(vb::Val(text.mid(3)));
                if (!modus)
                    throw std::out_of_range("Modus ausserhalb 0 bis 255");
                e.Modus = *modus;
                LayoutBerechnen();
                LayoutAnwenden();
            } else {
                hinweis(netztexte::NichtDefiniert() + QStringLiteral(" > ") + QString::number(code), netztexte::Achtung());
            }
            text.clear();
            ergebnis = Nichts;
        } else if (text.startsWith(QLatin1Char('0'))) {
            NetzpfadZuruecksetzen();
        }
    } else if (ergebnis == 3 || ergebnis == 4) {
        empfangsFehler(ergebnis);
        DatenbankVerbunden = 0;
    }

    if (DatenbankVerbunden == 0)
        return;
    if (e.NetzOK == 1) {
        W0 = WettkampfLaeuft;
        ServerBefehl(ergebnis, text);
        DatenbankVerbunden = -1;
    } else {
        const QString cr = QStringLiteral("\r");
        hinweis(netztexte::AchtungAusruf() + cr + netztexte::Netzwerkfehler() + cr + netztexte::KeinServer() + cr
                    + netztexte::WechselOffline(),
                netztexte::NetzFehlerTitel());
        e.NetzOK = 0;
        NetzOffline = 1;
        WettkampfLaeuft = 0;
        DatenbankVerbunden = 0;
    }
    platform::LetQueueRun();
    if (LinieAngemeldet == 9)
        NetzwerkStatusAnzeigen();
    if (LinieAngemeldet == 1 && StartDatenOK == 1 && WettkampfLaeuft == 0) {
        Titelleiste().Schuetze.Caption = AktuellerSchuetze;
        Titelleiste().Abgleichen();
        StatusLogSchreiben();
    }
}

void empfangsPhase()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    MenuForm& m = Menu();
    log(15, QStringLiteral("Serververbindung : ") + wahr(NetzVerbunden != 0) + QStringLiteral(" - ")
                + wahr(m.Neuabfrage.isActive()) + QLatin1Char('/') + QString::number(m.Neuabfrage.interval()));
    // Past AbfrageWiederh attempts the lane gives up only while nothing waits for the
    // server; on the program folder's fallback it goes on looking for the server folder.
    const bool zuVersuchen = NetzFehlerZaehler < e.AbfrageWiederh || ServerWartet();
    if ((NetzVerbunden == 0 && zuVersuchen) || AufErsatzOrdner())
        TimerEinschalten(m.Neuabfrage);
    else
        m.Neuabfrage.stop();
    if (NetzVerbunden == 0)
        return;

    const int modus = (e.Modus == 0 && e.VerbindungsArt != 0) ? 4 : e.Modus;
    uint8_t W0 = WettkampfLaeuft;
    if (modus >= 1 && modus <= 8)
        serverEmpfang();
    else if (modus == 0)
        partnerEmpfang(W0);

    if (WettkampfLaeuft != W0) {
        if (WettkampfLaeuft == 1) {
            ZeitStarten();
            SchiesszeitMeldung = 1;
            Titelleiste().Linie.Caption = linienText(netztexte::WettkampfLaeuft());
            Titelleiste().Abgleichen();
            StatusLogSchreiben();
        } else if (WettkampfLaeuft == 0) {
            SchiesszeitMeldung = 0;
            Titelleiste().Linie.Caption = linienText(netztexte::Online());
            Titelleiste().Abgleichen();
            StatusLogSchreiben();
        }
    }
}

void anzeigePhase()
{
    if (AnzeigeVerbunden == 0)
        return;
    ServerWarteschlangeAbwarten();
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    if (!DutyList(1).Leer() && e.AnzeigeAktivieren == 1) {
        QString eintrag = DutyList(1).List(0);
        const QString gesendet = eintrag;
        const uint8_t r = netzKanal([&] {
            return VsKanalAustausch(eintrag, e.Standnummer, e.LinienNummer, e.NetzOK, e.AnzeigeNetzwerkPfad_Aktiv, 1, 1);
        });
        kanal::SendeErgebnis(1, gesendet, r, 14, QStringLiteral("ANZEIGE send.: "), AnzeigeVerbunden);
    }
    if (!DutyList(4).Leer() && e.AnzeigeAktivieren == 1 && e.Anzeige2Aktivieren == 1) {
        QString eintrag = DutyList(4).List(0);
        const QString gesendet = eintrag;
        const uint8_t r = netzKanal([&] {
            return VsKanalAustauschMinus1(eintrag, e.Standnummer, e.LinienNummer, e.NetzOK, e.AnzeigeNetzwerkPfad_Aktiv,
                                          1, 1);
        });
        kanal::SendeErgebnis(4, gesendet, r, 14, QStringLiteral("ANZEIGE send.: "), AnzeigeVerbunden);
    }
}

// ---- the server queue on disk ----------------------------------------------------------

// One item per line; a backslash, CR and LF inside an item are escaped.
QByteArray warteschlangeText(const QStringList& zeilen)
{
    QByteArray out;
    for (QString z : zeilen) {
        z.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        z.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
        z.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        out += z.toUtf8() + '\n';
    }
    return out;
}

QStringList warteschlangeLesen(const QByteArray& text)
{
    QStringList zeilen;
    const QList<QByteArray> teile = text.split('\n');
    for (qsizetype i = 0; i + 1 < teile.size(); ++i) {  // the part after the last line end is not a line
        const QString roh = QString::fromUtf8(teile[i]);
        QString z;
        for (qsizetype j = 0; j < roh.size(); ++j) {
            if (roh[j] == QLatin1Char('\\') && j + 1 < roh.size()) {
                const QChar c = roh[++j];
                z += c == QLatin1Char('r') ? QLatin1Char('\r') : c == QLatin1Char('n') ? QLatin1Char('\n') : c;
            } else {
                z += roh[j];
            }
        }
        zeilen << z;
    }
    return zeilen;
}

// The queue's file is written by the result writer's worker, not by the lane itself: a
// hit's lines follow its result file there, and the lane does not wait for the disk twice.
// What the worker is to write and what it found.
struct WarteschlangeAblage {
    std::mutex m;
    QString datei;
    std::optional<QStringList> neu;        // the newest list, not yet taken by the worker
    std::optional<QStringList> aufPlatte;  // what the file holds, when the worker knows it
    bool gescheitert = false;              // the last write failed, with fehler
    int fehler = 0;
};

// Never destroyed: the worker may still write at the very end of the program.
WarteschlangeAblage& ablage()
{
    static auto* a = new WarteschlangeAblage;
    return *a;
}

// On the worker: replaces the file by the newest list durably (written and synced beside
// it, put in place in one step, the folder synced; an empty list removes the file and
// syncs the folder): a lane killed or cut from its power at any moment finds the old list
// or the new one, never a part, and never a list older than one whose item it had already
// sent. A list the file holds already is not written again, so a queue that stays empty
// costs no sync. A failure keeps the old file as it was; the list is written again with
// the next change.
void warteschlangeAblegen()
{
    WarteschlangeAblage& a = ablage();
    std::unique_lock<std::mutex> sperre(a.m);
    if (!a.neu)
        return;
    const QStringList zeilen = *std::exchange(a.neu, std::nullopt);
    const QString datei = a.datei;
    if (a.aufPlatte == zeilen)
        return;
    sperre.unlock();
    const bool ok = zeilen.isEmpty() ? platform::RemoveFileDurably(datei)
                                     : platform::ReplaceFile(datei, warteschlangeText(zeilen), true);
    const int fehler = errno;
    sperre.lock();
    a.aufPlatte = ok ? std::optional<QStringList>(zeilen) : std::nullopt;
    a.gescheitert = !ok;
    a.fehler = fehler;
}

// On the lane: a failed write of the file is logged once, until the list is stored again.
void warteschlangeMelden()
{
    static bool gemeldet = false;
    WarteschlangeAblage& a = ablage();
    bool gescheitert = false;
    int fehler = 0;
    QString datei;
    {
        const std::lock_guard<std::mutex> sperre(a.m);
        gescheitert = a.gescheitert;
        fehler = a.fehler;
        datei = a.datei;
    }
    if (gescheitert && !gemeldet)
        log(0, QStringLiteral("NETZ Warteschlange nicht gespeichert: ") + datei + QStringLiteral(": ")
                   + QString::fromLocal8Bit(std::strerror(fehler)));
    else if (!gescheitert && gemeldet)
        log(0, QStringLiteral("NETZ Warteschlange wieder gespeichert"));
    gemeldet = gescheitert;
}

// The queue changed: its newest list goes to the worker.
void warteschlangeUebergeben(const QStringList& zeilen)
{
    warteschlangeMelden();
    {
        WarteschlangeAblage& a = ablage();
        const std::lock_guard<std::mutex> sperre(a.m);
        a.neu = zeilen;
    }
    ErgebnisSchreiberNachtragen(warteschlangeAblegen);
}

// The text of the lane's reply slot in the server folder: what the lane posted last.
std::optional<QString> letztePost()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    const QString name = e.VerbindungsArt == 0 ? KanalName(e.LinienNummer, 1, 1)
                                               : HsKanalName(e.Standnummer, e.LinienNummer, 1, 1);
    QFile f(PostfachBasis(e.NetzwerkPfad, name) + QStringLiteral(".nrt"));
    if (f.size() > 65536 || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return PostfachFeld(platform::FromAnsi(f.readAll()));
}

// True when the lane's reply slot in the server folder holds the item as its last post.
bool schonGepostet(const QString& eintrag)
{
    const std::optional<QString> gepostet = letztePost();
    try {
        return gepostet && *gepostet == AusgangText(serverNachricht(eintrag));
    } catch (const std::exception&) {
        return false;
    }
}

// ---- result copies owed to the server folder ---------------------------------------------

// Owed from the start of a run: an earlier run may have ended while it owed copies.
bool kopienOffen = true;

// A result file without its first line: the heading carries the moment of writing, so two
// writes of the same shots differ only there.
QByteArray ohneKopfzeile(const QByteArray& daten)
{
    const qsizetype ende = daten.indexOf('\n');
    return ende < 0 ? QByteArray() : daten.mid(ende + 1);
}

std::optional<QByteArray> dateiInhalt(const QString& datei)
{
    QFile f(datei);
    if (!f.exists())
        return QByteArray();
    if (f.size() > 16 * 1024 * 1024 || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

// The result copies that lines waiting for the server name.
QStringList angekuendigteKopien()
{
    static const QRegularExpression name(QStringLiteral("AktHE(?:S\\d+L)?\\d+sl\\.dat"));
    QStringList namen;
    for (const QStringList* liste : {&DutyList(0).Zeilen(), static_cast<const QStringList*>(&ServerNachposten)})
        for (const QString& z : *liste) {
            const QRegularExpressionMatch m = name.match(z);
            if (m.hasMatch() && !namen.contains(m.captured()))
                namen << m.captured();
        }
    return namen;
}

} // namespace

void ServerKopienVormerken()
{
    kopienOffen = true;
}

bool ServerKopienSchreiben()
{
    if (!kopienOffen)
        return true;
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    // On the fallback folder nothing is written and nothing is posted either; a server
    // folder that is the program folder itself takes no copies at all.
    if (NetzKopiePfad(AktHEDateiName(e.LinienNummer)).isEmpty()) {
        if (AufErsatzOrdner())
            return false;
        kopienOffen = false;
        return true;
    }
    // A result file still being written is waited for: its slot's copy takes it whole.
    ErgebnisSpeichernAbwarten();
    bool alle = true;
    QStringList geschrieben;
    const auto schreiben = [&](const QString& pfad, const QByteArray& daten) {
        if (DateiGeteiltSchreiben(pfad, daten))
            geschrieben << QFileInfo(pfad).fileName();
        else
            alle = false;
    };
    if (e.ServerSicherung == 1 || e.VerbindungsArt == 1) {
        for (int slot = 0; slot <= std::max<int>(e.ErgMax, e.SpeicherNummer); ++slot) {
            const std::optional<QByteArray> lokal = dateiInhalt(ErgebnisDateiName(slot));
            if (!lokal || lokal->isEmpty())
                continue;
            const QString pfad = NetzErgebnisDateiName(e.LinienNummer, slot);
            const std::optional<QByteArray> kopie = dateiInhalt(pfad);
            if (!kopie || ohneKopfzeile(*kopie) != ohneKopfzeile(*lokal))
                schreiben(pfad, *lokal);
        }
    }
    const QStringList namen = angekuendigteKopien();
    if (!namen.isEmpty()) {
        const QByteArray daten = ErgebnisDaten();
        for (const QString& name : namen)
            schreiben(NetzKopiePfad(name), daten);
    }
    if (!geschrieben.isEmpty())
        log(12, QStringLiteral("NETZ Kopien nachgeschrieben: ") + geschrieben.join(QLatin1Char(' ')));
    kopienOffen = !alle;
    return alle;
}

void ServerWarteschlangeSichern()
{
    DutyListe& liste = DutyList(0);
    if (liste.Beobachtet())
        return;
    const QString datei = platform::InProgramFolder(QStringLiteral("RUX-Warteschlange.dat"));
    QStringList alt;
    QFile f(datei);
    if (f.size() <= 16 * 1024 * 1024 && f.open(QIODevice::ReadOnly)) {
        alt = warteschlangeLesen(f.readAll());
        f.close();
    }
    // Killed between a post and the removal of its item: the reply slot still holds it.
    // With the server folder away at the start the slot cannot be read yet: the item is
    // looked at once the folder is back, before it is sent.
    ungeprueft.reset();
    if (!alt.isEmpty()) {
        const LinienEinstellungenTyp& e = LinienEinstellungen;
        if (platform::LookupFolder(platform::MapPath(e.NetzwerkPfad)) != platform::Lookup::Found)
            ungeprueft = alt.first();
        else if (schonGepostet(alt.first()))
            alt.removeFirst();
        log(12, QStringLiteral("NETZ Warteschlange aus dem letzten Lauf: %1").arg(alt.size()));
    }
    if (!alt.isEmpty())
        liste.Voranstellen(alt);
    // Written at once (an empty list leaves no file), then at every change.
    {
        WarteschlangeAblage& a = ablage();
        const std::lock_guard<std::mutex> sperre(a.m);
        a.datei = datei;
        a.aufPlatte.reset();
    }
    liste.Beobachten(warteschlangeUebergeben);
}

void ServerWarteschlangeAbwarten()
{
    DutyList(0).Festschreiben();
    ErgebnisSchreiberNachtragAbwarten();
    if (DutyList(0).Beobachtet())
        warteschlangeMelden();
}

void kanal::SendeErgebnis(int Queue, const QString& Eintrag, uint8_t Ergebnis, int LogGruppe, const QString& LogText,
                          int16_t& Verbunden)
{
    switch (Ergebnis) {
    case Erledigt:
        Log(LogGruppe, LogText + Eintrag);
        DutyList(Queue).RemoveItem(0);
        break;
    case 3:
        Warnung(netztexte::SendeFehler3(), netztexte::Achtung());
        if (Queue == 0)
            ServerKopienVormerken();
        Verbunden = 0;
        TimerEinschalten(Menu().Neuabfrage);
        break;
    case 4:
        Warnung(netztexte::SendeFehler4(), netztexte::Achtung());
        Verbunden = 0;
        break;
    default:
        break;
    }
}

bool ServerWartet()
{
    return !DutyList(0).Leer() || !ServerNachposten.isEmpty() || !TreffNachposten.isEmpty();
}

bool AufErsatzOrdner()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    return NetzErsatzOrdner(e.NetzwerkPfad_Aktiv);
}

bool NetzFehlerZaehlen()
{
    if (NetzFehlerZaehler < 255)
        ++NetzFehlerZaehler;
    return false;
}

void NetzpfadZuruecksetzen()
{
    NetzFehlerZaehler = 0;
    LinienEinstellungen.NetzwerkPfad_Aktiv = LinienEinstellungen.NetzwerkPfad;
    NetzwerkStatusAnzeigen();
    LinieAngemeldet = 0;
    TimerEinschalten(Menu().Neuabfrage);
}

int NetzBefehlCode(const QString& Text)
{
    return ganzeZahl(vb::Val(Text.left(2)));
}

uint8_t ServerDirektPosten(const QString& Text)
{
    ServerWarteschlangeAbwarten();
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    QString text = Text;
    const uint8_t r = netzKanal([&] { return KanalAustausch(text, e.LinienNummer, e.NetzOK, e.NetzwerkPfad_Aktiv, 1, 1); });
    if (r == Erledigt)
        log(12, QStringLiteral("NETZ send.: ") + Text);
    else
        ServerNachposten.append(Text);
    return r;
}

void ServerAbfrage_Timer()
{
    const TickSperre sperre;
    if (!sperre.frei())
        return;
    phase(1, empfangsPhase);
    phase(2, anzeigePhase);
    phase(3, [] {
        if (KartenLeserVerbunden != 0)
            KartenLeserAustausch();
    });
    phase(4, [] {
        if (QvGruppeVerbunden != 0)
            QvDatenaustausch();
    });
    phase(5, [] {
        if (KartenLeserVerbunden != 0)
            KartenAbfrage();
    });
}

void Neuabfrage_Timer()
{
    const TickSperre sperre;
    if (!sperre.frei())
        return;
    LinienEinstellungenTyp& e = LinienEinstellungen;
    MenuForm& m = Menu();
    e.AnzeigeNetzwerkPfad_Aktiv = e.AnzeigeNetzwerkPfad;
    // After a failed fetch the lane works on its program folder; each reconnect looks for
    // the server folder again and goes back to it once it is there, so what queued
    // meanwhile is sent.
    if (AufErsatzOrdner()
        && platform::LookupFolder(platform::MapPath(e.NetzwerkPfad)) == platform::Lookup::Found) {
        e.NetzwerkPfad_Aktiv = e.NetzwerkPfad;
        log(15, QStringLiteral("Netz: zurueck zum Serverordner ") + e.NetzwerkPfad);
    }
    TimerEinschalten(m.ServerAbfrage);
    NetzwerkStatusAnzeigen();
    log(15, QStringLiteral("Netz unterbrochen, Neuanbindung : ") + QString::number(NetzFehlerZaehler));
    NetzFehlerZaehlen();
    m.Neuabfrage.setInterval(30000);
}

} // namespace rux
