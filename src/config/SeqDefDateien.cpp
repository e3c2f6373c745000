#include "config/SeqDefDateien.h"

#include "config/DefTabelle.h"
#include "config/DefTags.h"
#include "config/TextDatei.h"
#include "platform/vb.h"
#include "target/Ansicht.h" // the view values a target load resets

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
    // False when the file ends (or cannot be read) before the value of the pair.
    bool Paar(SeqFeld& wert)
    {
        SeqFeld etikett;
        return leser_ && leser_->Naechstes(etikett) && leser_->Naechstes(wert);
    }
    void Schliessen()
    {
        leser_.reset();
        datei_.close();
    }

private:
    QFile datei_;
    std::optional<SeqFeldLeser> leser_;
};

template <class T>
void Byte(T& feld, double wert)
{
    if (const auto b = vb::CByte(wert))
        feld = *b;
}

// The competition id and the tags it carries ("12 #BW#3#BW#").
void KennungLesen(WettbewerbDef& w, const QString& t)
{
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
}

// The competition's target files: "a;b" for two targets, else one.
void ScheibenLesen(WettbewerbDef& w, const SeqFeld& scheibe)
{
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
}

// "a;b": the ten ring is the number of the whole value, the second value the number of
// the part after the semicolon.
void ZehnerLesen(ScheibenDef& s, const SeqFeld& zehner)
{
    s.ZehnerRadius = vb::Val(zehner.Text);
    QVariant teil1, teil2;
    TeilenAnSemikolon(zehner.Text, teil1, teil2);
    s.ZehnerRadius2 = DefZahl(teil2);
}

template <class R>
void SonderLesen(R&, SeqArt, const SeqFeld&)
{
}
void SonderLesen(WettbewerbDef& w, SeqArt art, const SeqFeld& f)
{
    if (art == SeqArt::Kennung)
        KennungLesen(w, f.Text);
    else if (art == SeqArt::Scheiben)
        ScheibenLesen(w, f);
}
void SonderLesen(ScheibenDef& s, SeqArt art, const SeqFeld& f)
{
    if (art == SeqArt::Zehner)
        ZehnerLesen(s, f);
}

// Reads the pairs von to bis (inclusive) of a layout into their rows' fields; false when
// the file ended first (the fields of the pairs not read stay as they were).
template <class R>
bool PaareLesen(PaarLeser& p, R& r, const std::vector<const DefZeile<R>*>& folge, bool Kurz, size_t von,
                size_t bis)
{
    for (size_t i = von; i <= bis && i < folge.size(); ++i) {
        const DefZeile<R>* z = folge[i];
        SeqFeld w;
        if (!p.Paar(w))
            return false;
        if (!z)
            continue;
        const SeqArt art = (Kurz ? z->Kurz : z->Lang).Art;
        const DefFeldZeiger feld = z->Feld(r);
        QVariant* v = std::holds_alternative<QVariant*>(feld) ? std::get<QVariant*>(feld) : nullptr;
        switch (art) {
        case SeqArt::WieGelesen:
            if (v)
                *v = w.WieGelesen();
            break;
        case SeqArt::Zahl:
            if (v)
                *v = vb::Val(w.Text);
            break;
        case SeqArt::Text:
            if (v)
                *v = DefText(w.WieGelesen());
            break;
        default:
            SonderLesen(r, art, w);
            break;
        }
    }
    return true;
}

// Reads a file whose layout is the rows' own order into r.
template <class R>
DefLesung AllePaareLesen(const QString& Datei, R& r, const std::vector<DefZeile<R>>& tabelle)
{
    const QString pfad = VorhandeneDefDatei(Datei);
    if (pfad.isEmpty())
        return DefFehlt(Datei);
    PaarLeser p(pfad);
    const auto folge = SeqFolge(tabelle);
    DefLesung l;
    if (!folge.empty() && !PaareLesen(p, r, folge, false, 0, folge.size() - 1))
        l.Ergebnis = DefLesung::Status::Abgebrochen;
    return l;
}

// The target view's values at the start of a sequential target load.
void AnsichtVorLaden()
{
    ZoomIndex = 0;
    SichtBreite = DefZahl(AktScheibe.KartonBreite);
    ScheibeDruckLayout = 0;
}

