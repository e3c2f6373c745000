/*
 * Runs prize shooting on the process-wide prize state: it starts shooters and competitions, brings
 * back the previous shooter and prints the strips. The windows are reached through the signals of
 * PreisMelder, which are answered inside the emit, so a window loaded by one signal is there for
 * the next. A restart sets the hit lock, and starting a competition lifts it once its records are
 * in place. Result files are read into the shared records AktWettbewerb and MatchDaten, so each
 * loop over the slots uses one slot's data before reading the next.
 */
#include "extras/PreisSchiessen.h"

#include "config/DateiLaenge.h"
#include "config/DefMelden.h"
#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/SeqDefDateien.h"
#include "extras/PreisDateien.h"
#include "extras/PreisMeldungen.h"
#include "lang/SpracheLaden.h"
#include "network/ErgebnisDatei.h"
#include "config/Netzwerk.h"
#include "panel/Titelleiste.h"
#include "platform/Paths.h"
#include "print/DruckText.h"
#include "print/DruckAuftrag.h"
#include "config/SchussDaten.h"
#include "shots/SchussVerarbeiten.h"
#include "shots/SerienWerkzeuge.h"
#include "shots/Zuruecksetzen.h"
#include "target/Scheibe.h"

#include <QFile>

namespace rux {

bool PreisErgebnisLesen(int i)
{
    const QString datei = PreisDatDatei(i);
    if (!QFile::exists(datei))
        return false;
    ErgebnisLesen(datei);
    return true;
}

QString PreisFeldText(const QString& Text)
{
    // QString::replace works in place, hence the copy of the constant argument.
    QString t = Text;
    return t.replace(QLatin1Char(';'), QLatin1Char(' '));
}

void PreisDateiNamenBilden()
{
    for (int i = 1; i <= 30; ++i) {
        PreisErgebnisDatei[static_cast<std::size_t>(i)] = PreisDatDatei(i);
        PreisErgebnisDateiAlt[static_cast<std::size_t>(i)] = PreisAltDatei(i);
    }
}

void PreisIniLesen()
{
    const PreisIniInhalt ini = PreisIniAuslesen(PreisIniDatei(false));
    PreisMeldungen& m = PreisMelder();
    // Comes before the signals below, which set up controls of the windows it loads.
    emit m.PreisFensterLaden();

    Preselection = ini.Preselection;
    if (Preselection == 1)
        emit m.WCheckVorauswahlSperren();
    else
        emit m.WCheckFreigeben();
    RemoteInput = ini.RemoteInput;

    for (int16_t i = 1; i <= 30; ++i) {
        const PreisIniWettbewerb& w = ini.W[static_cast<std::size_t>(i)];
        // A nameless slot's button is hidden with QOR3100Verbindung 2 and merely disabled with any
        // other value.
        if (w.Bezeichnung.isEmpty())
            emit m.PreisKnopfOhneWettbewerb(i, LinienEinstellungen.QOR3100Verbindung == 2);
        else
            emit m.PreisKnopfBeschriften(i, w.Bezeichnung, w.Haken);
    }
}

void PreisSchiessenNeustart()
{
    // Showing an unloaded keyboard loads it, and its loading restarts once more: that
    // second run would delete the backups this one has just made.
    static bool laeuft = false;
    if (laeuft)
        return;
    laeuft = true;
    // Moves the old result files away first, so that PreisWettbewerbStarten finds none to continue
    // for the new shooter.
    PreisDateienSichern();
    emit PreisMelder().BeschrifteteKnoepfeFreigeben();
    PreisWettbewerbeFertig = 0;
    PreisDruckKopfNeu = -1;
    // The next shooter's hits wait for a competition of his own.
    SchussSperre.Setzen(Sperrgrund::KeinPreisWettbewerb);
    AlleSchuesseLoeschen();
    // The flag must still be set during this emit: the nested restart happens inside it and
    // returns at the check above.
    emit PreisMelder().SchuetzeEingabeZeigen();
    laeuft = false;
}

void PreisWettbewerbStarten(int16_t i)
{
    // The range check also protects the array index and the later narrowing to uint8_t.
    if (i < 1 || i > 30)
        return;
    const auto s = static_cast<std::size_t>(i);
    // All sixty names are built together, so one empty entry means that none has been built yet.
    if (PreisErgebnisDatei[s].isEmpty())
        PreisDateiNamenBilden();

    if (DateiLaengePruefen(PreisErgebnisDatei[s]) > 0) {
        // The shooter goes on with this competition.
        ErgebnisLesen(PreisErgebnisDatei[s]);
        SerieLaden();
    } else {
        AlleSchuesseLoeschen();
        PreisDefinitionLaden(i);
    }

    // Compared before the number is overwritten. Going on with the same competition leaves the
    // flag alone; after a reset the number is 0, so the first start always sets it.
    if (i != PreisWettbewerbNr)
        PreisDruckWettbewerbNeu = -1;
    PreisWettbewerbNr = static_cast<uint8_t>(i);

    // Calling an unset std::function would throw, so without a window side the name is empty.
    const QString name = PreisKnopfText ? PreisKnopfText(i) : QString();
    // Has to follow the loading above, which replaces the competition record: the button's caption
    // wins over the name from the file.
    AktWettbewerb.Bezeichnung = name;
    TitelleisteForm& t = Titelleiste();
    t.Linie.Caption = LinienBeschriftung() + QStringLiteral(" - ") + name;
    t.Abgleichen();

    // The locks go last, when records, number and title already belong to the new competition.
    PreisSperreAufheben();
    SchussSperre.Aufheben(Sperrgrund::KeinPreisWettbewerb);
}

void PreisDefinitionLaden(int16_t i)
{
    // Files named inside a definition are bare names in its folder, or missing.
    const QString ordner = PreisOrdner(true);
    const QString name = PreisDefinitionName(PreisIniDatei(true), i);

    WettbewerbDef neu;
    const QString pfad = platform::SafeJoin(ordner, name);
    if (pfad.isEmpty())
        DefHinweisZeigen(DefFehlt(name));
    else
        DefHinweisZeigen(WettbewerbAltLesen(pfad, neu));
    // Assigned even when the path was refused: the record then holds the defaults of a new
    // WettbewerbDef and nothing of the competition before.
    AktWettbewerb = neu;

    const WettbewerbDef& w = AktWettbewerb;
    if (!DefText(w.DateiScheibe).isEmpty()) {
        const QString scheibe = DefText(w.DateiScheibe1);
        const QString pfad1 = platform::SafeJoin(ordner, scheibe);
        const QString name2 = DefText(w.DateiScheibe2);
        if (pfad1.isEmpty())
            DefHinweisZeigen(DefFehlt(scheibe));
        else
            Scheibe().ScheibenSelection(pfad1, name2.isEmpty() ? QString() : platform::SafeJoin(ordner, name2), 0);
    }
    const QString waffe = DefText(AktWettbewerb.DateiWaffe);
    if (!waffe.isEmpty()) {
        const QString pfad3 = platform::SafeJoin(ordner, waffe);
        // An empty result from SafeJoin is reported as a missing file under the name the
        // definition gives.
        DefHinweisZeigen(pfad3.isEmpty() ? DefFehlt(waffe) : WaffeAltLesen(pfad3));
    }
    emit PreisMelder().PreisSchiessenVerstecken();
}

void PreisAlteDatenLaden()
{
    // The swap comes first, because the loop below reads the files under their current names.
    // Calling this function twice brings the first shooter back.
    PreisDateienTauschen();
    PreisWettbewerbeFertig = 0;
    PreisMeldungen& m = PreisMelder();
    emit m.PreisSchiessenLaden();
    for (int16_t i = 1; i <= 30; ++i) {
        if (!PreisErgebnisLesen(i))
            continue;
        // With 40 shots in the definition, 40 stored shots finish the competition, disable its
        // button and raise the counter; 39 leave it open. A slot without a result file is skipped
        // and its button stays as it was.
        const bool fertig = DefZahl(AktWettbewerb.SchussZahl) == static_cast<double>(MatchDaten.Anzahl);
        emit m.PreisKnopfFreiSetzen(i, !fertig);
        if (fertig)
            ++PreisWettbewerbeFertig;
    }
    TitelleisteForm& t = Titelleiste();
    t.Schuetze.Caption = AktuellerSchuetze;
    t.Abgleichen();
    emit m.PreisSchiessenZeigen();
}

void PreisVorauswahlAnwenden(const QString& Vorauswahl)
{
    const std::array<bool, 31> an = PreisVorauswahlLesen(Vorauswahl);
    PreisMeldungen& m = PreisMelder();
    emit m.PreisSchiessenLaden();
    for (int16_t i = 1; i <= 30; ++i)
        emit m.PreisKnopfFreiWennBeschriftet(i, an[static_cast<std::size_t>(i)]);
}

void PreisStreifenDrucken()
{
    LinienEinstellungen.DruckKopf = 0;
    DruckAuftrag().StreifenKopfDrucken();
    // Each competition's print sends the whole strip file: once one has gone to the printer,
    // the next starts the file anew, or the printer would get the title and every earlier
    // competition again with each one.
    bool gesendet = false;
    for (int i = 1; i <= 30; ++i) {
        if (!PreisErgebnisLesen(i))
            continue;
        AktDaten = MatchDaten;
        // The first competition skips the clearing, since the strip header already stands in the
        // file. If the clearing fails, the remaining competitions are not printed.
        if (gesendet && !DruckAuftrag().StreifenDateiLeeren())
            return;
        PreisWettbewerbKopfStreifen();
        // On false the file is not cleared, so the next competition is appended behind this one.
        gesendet = DruckAuftrag().SerieStreifenDrucken();
    }
}

void PreisWettbewerbKopfStreifen()
{
    DruckAuftrag().StreifenZeilenAnfuegen(
        {QByteArrayLiteral(" "), DruckBytes(DefText(AktWettbewerb.Bezeichnung), 1)});
}

void PreisSperreAufheben()
{
    // KeinPreisWettbewerb is left in force here; PreisWettbewerbStarten lifts it separately.
    SchussSperre.Aufheben(Sperrgrund::PreisEnde);
    SchussSperre.Aufheben(Sperrgrund::Sonstige);
}

void PreisSchiessenZuruecksetzen()
{
    PreisWettbewerbNr = 0;
    PreisWettbewerbeFertig = 0;
    PreisWettbewerbeGewaehlt = 0;
    PreisErgebnisDatei = {};
    PreisErgebnisDateiAlt = {};
    PreisDruckKopfNeu = 0;
    PreisDruckWettbewerbNeu = 0;
    PreisEndeCodeAbfrage = 0;
    // A fresh table has -1 (no budget) in column 0 and 0 in the other columns.
    PreisTabelle = PreisTabelleTyp{};
    PreisWettbewerbFreigabe = {};
    FernStartKennung.clear();
    FernStartNummer = 0;
    FernVorauswahl.clear();
    PreisStartModus = {};
    Preselection = 0;
    RemoteInput = 0;
    // The windows go: the next use loads them afresh from the settings of the next test.
    for (const char* name : {"frmSchuetzeEingabe", "frmPreisWCheck", "frmPreisSchiessen"})
        emit PreisMelder().FensterVerwerfen(QString::fromLatin1(name));
}

} // namespace rux
