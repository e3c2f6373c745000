#include "config/Definitionen.h"

#include "config/Diagnose.h"
#include "config/Hinweis.h"
#include "lang/Sprache.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/vb.h"
#include "shots/AutoZoom.h"
#include "target/Scheibe.h"

#include <QFileInfo>
#include <cmath>
#include <limits>

namespace rux {

// ---- variant helpers --------------------------------------------------------------------

double DefZahl(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return 0.0;
    switch (v.typeId()) {
    case QMetaType::QString:
        return vb::Val(v.toString());
    case QMetaType::Bool:
        return v.toBool() ? -1.0 : 0.0;
    default:
        break;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0.0;
}

int32_t DefGanz(const QVariant& v)
{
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
    if (fi.fileName().isEmpty())
        return QString();
    const QString gefunden = platform::FindNoCase(fi.path(), fi.fileName());
    return QFileInfo(gefunden).isFile() ? gefunden : QString();
}

// ---- INI form ---------------------------------------------------------------------------

namespace {

const QString kWettbewerb = QStringLiteral("XWettbewerb");
const QString kScheibeLesen = QStringLiteral("RScheibe"); // matched without regard to case
const QString kScheibeSchreiben = QStringLiteral("Rscheibe");
const QString kWaffe = QStringLiteral("XWaffe");
const QString kKlasse = QStringLiteral("XKlasse");

// Keys of the four numbered slots of a match (index 1 to 4 of the record's arrays); the
// reader and the writer use the same names.
const char* const kZeit[] = {"Zeit1", "Zeit2", "Zeit3", "Zeit4"};
const char* const kSchussZahlen[] = {"SchussZahlen1", "SchussZahlen2", "SchussZahlen3", "SchussZahlen4"};
const char* const kPosition[] = {"Position1", "Position2", "Position3", "Position4"};
const char* const kSerien[] = {"Serien1", "Serien2", "Serien3", "Serien4"};

// Where a writer writes: an existing file whatever its letter case, else the name given.
QString Zieldatei(const QString& Datei)
{
    const QString vorhanden = VorhandeneDefDatei(Datei);
    return vorhanden.isEmpty() ? Datei : vorhanden;
}

void DateiFehltHinweis(const QString& Text)
{
    Hinweis().HinweisFenster(Text, 1, Sprache.HW_WettbewerbLaden, 1, 0);
}

// Reader of one section: each key goes into its field; a value that does not fit the
// field leaves it as it was.
class Leser {
public:
    Leser(const platform::ProfileFile& f, const QString& sektion) : f_(f), s_(sektion) {}

    void Text(const char* key, QVariant& feld, const QString& def) const
    {
        feld = f_.getString(s_, QLatin1String(key), def);
    }
    // Text key whose default is its own name.
    void Text(const char* key, QVariant& feld) const { Text(key, feld, QLatin1String(key)); }

    void Ganz(const char* key, QVariant& feld, int64_t def) const
    {
        const int64_t v = f_.getInt(s_, QLatin1String(key), def);
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
            feld = QVariant(static_cast<int>(v));
    }
    template <class T>
    void Fest(const char* key, T& feld, int64_t def) const
    {
        const int64_t v = f_.getInt(s_, QLatin1String(key), def);
        if (v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max())
            feld = static_cast<T>(v);
    }

private:
    const platform::ProfileFile& f_;
    QString s_;
};

// Writer of one section into an existing or new file, in one pass.
class Schreiber {
public:
    Schreiber(const QString& Datei, const QString& sektion)
        : pfad_(Zieldatei(Datei)), f_(pfad_), s_(sektion)
    {
    }
    void Wert(const char* key, const QVariant& v) { f_.set(s_, QLatin1String(key), DefText(v)); }
    void Wert(const char* key, const QString& t) { f_.set(s_, QLatin1String(key), t); }
    void Wert(const char* key, int64_t n) { f_.set(s_, QLatin1String(key), QString::number(n)); }
    void Speichern()
    {
        if (!f_.save(pfad_))
            Diagnose().Eintragen(0, QStringLiteral("Definitionsdatei nicht geschrieben: ") + pfad_);
    }

private:
    QString pfad_;
    platform::ProfileFile f_;
    QString s_;
};

// Number of positions from the text of SchiessPosition: rounded, at least 1. A value
// beyond the 16-bit range does not convert and leaves the field as it was.
void StellungenAbleiten(WettbewerbDef& w)
{
    const auto n = vb::CInt(vb::RoundHalfEven(DefZahl(w.SchiessPosition)));
    if (n)
        w.StellungsAnzahl = static_cast<int>(*n);
    if (DefZahl(w.StellungsAnzahl) <= 0)
        w.StellungsAnzahl = 1;
    const double gesamt = DefZahl(w.StellungsAnzahl) * DefZahl(w.SchussZahl);
    if (std::isfinite(gesamt) && gesamt >= std::numeric_limits<int32_t>::min()
        && gesamt <= std::numeric_limits<int32_t>::max())
        w.GesamtSchussZahl = static_cast<int>(vb::RoundHalfEven(gesamt));
}

bool IstUniversalArt(double art)
{
    return art == 2000 || art == 2100 || art == 3000 || art == 3100;
}

} // namespace

void WettbewerbsFelderAbleiten(WettbewerbDef& w)
{
    StellungenAbleiten(w);
}

void WettbewerbLesen(const QString& Datei)
{
    const QString pfad = VorhandeneDefDatei(Datei);
    if (pfad.isEmpty()) {
        DateiFehltHinweis(Sprache.HW_DateiExistNot + QChar(13) + Datei);
        return;
    }
    const platform::ProfileFile f(pfad);
    const Leser l(f, kWettbewerb);
    WettbewerbDef& w = AktWettbewerb;
    l.Text("Bezeichnung", w.Bezeichnung);
    l.Ganz("KennNummer", w.KennNummer, 1);
    l.Text("RegelNummer", w.RegelNummer);
    l.Ganz("WertungsRadius", w.WertungsRadius, 1);
    l.Ganz("MaximalerDurchmesser", w.MaximalerDurchmesser, 1);
    l.Ganz("MinimalerDurchmesser", w.MinimalerDurchmesser, 1);
    l.Ganz("SchussZahl", w.SchussZahl, 1);
    l.Ganz("ProbeSchuesse", w.ProbeSchuesse, 1);
    l.Text("SchiessZeit", w.SchiessZeit);
    l.Ganz("ProbeZeit", w.ProbeZeit, 1);
    l.Ganz("Wertung", w.Wertung, 1);
    l.Text("SchiessPosition", w.SchiessPosition);
    l.Ganz("Serienlaenge", w.Serienlaenge, 1);
    l.Text("DateiWaffe", w.DateiWaffe);
    l.Text("DateiScheibe", w.DateiScheibe);
    l.Ganz("ZeitenAnzahl", w.ZeitenAnzahl, 1);
    for (int i = 1; i <= 4; ++i)
        l.Text(kZeit[i - 1], w.Zeit[i]);
    l.Ganz("SchussAnzahl", w.SchussAnzahl, 1);
    for (int i = 1; i <= 4; ++i)
        l.Ganz(kSchussZahlen[i - 1], w.SchussZahlen[i], 1);
    l.Ganz("PositionsAnzahl", w.PositionsAnzahl, 1);
    for (int i = 1; i <= 4; ++i)
        l.Text(kPosition[i - 1], w.Position[i]);
    l.Ganz("SerienAnzahl", w.SerienAnzahl, 1);
    for (int i = 1; i <= 4; ++i)
        l.Ganz(kSerien[i - 1], w.Serien[i], 1);
    l.Text("Datei", w.Datei, QStringLiteral("HD_Default.def"));
    l.Fest("BestenWertung", w.BestenWertung, 0);
    l.Fest("RingZulage", w.RingZulage, 0);
    l.Fest("EasyScore", w.EasyScore, 0);

    StellungenAbleiten(w);
    w.Stellung = 0;
}

void WettbewerbSchreiben(const QString& Datei)
{
    const WettbewerbDef& w = AktWettbewerb;
    Schreiber s(Datei, kWettbewerb);
    s.Wert("Bezeichnung", w.Bezeichnung);
    s.Wert("KennNummer", w.KennNummer);
    s.Wert("RegelNummer", w.RegelNummer);
    s.Wert("WertungsRadius", w.WertungsRadius);
    s.Wert("MaximalerDurchmesser", w.MaximalerDurchmesser);
    s.Wert("MinimalerDurchmesser", w.MinimalerDurchmesser);
    s.Wert("SchussZahl", w.SchussZahl);
    s.Wert("ProbeSchuesse", w.ProbeSchuesse);
    s.Wert("SchiessZeit", w.SchiessZeit);
    s.Wert("ProbeZeit", w.ProbeZeit);
    s.Wert("Wertung", w.Wertung);
    s.Wert("SchiessPosition", w.SchiessPosition);
    s.Wert("Serienlaenge", w.Serienlaenge);
    s.Wert("DateiWaffe", w.DateiWaffe);
    s.Wert("DateiScheibe", w.DateiScheibe);
    s.Wert("ZeitenAnzahl", w.ZeitenAnzahl);
    for (int i = 1; i <= 4; ++i)
        s.Wert(kZeit[i - 1], w.Zeit[i]);
    s.Wert("SchussAnzahl", w.SchussAnzahl);
    for (int i = 1; i <= 4; ++i)
        s.Wert(kSchussZahlen[i - 1], w.SchussZahlen[i]);
    s.Wert("PositionsAnzahl", w.PositionsAnzahl);
    for (int i = 1; i <= 4; ++i)
        s.Wert(kPosition[i - 1], w.Position[i]);
    s.Wert("SerienAnzahl", w.SerienAnzahl);
    for (int i = 1; i <= 4; ++i)
        s.Wert(kSerien[i - 1], w.Serien[i]);
    // The reader reads these four as well; without them every reload of the working set
    // (each new target) would drop best-shot scoring and the ring bonus.
    s.Wert("Datei", w.Datei);
    s.Wert("BestenWertung", static_cast<int64_t>(w.BestenWertung));
    s.Wert("RingZulage", static_cast<int64_t>(w.RingZulage));
    s.Wert("EasyScore", static_cast<int64_t>(w.EasyScore));
    s.Speichern();
}

void ScheibeLesen(const QString& Datei)
{
    const QString pfad = VorhandeneDefDatei(Datei);
    if (pfad.isEmpty()) {
        DateiFehltHinweis(Sprache.HW_DateiExistNot + QLatin1Char(' '));
        return;
    }
    ScheibeDruckLayout = 0;
    const platform::ProfileFile f(pfad);
    const Leser l(f, kScheibeLesen);
    ScheibenDef& s = AktScheibe;
    l.Text("Bezeichnung", s.Bezeichnung);
    s.BezeichnungKopie = s.Bezeichnung;
    l.Ganz("ScheibenArt", s.ScheibenArt, 0);
    // A target id beginning with "#" carries the colour code of the aiming area: keep it
    // as text, so the colour survives the working set.
    const QString kenn = f.getString(kScheibeLesen, QStringLiteral("KennNummer"), QString());
    if (kenn.startsWith(QLatin1Char('#')))
        s.KennNummer = kenn;
    else
        l.Ganz("KennNummer", s.KennNummer, 0);
    l.Ganz("AussenRadius", s.AussenRadius, 0);
    l.Ganz("SpiegelRadius", s.SpiegelRadius, 0);
    l.Ganz("ZehnerRadius", s.ZehnerRadius, 0);
    l.Ganz("ZehnerRingStyle", s.ZehnerRingStyle, 0);
    l.Ganz("InnenZehnerRadius", s.InnenZehnerRadius, 0);
    l.Ganz("InnenZehnerRingStyle", s.InnenZehnerRingStyle, 0);
    l.Ganz("InnenKreuzRadius", s.InnenKreuzRadius, 0);
    l.Ganz("InnenKreuzWinkel", s.InnenKreuzWinkel, 0);
    l.Ganz("VorhalteSpiegelRadius", s.VorhalteSpiegelRadius, 0);
    l.Ganz("VorhalteAbstand", s.VorhalteAbstand, 0);
    l.Ganz("Ringbreite", s.Ringbreite, 0);
    l.Ganz("RingMin", s.RingMin, 0);
    l.Ganz("RingMax", s.RingMax, 0);
    l.Ganz("RingAnzahl", s.RingAnzahl, 0);
    l.Ganz("RingNummerWinkel", s.RingNummerWinkel, 0);
    l.Ganz("KartonBreite", s.KartonBreite, 0);
    l.Ganz("KartonHoehe", s.KartonHoehe, 0);
    l.Ganz("Probe", s.Probe, -1);
    l.Ganz("BandVorschub", s.BandVorschub, 0);
    l.Ganz("OffsetX", s.OffsetX, 0);
    l.Ganz("OffsetY ", s.OffsetY, 0);
    l.Ganz("ZoomZentrumX", s.ZoomZentrumX, 0);
    l.Ganz("ZoomZentrumY", s.ZoomZentrumY, 0);
    l.Ganz("ZoomLevels", s.ZoomLevels, 0);
    l.Text("HinterGrundBildDatei", s.HinterGrundBildDatei);
    l.Text("DateiName", s.DateiName);

    ScheibenAnsichtZuruecksetzen();
    AutoZoomBerechnen(-1);
    Scheibe().KnoepfeBerrechnen();
}

void ScheibenAnsichtZuruecksetzen()
{
    BezugsRingFaktor = 225;
    SichtBreite = DefZahl(AktScheibe.KartonBreite);
    SichtBreiteBasis = SichtBreite;
    FlaecheProzent = 90;
    RandProzent = static_cast<int16_t>((100 - FlaecheProzent) / 2);
    ZoomIndex = 0;
}

void ScheibeSchreiben(const QString& Datei)
{
    const ScheibenDef& d = AktScheibe;
    Schreiber s(Datei, kScheibeSchreiben);
    s.Wert("Bezeichnung", d.BezeichnungKopie);
    if (IstUniversalArt(DefZahl(d.ScheibenArt)))
        s.Wert("ScheibenArt", int64_t(0));
    else
        s.Wert("ScheibenArt", d.ScheibenArt);
    s.Wert("KennNummer", d.KennNummer);
    s.Wert("AussenRadius", d.AussenRadius);
    s.Wert("SpiegelRadius", d.SpiegelRadius);
    s.Wert("ZehnerRadius", d.ZehnerRadius);
    s.Wert("ZehnerRingStyle", d.ZehnerRingStyle);
    s.Wert("InnenZehnerRadius", d.InnenZehnerRadius);
    s.Wert("InnenZehnerRingStyle", d.InnenZehnerRingStyle);
    s.Wert("InnenKreuzRadius", d.InnenKreuzRadius);
    s.Wert("InnenKreuzWinkel", d.InnenKreuzWinkel);
    s.Wert("VorhalteSpiegelRadius", d.VorhalteSpiegelRadius);
    s.Wert("VorhalteAbstand", d.VorhalteAbstand);
    s.Wert("Ringbreite", d.Ringbreite);
    s.Wert("RingMin", d.RingMin);
    s.Wert("RingMax", d.RingMax);
    s.Wert("RingAnzahl", d.RingAnzahl);
    s.Wert("RingNummerWinkel", d.RingNummerWinkel);
    s.Wert("KartonBreite", d.KartonBreite);
    s.Wert("KartonHoehe", d.KartonHoehe);
    // The sighting flag as a 16-bit integer; a value that does not convert is not written.
    if (const auto probe = vb::CInt(DefZahl(d.Probe)))
        s.Wert("Probe", static_cast<int64_t>(*probe));
    s.Wert("BandVorschub", d.BandVorschub);
    s.Wert("OffsetX", d.OffsetX);
    s.Wert("OffsetY", d.OffsetY);
    s.Wert("ZoomZentrumX", d.ZoomZentrumX);
    s.Wert("ZoomZentrumY", d.ZoomZentrumY);
    s.Wert("ZoomLevels", d.ZoomLevels);
    s.Wert("HinterGrundBildDatei", d.HinterGrundBildDatei);
    s.Wert("DateiName", d.DateiName);
    s.Speichern();
}

void WaffeLesen(const QString& Datei)
{
    const QString pfad = VorhandeneDefDatei(Datei);
    if (pfad.isEmpty())
        return;
    const platform::ProfileFile f(pfad);
    const Leser l(f, kWaffe);
    WaffenDef& w = AktWaffe;
    l.Text("Bezeichnung", w.Bezeichnung);
    l.Ganz("KennNummer", w.KennNummer, 0);
    l.Ganz("AnzeigeRadius", w.AnzeigeRadius, 0);
    l.Ganz("Durchmesser", w.Durchmesser, 0);
    l.Ganz("Kaliber", w.Kaliber, 0);
    l.Ganz("MikrofonEinstellung", w.MikrofonEinstellung, 0);
}

void WaffeSchreiben(const QString& Datei)
{
    const WaffenDef& w = AktWaffe;
    Schreiber s(Datei, kWaffe);
    s.Wert("Bezeichnung", w.Bezeichnung);
    s.Wert("KennNummer", w.KennNummer);
    s.Wert("AnzeigeRadius", w.AnzeigeRadius);
    s.Wert("Durchmesser", w.Durchmesser);
    s.Wert("Kaliber", w.Kaliber);
    s.Wert("MikrofonEinstellung", w.MikrofonEinstellung);
    s.Speichern();
}

void KlasseLesen(const QString& Datei)
{
    const QString pfad = VorhandeneDefDatei(Datei);
    if (pfad.isEmpty())
        return;
    const platform::ProfileFile f(pfad);
    const Leser l(f, kKlasse);
    KlassenDef& k = AktKlasse;
    l.Text("Bezeichnung", k.Bezeichnung);
    l.Ganz("KennNummer", k.KennNummer, 0);
    l.Text("RegelNummer", k.RegelNummer);
    l.Ganz("KlassenNummer", k.KlassenNummer, 0);
    l.Ganz("AlterMin", k.AlterMin, 0);
    l.Ganz("AlterMax", k.AlterMax, 0);
}

void KlasseSchreiben(const QString& Datei)
{
    const KlassenDef& k = AktKlasse;
    Schreiber s(Datei, kKlasse);
    s.Wert("Bezeichnung", k.Bezeichnung);
    s.Wert("KennNummer", k.KennNummer);
    s.Wert("RegelNummer", k.RegelNummer);
    s.Wert("KlassenNummer", k.KlassenNummer);
    s.Wert("AlterMin", k.AlterMin);
    s.Wert("AlterMax", k.AlterMax);
    s.Speichern();
}

} // namespace rux