// Pairs of the full target layout: 0 and 1 name and kind, 2 to 22 for every kind, 23 to
// 26 (offsets and zoom centre) only for kind 3.
constexpr size_t kLangArt = 1;
constexpr size_t kLangAlle = 22;
constexpr size_t kLangArt3 = 26;

} // namespace

DefLesung WettbewerbAltLesen(const QString& Datei, WettbewerbDef& w)
{
    w = WettbewerbDef();
    const DefLesung l = AllePaareLesen(Datei, w, WettbewerbTabelle());
    if (l.Ergebnis != DefLesung::Status::Fehlt)
        WettbewerbsFelderAbleiten(w);
    return l;
}

DefLesung ScheibeAltLesen(const QString& Datei)
{
    AnsichtVorLaden();
    const QString pfad = VorhandeneDefDatei(Datei);
    if (pfad.isEmpty())
        return DefFehlt(Datei);
    ScheibenDef& s = AktScheibe;
    const auto folge = SeqFolge(ScheibenTabelle());
    DefLesung l;
    l.Ergebnis = DefLesung::Status::Abgebrochen;
    PaarLeser p(pfad);
    if (!PaareLesen(p, s, folge, false, 0, kLangArt))
        return l;
    const double art = DefZahl(s.ScheibenArt);

    if (IstUniversalArt(art)) {
        p.Schliessen();
        l.Ergebnis = DefLesung::Status::Gelesen;
        l.Folge = DefLesung::Ansicht::Auswaehlen;
        l.Datei1 = DefText(AktWettbewerb.DateiScheibe1);
        l.Datei2 = DefText(AktWettbewerb.DateiScheibe2);
        l.Art = static_cast<int32_t>(art);
        // The competition names its target files bare; the caller may pass a full path.
        l.KopieNachAuswahl = !l.Datei1.isEmpty()
            && (l.Datei1.compare(Datei, Qt::CaseInsensitive) == 0
                || l.Datei1.compare(QFileInfo(Datei).fileName(), Qt::CaseInsensitive) == 0);
        return l;
    }
    if (art == 1 || art == 2) {
        p.Schliessen();
        l = ScheibeAlt2Lesen(pfad);
        s.BezeichnungKopie = s.Bezeichnung;
        return l;
    }

    s.BezeichnungKopie = s.Bezeichnung;
    bool ganz = PaareLesen(p, s, folge, false, kLangArt + 1, kLangAlle);
    if (ganz) {
        if (art == 3) {
            ganz = PaareLesen(p, s, folge, false, kLangAlle + 1, kLangArt3);
        } else {
            s.OffsetX = 0.0;
            s.OffsetY = 0.0;
            s.ZoomZentrumX = 0.0;
            s.ZoomZentrumY = 0.0;
        }
    }
    p.Schliessen();
    if (!ganz)
        return l; // a file that ended early: no conversion and no view reset

    ZollScheibeUmrechnen();
    ScheibenAnsichtZuruecksetzen();
    l.Ergebnis = DefLesung::Status::Gelesen;
    l.Folge = DefLesung::Ansicht::Zoomen;
    return l;
}

DefLesung ScheibeAlt2Lesen(const QString& Datei)
{
    AnsichtVorLaden();
    const QString pfad = VorhandeneDefDatei(Datei);
    if (pfad.isEmpty())
        return DefFehlt(Datei);
    ScheibenDef& s = AktScheibe;
    DefLesung l;
    {
        PaarLeser p(pfad);
        const auto folge = SeqFolge(ScheibenTabelle(), true);
        if (!PaareLesen(p, s, folge, true, 0, folge.size() - 1))
            l.Ergebnis = DefLesung::Status::Abgebrochen;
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
    ZoomIndex = 0;
    l.Folge = DefLesung::Ansicht::ZielbildZoomen;
    return l;
}

DefLesung WaffeAltLesen(const QString& Datei)
{
    return AllePaareLesen(Datei, AktWaffe, WaffenTabelle());
}

DefLesung KlasseAltLesen(const QString& Datei)
{
    return AllePaareLesen(Datei, AktKlasse, KlassenTabelle());
}

} // namespace rux
