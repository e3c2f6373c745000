#include "config/SeqDefDateien.h"

#include "config/DefTags.h"
#include "config/Hinweis.h"
#include "config/TextDatei.h"
#include "lang/Sprache.h"
#include "platform/vb.h"
#include "shots/AutoZoom.h"
#include "target/Scheibe.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

namespace rux {

namespace {

// Reads the value of the next pair of a sequential file; the label is skipped.
class PaarLeser {
public:
    explicit PaarLeser(const QString& pfad) : datei_(pfad)
    {
        if (datei_.open(QIODevice::ReadOnly))
            leser_.emplace(&datei_);
    }
    bool Offen() const { return leser_.has_value(); }

    // False when the file ends (or cannot be read) before the value of the pair.
    bool Paar(SeqFeld& wert)
    {
        SeqFeld etikett;
        return leser_ && leser_->Naechstes(etikett) && leser_->Naechstes(wert);
    }
    // The value as the file holds it (a quoted text stays text, a number a number).
    bool WieGelesen(QVariant& feld)
    {
        return Wert(feld, [](const SeqFeld& w) { return w.WieGelesen(); });
    }
    bool Zahl(QVariant& feld)
    {
        return Wert(feld, [](const SeqFeld& w) { return QVariant(vb::Val(w.Text)); });
    }
    bool Text(QVariant& feld)
    {
        return Wert(feld, [](const SeqFeld& w) { return QVariant(DefText(w.WieGelesen())); });
    }
    void Schliessen()
    {
        leser_.reset();
        datei_.close();
    }

private:
    // The next pair's value, converted, into the field; the field stays as it was when
    // the file ends first.
    template <class Umwandlung>
    bool Wert(QVariant& feld, Umwandlung umwandeln)
    {
        SeqFeld w;
        if (!Paar(w))
            return false;
        feld = umwandeln(w);
        return true;
    }

