// Result lines for the range server ("20" shot, "21" series, "22" total) and the start
// telegram of server command 67.
#include "config/Netzwerk.h"

#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "network/DutyList.h"
#include "network/NachrichtBauen.h"
#include "platform/Uhr.h"
#include "platform/vb.h"
#include "shots/ProbeMatch.h"
#include "config/SchussDaten.h"

#include <QDate>

#include <cmath>
#include <stdexcept>

namespace rux {

namespace {

// Blanks around the semicolon are part of the separator; StartTelegrammLesen splits at the bare
// semicolon and trims the blanks itself.
const QString Trenner = QStringLiteral(" ; ");

// A field in its type's standard text: texts with the line's delimiters replaced, whole
// numbers plain, fractions with the regional decimal separator.
QString feld(const QVariant& v)
{
    // An unset value becomes an empty field whose separators still stand, so the fields behind it
    // keep their positions in the line.
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::QChar:
    case QMetaType::QByteArray:
        return AusgangText(v.toString(), true);
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Float:
        return vb::CStr(v.toFloat());
    case QMetaType::Double:
        return vb::CStr(v.toDouble());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Char:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return QString::number(v.toLongLong());
    default:
        return AusgangText(v.toString(), true);
    }
}

// The overloads for text and float spare these values the way through QVariant but follow the same
// rules as the general form.
QString feld(const QString& text)
{
    return AusgangText(text, true);
}

QString feld(float v)
{
    return vb::CStr(v);
}

// The newest shot's index; the lines need a stored shot.
int neuester()
{
    const int i = AktDaten.LetzterIndex();
    if (i < 0)
        throw std::runtime_error("kein Schuss gespeichert");
    return i;
}

// Turns the series index, held as a float, into an array index. The negated comparison also
// catches NaN, which would pass a plain s < 0 test; the cast then drops any fraction. Outside 0 to
// Elemente - 1 it throws, so no caller reads past the arrays.
int serienIndex(float s)
{
    if (!(s >= 0.0f) || s > static_cast<float>(SchussDaten::Elemente - 1))
        throw std::out_of_range("Serienindex ausserhalb des Satzes");
    return static_cast<int>(s);
}

// Fields 1 to 6 of every line.
QString kopf()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    return feld(AktWettbewerb.Bezeichnung) + Trenner + feld(AktKlasse.Bezeichnung) + Trenner
        + QString::number(e.Standnummer) + Trenner + QString::number(e.LinienNummer) + Trenner
        + feld(AktuellerSchuetze) + Trenner
        + (ProbeAktiv() ? QStringLiteral("Probe/Sighters") : QStringLiteral("Match"));
}

// The last fields: date, competition and class rule numbers, start number.
QString schluss()
{
    return vb::DatumText(platform::Jetzt().date()) + Trenner + feld(AktWettbewerb.RegelNummer) + Trenner
        + feld(AktKlasse.RegelNummer) + Trenner + feld(StartNummer);
}

// Time of day of the newest shot, ".", the last two digits of its shot time in whole
// hundredths (computed in Single, as the shot time is one).
QString zeitText(int i)
{
    // A shot time of 83.5 gives 8350 hundredths, and the line gets ".50" behind the time of day. A
    // value that is not finite counts as 0, because its conversion to an integer would be
    // undefined.
    const float hundertstel = AktDaten.RelativeZeit[i] * 100.0f;
    const double ganz = std::isfinite(hundertstel) ? std::trunc(static_cast<double>(hundertstel)) : 0.0;
    const QString ziffern = QString::number(static_cast<long long>(ganz));
    return feld(AktDaten.Uhrzeit[i]) + QLatin1Char('.') + ziffern.right(2);
}

// Rounds halves to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. NaN and values too large
// for an int give 0, which ErgebnisseSenden takes as "no length set".
int ganz(const QVariant& v)
{
    const double d = vb::RoundHalfEven(DefZahl(v));
    if (!(std::fabs(d) < 2147483647.0))
        return 0;
    return static_cast<int>(d);
}

int ganz(float v)
{
    if (!std::isfinite(v))
        return 0;
    return static_cast<int>(vb::RoundHalfEven(v));
}

// Strips blanks only, at both ends; tabs and other white space stay. A text of nothing but blanks
// comes back empty.
QString trimmen(const QString& t)
{
    qsizetype a = 0;
    qsizetype b = t.size();
    while (a < b && t[a] == QLatin1Char(' '))
        ++a;
    while (b > a && t[b - 1] == QLatin1Char(' '))
        --b;
    return t.mid(a, b - a);
}

} // namespace

