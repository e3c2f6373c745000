#include "network/Datenbank.h"

#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "hitlink/MsgBox.h"
#include "network/NachrichtBauen.h"
#include "network/NetzTexte.h"
#include "config/Netzwerk.h"
#include "platform/Datenbank.h"
#include "platform/Paths.h"
#include "platform/Uhr.h"
#include "platform/vb.h"

#include <QCoreApplication>
#include <QDate>

namespace rux {

namespace {

using platform::DbFehler;

// After a failed open, opens fail at once for this long: an unreachable server must not
// hold up every tick and hit for its connect timeout.
constexpr int64_t SperreNachFehlerMs = 10000;
// A query that meets a lock is tried again this often.
constexpr int AbfrageWiederholungen = 3;

struct Zustand {
    platform::DbVerbindung* verbindung = nullptr;
    int64_t gesperrtBis = 0;
    bool sperreAktiv = false;
    // The open failure of this outage has been shown.
    bool ausfallGemeldet = false;
};

Zustand& zustand()
{
    static Zustand z;
    return z;
}

// Lives to the end of the process; a connection left open is closed by the engine.
platform::DbVerbindung& verbindung()
{
    Zustand& z = zustand();
    if (!z.verbindung)
        z.verbindung = new platform::DbVerbindung;
    return *z.verbindung;
}

void log(const QString& text)
{
    Diagnose().Eintragen(15, QStringLiteral("Datenbank: ") + text);
}

QString titel()
{
    const QString t = QCoreApplication::applicationName();
    return t.isEmpty() ? QStringLiteral("rux") : t;
}

// The number a box shows: the engine's own code for an error without a number of its own.
QString fehlerNummerText(const DbFehler& f)
{
    if (f.Nummer == platform::DbAndererFehler && !f.Code.isEmpty())
        return f.Code;
    return QString::number(f.Nummer);
}

void fehlerLoggen(const QString& was, const DbFehler& f)
{
    log(QStringLiteral("%1: %2 [%3] %4").arg(was, QString::number(f.Nummer), f.Code, f.Text));
}

// The query result's values as the lane keeps them: SQLite holds a date as ISO text, and
// the result file must show a date whichever engine the range uses.
QVariant feldWert(const QSqlRecord& zeile, const QString& name)
{
    QVariant v = zeile.value(name);
    if (name == QLatin1String("Geburtsdatum") && v.typeId() == QMetaType::QString) {
        const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
        if (d.isValid())
            v = d;
    }
    return v;
}

} // namespace

QString DatenbankOeffnen(const QString& Name)
{
    if (DatenbankOffen != 0)
        return QStringLiteral("Ok");
    Zustand& z = zustand();
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    DatenbankDatei = e.NetzwerkPfad_Aktiv + QLatin1Char('\\') + Name + QStringLiteral(".mdb");

    if (z.sperreAktiv && platform::MonotonMs() < z.gesperrtBis) {
        log(QStringLiteral("oeffnen ausgesetzt nach Fehler"));
        DatenbankOffen = 0;
        return QString();
    }
    z.sperreAktiv = false;

    DbFehler f;
    if (verbindung().Oeffnen(platform::DbZugangLesen(), platform::MapPath(e.NetzwerkPfad_Aktiv), Name, &f)) {
        DatenbankOffen = -1;
        z.ausfallGemeldet = false;
        return QStringLiteral("Ok");
    }
    DatenbankOffen = 0;
    z.sperreAktiv = true;
    z.gesperrtBis = platform::MonotonMs() + SperreNachFehlerMs;
    fehlerLoggen(QStringLiteral("oeffnen"), f);
    if (!z.ausfallGemeldet) {
        z.ausfallGemeldet = true;
        MsgBox(netztexte::DbOeffnen() + QStringLiteral("\r\r") + f.Text, vbOKOnly, titel());
    }
    return QString();
}

void DatenbankSchliessen()
{
    if (DatenbankOffen != -1)
        return;
    verbindung().Schliessen();
    DatenbankOffen = 0;
}

int SqlAusfuehren(const QString& Name, const QString& Sql, const QVariantList& Werte)
{
    if (DatenbankOeffnen(Name).isEmpty())
        return platform::DbNichtLesbar;  // a statement that never reached the database
    DbFehler f;
    if (verbindung().Ausfuehren(Sql, Werte, &f)) {
        DatenbankSchliessen();
        return 0;
    }
    DatenbankSchliessen();
    int ergebnis = 0;
    for (;;) {
        fehlerLoggen(QStringLiteral("ausfuehren"), f);
        switch (f.Nummer) {
        case platform::DbDoppelt:
        case platform::DbGesperrt:
            return f.Nummer;
        case platform::DbNichtLesbar:
            // Passed over after another error only; on its own the statement did nothing.
            return ergebnis != 0 ? ergebnis : f.Nummer;
        default:
            break;
        }
        const QString text = fehlerNummerText(f) + QLatin1Char('\r') + f.Text + QLatin1Char('\r') + Sql;
        if (MsgBox(text, vbRetryCancel | vbExclamation, netztexte::DbZugriff()) != vbRetry)
            return 0;
        if (DatenbankOeffnen(Name).isEmpty())
            return platform::DbNichtLesbar;
        if (verbindung().Ausfuehren(Sql, Werte, &f)) {
            DatenbankSchliessen();
            return ergebnis;
        }
        DatenbankSchliessen();
    }
}

int AbfrageOeffnen(const QString& Sql, const QVariantList& Werte)
{
    AbfrageErgebnis.clear();
    DbFehler f;
    for (int versuch = 0;; ++versuch) {
        // The open failure was shown once already; a query on a database that is not
        // open adds no box of its own.
        if (DatenbankOffen == 0)
            return platform::DbNichtLesbar;
        if (verbindung().Abfragen(Sql, Werte, &AbfrageErgebnis, &f))
            return AbfrageErgebnis.isEmpty() ? 1 : 0;
        fehlerLoggen(QStringLiteral("abfragen"), f);
        if (f.Nummer != platform::DbGesperrt || versuch >= AbfrageWiederholungen)
            break;
        platform::LetQueueRun();
        DatenbankSchliessen();
        DatenbankOffen = 0;
        DatenbankOeffnen(QStringLiteral("Kampf"));
    }
    MsgBox(fehlerNummerText(f) + QLatin1Char('\r') + netztexte::DbLeiter() + QStringLiteral("\r\r") + f.Text, vbOKOnly,
           titel());
    return f.Nummer;
}

uint8_t LinieAnmelden()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    const int r = SqlAusfuehren(QStringLiteral("Kampf"),
                                QStringLiteral("INSERT INTO \"LinienAnmeldung\" (\"Linie\", \"StandNr\") VALUES (?, ?)"),
                                {QVariant(static_cast<int>(e.LinienNummer)), QVariant(static_cast<int>(e.Standnummer))});
    uint8_t ergebnis = 9;
    if (r == 0 || r == platform::DbDoppelt) {
        ergebnis = 1;
    } else {
        log(QStringLiteral("Linienanmeldung abgelehnt: ") + QString::number(r));
        Hinweis().HinweisFenster(QStringLiteral("Fehler bei Abfrage der Datenbank.\rVergeben Sie dieser Linie eine andere Nummer!"),
                                 1, QStringLiteral("RUX Linienanmeldung"), 1, 0);
    }
    DatenbankSchliessen();
    DatenbankOffen = 0;
    return ergebnis;
}

