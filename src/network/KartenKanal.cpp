// The card-reader station's channel (phase 3 of the polling tick): the station switches the
// card requirement, shows card messages on the advertising screen, names the shooter, erases
// a card and books a credit; the lane reports card insertions and removals (queue 2).
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "extras/KartenBuchung.h"
#include "network/AustauschDateien.h"
#include "network/Buchungen.h"
#include "network/DutyList.h"
#include "network/KanalHilfen.h"
#include "network/Melden.h"
#include "network/NetzMeldungen.h"
#include "network/NachrichtBauen.h"
#include "network/NetzTexte.h"
#include "config/Netzwerk.h"
#include "network/NetzwerkAbfrage.h"
#include "network/Postfach.h"
#include "panel/Titelleiste.h"
#include "platform/Paths.h"

namespace rux {

namespace {

// A card message stays on the advertising screen for 10 s.
void nachricht(const QString& text)
{
    emit NetzMelder().WerbungNachricht(text, 2);
}

// The messages the shooter has to react to let the other timers run once.
void nachrichtUndWarten(const QString& text)
{
    nachricht(text);
    platform::LetQueueRun();
}

void werbungUndHinweisVerstecken()
{
    emit NetzMelder().WerbungVerstecken();
    Hinweis().Hide();
}

void schuetzeSetzen(const QString& name)
{
    TitelleisteForm& t = Titelleiste();
    // Cleaned where it enters, as every shooter's name.
    t.Schuetze.Caption = AusgangText(name, true);
    t.Abgleichen();
    AktuellerSchuetze = t.Schuetze.Caption;
    SchuetzeMelden();
    StatusLogSchreiben();
}

} // namespace

void KartenBefehlAusfuehren(const QString& Text)
{
    const QString nutzlast = Text.mid(2);
    switch (NetzBefehlCode(Text)) {
    case 1:
        LinienEinstellungen.KartenLeser = 0;
        KarteAktiv = 1;
        emit NetzMelder().WerbungVerstecken();
        EinstellungenSpeichern();
        break;
    case 2:
        LinienEinstellungen.KartenLeser = 1;
        KarteAktiv = 1;
        emit NetzMelder().WerbungZeigen();
        EinstellungenSpeichern();
        break;
    case 3:
        emit NetzMelder().KarteLoeschen();
        nachricht(QStringLiteral("Karte wird geloescht!"));
        break;
    case 4:
        werbungUndHinweisVerstecken();
        break;
    case 5:
        nachrichtUndWarten(QStringLiteral("Karte ist ungueltig!"));
        break;
    case 6:
        schuetzeSetzen(nutzlast);
        break;
    case 7:
        nachrichtUndWarten(QStringLiteral("Karte ist gesperrt!"));
        break;
    case 8:
        nachrichtUndWarten(QStringLiteral("Benutzer ist gesperrt!"));
        break;
    case 9:
        werbungUndHinweisVerstecken();
        BuchungLesen(nutzlast);
        break;
    case 10:
        nachrichtUndWarten(QStringLiteral("Guthaben aufgebraucht! \rKarte entnehmen!"));
        break;
    case 11:
        nachrichtUndWarten(QStringLiteral("Karte pausiert! "));
        break;
    default:
        break;
    }
}

void KartenLeserAustausch()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    QString text;
    const uint8_t ergebnis = kanal::Kanal(e.NetzOK, [&] {
        return TuwKanalAustausch(text, e.LinienNummer, e.NetzOK, e.NetzwerkPfad_Aktiv, 2, 1);
    });
    if (ergebnis == kanal::Erledigt) {
        kanal::Log(6, QStringLiteral("Kartenl. empf.: ") + text);
        NetzFehlerZaehler = 0;
        KartenBefehlAusfuehren(text);
    } else if (ergebnis == 3 || ergebnis == 4) {
        NetzFehlerZaehlen();
        kanal::Warnung(ergebnis == 3 ? netztexte::EmpfangFehler3() : netztexte::EmpfangFehler4(), netztexte::Achtung());
        KartenLeserVerbunden = 0;
    }

    DutyListe& liste = DutyList(2);
    if (liste.Leer())
        return;
    const QString eintrag = liste.List(0);
    const uint8_t r = kanal::Kanal(e.NetzOK, [&] {
        QString t = eintrag;
        return TuwKanalAustausch(t, e.LinienNummer, e.NetzOK, e.NetzwerkPfad_Aktiv, 1, 1);
    });
    kanal::SendeErgebnis(2, eintrag, r, 7, QStringLiteral("Kartenl. send.: "), KartenLeserVerbunden);
}

} // namespace rux