// The line comes without its "20", which ErgebnisseSenden puts in front. Like the other line
// builders it throws when no shot is stored.
QString SchussZeile()
{
    const SchussDaten& d = AktDaten;
    const int i = neuester();
    return kopf() + Trenner + feld(AktWettbewerb.Wertung) + Trenner + feld(d.SchussNr[i]) + QStringLiteral(".")
        + Trenner + feld(d.Ringwert[i]) + Trenner + feld(d.Lage[i]) + Trenner + feld(d.X_Pos[i]) + Trenner
        + feld(d.Y_Pos[i]) + Trenner + feld(d.R_Pos[i]) + Trenner + feld(d.Phi_Pos[i]) + Trenner + feld(d.Uhrzeit[i])
        + Trenner + feld(d.RelativeZeit[i]) + Trenner + schluss();
}

QString SerienZeile()
{
    const SchussDaten& d = AktDaten;
    const int i = neuester();
    const int s = serienIndex(d.SerienIndex);
    return kopf() + Trenner + feld(d.SerienNr[s]) + QStringLiteral(".") + Trenner + feld(d.SerienSumme[s]) + Trenner
        + zeitText(i) + Trenner + schluss();
}

// Counts n from 0 but prints it from 1. A series beyond the current one is sent with the sum 0
// instead of what its array element holds: with SerienIndex 2, n = 3 gives "4." and 0. The time is
// still that of the newest shot, so a stored shot is needed here too.
QString SerienZeileNr(int n)
{
    const SchussDaten& d = AktDaten;
    const int i = neuester();
    if (n < 0 || n > SchussDaten::Elemente - 1)
        throw std::out_of_range("Serienindex ausserhalb des Satzes");
    const float summe = static_cast<float>(n) <= d.SerienIndex ? d.SerienSumme[n] : 0.0f;
    return kopf() + Trenner + QString::number(n + 1) + QStringLiteral(".") + Trenner + feld(summe) + Trenner
        + zeitText(i) + Trenner + schluss();
}

QString GesamtZeile()
{
    const SchussDaten& d = AktDaten;
    const int i = neuester();
    return kopf() + Trenner + feld(d.Summe) + Trenner + zeitText(i) + Trenner + schluss();
}

// Queues the lines for the newest shot in the order shot, series, total. With series of 10 and a
// match of 60 shots, shot 7 sends "20" alone, shot 20 sends "20" and "21", and shot 60 sends all
// three. Connection type 1 sends only while ProgrammGesperrt is not 0.
void ErgebnisseSenden()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    if (!(e.VerbindungsArt == 0 || (e.VerbindungsArt == 1 && ProgrammGesperrt != 0)))
        return;
    // Without a stored shot SchussZeile throws here, before anything has been queued.
    DutyListAnfuegen(0, QStringLiteral("20") + SchussZeile());
    const int anzahl = ganz(AktDaten.Anzahl);
    // A series length or shot count of 0 is no multiple of anything: no further line.
    const int serienLaenge = ganz(AktWettbewerb.Serienlaenge);
    if (serienLaenge == 0)
        return;
    if (anzahl % serienLaenge == 0)
        DutyListAnfuegen(0, QStringLiteral("21") + SerienZeile());
    const int schussZahl = ganz(AktWettbewerb.SchussZahl);
    if (schussZahl == 0)
        return;
    // Sighting shots get shot and series lines but no total, however many are fired.
    if (!ProbeAktiv() && anzahl % schussZahl == 0)
        DutyListAnfuegen(0, QStringLiteral("22") + GesamtZeile());
}

// Splits the telegram at its semicolons and overwrites the start data in force. The count is
// checked before the first assignment, so a short telegram is logged and changes nothing.
void StartTelegrammLesen(const QString& Text)
{
    if (Text.count(QLatin1Char(';')) < 11) {
        Diagnose().Eintragen(0, QStringLiteral("Starttelegramm unvollstaendig: ") + Text);
        return;
    }
    QStringList f;
    qsizetype start = 0;
    // Eleven semicolons close f[0] to f[10]; f[11] takes the whole rest, further semicolons
    // included. The first two fields are not used.
    for (int k = 1; k <= 11; ++k) {
        const qsizetype ende = Text.indexOf(QLatin1Char(';'), start);
        f << Text.mid(start, ende - start);
        start = ende + 1;
    }
    f << Text.mid(start);

    WettbewerbDef& w = AktWettbewerb;
    StartNummer = vb::Val(f[2]);
    // The name is cleaned on entry; the rule numbers and the competition's name are only trimmed
    // and are cleaned by feld when a line is built.
    AktuellerSchuetze = AusgangText(trimmen(f[3]), true);
    AktKlasse.RegelNummer = trimmen(f[4]);
    w.RegelNummer = trimmen(f[5]);
    w.Bezeichnung = trimmen(f[6]);
    w.StellungsAnzahl = vb::Val(f[7]);
    w.Stellung = 0.0;
    w.Wertung = vb::Val(f[8]);
    w.SchussZahl = vb::Val(f[9]);
    // Positions times shots per position: 3 positions of 20 shots give 60 in all, while SchussZahl
    // stays 20.
    w.GesamtSchussZahl = vb::Val(f[7]) * vb::Val(f[9]);
    w.SchiessZeit = vb::Val(f[10]);
    w.Serienlaenge = vb::Val(f[11]);
}

} // namespace rux
