/*
 * Locates and reads the prize settings file and moves the result files of the thirty slots between
 * their current and previous names. Whether a partner system is connected decides both the file
 * name and the folder, and PreisIniDatei joins the two answers into one path. Saving and swapping
 * take the rename step as a parameter and first delete what occupies their target names, because
 * the default step refuses an existing target.
 */
#include "extras/PreisDateien.h"

#include "config/Einstellungen.h"
#include "extras/PreisSchiessen.h"
#include "platform/Paths.h"
#include "platform/Profile.h"

#include <QFile>

namespace rux {

namespace {

QString abschnitt(int i)
{
    return QStringLiteral("W%1").arg(i);
}

void loeschen(const QString& Muster)
{
    const QString ordner = platform::ProgramFolder();
    for (const QString& name : platform::ListNoCase(ordner, Muster))
        QFile::remove(ordner + QLatin1Char('/') + name);
}

} // namespace

bool PreisPartnerVerbunden()
{
    const uint8_t q = LinienEinstellungen.QOR3100Verbindung;
    return q == 1 || q == 2;
}

QString PreisIniName()
{
    if (PreisPartnerVerbunden())
        return QStringLiteral("rux_preis.ini");
    return QString::number(LinienEinstellungen.SprachNr) + QStringLiteral("_rux_preis.ini");
}

QString PreisOrdner(bool Arbeitsordner)
{
    if (!PreisPartnerVerbunden())
        return platform::ProgramFolder();
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    return platform::MapPath(Arbeitsordner ? e.NetzwerkPfad_Aktiv : e.NetzwerkPfad);
}

QString PreisIniDatei(bool Arbeitsordner)
{
    return platform::FindNoCase(PreisOrdner(Arbeitsordner), PreisIniName());
}

PreisIniInhalt PreisIniAuslesen(const QString& Datei)
{
    const platform::ProfileFile ini(Datei);
    const QString setting = QStringLiteral("Setting");
    PreisIniInhalt inhalt;
    inhalt.Preselection = static_cast<uint8_t>(ini.getInt(setting, QStringLiteral("Preselection"), 0));
    inhalt.RemoteInput = static_cast<uint8_t>(ini.getInt(setting, QStringLiteral("RemoteInput"), 0));
    for (int i = 1; i <= 30; ++i) {
        PreisIniWettbewerb& w = inhalt.W[static_cast<std::size_t>(i)];
        w.Bezeichnung = ini.getString(abschnitt(i), QStringLiteral("Bezeichnung")).left(PreisNameLaenge);
        // A slot without a name keeps Haken false; its Check and RemoteNr are not read.
        if (w.Bezeichnung.isEmpty())
            continue;
        const int64_t check = ini.getInt(abschnitt(i), QStringLiteral("Check"), 0);
        const int64_t remoteNr = ini.getInt(abschnitt(i), QStringLiteral("RemoteNr"), 0);
        // With RemoteInput 1, RemoteNr 3 and Check 0 the slot is ticked; with RemoteInput 0 the
        // same slot is not.
        w.Haken = inhalt.RemoteInput == 1 ? remoteNr > 0 : check == 1;
    }
    return inhalt;
}

QString PreisDefinitionName(const QString& Datei, int i)
{
    const QString vorgabe = QString::number(LinienEinstellungen.SprachNr) + QStringLiteral("_hd_AR_10m.def");
    return platform::GetProfileString(Datei, abschnitt(i), QStringLiteral("Definition"), vorgabe)
        .left(PreisDefinitionLaenge);
}

QString PreisDatDatei(int i)
{
    return platform::InProgramFolder(QStringLiteral("hp_ergw%1.dat").arg(i));
}

QString PreisAltDatei(int i)
{
    return platform::InProgramFolder(QStringLiteral("hp_ergw%1.alt").arg(i));
}

bool PreisDateiUmbenennen(const QString& Alt, const QString& Neu)
{
    // QFile::rename refuses an existing target, where a plain rename would replace it.
    return QFile::rename(Alt, Neu);
}

void PreisDateienSichern(const PreisUmbenenner& Umbenennen)
{
    loeschen(QStringLiteral("hp_ergw*.alt"));
    for (std::size_t i = 1; i <= 30; ++i) {
        const QString& dat = PreisErgebnisDatei[i];
        if (!dat.isEmpty() && !PreisErgebnisDateiAlt[i].isEmpty() && QFile::exists(dat))
            Umbenennen(dat, PreisErgebnisDateiAlt[i]);
    }
}

void PreisDateienTauschen(const PreisUmbenenner& Umbenennen)
{
    loeschen(QStringLiteral("hp_ergw*.alt2"));
    for (int i = 1; i <= 30; ++i) {
        const QString dat = PreisDatDatei(i);
        const QString alt = PreisAltDatei(i);
        // Slot 7: "hp_ergw7.dat" loses its last four characters and becomes "hp_ergw7.alt2".
        const QString zwischen = dat.chopped(4) + QStringLiteral(".alt2");
        const bool datGeparkt = QFile::exists(dat) && Umbenennen(dat, zwischen);
        // If the current file could not be parked, it still holds its name, so the rename onto it
        // is refused and both files stay as they were. Without a previous file this step is
        // skipped and the parked file moves on to the .alt name below.
        if (QFile::exists(alt) && !Umbenennen(alt, dat) && datGeparkt)
            Umbenennen(zwischen, dat);
        // Nothing is parked here when the current file was absent, could not be moved or has just
        // gone back.
        if (QFile::exists(zwischen))
            Umbenennen(zwischen, alt);
    }
}

std::array<bool, 31> PreisVorauswahlLesen(const QString& Vorauswahl)
{
    std::array<bool, 31> an{};
    for (int i = 1; i <= 30 && i <= Vorauswahl.size(); ++i) {
        // Position 0 of the text belongs to slot 1: "102" enables slots 1 and 3, while 2 and 4 to
        // 30 stay off.
        const QChar c = Vorauswahl.at(i - 1);
        an[static_cast<std::size_t>(i)] = c >= QLatin1Char('1') && c <= QLatin1Char('9');
    }
    return an;
}

} // namespace rux