uint8_t SchuetzeLaden()
{
    uint8_t ergebnis = 0;
    DatenbankOeffnen(QStringLiteral("Kampf"));
    // The ids passed the test for whole numbers above 0; the pass number stays a text.
    const QVariant wettkampf = static_cast<qlonglong>(vb::RoundHalfEven(DefZahl(AktWettbewerb.KennNummer)));
    const QVariant disziplin = static_cast<qlonglong>(vb::RoundHalfEven(DefZahl(AktWettbewerb.DisziplinID)));

    if (AbfrageOeffnen(QStringLiteral("SELECT * FROM \"WettkampfSchuetzen\" WHERE \"WettkampfID\" = ? AND \"Passnummer\" = ?"),
                       {wettkampf, Passnummer.toString()})
        == 0) {
        const QSqlRecord& z = AbfrageErgebnis.first();
        NachName = feldWert(z, QStringLiteral("NachName"));
        VorName = feldWert(z, QStringLiteral("VorName"));
        Geburtsdatum = feldWert(z, QStringLiteral("Geburtsdatum"));
        Geschlecht = feldWert(z, QStringLiteral("Geschlecht"));
        StartNummer = feldWert(z, QStringLiteral("StartNummer"));
        AktuellerSchuetze = AusgangText(feldWert(z, QStringLiteral("TitelName")).toString(), true);
    }
    AbfrageErgebnis.clear();

    if (AbfrageOeffnen(QStringLiteral("SELECT \"WaffengattungNr\" FROM \"DisziplinWaffe\" WHERE \"DisziplinID\" = ?"),
                       {disziplin})
        == 0)
        AktWettbewerb.RegelNummer = feldWert(AbfrageErgebnis.first(), QStringLiteral("WaffengattungNr"));
    AbfrageErgebnis.clear();

    if (AbfrageOeffnen(QStringLiteral("SELECT * FROM \"Disziplin\" WHERE \"DisziplinID\" = ?"), {disziplin}) == 0) {
        const QSqlRecord& z = AbfrageErgebnis.first();
        WettbewerbDef& w = AktWettbewerb;
        w.Bezeichnung = feldWert(z, QStringLiteral("Bezeichnung"));
        w.ProbeSchuesse = feldWert(z, QStringLiteral("ProbeSchuesse"));
        w.ProbeZeit = feldWert(z, QStringLiteral("ProbeZeit"));
        w.SchiessZeit = feldWert(z, QStringLiteral("SchiessZeit"));
        w.SchussZahl = feldWert(z, QStringLiteral("Schusszahl"));
        w.Serienlaenge = feldWert(z, QStringLiteral("Serienlaenge"));
        w.Wertung = feldWert(z, QStringLiteral("Wertung"));
        w.StellungsAnzahl = feldWert(z, QStringLiteral("Stellungsanzahl"));
        w.GesamtSchussZahl = DefZahl(w.StellungsAnzahl) * DefZahl(w.SchussZahl);
        w.Stellung = 0;
        ergebnis = 1;
    }
    AbfrageErgebnis.clear();

    DatenbankSchliessen();
    return ergebnis;
}

void DatenbankZuruecksetzen()
{
    Zustand& z = zustand();
    if (z.verbindung)
        z.verbindung->Schliessen();
    z.sperreAktiv = false;
    z.gesperrtBis = 0;
    z.ausfallGemeldet = false;
    DatenbankDatei.clear();
    AbfrageErgebnis.clear();
}

} // namespace rux