    QFile datei_;
    std::optional<SeqFeldLeser> leser_;
};

// The definition file found for Datei; when there is none, the notice is shown and the
// result is empty.
QString DateiOderHinweis(const QString& Datei)
{
    const QString pfad = VorhandeneDefDatei(Datei);
    if (pfad.isEmpty())
        Hinweis().HinweisFenster(Sprache.HW_DateiExistNot + QChar(13) + Datei, 1,
                                 Sprache.HW_WettbewerbLaden, 1, 0);
    return pfad;
}

template <class T>
void Byte(T& feld, double wert)
{
    if (const auto b = vb::CByte(wert))
        feld = *b;
}

bool IstUniversalArt(double art)
{
    return art == 2000 || art == 2100 || art == 3000 || art == 3100;
}

// Reads the pairs of the competition file; false when the file ended early.
bool WettbewerbPaare(PaarLeser& p, WettbewerbDef& w)
{
    if (!p.WieGelesen(w.Bezeichnung))
        return false;
    SeqFeld kenn;
    if (!p.Paar(kenn))
        return false;
    const QString t = kenn.Text;
    w.KennNummer = vb::Val(t);
    w.BestenWertung = TagBestenWertung(t);
    w.RingZulage = TagRingZulage(t);
    Byte(w.EasyScore, vb::Val(TagEasyScore(t)));
    w.KlassenListe = TagKlassenListe(t);
    w.AnfangsKlasse = TagAnfangsKlasse(t);
    w.WertungsSchussZahl = TagWertungsSchussZahl(t);
    Byte(w.WertungsSperre, TagWertungsSperre(t));
    Byte(w.AdresseVorgabe, vb::Val(TagAdresse(t)));
    Byte(w.NachKommaVorgabe, vb::Val(TagNachKomma(t)));

    if (!p.WieGelesen(w.RegelNummer) || !p.Zahl(w.WertungsRadius) || !p.Zahl(w.MaximalerDurchmesser)
        || !p.Zahl(w.MinimalerDurchmesser) || !p.Zahl(w.SchussZahl) || !p.Zahl(w.ProbeSchuesse)
        || !p.WieGelesen(w.SchiessZeit) || !p.Zahl(w.ProbeZeit) || !p.Zahl(w.Wertung)
        || !p.WieGelesen(w.SchiessPosition) || !p.Zahl(w.Serienlaenge) || !p.WieGelesen(w.DateiWaffe))
        return false;

    SeqFeld scheibe;
    if (!p.Paar(scheibe))
        return false;
    const QString dateien = DefText(scheibe.WieGelesen());
    const qsizetype semikolon = dateien.indexOf(QLatin1Char(';'));
    if (semikolon >= 0) {
        w.DateiScheibe = dateien.left(semikolon);
        w.DateiScheibe1 = w.DateiScheibe;
        w.DateiScheibe2 = dateien.mid(semikolon + 1);
    } else {
        w.DateiScheibe = scheibe.WieGelesen();
        w.DateiScheibe1 = w.DateiScheibe;
        w.DateiScheibe2 = QString();
    }

    // Each count is followed by its four slots.
    auto anzahlUndVier = [&p](QVariant& anzahl, Feld1bis4<QVariant>& felder, bool (PaarLeser::*lesen)(QVariant&)) {
        if (!p.Zahl(anzahl))
            return false;
        for (int i = 1; i <= 4; ++i)
            if (!(p.*lesen)(felder[i]))
                return false;
        return true;
    };
    return anzahlUndVier(w.ZeitenAnzahl, w.Zeit, &PaarLeser::WieGelesen)
        && anzahlUndVier(w.SchussAnzahl, w.SchussZahlen, &PaarLeser::Zahl)
        && anzahlUndVier(w.PositionsAnzahl, w.Position, &PaarLeser::WieGelesen)
        && anzahlUndVier(w.SerienAnzahl, w.Serien, &PaarLeser::Zahl) && p.Text(w.Datei);
}

// The target view's values at the start of a sequential target load.
void AnsichtVorLaden()
{
    ZoomIndex = 0;
    SichtBreite = DefZahl(AktScheibe.KartonBreite);
    ScheibeDruckLayout = 0;
}

} // namespace

WettbewerbDef WettbewerbAltLesen(const QString& Datei)
{
    WettbewerbDef w;
    const QString pfad = DateiOderHinweis(Datei);
    if (pfad.isEmpty())
        return w;
    PaarLeser p(pfad);
    WettbewerbPaare(p, w);
    p.Schliessen();
    WettbewerbsFelderAbleiten(w);
    return w;
}

void ScheibeAltLesen(const QString& Datei)
{
    AnsichtVorLaden();
    const QString pfad = VorhandeneDefDatei(Datei);
    if (pfad.isEmpty())
        return;
    ScheibenDef& s = AktScheibe;
    PaarLeser p(pfad);
    if (!p.WieGelesen(s.Bezeichnung) || !p.Zahl(s.ScheibenArt))
        return;
    const double art = DefZahl(s.ScheibenArt);

    if (IstUniversalArt(art)) {
        p.Schliessen();
        const QString datei1 = DefText(AktWettbewerb.DateiScheibe1);
        Scheibe().ScheibenSelection(datei1, DefText(AktWettbewerb.DateiScheibe2),
                                    static_cast<int32_t>(art));
        // The competition names its target files bare; the caller may pass a full path.
        if (!datei1.isEmpty()
            && (datei1.compare(Datei, Qt::CaseInsensitive) == 0
                || datei1.compare(QFileInfo(Datei).fileName(), Qt::CaseInsensitive) == 0))
            s.BezeichnungKopie = s.Bezeichnung;
        return;
    }
    if (art == 1 || art == 2) {
        p.Schliessen();
        ScheibeAlt2Lesen(pfad);
        s.BezeichnungKopie = s.Bezeichnung;
        return;
    }

    s.BezeichnungKopie = s.Bezeichnung;
    bool ganz = p.WieGelesen(s.KennNummer) && p.Zahl(s.AussenRadius) && p.Zahl(s.SpiegelRadius);
    if (ganz) {
        SeqFeld zehner;
        ganz = p.Paar(zehner);
        if (ganz) {
            // "a;b": the ten ring is the number of the whole value, the second value the
            // number of the part after the semicolon.
            s.ZehnerRadius = vb::Val(zehner.Text);
            QVariant teil1, teil2;
            TeilenAnSemikolon(zehner.Text, teil1, teil2);
            s.ZehnerRadius2 = DefZahl(teil2);
        }
    }
    ganz = ganz && p.Zahl(s.ZehnerRingStyle) && p.Zahl(s.InnenZehnerRadius)
        && p.Zahl(s.InnenZehnerRingStyle) && p.Zahl(s.InnenKreuzRadius) && p.Zahl(s.InnenKreuzWinkel)
        && p.Zahl(s.VorhalteSpiegelRadius) && p.Zahl(s.VorhalteAbstand) && p.Zahl(s.Ringbreite)
        && p.Zahl(s.RingMin) && p.Zahl(s.RingMax) && p.Zahl(s.RingAnzahl) && p.Zahl(s.RingNummerWinkel)
        && p.Zahl(s.KartonBreite) && p.Zahl(s.KartonHoehe) && p.Zahl(s.Probe) && p.Zahl(s.BandVorschub)
        && p.Zahl(s.DateiName);
    if (ganz) {
        if (art == 3) {
            ganz = p.Zahl(s.OffsetX) && p.Zahl(s.OffsetY) && p.Zahl(s.ZoomZentrumX)
                && p.Zahl(s.ZoomZentrumY);
        } else {
            s.OffsetX = 0.0;
            s.OffsetY = 0.0;
            s.ZoomZentrumX = 0.0;
            s.ZoomZentrumY = 0.0;
        }
    }
    p.Schliessen();
    if (!ganz)
        return; // a file that ended early: no conversion and no view reset

    ZollScheibeUmrechnen();
    ScheibenAnsichtZuruecksetzen();
    AutoZoomBerechnen(-1);
    Scheibe().KnoepfeBerrechnen();
}

void ScheibeAlt2Lesen(const QString& Datei)
{
    AnsichtVorLaden();
    const QString pfad = VorhandeneDefDatei(Datei);
    if (pfad.isEmpty())
        return;
    ScheibenDef& s = AktScheibe;
    {
        PaarLeser p(pfad);
        (void)(p.WieGelesen(s.Bezeichnung) && p.Zahl(s.ScheibenArt) && p.Zahl(s.KennNummer)
               && p.WieGelesen(s.HinterGrundBildDatei) && p.Zahl(s.KartonBreite)
               && p.Zahl(s.KartonHoehe) && p.Zahl(s.ZoomZentrumX) && p.Zahl(s.ZoomZentrumY)
               && p.Zahl(s.ZoomLevels) && p.Zahl(s.OffsetX) && p.Zahl(s.OffsetY) && p.Zahl(s.DateiName));
    }
    // The steps after reading run also when the file ended early.
    ZollScheibeUmrechnen();
    BezugsRingFaktor = 225;
    const double breite = DefZahl(s.KartonBreite);
    const double hoehe = DefZahl(s.KartonHoehe);
    SichtBreite = breite > hoehe ? breite : hoehe;
    SichtBreiteBasis = SichtBreite;
    FlaecheProzent = 90;
    RandProzent = 5;
    Scheibe().mZielbildNeuLaden = -1;
    ZoomIndex = 0;
    AutoZoomBerechnen(-1);
    Scheibe().KnoepfeBerrechnen();
}

void WaffeAltLesen(const QString& Datei)
{
    const QString pfad = DateiOderHinweis(Datei);
    if (pfad.isEmpty())
        return;
    WaffenDef& w = AktWaffe;
    PaarLeser p(pfad);
    (void)(p.WieGelesen(w.Bezeichnung) && p.Zahl(w.KennNummer) && p.Zahl(w.AnzeigeRadius)
           && p.Zahl(w.Durchmesser) && p.Zahl(w.Kaliber) && p.Zahl(w.MikrofonEinstellung));
}

void KlasseAltLesen(const QString& Datei)
{
    const QString pfad = DateiOderHinweis(Datei);
    if (pfad.isEmpty())
        return;
    KlassenDef& k = AktKlasse;
    PaarLeser p(pfad);
    (void)(p.WieGelesen(k.Bezeichnung) && p.Zahl(k.KennNummer) && p.WieGelesen(k.RegelNummer)
           && p.Zahl(k.KlassenNummer) && p.Zahl(k.AlterMin) && p.Zahl(k.AlterMax));
}

} // namespace rux
