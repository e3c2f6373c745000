/*
 * Reads and writes the current competition, target, weapon and class records as INI files, and
 * turns the variants they hold into numbers or text. The public readers and writers pass a table
 * and a global record to shared templates, which walk the table's rows and let each row's kind
 * decide how a value is converted. A reader first looks for the file regardless of letter case and
 * touches the record only once it is found. Competition and target loads then do follow-up work
 * that depends on the freshly read fields, so it has to come after the table pass.
 */
#include "config/Definitionen.h"

#include "config/DefTabelle.h"
#include "config/Diagnose.h"
#include "lang/Sprache.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/vb.h"
#include "target/Ansicht.h" // the view values a target load resets

#include <QFileInfo>
#include <cmath>
#include <limits>
#include <optional>

namespace rux {

// ---- variant helpers --------------------------------------------------------------------

double DefZahl(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return 0.0;
    switch (v.typeId()) {
    case QMetaType::QString:
        return vb::Val(v.toString());
    // True counts as -1, the value the sighting flag uses, so a bool and a stored -1 compare equal
    // as numbers.
    case QMetaType::Bool:
        return v.toBool() ? -1.0 : 0.0;
    default:
        break;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    // Infinity and NaN also become 0, so callers can calculate with the result without checking it
    // first.
    return ok && std::isfinite(d) ? d : 0.0;
}

int32_t DefGanz(const QVariant& v)
{
    // The limits are tested on the double before the cast, because casting a double outside the
    // 32-bit range is undefined in C++. 2.5 gives 2, 3.5 gives 4, and 1e12 gives 2147483647.
    const double r = vb::RoundHalfEven(DefZahl(v));
    if (r >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

QString DefText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UChar:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QString::number(v.toLongLong());
    case QMetaType::Float:
        return vb::CStr(v.toFloat());
    case QMetaType::Double:
        return vb::CStr(v.toDouble());
    default:
        return v.toString();
    }
}

QString VorhandeneDefDatei(const QString& Datei)
{
    if (Datei.isEmpty())
        return QString();
    const QFileInfo fi(Datei);
    if (fi.isFile())
        return Datei;
    // A path that ends in a slash has no file name to search for.
    if (fi.fileName().isEmpty())
        return QString();
    const QString gefunden = platform::FindNoCase(fi.path(), fi.fileName());
    // The hit is tested again because a directory can carry the same name; only a regular file
    // counts, and an empty search result fails the test too.
    return QFileInfo(gefunden).isFile() ? gefunden : QString();
}

// ---- INI form ---------------------------------------------------------------------------

DefLesung DefFehlt(const QString& Datei, bool MitName)
{
    DefLesung l;
    l.Ergebnis = DefLesung::Status::Fehlt;
    l.Text = MitName ? Sprache.Hinweis.HW_DateiExistNot + QChar(13) + Datei : Sprache.Hinweis.HW_DateiExistNot + QLatin1Char(' ');
    return l;
}

namespace {

// Where a writer writes: an existing file whatever its letter case, else the name given.
QString Zieldatei(const QString& Datei)
{
    const QString vorhanden = VorhandeneDefDatei(Datei);
    return vorhanden.isEmpty() ? Datei : vorhanden;
}

// Stores v only if T can hold it. Without the test a plain cast would wrap: 300 would land in a
// uint8_t as 44.
template <class T>
void FestSetzen(T* feld, int64_t v)
{
    if (v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max())
        *feld = static_cast<T>(v);
}

// Reads every keyed row of the table from the record's section into R; a value that does
// not fit its field leaves the field as it was.
template <class R>
void IniLesen(const platform::ProfileFile& f, const std::vector<DefZeile<R>>& tabelle, R& r)
{
    const QString sektion = DefAbschnitt(&r);
    for (const DefZeile<R>& z : tabelle) {
        if (!z.Schluessel)
            continue;
        const QString key = QLatin1String(z.Schluessel);
        const DefFeldZeiger feld = z.Feld(r);
        switch (z.Art) {
        // A row without a default text hands its own key name to the lookup as the default.
        case DefArt::Text:
            *std::get<QVariant*>(feld) = f.getString(
                sektion, key, z.VorgabeText ? QString::fromLatin1(z.VorgabeText) : key);
            break;
        // An identification such as "#12" is kept as text, while "12" falls through and is stored
        // as the integer 12. A missing key yields the empty text here, so it also takes the
        // integer path and gets the row's numeric default.
        case DefArt::Kennung: {
            const QString text = f.getString(sektion, key, QString());
            if (text.startsWith(QLatin1Char('#'))) {
                *std::get<QVariant*>(feld) = text;
                break;
            }
            [[fallthrough]];
        }
        case DefArt::Ganz:
        case DefArt::Art:
        case DefArt::Wahr16: {
            // Read as 64 bits so that an oversized number can be recognised and skipped instead of
            // being cut to 32 bits.
            const int64_t v = f.getInt(sektion, key, z.Vorgabe);
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
                *std::get<QVariant*>(feld) = QVariant(static_cast<int>(v));
            break;
        }
        case DefArt::Fest16:
            FestSetzen(std::get<int16_t*>(feld), f.getInt(sektion, key, z.Vorgabe));
            break;
        case DefArt::Fest8:
            FestSetzen(std::get<uint8_t*>(feld), f.getInt(sektion, key, z.Vorgabe));
            break;
        }
    }
}

// Text of a row's value as the writer puts it into the file; nullopt: the key is not written.
template <class R>
std::optional<QString> IniText(const DefZeile<R>& z, R& r)
{
    // A row may be written from a different field than the one it is read into; Schreibfeld wins
    // when it is set.
    const DefFeldZeiger feld = (z.Schreibfeld ? z.Schreibfeld : z.Feld)(r);
    switch (z.Art) {
    case DefArt::Fest16:
        return QString::number(*std::get<int16_t*>(feld));
    case DefArt::Fest8:
        return QString::number(*std::get<uint8_t*>(feld));
    // The four universal kinds go into the file as 0, so reading the file back does not restore
    // them. Other kinds leave the switch and are written by DefText.
    case DefArt::Art:
        if (IstUniversalArt(DefZahl(*std::get<QVariant*>(feld))))
            return QStringLiteral("0");
        break;
    case DefArt::Wahr16:
        if (const auto n = vb::CInt(DefZahl(*std::get<QVariant*>(feld))))
            return QString::number(*n);
        // With no 16-bit value to write, the key is left out and an existing entry in the file
        // keeps its old value.
        return std::nullopt;
    default:
        break;
    }
    return DefText(*std::get<QVariant*>(feld));
}

// Writes every keyed row of R into its section, in one pass over an existing or new file.
template <class R>
void IniSchreiben(const QString& Datei, const std::vector<DefZeile<R>>& tabelle, R& r)
{
    // The path is resolved once, so the file that is loaded is also the one saved. Loading it
    // first is what preserves lines that belong to no table row.
    const QString pfad = Zieldatei(Datei);
    platform::ProfileFile f(pfad);
    const QString sektion = DefAbschnitt(&r);
    for (const DefZeile<R>& z : tabelle)
        if (z.Schluessel)
            if (const auto text = IniText(z, r))
                f.set(sektion, QLatin1String(z.Schluessel), *text);
    // The writers return nothing, so this log line is the only sign of a failed save. Group 0 has
    // no selector and is therefore logged regardless of the selection.
    if (!f.save(pfad))
        Diagnose().Eintragen(0, QStringLiteral("Definitionsdatei nicht geschrieben: ") + pfad);
}

// Reads the record from the file found for Datei; Fehlt (record unchanged) without one.
template <class R>
DefLesung Lesen(const QString& Datei, const std::vector<DefZeile<R>>& tabelle, R& r, bool MitName = true)
{
    // Tested before the table pass, since reading from a missing file would overwrite the record
    // with defaults.
    const QString pfad = VorhandeneDefDatei(Datei);
    if (pfad.isEmpty())
        return DefFehlt(Datei, MitName);
    const platform::ProfileFile f(pfad);
    IniLesen(f, tabelle, r);
    return DefLesung();
}

// Number of positions from the text of SchiessPosition: rounded, at least 1. A value
// beyond the 16-bit range does not convert and leaves the field as it was.
void StellungenAbleiten(WettbewerbDef& w)
{
    // "3" gives 3 positions and 2.5 gives 2. A text without a leading number counts as 0 and is
    // raised to 1 below.
    const auto n = vb::CInt(vb::RoundHalfEven(DefZahl(w.SchiessPosition)));
    if (n)
        w.StellungsAnzahl = static_cast<int>(*n);
    // Also covers the case where the conversion failed and the old value is still empty or not
    // positive.
    if (DefZahl(w.StellungsAnzahl) <= 0)
        w.StellungsAnzahl = 1;
    // Multiplied as doubles so the product cannot overflow an integer before the range test; 3
    // positions of 20 shots give 60. A total outside 32 bits leaves the previous one in place.
    const double gesamt = DefZahl(w.StellungsAnzahl) * DefZahl(w.SchussZahl);
    if (std::isfinite(gesamt) && gesamt >= std::numeric_limits<int32_t>::min()
        && gesamt <= std::numeric_limits<int32_t>::max())
        w.GesamtSchussZahl = static_cast<int>(vb::RoundHalfEven(gesamt));
}

} // namespace

bool IstUniversalArt(double art)
{
    return art == 2000 || art == 2100 || art == 3000 || art == 3100;
}

void WettbewerbsFelderAbleiten(WettbewerbDef& w)
{
    StellungenAbleiten(w);
}

DefLesung WettbewerbLesen(const QString& Datei)
{
    const DefLesung l = Lesen(Datei, WettbewerbTabelle(), AktWettbewerb);
    if (l.Gelesen()) {
        // Derived only after a successful read; when the file is missing, the totals and the
        // current position of the loaded competition stay as they are.
        StellungenAbleiten(AktWettbewerb);
        AktWettbewerb.Stellung = 0;
    }
    return l;
}

void WettbewerbSchreiben(const QString& Datei)
{
    IniSchreiben(Datei, WettbewerbTabelle(), AktWettbewerb);
}

DefLesung ScheibeLesen(const QString& Datei)
{
    // Checked ahead of Lesen so that a missing file leaves ScheibeDruckLayout and the view values
    // alone as well as the record.
    if (VorhandeneDefDatei(Datei).isEmpty())
        return DefFehlt(Datei, false);
    ScheibeDruckLayout = 0;
    DefLesung l = Lesen(Datei, ScheibenTabelle(), AktScheibe);
    // Taken after the read, because the copy must hold the name just loaded.
    AktScheibe.BezeichnungKopie = AktScheibe.Bezeichnung;
    // Has to follow the read: the visible width is taken from the new card width.
    ScheibenAnsichtZuruecksetzen();
    l.Folge = DefLesung::Ansicht::Zoomen;
    return l;
}

void ScheibenAnsichtZuruecksetzen()
{
    BezugsRingFaktor = 225;
    SichtBreite = DefZahl(AktScheibe.KartonBreite);
    SichtBreiteBasis = SichtBreite;
    FlaecheProzent = 90;
    // Half of what the drawing area leaves over: (100 - 90) / 2 = 5 percent for each margin.
    RandProzent = static_cast<int16_t>((100 - FlaecheProzent) / 2);
    ZoomIndex = 0;
}

void ScheibeSchreiben(const QString& Datei)
{
    IniSchreiben(Datei, ScheibenTabelle(), AktScheibe);
}

DefLesung WaffeLesen(const QString& Datei)
{
    return Lesen(Datei, WaffenTabelle(), AktWaffe);
}

void WaffeSchreiben(const QString& Datei)
{
    IniSchreiben(Datei, WaffenTabelle(), AktWaffe);
}

DefLesung KlasseLesen(const QString& Datei)
{
    return Lesen(Datei, KlassenTabelle(), AktKlasse);
}

void KlasseSchreiben(const QString& Datei)
{
    IniSchreiben(Datei, KlassenTabelle(), AktKlasse);
}

void DefinitionenZuruecksetzen()
{
    // Only the four records are replaced; the view values and ScheibeDruckLayout keep their state.
    AktWettbewerb = WettbewerbDef{};
    AktScheibe = ScheibenDef{};
    AktWaffe = WaffenDef{};
    AktKlasse = KlassenDef{};
}

} // namespace rux
