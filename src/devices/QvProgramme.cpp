#include "devices/QvProgramme.h"

#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/vb.h"

#include <QFileInfo>
#include <algorithm>

namespace rux {

namespace {

const QString Main = QStringLiteral("Main");

QString abschnitt(int n)
{
    return QStringLiteral("Programm") + QString::number(n);
}

// Whole-number keys: the leading number of the text, rounded half to even; a value
// beyond the field leaves it as it was.
void ganzLesen(const platform::ProfileFile& ini, const QString& s, const QString& k, const char* vorgabe, int16_t& feld)
{
    if (const auto v = vb::CInt(vb::Val(ini.getString(s, k, QString::fromLatin1(vorgabe)))))
        feld = *v;
}

void byteLesen(const platform::ProfileFile& ini, const QString& s, const QString& k, const char* vorgabe, uint8_t& feld)
{
    if (const auto v = vb::CByte(vb::Val(ini.getString(s, k, QString::fromLatin1(vorgabe)))))
        feld = *v;
}

// Real-number keys in the station's regional form; a text that does not convert leaves
// the field as it was.
void reellLesen(const platform::ProfileFile& ini, const QString& s, const QString& k, const char* vorgabe, double& feld)
{
    if (const auto v = vb::CDbl(ini.getString(s, k, QString::fromLatin1(vorgabe))))
        feld = *v;
}

} // namespace

QvProgramm EingebautesProgramm()
{
    QvProgramm p;
    p.Bezeichnung = QStringLiteral("Duell");
    p.PauseZeit = 7;
    p.SchiessZeit = 3;
    p.Wiederholungen = 5;
    p.Betrieb = 0;
    p.Veraenderbar = false;
    p.ManuellerStart = 0;
    return p;
}

QString QvProgrammDatei()
{
    return platform::FindNoCase(platform::ProgramFolder(),
                                QString::number(LinienEinstellungen.SprachNr) + QStringLiteral("_KX90PC.INI"));
}

std::optional<QStringList> QvProgrammeLesen(const QString& Datei)
{
    if (!QFileInfo(Datei).isFile())
        return std::nullopt;
    const platform::ProfileFile ini(Datei);
    ganzLesen(ini, Main, QStringLiteral("Anzahl"), "1", QvProgrammAnzahl);
    ganzLesen(ini, Main, QStringLiteral("ProgrammIndex"), "1", ProgrammIndex);
    {
        double d = Delay;
        reellLesen(ini, Main, QStringLiteral("Delay"), "0", d);
        if (DelayZulaessig(d))
            Delay = d;
        else
            Diagnose().Eintragen(2, QStringLiteral("Drehscheibe: Delay ausserhalb 0 bis 3600 s, bleibt ") + vb::CStr(Delay)
                                        + QStringLiteral(": ") + ini.getString(Main, QStringLiteral("Delay"), QString()));
    }
    QStringList namen;
    // Sections beyond the last element have no place: they are neither stored nor listed.
    const int bis = std::min<int>(QvProgrammAnzahl, QvProgrammeMax - 1);
    for (int n = 1; n <= bis; ++n) {
        const QString s = abschnitt(n);
        QvProgramm& p = QvProgramme[n];
        p.Bezeichnung = ini.getString(s, QStringLiteral("Bezeichnung"), QStringLiteral("Duell"));
        namen << p.Bezeichnung;
        reellLesen(ini, s, QStringLiteral("PauseZeit"), "7", p.PauseZeit);
        reellLesen(ini, s, QStringLiteral("SchiessZeit"), "3", p.SchiessZeit);
        ganzLesen(ini, s, QStringLiteral("Wiederholungen"), "5", p.Wiederholungen);
        byteLesen(ini, s, QStringLiteral("Betrieb"), "0", p.Betrieb);
        // Only the exact word counts; "true" or "1" is false.
        p.Veraenderbar = ini.getString(s, QStringLiteral("Veraenderbar"), QStringLiteral("False")) == QStringLiteral("True");
        byteLesen(ini, s, QStringLiteral("ManuellerStart"), "0", p.ManuellerStart);
        QvProgrammeKopie[n] = p;
    }
    return namen;
}

bool QvProgrammeSchreiben(const QString& Datei)
{
    // The lane never creates the programme file.
    if (!QFileInfo(Datei).isFile())
        return false;
    platform::ProfileFile ini(Datei);
    ini.set(Main, QStringLiteral("Anzahl"), QString::number(QvProgrammAnzahl));
    ini.set(Main, QStringLiteral("ProgrammIndex"), QString::number(int(ProgrammIndex) - 1));
    ini.set(Main, QStringLiteral("Delay"), vb::CStr(Delay));
    const int bis = std::min<int>(QvProgrammAnzahl, QvProgrammeMax - 1);
    for (int n = 1; n <= bis; ++n) {
        const QString s = abschnitt(n);
        const QvProgramm& p = QvProgramme[n];
        ini.set(s, QStringLiteral("Bezeichnung"), p.Bezeichnung);
        ini.set(s, QStringLiteral("PauseZeit"), vb::CStr(p.PauseZeit));
        ini.set(s, QStringLiteral("SchiessZeit"), vb::CStr(p.SchiessZeit));
        ini.set(s, QStringLiteral("Wiederholungen"), QString::number(p.Wiederholungen));
        ini.set(s, QStringLiteral("Betrieb"), QString::number(p.Betrieb));
        ini.set(s, QStringLiteral("Veraenderbar"), p.Veraenderbar ? QStringLiteral("True") : QStringLiteral("False"));
        ini.set(s, QStringLiteral("ManuellerStart"), QString::number(p.ManuellerStart));
    }
    return ini.save();
}

void AktQvProgrammWaehlen()
{
    const uint8_t start = AktQvProgramm.ManuellerStart;
    AktQvProgramm = EingebautesProgramm();
    AktQvProgramm.ManuellerStart = start;
    Delay = 0.2;
    const uint8_t rolle = LinienEinstellungen.Rechnerfunktion;
    if (rolle == 0 || rolle == 2)
        QvProgrammeLesen(QvProgrammDatei());
    // A slave, or a lane without a programme file, gets an element never filled: an empty
    // programme until the master's programme line or the editor gives one.
    const int i = int(ProgrammIndex) + 1;
    if (i >= 0 && i < QvProgrammeMax)
        AktQvProgramm = QvProgramme[size_t(i)];
}

void QvProgrammeZuruecksetzen()
{
    QvProgramme.fill(QvProgramm{});
    QvProgrammeKopie.fill(QvProgramm{});
    QvProgrammAnzahl = 0;
    ProgrammIndex = 0;
    Delay = 0;
    AktQvProgramm = QvProgramm{};
}

} // namespace rux
