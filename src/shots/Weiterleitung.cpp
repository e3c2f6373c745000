#include "shots/Weiterleitung.h"

#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "devices/KX90PC.h"
#include "extras/KartenBuchung.h"
#include "extras/PreisSchiessen.h"
#include "network/DutyList.h"
#include "network/ErgebnisDatei.h"
#include "network/NachrichtBauen.h"
#include "network/NetzwerkAbfrage.h"
#include "config/Netzwerk.h"
#include "platform/Paths.h"
#include "platform/vb.h"
#include "config/SchussDaten.h"
#include "shots/SchussVerarbeiten.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace rux {

namespace {

QString ordnerDatei(const QString& ordner, const QString& name)
{
    QString pfad = platform::MapPath(ordner);
    if (!pfad.isEmpty() && !pfad.endsWith(QLatin1Char('/')))
        pfad += QLatin1Char('/');
    return pfad + name;
}

bool ordnerVorhanden(const QString& ordner)
{
    const QString pfad = platform::MapPath(ordner);
    return !pfad.isEmpty() && QFileInfo(pfad).isDir();
}

int ganz(float v)
{
    if (!std::isfinite(v))
        return 0;
    return static_cast<int>(std::clamp(vb::RoundHalfEven(v), -2147483648.0, 2147483647.0));
}

// a is a multiple of b; a count of 0 per series or position never is.
bool vielfaches(int a, int b)
{
    return b != 0 && a % b == 0;
}

// A text field inside a ";"-separated line that travels quoted: neither delimiter may
// appear in it.
QString feld(const QString& text)
{
    return AusgangText(text, true);
}

void geteiltSpeichern(const QString& datei)
{
    ErgebnisSpeichern(datei, ErgebnisAblage::Geteilt);
}

// A result copy for the server folder: written while the lane works there; otherwise owed,
// and written before the queued lines that name it go out.
void serverKopie(bool online, const QString& pfad)
{
    if (online && !pfad.isEmpty())
        geteiltSpeichern(pfad);
    else
        ServerKopienVormerken();
}

} // namespace

QString AktHEDateiName(int16_t Linie)
{
    return QStringLiteral("AktHE") + QString::number(Linie) + QStringLiteral("sl.dat");
}

QString AktHEStandDateiName(int16_t Stand, int16_t Linie)
{
    return QStringLiteral("AktHES") + QString::number(Stand) + QStringLiteral("L") + QString::number(Linie)
        + QStringLiteral("sl.dat");
}

QString AnzeigeDateiName(const QString& Praefix, int16_t Stand, int16_t Linie)
{
    return Praefix + QStringLiteral("S") + QString::number(Stand) + QStringLiteral("L") + QString::number(Linie)
        + QStringLiteral("sl.dat");
}

QString PartnerDateiText(int16_t Linie, int16_t Slot)
{
    return QStringLiteral("c:\\rux_dat\\pelko\\h") + QString::number(Linie) + QStringLiteral("e")
        + QString::number(Slot) + QStringLiteral(".dat");
}

QString GruppenMasterZeile()
{
    const SchussDaten& d = AktDaten;
    const int i = d.LetzterIndex();
    if (i < 0)
        return QString();
    return QStringLiteral("1 ") + vb::CStr(d.XEingabe) + QLatin1Char(';') + vb::CStr(d.YEingabe) + QLatin1Char(';')
        + QString::number(d.ImFenster) + QLatin1Char(';') + vb::CStr(d.RelativeZeit[i]) + QLatin1Char(';')
        + feld(d.Uhrzeit[i]);
}

