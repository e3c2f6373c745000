#include "config/Einstellungen.h"

#include "config/DateiLaenge.h"
#include "config/Diagnose.h"
#include "config/EinstellungenTabelle.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/Secret.h"

#include <QFileInfo>
#include <variant>

namespace rux {

namespace {

QString eigeneDatei()
{
    return platform::InProgramFolder(QStringLiteral("rux.ini"));
}

// Picks the file to read: the given one, else (when it is missing or empty) the program
// folder's rux.ini, which then becomes the caller's path. False when neither has content
// or the given name is unusable: then nothing is read and no default applied.
bool DateiWaehlen(QString& pfad, platform::ProfileFile& datei)
{
    int64_t laenge = DateiLaengePruefen(pfad);
    if (laenge == 0) {
        pfad = eigeneDatei();
        laenge = DateiLaengePruefen(pfad);
    }
    if (laenge <= 0)
        return false;
    return datei.load(pfad);
}

void kopieren(LinienEinstellungenTyp& satz, FeldZugriff von, FeldZugriff nach)
{
    std::visit(
        [&](auto* quelle) {
            using P = decltype(quelle);
            *std::get<P>(nach(satz)) = *quelle;
        },
        von(satz));
}

void SchluesselLesen(const platform::ProfileFile& datei, const EinstellungsSchluessel& s,
                     LinienEinstellungenTyp& satz)
{
    const bool vorhanden = datei.hasKey(s.Abschnitt, s.Schluessel);
    if (s.Typ == EinstellungsTyp::String) {
        QString* ziel = std::get<QString*>(s.Feld(satz));
        if (vorhanden) {
            *ziel = datei.getString(s.Abschnitt, s.Schluessel);
        } else {
            switch (s.Vorgabe) {
            case VorgabeArt::ProgrammOrdner: *ziel = platform::ProgramFolder(); break;
            case VorgabeArt::Bedienercode: *ziel = SysOpCodeVorgabe(); break;
            default: *ziel = s.VorgabeText; break;
            }
            // A default goes through the same 254-character buffer as a value.
            *ziel = ziel->trimmed().left(254);
        }
    } else {
        int64_t wert = 0;
        if (vorhanden)
            wert = datei.getInt(s.Abschnitt, s.Schluessel, 0);
        else if (s.Vorgabe == VorgabeArt::LinienNummer)
            wert = satz.LinienNummer;
        else
            wert = int64_t(s.VorgabeZahl);
        // A number that does not fit the field leaves it as it was.
        ZahlSetzen(satz, s, wert, s.ArbeitskopieZuerst ? s.Arbeitskopie : nullptr);
    }
    if (s.Arbeitskopie) {
        if (s.ArbeitskopieZuerst)
            kopieren(satz, s.Arbeitskopie, s.Feld);
        else
            kopieren(satz, s.Feld, s.Arbeitskopie);
    }
}

} // namespace

void EinstellungenLesen(QString& pfad)
{
    platform::ProfileFile datei;
    if (!DateiWaehlen(pfad, datei))
        return;
    LinienEinstellungenTyp& satz = LinienEinstellungen;
    for (const EinstellungsSchluessel& s : EinstellungenTabelle())
        SchluesselLesen(datei, s, satz);
}

void AnzeigeEinstellungenLesen(QString& pfad)
{
    platform::ProfileFile datei;
    if (!DateiWaehlen(pfad, datei))
        return;
    LinienEinstellungenTyp& satz = LinienEinstellungen;
    for (const EinstellungsSchluessel& s : EinstellungenTabelle()) {
        if (!s.Anzeige)
            continue;
        const int64_t wert = datei.hasKey(s.Abschnitt, s.Schluessel)
            ? datei.getInt(s.Abschnitt, s.Schluessel, 0)
            : int64_t(s.AnzeigeVorgabe);
        ZahlSetzen(satz, s, wert);
    }
}

void EinstellungenSpeichern()
{
    const QString pfad = eigeneDatei();
    platform::ProfileFile datei;
    // An existing file that cannot be read must not be replaced: its other sections,
    // comments and read-only keys would be lost.
    if (!datei.load(pfad) && QFileInfo::exists(pfad)) {
        Diagnose().Eintragen(0, QStringLiteral("EinstellungenSpeichern: %1 kann nicht gelesen werden, "
                                               "Einstellungen nicht gespeichert")
                                    .arg(pfad));
        return;
    }

    LinienEinstellungenTyp& satz = LinienEinstellungen;
    for (const EinstellungsSchluessel& s : EinstellungenTabelle()) {
        if (!s.Geschrieben)
            continue;
        if (s.Geheim) {
            // The code goes into the file only as a salted hash; a clear code (an older
            // file, or one just entered) is hashed now and the record keeps the hash, so
            // later saves do not hash it again. An empty code stays empty. A hash of the
            // older form is kept until the code is entered right (CodeAuswerten).
            QString* code = std::get<QString*>(s.Feld(satz));
            if (!code->isEmpty() && !platform::IsHashedSecret(*code)) {
                const QString hash = platform::HashSecret(*code);
                if (hash.isEmpty()) {
                    // Never the clear code: the file keeps what it had.
                    Diagnose().Eintragen(0, QStringLiteral("EinstellungenSpeichern: %1 nicht gespeichert "
                                                           "(Hash nicht moeglich)")
                                                .arg(s.Schluessel));
                    continue;
                }
                *code = hash;
            }
            datei.set(s.Abschnitt, s.Schluessel, *code);
            continue;
        }
        datei.set(s.Abschnitt, s.Schluessel, FeldText(satz, s));
    }

    if (!datei.save(pfad))
        Diagnose().Eintragen(0, QStringLiteral("EinstellungenSpeichern: %1 kann nicht geschrieben werden, "
                                               "Einstellungen nicht gespeichert")
                                    .arg(pfad));
}

void EinstellungenZuruecksetzen()
{
    LinienEinstellungen = LinienEinstellungenTyp{};
}

} // namespace rux
