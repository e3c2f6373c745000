// The partner system's one-digit commands in the database mode and the shot records the
// lane posts for it.
#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "config/Ablauf.h"
#include "network/Datenbank.h"
#include "network/ErgebnisDatei.h"
#include "network/NetzBefehle.h"
#include "network/NetzTexte.h"
#include "config/Netzwerk.h"
#include "network/NetzwerkAbfrage.h"
#include "network/Postfach.h"
#include "panel/Titelleiste.h"
#include "platform/Paths.h"
#include "platform/vb.h"
#include "shots/Menu.h"
#include "shots/NeueScheibe.h"
#include "shots/ProbeMatch.h"
#include "config/SchussDaten.h"
#include "shots/SerienWerkzeuge.h"
#include "shots/Tabellen.h"
#include "shots/Zuruecksetzen.h"

#include <cmath>
#include <stdexcept>

namespace rux {

namespace {

// Mailbox direction of the shot channel ("HTreff").
constexpr int TreffRichtung = 4;
constexpr uint8_t Besetzt = 2;
constexpr uint8_t DateiFehler = 3;

// Start data that cannot be read fail command 1 as a whole; the polling loop logs it.
[[noreturn]] void startDatenFehler(const char* grund)
{
    throw std::runtime_error(std::string("Startdaten: ") + grund);
}

// An id of the start data compared as a number: a text that is not one fails the command.
double idZahl(const QVariant& id)
{
    const auto z = vb::CDbl(id.toString());
    if (!z)
        startDatenFehler("Kennung ist keine Zahl");
    return *z;
}

// A text field of the shot record: its own separator and the mailbox's quote cannot get in.
QString textFeld(const QVariant& v)
{
    QString t = DefText(v);
    t.replace(QLatin1Char('$'), QLatin1Char('_'));
    t.replace(QLatin1Char('"'), QLatin1Char('\''));
    return t;
}

QString ganz(double v)
{
    return QString::number(static_cast<qlonglong>(std::floor(v)));
}

void startDaten(const QString& text)
{
    const QVariant alterPass = Passnummer;
    const QVariant alteDisziplin = AktWettbewerb.DisziplinID;
    StartDatenOK = StartDatenLesen(text);
    const bool neu = Passnummer.toString() != alterPass.toString()
        || DefText(AktWettbewerb.DisziplinID) != DefText(alteDisziplin);
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    if (neu) {
        if (AktDaten.Anzahl > 0)
            GespeicherteSerienLoeschen();
        NeuerSchuetzeStart();
        ErgebnisSpeichern(ErgebnisDateiName(e.SpeicherNummer));
        return;
    }
    MenuForm& m = Menu();
    if (m.LadeAlteDaten)
        m.LadeAlteDaten->setEnabled(false);
    if (m.ProgrammAuswahl)
        m.ProgrammAuswahl->setEnabled(e.Rechnerfunktion == 0 || (e.Rechnerfunktion == 1 && e.FreierSlave == 1));
    ProgrammGesperrt = -1;
}

void wettkampfBeendet()
{
    WettkampfBeendet = 1;
    StartDatenOK = 0;
    WettkampfLaeuft = 0;
    Passnummer = QStringLiteral("0");
    Titelleiste().Schuetze.Caption =
        netztexte::Linie() + QLatin1Char(' ') + VorzeichenStelle(LinienEinstellungen.LinienNummer);
    Titelleiste().Abgleichen();
    Hinweis().HinweisFenster(netztexte::WettkampfBeendet(), 1, netztexte::HinweisTitel(), 1, 0);
}

// Command 7: the shot list the partner prepared becomes the lane's; the partner gets the
// name of the result file it can read.
void schussListe(QString& text)
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    SchussListeLesen(platform::FindNoCase(platform::MapPath(e.NetzwerkPfad_Aktiv),
                                          QStringLiteral("HTErg") + QString::number(e.LinienNummer)
                                              + QStringLiteral(".dat")));
    ErgebnisSpeichern(ErgebnisDateiName(e.SpeicherNummer));
    ErgebnisSpeichern(NetzErgebnisDateiName(e.LinienNummer, e.SpeicherNummer));
    text = QStringLiteral("c:\\rux_dat\\pelko\\h") + QString::number(e.LinienNummer) + QLatin1Char('e')
        + QString::number(e.SpeicherNummer) + QStringLiteral(".dat");
    ServerDirektPosten(text);
}

} // namespace

