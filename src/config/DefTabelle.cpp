#include "config/DefTabelle.h"

namespace rux {

namespace {

template <class R, auto M>
DefFeldZeiger feld(R& r)
{
    return &(r.*M);
}

template <class R, auto M, int I>
DefFeldZeiger element(R& r)
{
    return &(r.*M)[I];
}

// Builds the rows of a record whose sequential layout has the rows' own order: each row
// with a sequential kind takes the next pair.
template <class R>
class Bau {
public:
    using Z = DefZeile<R>;
    using Zugriff = DefFeldZeiger (*)(R&);

    Bau& operator()(const char* key, Zugriff f, DefArt art, int vorgabe, SeqArt seq,
                    const char* vorgabeText = nullptr)
    {
        Z z;
        z.Schluessel = key;
        z.Feld = f;
        z.Art = art;
        z.Vorgabe = vorgabe;
        z.VorgabeText = vorgabeText;
        if (seq != SeqArt::Keine)
            z.Lang = {seq, nr_++};
        t_.push_back(z);
        return *this;
    }
    // The four numbered slots Name1..Name4 of a match, one row each.
    template <auto M>
    Bau& vier(const char* k1, const char* k2, const char* k3, const char* k4, DefArt art, int vorgabe, SeqArt seq)
    {
        return (*this)(k1, &element<R, M, 1>, art, vorgabe, seq)(k2, &element<R, M, 2>, art, vorgabe, seq)(
            k3, &element<R, M, 3>, art, vorgabe, seq)(k4, &element<R, M, 4>, art, vorgabe, seq);
    }
    std::vector<Z> fertig() { return std::move(t_); }

private:
    std::vector<Z> t_;
    int8_t nr_ = 0;
};

using W = WettbewerbDef;
using S = ScheibenDef;
using Wa = WaffenDef;
using K = KlassenDef;

constexpr DefArt kText = DefArt::Text;
constexpr DefArt kGanz = DefArt::Ganz;

std::vector<DefZeile<W>> wettbewerb()
{
    using A = SeqArt;
    Bau<W> b;
    b("Bezeichnung", &feld<W, &W::Bezeichnung>, kText, 0, A::WieGelesen)
     ("KennNummer", &feld<W, &W::KennNummer>, kGanz, 1, A::Kennung)
     ("RegelNummer", &feld<W, &W::RegelNummer>, kText, 0, A::WieGelesen)
     ("WertungsRadius", &feld<W, &W::WertungsRadius>, kGanz, 1, A::Zahl)
     ("MaximalerDurchmesser", &feld<W, &W::MaximalerDurchmesser>, kGanz, 1, A::Zahl)
     ("MinimalerDurchmesser", &feld<W, &W::MinimalerDurchmesser>, kGanz, 1, A::Zahl)
     ("SchussZahl", &feld<W, &W::SchussZahl>, kGanz, 1, A::Zahl)
     ("ProbeSchuesse", &feld<W, &W::ProbeSchuesse>, kGanz, 1, A::Zahl)
     ("SchiessZeit", &feld<W, &W::SchiessZeit>, kText, 0, A::WieGelesen)
     ("ProbeZeit", &feld<W, &W::ProbeZeit>, kGanz, 1, A::Zahl)
     ("Wertung", &feld<W, &W::Wertung>, kGanz, 1, A::Zahl)
     ("SchiessPosition", &feld<W, &W::SchiessPosition>, kText, 0, A::WieGelesen)
     ("Serienlaenge", &feld<W, &W::Serienlaenge>, kGanz, 1, A::Zahl)
     ("DateiWaffe", &feld<W, &W::DateiWaffe>, kText, 0, A::WieGelesen)
     ("DateiScheibe", &feld<W, &W::DateiScheibe>, kText, 0, A::Scheiben)
     ("ZeitenAnzahl", &feld<W, &W::ZeitenAnzahl>, kGanz, 1, A::Zahl);
    b.vier<&W::Zeit>("Zeit1", "Zeit2", "Zeit3", "Zeit4", kText, 0, A::WieGelesen);
    b("SchussAnzahl", &feld<W, &W::SchussAnzahl>, kGanz, 1, A::Zahl);
    b.vier<&W::SchussZahlen>("SchussZahlen1", "SchussZahlen2", "SchussZahlen3", "SchussZahlen4", kGanz, 1, A::Zahl);
    b("PositionsAnzahl", &feld<W, &W::PositionsAnzahl>, kGanz, 1, A::Zahl);
    b.vier<&W::Position>("Position1", "Position2", "Position3", "Position4", kText, 0, A::WieGelesen);
    b("SerienAnzahl", &feld<W, &W::SerienAnzahl>, kGanz, 1, A::Zahl);
    b.vier<&W::Serien>("Serien1", "Serien2", "Serien3", "Serien4", kGanz, 1, A::Zahl);
    b("Datei", &feld<W, &W::Datei>, kText, 0, A::Text, "HD_Default.def")
     // The sequential form carries these three as tags of the id (see SeqArt::Kennung).
     // The writer writes them as well: without them every reload of the working set (each
     // new target) would drop best-shot scoring and the ring bonus.
     ("BestenWertung", &feld<W, &W::BestenWertung>, DefArt::Fest16, 0, A::Keine)
     ("RingZulage", &feld<W, &W::RingZulage>, DefArt::Fest16, 0, A::Keine)
     ("EasyScore", &feld<W, &W::EasyScore>, DefArt::Fest8, 0, A::Keine);
    return b.fertig();
}

// The target face has two sequential layouts whose order is not the INI order, so its
// rows give their pair numbers. The full layout reads pairs 23 to 26 only for kind 3.
DefZeile<S> scheibenZeile(const char* key, DefFeldZeiger (*f)(S&), DefArt art, SeqStelle lang, SeqStelle kurz = {})
{
    DefZeile<S> z;
    z.Schluessel = key;
    z.Feld = f;
    z.Art = art;
    z.Lang = lang;
    z.Kurz = kurz;
    return z;
}

std::vector<DefZeile<S>> scheibe()
{
    using A = SeqArt;
    std::vector<DefZeile<S>> t = {
        scheibenZeile("Bezeichnung", &feld<S, &S::Bezeichnung>, kText, {A::WieGelesen, 0}, {A::WieGelesen, 0}),
        scheibenZeile("ScheibenArt", &feld<S, &S::ScheibenArt>, DefArt::Art, {A::Zahl, 1}, {A::Zahl, 1}),
        scheibenZeile("KennNummer", &feld<S, &S::KennNummer>, DefArt::Kennung, {A::WieGelesen, 2}, {A::Zahl, 2}),
        scheibenZeile("AussenRadius", &feld<S, &S::AussenRadius>, kGanz, {A::Zahl, 3}),
        scheibenZeile("SpiegelRadius", &feld<S, &S::SpiegelRadius>, kGanz, {A::Zahl, 4}),
        scheibenZeile("ZehnerRadius", &feld<S, &S::ZehnerRadius>, kGanz, {A::Zehner, 5}),
        scheibenZeile("ZehnerRingStyle", &feld<S, &S::ZehnerRingStyle>, kGanz, {A::Zahl, 6}),
        scheibenZeile("InnenZehnerRadius", &feld<S, &S::InnenZehnerRadius>, kGanz, {A::Zahl, 7}),
        scheibenZeile("InnenZehnerRingStyle", &feld<S, &S::InnenZehnerRingStyle>, kGanz, {A::Zahl, 8}),
        scheibenZeile("InnenKreuzRadius", &feld<S, &S::InnenKreuzRadius>, kGanz, {A::Zahl, 9}),
        scheibenZeile("InnenKreuzWinkel", &feld<S, &S::InnenKreuzWinkel>, kGanz, {A::Zahl, 10}),
        scheibenZeile("VorhalteSpiegelRadius", &feld<S, &S::VorhalteSpiegelRadius>, kGanz, {A::Zahl, 11}),
        scheibenZeile("VorhalteAbstand", &feld<S, &S::VorhalteAbstand>, kGanz, {A::Zahl, 12}),
        scheibenZeile("Ringbreite", &feld<S, &S::Ringbreite>, kGanz, {A::Zahl, 13}),
        scheibenZeile("RingMin", &feld<S, &S::RingMin>, kGanz, {A::Zahl, 14}),
        scheibenZeile("RingMax", &feld<S, &S::RingMax>, kGanz, {A::Zahl, 15}),
        scheibenZeile("RingAnzahl", &feld<S, &S::RingAnzahl>, kGanz, {A::Zahl, 16}),
        scheibenZeile("RingNummerWinkel", &feld<S, &S::RingNummerWinkel>, kGanz, {A::Zahl, 17}),
        scheibenZeile("KartonBreite", &feld<S, &S::KartonBreite>, kGanz, {A::Zahl, 18}, {A::Zahl, 4}),
        scheibenZeile("KartonHoehe", &feld<S, &S::KartonHoehe>, kGanz, {A::Zahl, 19}, {A::Zahl, 5}),
        scheibenZeile("Probe", &feld<S, &S::Probe>, DefArt::Wahr16, {A::Zahl, 20}),
        scheibenZeile("BandVorschub", &feld<S, &S::BandVorschub>, kGanz, {A::Zahl, 21}),
        // The Y offset is read and written under this one spelling: keys are matched
        // without regard to the blanks around them.
        scheibenZeile("OffsetX", &feld<S, &S::OffsetX>, kGanz, {A::Zahl, 23}, {A::Zahl, 9}),
        scheibenZeile("OffsetY", &feld<S, &S::OffsetY>, kGanz, {A::Zahl, 24}, {A::Zahl, 10}),
        scheibenZeile("ZoomZentrumX", &feld<S, &S::ZoomZentrumX>, kGanz, {A::Zahl, 25}, {A::Zahl, 6}),
        scheibenZeile("ZoomZentrumY", &feld<S, &S::ZoomZentrumY>, kGanz, {A::Zahl, 26}, {A::Zahl, 7}),
        scheibenZeile("ZoomLevels", &feld<S, &S::ZoomLevels>, kGanz, {}, {A::Zahl, 8}),
        scheibenZeile("HinterGrundBildDatei", &feld<S, &S::HinterGrundBildDatei>, kText, {}, {A::WieGelesen, 3}),
        // The sequential layouts hold the drawing file as a number.
        scheibenZeile("DateiName", &feld<S, &S::DateiName>, kText, {A::Zahl, 22}, {A::Zahl, 11}),
    };
    // Every load copies the name to BezeichnungKopie, and the copy is what is written
    // (the programme selection matches its target list against it).
    t[0].Schreibfeld = &feld<S, &S::BezeichnungKopie>;
    // The reader's default puts the lane into sighting mode.
    for (DefZeile<S>& z : t)
        if (z.Art == DefArt::Wahr16)
            z.Vorgabe = -1;
    return t;
}

std::vector<DefZeile<Wa>> waffe()
{
    using A = SeqArt;
    Bau<Wa> b;
    b("Bezeichnung", &feld<Wa, &Wa::Bezeichnung>, kText, 0, A::WieGelesen)
     ("KennNummer", &feld<Wa, &Wa::KennNummer>, kGanz, 0, A::Zahl)
     ("AnzeigeRadius", &feld<Wa, &Wa::AnzeigeRadius>, kGanz, 0, A::Zahl)
     ("Durchmesser", &feld<Wa, &Wa::Durchmesser>, kGanz, 0, A::Zahl)
     ("Kaliber", &feld<Wa, &Wa::Kaliber>, kGanz, 0, A::Zahl)
     ("MikrofonEinstellung", &feld<Wa, &Wa::MikrofonEinstellung>, kGanz, 0, A::Zahl);
    return b.fertig();
}

std::vector<DefZeile<K>> klasse()
{
    using A = SeqArt;
    Bau<K> b;
    b("Bezeichnung", &feld<K, &K::Bezeichnung>, kText, 0, A::WieGelesen)
     ("KennNummer", &feld<K, &K::KennNummer>, kGanz, 0, A::Zahl)
     ("RegelNummer", &feld<K, &K::RegelNummer>, kText, 0, A::WieGelesen)
     ("KlassenNummer", &feld<K, &K::KlassenNummer>, kGanz, 0, A::Zahl)
     ("AlterMin", &feld<K, &K::AlterMin>, kGanz, 0, A::Zahl)
     ("AlterMax", &feld<K, &K::AlterMax>, kGanz, 0, A::Zahl);
    return b.fertig();
}

// Each table is built once, on its first use.
template <class R, std::vector<DefZeile<R>> (*Bauen)()>
const std::vector<DefZeile<R>>& einmal()
{
    static const std::vector<DefZeile<R>> t = Bauen();
    return t;
}

} // namespace

const std::vector<DefZeile<W>>& WettbewerbTabelle() { return einmal<W, &wettbewerb>(); }
const std::vector<DefZeile<S>>& ScheibenTabelle() { return einmal<S, &scheibe>(); }
const std::vector<DefZeile<Wa>>& WaffenTabelle() { return einmal<Wa, &waffe>(); }
const std::vector<DefZeile<K>>& KlassenTabelle() { return einmal<K, &klasse>(); }

QString DefAbschnitt(const WettbewerbDef*) { return QStringLiteral("XWettbewerb"); }
QString DefAbschnitt(const ScheibenDef*) { return QStringLiteral("Rscheibe"); }
QString DefAbschnitt(const WaffenDef*) { return QStringLiteral("XWaffe"); }
QString DefAbschnitt(const KlassenDef*) { return QStringLiteral("XKlasse"); }

} // namespace rux