void SchussWeiterleiten()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    const SchussDaten& d = AktDaten;
    const int art = DefGanz(AktScheibe.ScheibenArt);
    const bool probe = DefWahr(AktScheibe.Probe);
    const bool hatSchuss = !d.Leer();

    // 1. Network status and the title bar's lamp.
    NetzwerkStatusAnzeigen();

    // 2. A slave lane in joint turning-target operation hands its hit to the master.
    const bool gruppenSlave = e.Rechnerfunktion == 1 && art == 4 && Betrieb == 1;
    if (QvGruppenVerzOK == 1 && gruppenSlave && hatSchuss)
        DutyListAnfuegen(3, GruppenMasterZeile());

    // 3. Network result file and the range server's reports. A lane that reports to a
    // server queues its reports also while the server is out of reach (the polling loop sends
    // them in order once it is back); the copies it could not write in the server folder meanwhile
    // are owed, and written there before those lines go out.
    const bool online = NetzOffline == 0 && e.NetzOK == 1;
    if (online || ServerErreicht != 0) {
        if (e.ServerSicherung == 1 || e.VerbindungsArt == 1)
            serverKopie(online, online ? NetzErgebnisDateiName(e.LinienNummer, e.SpeicherNummer) : QString());

        SchussWarteschlangeLaufenLassen();

        // Settings may have changed while the queue ran.
        const LinienEinstellungenTyp& s = LinienEinstellungen;
        const bool slave = s.Rechnerfunktion == 1 && art == 4 && Betrieb == 1;
        if (!slave) {
            const bool matchSchuss = MatchDaten.Index >= 0.0f;
            const int anzahl = ganz(d.Anzahl);

            // 3.4 Prize shooting through the first partner system.
            if (s.QOR3100Verbindung == 1 && matchSchuss && s.Modus == 3)
                DutyListAnfuegen(0, QStringLiteral("79") + vb::CStr(d.SummeAlle) + QStringLiteral(" ; ")
                                        + QString::number(PreisStartModus[0]) + QStringLiteral(" ; ")
                                        + QString::number(FernStartNummer));

            // 3.5 Prize shooting through the second partner system, within the budget.
            if (s.QOR3100Verbindung == 2 && matchSchuss && s.Modus == 3 && hatSchuss
                && d.Index < static_cast<float>(PreisTabelle(PreisWettbewerbNr, 0))) {
                DutyListAnfuegen(0, QStringLiteral("20 ; ") + SchussZeile());
                if (vielfaches(anzahl, DefGanz(AktWettbewerb.Serienlaenge)))
                    DutyListAnfuegen(0, QStringLiteral("21 ; ") + SerienZeile());
                if (vielfaches(anzahl, DefGanz(AktWettbewerb.SchussZahl)) && !probe)
                    DutyListAnfuegen(0, QStringLiteral("22 ; ") + GesamtZeile());
            }

            // 3.6 Report codes for the range server.
            const QString aktHE = AktHEDateiName(s.LinienNummer);
            const auto codeMitDatei = [&](const char* code) {
                serverKopie(online, online ? NetzKopiePfad(aktHE) : QString());
                DutyListAnfuegen(0, QLatin1String(code) + aktHE);
                ErgebnisseSenden();
            };
            if ((s.Modus == 1 || s.Modus == 2 || s.Modus == 4) && matchSchuss && !probe) {
                switch (WertungsVariante) {
                case 0:
                    DutyListAnfuegen(0, QStringLiteral("2 ") + Hochrechnung);
                    break;
                case 1:
                    codeMitDatei("3 ");
                    break;
                case 3:
                    codeMitDatei("5 ");
                    break;
                case 4:
                    codeMitDatei("6 ");
                    break;
                case 5:
                    codeMitDatei("7 ");
                    break;
                default:
                    break;
                }
            }
            if (s.Modus == 4 || s.Modus == 8)
                codeMitDatei("4 ");

            // 3.7 Partner-system and server-mode messages.
            if (s.Modus == 0) {
                if (s.VerbindungsArt == 0) {
                    if (online) {
                        QString text = PartnerDateiText(s.LinienNummer, s.SpeicherNummer);
                        KanalAustausch(text, s.LinienNummer, s.NetzOK, s.NetzwerkPfad_Aktiv, 1, 1);
                    }
                    // A shot record is never dropped: offline it waits for the partner.
                    if (StartDatenOK == 1) {
                        if (online)
                            SchussSpeichern();
                        else
                            SchussVormerken();
                    }
                } else if (s.VerbindungsArt == 1 && s.ServerSicherung == 1) {
                    const QString name = AktHEStandDateiName(s.Standnummer, s.LinienNummer);
                    serverKopie(online, online ? NetzKopiePfad(name) : QString());
                    DutyListAnfuegen(0, NachrichtBauen(1, s.Standnummer, s.LinienNummer, 1, name));
                }
            }
        }
    }

    // 4. Result displays, whatever the range server gets.
    const LinienEinstellungenTyp& s = LinienEinstellungen;
    if (s.AnzeigeAktivieren == 1 && KarteAktiv == 1) {
        const bool ordner = ordnerVorhanden(s.AnzeigeNetzwerkPfad);
        if (ordner) {
            const QString name = AnzeigeDateiName(QStringLiteral("AktV02HE"), s.Standnummer, s.LinienNummer);
            geteiltSpeichern(ordnerDatei(s.AnzeigeNetzwerkPfad_Aktiv, name));
            DutyListAnfuegen(1, NachrichtBauen(1, s.Standnummer, s.LinienNummer, 1, name));
        }
        if (s.Anzeige2Aktivieren == 1 && ordner) {
            const QString name = AnzeigeDateiName(QStringLiteral("AktV03HE"), s.Standnummer, s.LinienNummer);
            geteiltSpeichern(ordnerDatei(s.AnzeigeNetzwerkPfad_Aktiv, name));
            DutyListAnfuegen(4, NachrichtBauen(1, s.Standnummer, s.LinienNummer, 1, name));
        }
    }
}

} // namespace rux