uint8_t StartDatenLesen(const QString& Text)
{
    uint8_t ergebnis = 0;
    qsizetype p = Text.indexOf(QLatin1Char('$'));
    if (p < 0)
        startDatenFehler("weniger als vier $");
    QString rest = Text.mid(p + 1);
    QVariant* felder[] = {&AktWettbewerb.KennNummer, &Passnummer, &AktWettbewerb.DisziplinID};
    for (QVariant* feld : felder) {
        p = rest.indexOf(QLatin1Char('$'));
        if (p < 0)
            startDatenFehler("weniger als vier $");
        *feld = rest.left(p);
        rest = rest.mid(p + 1);
    }
    MannschaftID = rest;
    // Both ids are numbers or the command fails, whatever the pass number.
    const double wettkampf = idZahl(AktWettbewerb.KennNummer);
    const double disziplin = idZahl(AktWettbewerb.DisziplinID);
    if (wettkampf > 0 && Passnummer.toString() != QLatin1String("0") && disziplin > 0)
        ergebnis = SchuetzeLaden();
    return ergebnis;
}

void ServerBefehl(uint8_t& Ergebnis, QString& Text)
{
    if (LinieAngemeldet != 1) {
        LinieAngemeldet = LinieAnmelden();
        // What came with the registering tick predates the registration: taken as stale.
        if (Ergebnis == 0 && !Text.isEmpty())
            Diagnose().Eintragen(10, QStringLiteral("PELKO verworfen (Anmeldung): ") + Text);
        return;
    }
    if (Text.isEmpty() || Ergebnis != 0)
        return;
    switch (NetzBefehlCode(Text)) {
    case 1:
        startDaten(Text);
        break;
    case 2:
        ProgrammFreigeben();
        StartDatenOK = 0;
        break;
    case 3:
        WettkampfLaeuft = 1;
        break;
    case 4:
        WettkampfLaeuft = 0;
        break;
    case 5:
        wettkampfBeendet();
        break;
    case 6:
        ZufallstrefferAufAnforderung();
        break;
    case 7:
        schussListe(Text);
        break;
    case 8:
        if (ProbeAktiv())
            ProbeMatchUmschalten();
        break;
    case 9:
        if (!ProbeAktiv())
            ProbeMatchUmschalten();
        break;
    default:
        break;
    }
}

QString SchussDatensatzName()
{
    return QString::number(LinienEinstellungen.LinienNummer) + (ProbeAktiv() ? QStringLiteral("P") : QStringLiteral("M"))
        + QLatin1Char('N') + ganz(AktDaten.Anzahl);
}

QString SchussDatensatz()
{
    const int i = AktDaten.LetzterIndex();
    if (i < 0)
        throw std::runtime_error("Schussdatensatz ohne Schuss");
    const SchussDaten& d = AktDaten;
    const QStringList felder{
        textFeld(AktWettbewerb.KennNummer),
        textFeld(AktWettbewerb.DisziplinID),
        textFeld(Passnummer),
        textFeld(MannschaftID),
        QString::number(LinienEinstellungen.LinienNummer),
        ganz(d.Anzahl),
        ProbeAktiv() ? QStringLiteral("0") : QStringLiteral("-1"),
        vb::Str(d.Ringwert[i]),
        textFeld(d.Lage[i]),
        vb::Str(d.X_Pos[i]),
        vb::Str(d.Y_Pos[i]),
        vb::Str(d.R_Pos[i]),
        vb::Str(d.Phi_Pos[i]),
        ganz(d.RelativeZeit[i]),
    };
    return felder.join(QLatin1Char('$'));
}

void SchussSpeichern()
{
    if (DefText(AktWettbewerb.DisziplinID).isEmpty())
        AktWettbewerb.DisziplinID = 0;
    if (AktDaten.LetzterIndex() < 0)
        return;
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    const QString name = SchussDatensatzName();
    QString text = SchussDatensatz();
    // Behind older records that still wait, and while the lane is not registered (the
    // partner's database is away), the record waits too: it is sent in order later.
    if (!TreffNachposten.isEmpty() || LinieAngemeldet != 1) {
        TreffNachposten.append({name, text});
        return;
    }
    const uint8_t r = KanalAustausch(text, name, e.NetzOK, e.NetzwerkPfad_Aktiv, TreffRichtung, 1);
    // A shot is never dropped: a slot still full (or a post that failed) is tried again by
    // the polling loop. With NetzOK not 1 the mailbox posts nothing and reports 0.
    if (r == Besetzt || r == DateiFehler)
        TreffNachposten.append({name, text});
}

void SchussVormerken()
{
    if (DefText(AktWettbewerb.DisziplinID).isEmpty())
        AktWettbewerb.DisziplinID = 0;
    if (AktDaten.LetzterIndex() < 0)
        return;
    TreffNachposten.append({SchussDatensatzName(), SchussDatensatz()});
}

} // namespace rux
