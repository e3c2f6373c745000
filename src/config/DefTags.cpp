/*
 * Extracts values that stand between two copies of a tag in a text, splits texts at a semicolon
 * and converts inch targets. TagWert does the searching, TagZahl adds rounding and the 16-bit
 * check, and the named functions fix the tag and the fallback. ZollScheibeUmrechnen stands apart
 * from these and changes AktScheibe in place.
 */
#include "config/DefTags.h"

#include "config/Definitionen.h"
#include "platform/Paths.h"
#include "platform/vb.h"

#include <QFileInfo>
#include <optional>

namespace rux {

namespace {

// The rounded number of a tag's value; nullopt when it is empty or beyond 16 bits.
std::optional<int16_t> TagZahl(const QString& Text, const char* Tag)
{
    const QString wert = TagWert(Text, QLatin1String(Tag));
    if (wert.isEmpty())
        return std::nullopt;
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Rounding comes before the
    // range check, so 32767.4 still fits.
    return vb::CInt(vb::RoundHalfEven(vb::Val(wert)));
}

// A missing tag and a value out of range both give "0", which callers cannot tell from a real 0.
QString TagZahlText(const QString& Text, const char* Tag)
{
    const auto n = TagZahl(Text, Tag);
    return n ? QString::number(*n) : QStringLiteral("0");
}

// A numeric value of a length field for the inch conversion; nullopt for a text that is
// not a number (it cannot be multiplied).
std::optional<double> Laenge(const QVariant& v)
{
    // An unset field counts as 0, so it does not stop the conversion of the others.
    if (!v.isValid() || v.isNull())
        return 0.0;
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        // The whole text has to be a number with a decimal point: "1.5" converts, "1,5" and "12
        // mm" do not.
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

} // namespace

// Upper and lower case are alike in the tag. In "#BW#3#BW#" the first tag ends at position 4, the
// second starts at 5, and the text between is "3".
QString TagWert(const QString& Text, const QString& Tag)
{
    if (Tag.isEmpty())
        return QString();
    const qsizetype erster = Text.indexOf(Tag, 0, Qt::CaseInsensitive);
    if (erster < 0)
        return QString();
    const qsizetype anfang = erster + Tag.size();
    const qsizetype zweiter = Text.indexOf(Tag, anfang, Qt::CaseInsensitive);
    // An opening tag without its closing copy gives the same empty result as no tag.
    if (zweiter < 0)
        return QString();
    return Text.mid(anfang, zweiter - anfang).trimmed();
}

QString TagEasyScore(const QString& Text) { return TagZahlText(Text, "#ES#"); }
int16_t TagBestenWertung(const QString& Text) { return TagZahl(Text, "#BW#").value_or(0); }
int16_t TagRingZulage(const QString& Text) { return TagZahl(Text, "#RZ#").value_or(0); }
int16_t TagWertungsSchussZahl(const QString& Text) { return TagZahl(Text, "#SD#").value_or(0); }
int16_t TagWertungsSperre(const QString& Text) { return TagZahl(Text, "#SL#").value_or(0); }
QString TagAdresse(const QString& Text) { return TagZahlText(Text, "#AD#"); }
QString TagNachKomma(const QString& Text) { return TagZahlText(Text, "#NK#"); }
QString TagAnfangsKlasse(const QString& Text) { return TagWert(Text, QStringLiteral("#AK#")); }

QString TagKlassenListe(const QString& Text)
{
    const QString name = TagWert(Text, QStringLiteral("#KL#")).trimmed();
    if (name.isEmpty())
        return QString();
    // The name comes from a definition file: only a bare name inside the program folder.
    const QString pfad = platform::SafeJoin(platform::ProgramFolder(), name);
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile())
        return QString();
    // Only the name is returned, without the folder that was used for the check.
    return name;
}

bool TeilenAnSemikolon(const QString& Text, QVariant& Teil1, QVariant& Teil2)
{
    const qsizetype semikolon = Text.indexOf(QLatin1Char(';'));
    // "ab;cd" gives p = 3, so the parts are "ab" and "cd". Without a semicolon p lies one past the
    // end, and the first part takes the whole text.
    const qsizetype p = semikolon < 0 ? Text.size() + 1 : semikolon + 1; // counted from 1
    Teil1 = Text.left(p - 1);
    if (p > 1)
        Teil2 = Text.mid(p);
    else
        Teil2 = 0;
    return true;
}

void ZollScheibeUmrechnen()
{
    ScheibenDef& s = AktScheibe;
    const double art = DefZahl(s.ScheibenArt);
    // Only the whole numbers 1000 to 1007 pass. The range is tested before the cast to int, which
    // is undefined for values int cannot hold.
    if (!(art >= 1000 && art <= 1007 && art == static_cast<double>(static_cast<int>(art))))
        return;
    // Kind 1003 becomes 3, which is outside the range tested above, so a second call does not
    // scale the lengths again.
    s.ScheibenArt = art - 1000;
    QVariant* laengen[] = {&s.AussenRadius, &s.SpiegelRadius, &s.ZehnerRadius, &s.InnenZehnerRadius,
                           &s.InnenKreuzRadius, &s.VorhalteSpiegelRadius, &s.VorhalteAbstand,
                           &s.Ringbreite, &s.KartonBreite, &s.KartonHoehe, &s.OffsetX, &s.OffsetY,
                           &s.ZoomZentrumX, &s.ZoomZentrumY};
    for (QVariant* feld : laengen) {
        const auto wert = Laenge(*feld);
        if (!wert)
            return;
        *feld = *wert * ZollFaktor;
    }
}

} // namespace rux
