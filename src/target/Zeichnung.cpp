#include "target/Zeichnung.h"

#include "target/Farbe.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <utility>

namespace rux {

namespace {

// Circles up to this radius in pixels keep their runs; larger ones (a zoomed ring) are
// drawn directly, as their picture would cost more than the stroke.
constexpr double kMaskeRadius = 1024;
constexpr std::size_t kMaskenAnzahl = 2048;
constexpr qsizetype kTextMaskeLaenge = 40;
// Lines up to this width in pixels keep their runs; wider ones are stroked directly.
constexpr int kMaskeLinie = 64;
// No mask is larger than the one of the largest circle with the widest line kept as runs
// (about 4.7 million pixels, one byte each): a wider line or a larger text is drawn by
// the painter, which draws only what falls into the picture.
constexpr qint64 kMaskeSeite = 2 * (static_cast<qint64>(kMaskeRadius) + kMaskeLinie + 2) + 1;
constexpr qint64 kMaskePixel = kMaskeSeite * kMaskeSeite;

// Looks a shape up: the first time it is only noted (nullptr, the painter draws it), the
// second time its runs are made, then they are reused. The store keeps the most recently
// used shapes; when full, the older half goes.
// A full store lets go of the older half of its shapes.
template <typename M>
void Platzmachen(M& ablage)
{
    if (ablage.size() < kMaskenAnzahl)
        return;
    std::vector<uint64_t> zeiten;
    zeiten.reserve(ablage.size());
    for (const auto& [k, l] : ablage)
        zeiten.push_back(l.zuletzt);
    std::nth_element(zeiten.begin(), zeiten.begin() + static_cast<std::ptrdiff_t>(zeiten.size() / 2), zeiten.end());
    const uint64_t grenze = zeiten[zeiten.size() / 2];
    std::erase_if(ablage, [grenze](const auto& e) { return e.second.zuletzt < grenze; });
}

template <typename M, typename K, typename F>
const typename M::mapped_type* Nachschlagen(M& ablage, const K& schluessel, uint64_t& zaehler, F machen)
{
    using L = typename M::mapped_type;
    ++zaehler;
    auto it = ablage.find(schluessel);
    if (it == ablage.end()) {
        Platzmachen(ablage);
        ablage[schluessel].zuletzt = zaehler;
        return nullptr;
    }
    L& l = it->second;
    l.zuletzt = zaehler;
    if (!l.fertig) {
        l.fertig = true;
        machen(l);
    }
    return l.nurMaler ? nullptr : &l;
}

Qt::BrushStyle Muster(int FillStyle)
{
    switch (FillStyle) {
    case Zeichnung::Voll: return Qt::SolidPattern;
    case Zeichnung::Waagrecht: return Qt::HorPattern;
    case Zeichnung::Senkrecht: return Qt::VerPattern;
    case Zeichnung::AufwaertsDiagonal: return Qt::BDiagPattern;
    case Zeichnung::AbwaertsDiagonal: return Qt::FDiagPattern;
    case Zeichnung::Kreuz: return Qt::CrossPattern;
    case Zeichnung::DiagonalKreuz: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
    }
}

// Fills the pixels of the picture whose centres lie within r of (mx, my), row by row and
// only those of the picture, so a radius of any size costs one pass over the rows.
void scheibeFuellen(QImage& bild, double mx, double my, double r, QRgb farbe)
{
    if (!(r >= 0) || !std::isfinite(mx) || !std::isfinite(my))
        return;
    const int w = bild.width();
    const int h = bild.height();
    const double r2 = r * r;
    for (int y = 0; y < h; ++y) {
        const double dy = y + 0.5 - my;
        const double rest = r2 - dy * dy;
        if (rest < 0)
            continue;
        const double halb = std::sqrt(rest);
        const double von = std::ceil(mx - halb - 0.5);
        const double bis = std::floor(mx + halb - 0.5);
        const int a = static_cast<int>(std::max(0.0, von));
        const int b = static_cast<int>(std::min(static_cast<double>(w - 1), bis));
        if (a > b)
            continue;
        auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y));
        std::fill(zeile + a, zeile + b + 1, farbe);
    }
}

// The tile of a hatch style as the painter lays it: bit x of row y set where the brush
// sets pixel (x, y) of a picture drawn from (0, 0); the tile repeats every 8 pixels.
// Taken from the painter itself once per style.
const std::array<uint8_t, 8>& Kachel(Qt::BrushStyle stil)
{
    static std::map<int, std::array<uint8_t, 8>> kacheln;
    auto it = kacheln.find(stil);
    if (it == kacheln.end()) {
        QImage bild(8, 8, QImage::Format_RGB32);
        bild.fill(Qt::black);
        {
            QPainter p(&bild);
            p.fillRect(QRect(0, 0, 8, 8), QBrush(Qt::white, stil));
        }
        std::array<uint8_t, 8> k{};
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if ((bild.pixel(x, y) & 0xFFFFFFu) != 0)
                    k[static_cast<std::size_t>(y)] |= static_cast<uint8_t>(1u << x);
        it = kacheln.emplace(stil, k).first;
    }
    return it->second;
}

// The pixel of a colour number, as FarbeAusNummer gives it (a plain colour without
// building a QColor: the runs of every shot marker are set in it).
QRgb PixelFarbe(uint32_t Nummer)
{
    if ((Nummer & 0xFF000000u) == 0x80000000u)
        return FarbeAusNummer(Nummer).rgb();
    return qRgb(static_cast<int>(Nummer & 0xFF), static_cast<int>((Nummer >> 8) & 0xFF),
                static_cast<int>((Nummer >> 16) & 0xFF));
}

} // namespace

Zeichnung::Zeichnung() = default;

Zeichnung::~Zeichnung()
{
    if (beobachter_)
        beobachter_->Entfernt(*this);
    beenden();
}

void Zeichnung::Groesse(QSize Pixel, double Dpi)
{
    if (Dpi > 0 && Dpi != dpi_) {
        dpi_ = Dpi;
        schriften_.clear();
    }
    if (Pixel == bild_.size())
        return;
    EbenenVergessen();
    beenden();
    geloescht_ = false;
    bild_ = QImage(Pixel.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    bild_.fill(FarbeAusNummer(BackColor));
}

void Zeichnung::SetFontSize(double Punkte)
{
    const double pixel = std::round(Punkte * dpi_ / 72.0);
    fontSize_ = pixel * 72.0 / dpi_;
}

const Zeichnung::Schrift& Zeichnung::schrift()
{
    const int pixel = std::max(1, static_cast<int>(std::lround(fontSize_ * dpi_ / 72.0)));
    const auto schluessel = std::make_tuple(fontName_, pixel, fontBold_);
    auto it = schriften_.find(schluessel);
    if (it == schriften_.end()) {
        QFont f(fontName_);
        f.setPixelSize(pixel);
        f.setBold(fontBold_);
        f.setStyleStrategy(QFont::NoAntialias);
        it = schriften_.emplace(schluessel, Schrift{f, QFontMetricsF(f), schluessel}).first;
    }
    return it->second;
}

QPainter& Zeichnung::maler()
{
    geloescht_ = false;
    if (!maler_) {
        maler_ = std::make_unique<QPainter>(&bild_);
        maler_->setRenderHint(QPainter::Antialiasing, false);
        maler_->setRenderHint(QPainter::TextAntialiasing, false);
    }
    return *maler_;
}

void Zeichnung::beenden()
{
    if (maler_) {
        maler_->end();
        maler_.reset();
    }
}

bool Zeichnung::zeichenbar() const
{
    return ScaleWidth > 0 && ScaleHeight > 0 && !bild_.isNull() && std::isfinite(ScaleWidth)
        && std::isfinite(ScaleHeight);
}

Zeichnung::Zustand Zeichnung::AktuellerZustand() const
{
    return Zustand{ForeColor, FillColor, FillStyle, DrawWidth, fontSize_, fontBold_, fontName_};
}

void Zeichnung::zustandSetzen(const Zustand& z)
{
    ForeColor = z.ForeColor;
    FillColor = z.FillColor;
    FillStyle = z.FillStyle;
    DrawWidth = z.DrawWidth;
    fontSize_ = z.FontSize;
    fontBold_ = z.FontBold;
    fontName_ = z.FontName;
}

void Zeichnung::aufzeichnen(Art art, double x1, double y1, double x2, double y2, double r, const QString& text)
{
    if (beobachter_)
        beobachter_->Gezeichnet(*this, Primitiv{art, x1, y1, x2, y2, r, text, AktuellerZustand()});
}

bool Zeichnung::vorZeichnen(Art art, double x1, double y1, double x2, double y2, double r, const QString& text)
{
    aufzeichnen(art, x1, y1, x2, y2, r, text);
    return !ebenen_.an || ebeneVorZeichnen(art, x1, y1, x2, y2, r, text);
}

void Zeichnung::Cls()
{
    aufzeichnen(Art::Cls, 0, 0, 0, 0, 0, QString());
    EbenenVergessen();
    clsMalen();
}

void Zeichnung::clsMalen()
{
    beenden();
    bild_.fill(FarbeAusNummer(BackColor));
    if (!Picture.isNull() && !bild_.isNull()) {
        QPainter p(&bild_);
        p.drawImage(0, 0, Picture);
    }
    CurrentX = 0;
    CurrentY = 0;
    geloescht_ = true;
}

void Zeichnung::PictureSetzen(const QImage& Bild)
{
    Picture = Bild;
    Cls();
}

void Zeichnung::Line(double x1, double y1, double x2, double y2)
{
    if (!zeichenbar())
        return;
    if (!vorZeichnen(Art::Linie, x1, y1, x2, y2, 0, QString())) {
        CurrentX = x2;
        CurrentY = y2;
        return;
    }
    QPainter& p = maler();
    p.setPen(QPen(FarbeAusNummer(ForeColor), std::max(1, DrawWidth), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(px(x1), py(y1)), QPointF(px(x2), py(y2)));
    CurrentX = x2;
    CurrentY = y2;
}

void Zeichnung::kasten(Art art, double x1, double y1, double x2, double y2)
{
    if (!zeichenbar())
        return;
    if (!vorZeichnen(art, x1, y1, x2, y2, 0, QString())) {
        CurrentX = x2;
        CurrentY = y2;
        return;
    }
    const QRectF r = QRectF(QPointF(px(x1), py(y1)), QPointF(px(x2), py(y2))).normalized();
    const QColor linie = FarbeAusNummer(ForeColor);
    const bool schraffiert =
        art == Art::Rahmen && schraffieren(Muster(FillStyle), FarbeAusNummer(FillColor).rgb(), r, true, [&r](QPainter& m) {
            m.drawRect(r);
        });
    QPainter& p = maler();
    p.setPen(QPen(linie, std::max(1, DrawWidth), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    if (art == Art::Kasten)
        p.setBrush(linie);
    else if (schraffiert)
        p.setBrush(Qt::NoBrush);
    else
        p.setBrush(QBrush(FarbeAusNummer(FillColor), Muster(FillStyle)));
    p.drawRect(r);
    CurrentX = x2;
    CurrentY = y2;
}

bool Zeichnung::schraffieren(Qt::BrushStyle stil, QRgb farbe, const QRectF& umriss, bool kasten,
                             const std::function<void(QPainter&)>& form)
{
    if (stil < Qt::HorPattern || stil > Qt::DiagCrossPattern || bild_.depth() != 32)
        return false;
    if (!(std::fabs(umriss.left()) < 1e6 && std::fabs(umriss.right()) < 1e6 && std::fabs(umriss.top()) < 1e6
          && std::fabs(umriss.bottom()) < 1e6))
        return false;
    const int w = bild_.width();
    const int h = bild_.height();
    // The rows and columns the shape may cover (a pixel more on every side).
    const int x0 = std::max(0, static_cast<int>(std::floor(umriss.left())) - 2);
    const int y0 = std::max(0, static_cast<int>(std::floor(umriss.top())) - 2);
    const int x1 = std::min(w, static_cast<int>(std::ceil(umriss.right())) + 2);
    const int y1 = std::min(h, static_cast<int>(std::ceil(umriss.bottom())) + 2);
    if (x0 >= x1 || y0 >= y1)
        return true;  // nothing of it falls into the drawing
    // The pixels the shape's fill covers are found as the painter finds them for any brush:
    // the same shape filled plainly into a grey mask, moved by whole pixels (which changes
    // nothing in how it rounds). The painter lays a hatch through its general texture
    // path, pixel by pixel, which cost most of the drawing of a hatched target; here the
    // hatch's pixels are set along the covered runs, one in every 8 on a row.
    const auto maske = [&form](int mx, int my, int mb, int mh) {
        QImage m(mb, mh, QImage::Format_Grayscale8);
        if (m.isNull())
            return m;
        m.fill(0);
        QPainter p(&m);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255));
        p.translate(-mx, -my);
        form(p);
        return m;
    };
    const std::array<uint8_t, 8>& kachel = Kachel(stil);
    const auto setzen = [&kachel, farbe](QRgb* zeile, int y, int a, int b) {
        const uint8_t k = kachel[static_cast<std::size_t>(y & 7)];
        for (int bit = 0; bit < 8; ++bit) {
            if (!(k & (1u << bit)))
                continue;
            for (int x = a + ((bit - a) & 7); x < b; x += 8)
                zeile[x] = farbe;
        }
    };
    const auto lauf = [](const uchar* z, int n, int& a, int& b) {
        const void* anfang = std::memchr(z, 255, static_cast<std::size_t>(n));
        if (!anfang)
            return false;
        a = static_cast<int>(static_cast<const uchar*>(anfang) - z);
        const void* ende = std::memchr(z + a, 0, static_cast<std::size_t>(n - a));
        b = ende ? static_cast<int>(static_cast<const uchar*>(ende) - z) : n;
        return true;
    };
    if (kasten) {
        // A box covers the same columns on each of its rows: one strip of columns across
        // its middle gives the rows, one row the columns, and only these are painted.
        const int mitte = static_cast<int>(std::floor((umriss.left() + umriss.right()) / 2));
        const int sa = std::max(static_cast<int>(std::floor(umriss.left())) - 1, mitte - 8);
        const int sb = std::min(static_cast<int>(std::ceil(umriss.right())) + 1, mitte + 8);
        if (sa >= sb)
            return false;
        const QImage streifen = maske(sa, y0, sb - sa, y1 - y0);
        if (streifen.isNull())
            return false;
        int ya = -1, yb = -1;
        for (int y = 0; y < streifen.height() && ya < 0; ++y)
            if (std::memchr(streifen.constScanLine(y), 255, static_cast<std::size_t>(streifen.width())))
                ya = y;
        if (ya < 0)
            return true;
        yb = ya + 1;
        while (yb < streifen.height()
               && std::memchr(streifen.constScanLine(yb), 255, static_cast<std::size_t>(streifen.width())))
            ++yb;
        const QImage reihe = maske(x0, y0 + ya, x1 - x0, 1);
        int xa = 0, xb = 0;
        if (reihe.isNull())
            return false;
        if (!lauf(reihe.constScanLine(0), reihe.width(), xa, xb))
            return true;
        if (!bild_.isDetached())
            beenden();
        geloescht_ = false;
        for (int y = y0 + ya; y < y0 + yb; ++y)
            setzen(reinterpret_cast<QRgb*>(bild_.scanLine(y)), y, x0 + xa, x0 + xb);
        return true;
    }
    const QImage m = maske(x0, y0, x1 - x0, y1 - y0);
    if (m.isNull())
        return false;
    if (!bild_.isDetached())
        beenden();
    geloescht_ = false;
    for (int y = y0; y < y1; ++y) {
        const uchar* mz = m.constScanLine(y - y0);
        auto* zeile = reinterpret_cast<QRgb*>(bild_.scanLine(y));
        int a = 0;
        while (a < m.width()) {
            // The runs of covered pixels (the fill of a circle is one a row).
            int ra = 0, rb = 0;
            if (!lauf(mz + a, m.width() - a, ra, rb))
                break;
            setzen(zeile, y, x0 + a + ra, x0 + a + rb);
            a += rb;
        }
    }
    return true;
}

void Zeichnung::LineBF(double x1, double y1, double x2, double y2)
{
    kasten(Art::Kasten, x1, y1, x2, y2);
}

void Zeichnung::LineB(double x1, double y1, double x2, double y2)
{
    kasten(Art::Rahmen, x1, y1, x2, y2);
}

void Zeichnung::Circle(double x, double y, double r)
{
    if (!zeichenbar())
        return;
    if (!vorZeichnen(Art::Kreis, x, y, 0, 0, r, QString())) {
        CurrentX = x;
        CurrentY = y;
        return;
    }
    const double rp = std::fabs(px(r));
    const double mx = px(x);
    const double my = py(y);
    const int breite = std::max(1, DrawWidth);
    if (breite > std::max(bild_.width(), bild_.height())) {
        // A line wider than the picture covers everything within half its width of the
        // circle: that area is filled in the line colour. (Writing detaches a picture
        // shared with a copy: the painter ends first.)
        if (!bild_.isDetached())
            beenden();
        geloescht_ = false;
        scheibeFuellen(bild_, mx, my, rp + breite / 2.0, FarbeAusNummer(ForeColor).rgb());
        CurrentX = x;
        CurrentY = y;
        return;
    }
    const bool einfach = FillStyle == Voll || FillStyle == Transparent;
    if (einfach && rp <= kMaskeRadius && breite <= kMaskeLinie && std::isfinite(mx) && std::isfinite(my)
        && std::fabs(mx) < 1e6 && std::fabs(my) < 1e6) {
        const double ix = std::floor(mx);
        const double iy = std::floor(my);
        if (const Laeufe* m = kreisLaeufe(mx - ix, my - iy, rp, breite, FillStyle == Voll)) {
            const int x0 = static_cast<int>(ix);
            const int y0 = static_cast<int>(iy);
            laeufeSetzen(m->flaeche, *m, x0, y0, PixelFarbe(FillColor));
            laeufeSetzen(m->linie, *m, x0, y0, PixelFarbe(ForeColor));
            CurrentX = x;
            CurrentY = y;
            return;
        }
    }
    const bool schraffiert = schraffieren(Muster(FillStyle), FarbeAusNummer(FillColor).rgb(),
                                          QRectF(mx - rp, my - rp, 2 * rp, 2 * rp), false,
                                          [&](QPainter& m) { m.drawEllipse(QPointF(mx, my), rp, rp); });
    QPainter& p = maler();
    p.setPen(QPen(FarbeAusNummer(ForeColor), breite));
    p.setBrush(schraffiert ? QBrush(Qt::NoBrush) : QBrush(FarbeAusNummer(FillColor), Muster(FillStyle)));
    p.drawEllipse(QPointF(mx, my), rp, rp);
    CurrentX = x;
    CurrentY = y;
}

const Zeichnung::Laeufe* Zeichnung::kreisLaeufe(double fx, double fy, double r, int breite, bool gefuellt)
{
    return Nachschlagen(kreise_, KreisSchluessel{fx, fy, r, breite, gefuellt}, maskenZaehler_, [&](Laeufe& l) {
        // The painter draws the circle once into a grey picture: line pixels light, fill
        // pixels dark. Moving by whole pixels changes nothing in how the painter rounds, so
        // the runs are the same pixels it would set in the drawing itself.
        const int rand = static_cast<int>(std::ceil(r)) + breite + 2;
        const int seite = 2 * rand + 1;
        laeufeZeichnen(seite, seite, rand, l, [&](QPainter& p) {
            p.setPen(QPen(QColor(255, 255, 255), breite));
            p.setBrush(gefuellt ? QBrush(QColor(128, 128, 128)) : QBrush(Qt::NoBrush));
            p.drawEllipse(QPointF(rand + fx, rand + fy), r, r);
        });
        l.huelleSetzen();
    });
}

bool Zeichnung::laeufeZeichnen(int breite, int hoehe, int rand, Laeufe& l, const std::function<void(QPainter&)>& malen)
{
    if (breite <= 0 || hoehe <= 0 || static_cast<qint64>(breite) * hoehe > kMaskePixel) {
        l.nurMaler = true;
        return false;
    }
    QImage maske(breite, hoehe, QImage::Format_Grayscale8);
    if (maske.isNull()) {
        l.nurMaler = true;
        return false;
    }
    maske.fill(0);
    {
        QPainter p(&maske);
        p.setRenderHint(QPainter::Antialiasing, false);
        malen(p);
    }
    auto& linie = l.linie;
    auto& flaeche = l.flaeche;
    // The size and the rows are read once: a call per pixel cost more than the runs.
    const uchar* const bits = maske.constBits();
    const qsizetype zeilenLaenge = maske.bytesPerLine();
    for (int y = 0; y < hoehe; ++y) {
        const uchar* zeile = bits + y * zeilenLaenge;
        int x = 0;
        while (x < breite) {
            const uchar wert = zeile[x];
            if (wert == 0) {
                ++x;
                continue;
            }
            int ende = x + 1;
            while (ende < breite && zeile[ende] == wert)
                ++ende;
            (wert == 255 ? linie : flaeche).push_back(Lauf{y - rand, x - rand, ende - x});
            x = ende;
        }
    }
    return true;
}

void Zeichnung::Laeufe::huelleSetzen()
{
    links = oben = std::numeric_limits<int>::max();
    rechts = unten = std::numeric_limits<int>::min();
    for (const auto* v : {&linie, &flaeche, &hof})
        for (const Lauf& l : *v) {
            links = std::min(links, l.x);
            rechts = std::max(rechts, l.x + l.n - 1);
            oben = std::min(oben, l.y);
            unten = std::max(unten, l.y);
        }
    if (links > rechts) {
        links = oben = 0;
        rechts = unten = -1;
    }
}

std::size_t Zeichnung::TextHash::operator()(const TextSchluessel& k) const
{
    std::size_t h = qHash(std::get<0>(k));
    const auto dazu = [&h](std::size_t w) { h ^= w + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    dazu(qHash(std::get<1>(k)));
    dazu(std::hash<int>()(std::get<2>(k)));
    dazu(std::get<3>(k) ? 1u : 0u);
    dazu(std::hash<double>()(std::get<4>(k)));
    dazu(std::hash<double>()(std::get<5>(k)));
    return h;
}

std::size_t Zeichnung::KreisHash::operator()(const KreisSchluessel& k) const
{
    std::size_t h = std::hash<double>()(std::get<0>(k));
    const auto dazu = [&h](std::size_t w) { h ^= w + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    dazu(std::hash<double>()(std::get<1>(k)));
    dazu(std::hash<double>()(std::get<2>(k)));
    dazu(std::hash<int>()(std::get<3>(k)));
    dazu(std::get<4>(k) ? 1u : 0u);
    return h;
}

Zeichnung::Laeufe& Zeichnung::textEintrag(const QString& text, const Schrift& s, double fx, double fy, bool& neu)
{
    // One entry holds a text's runs and its halo: a shot number is looked up once per
    // drawing, in a hash (a redraw of a picture target prints every number again).
    ++maskenZaehler_;
    TextSchluessel schluessel{text, std::get<0>(s.schluessel), std::get<1>(s.schluessel), std::get<2>(s.schluessel),
                              fx, fy};
    auto it = texte_.find(schluessel);
    neu = it == texte_.end();
    if (neu) {
        Platzmachen(texte_);
        it = texte_.emplace(std::move(schluessel), Laeufe{}).first;
    }
    it->second.zuletzt = maskenZaehler_;
    return it->second;
}

const Zeichnung::Laeufe* Zeichnung::textLaeufe(Laeufe& l, bool neu, const QString& text, const Schrift& s, double fx,
                                               double fy)
{
    // Noted the first time (the painter draws it), runs from the second on.
    if (neu)
        return nullptr;
    if (!l.fertig) {
        l.fertig = true;
        const int pixel = std::get<1>(s.schluessel);
        // Sizes in 64 bits: a large font makes them too large for a mask, never negative.
        const qint64 rand = 2 * static_cast<qint64>(pixel) + 2;
        const double breiteF = std::ceil(s.metrik.horizontalAdvance(text)) + 2.0 * static_cast<double>(rand);
        const double hoeheF = std::ceil(s.metrik.height()) + 2.0 * static_cast<double>(rand);
        if (!(breiteF * hoeheF <= static_cast<double>(kMaskePixel))) {
            l.nurMaler = true;
        } else {
            const int breite = static_cast<int>(breiteF);
            const int hoehe = static_cast<int>(hoeheF);
            if (laeufeZeichnen(breite, hoehe, static_cast<int>(rand), l, [&](QPainter& p) {
                    p.setRenderHint(QPainter::TextAntialiasing, false);
                    p.setFont(s.font);
                    p.setPen(QColor(255, 255, 255));
                    p.drawText(QPointF(rand + fx, rand + fy + s.metrik.ascent()), text);
                }))
                l.nurMaler = !l.flaeche.empty();
            l.huelleSetzen();
        }
    }
    return l.nurMaler ? nullptr : &l;
}

void Zeichnung::laeufeSetzen(const std::vector<Lauf>& laeufe, const Laeufe& huelle, int x0, int y0, QRgb farbe)
{
    if (laeufe.empty())
        return;
    // The painter writes straight into the image's pixels, so runs can go in between its
    // strokes; only a picture shared with a copy must end the painter first, as writing
    // detaches it.
    if (!bild_.isDetached())
        beenden();
    geloescht_ = false;
    const int w = bild_.width();
    const int h = bild_.height();
    uchar* bits = bild_.bits();
    const qsizetype zeilenLaenge = bild_.bytesPerLine();
    if (x0 + huelle.links >= 0 && x0 + huelle.rechts < w && y0 + huelle.oben >= 0 && y0 + huelle.unten < h) {
        // All inside (a shape away from the edge): no run is clipped. Its rows are asked
        // for at once, so that they come into the cache together.
        uchar* const ursprung = bits + static_cast<qsizetype>(y0) * zeilenLaenge + static_cast<qsizetype>(x0) * 4;
        for (int y = huelle.oben; y <= huelle.unten; ++y) {
            uchar* zeile = ursprung + y * zeilenLaenge;
            __builtin_prefetch(zeile + huelle.links * 4, 1);
            __builtin_prefetch(zeile + huelle.rechts * 4, 1);
        }
        for (const Lauf& l : laeufe) {
            auto* a = reinterpret_cast<QRgb*>(ursprung + l.y * zeilenLaenge) + l.x;
            std::fill(a, a + l.n, farbe);
        }
        return;
    }
    for (const Lauf& l : laeufe) {
        const int y = y0 + l.y;
        if (y < 0 || y >= h)
            continue;
        const int a = std::max(0, x0 + l.x);
        const int b = std::min(w, x0 + l.x + l.n);
        if (a >= b)
            continue;
        auto* zeile = reinterpret_cast<QRgb*>(bits + y * zeilenLaenge);
        std::fill(zeile + a, zeile + b, farbe);
    }
}

bool Zeichnung::umrandungLaeufe(Laeufe& l, const QString& text, const Schrift& s, double fx, double fy)
{
    // The halo's place depends only on the text, its font and where it starts inside its
    // first pixel: every redraw prints the same numbers at the same places (a picture
    // target burns all its markers in again at every hit), so it is found once and kept.
    l.hofFertig = true;
    l.hofOhne = true;

    // The text's pixels in a mask one pixel larger on every side, drawn as the text is.
    const int rand = 2;
    const double breiteF = std::ceil(s.metrik.horizontalAdvance(text)) + 2.0 * rand + 2;
    const double hoeheF = std::ceil(s.metrik.height()) + 2.0 * rand;
    if (!(breiteF * hoeheF <= static_cast<double>(kMaskePixel)))
        return false;
    const int breite = static_cast<int>(breiteF);
    const int hoehe = static_cast<int>(hoeheF);
    QImage maske(breite, hoehe, QImage::Format_Grayscale8);
    if (maske.isNull())
        return false;
    maske.fill(0);
    {
        QPainter p(&maske);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setFont(s.font);
        p.setPen(QColor(255, 255, 255));
        p.drawText(QPointF(rand + fx, rand + fy + s.metrik.ascent()), text);
    }
    // The halo: pixels next to the text's (diagonals too) that are not the text's, as runs
    // per row relative to the pixel the text starts in.
    const uchar* const bits = maske.constBits();
    const qsizetype zeilenLaenge = maske.bytesPerLine();
    const auto imText = [&](int mx, int my) {
        return mx >= 0 && my >= 0 && mx < breite && my < hoehe && bits[my * zeilenLaenge + mx] != 0;
    };
    for (int my = 0; my < hoehe; ++my) {
        int lauf = -1;
        for (int mx = 0; mx <= breite; ++mx) {
            bool halo = false;
            if (mx < breite && !imText(mx, my))
                for (int dy = -1; dy <= 1 && !halo; ++dy)
                    for (int dx = -1; dx <= 1 && !halo; ++dx)
                        halo = imText(mx + dx, my + dy);
            if (halo && lauf < 0)
                lauf = mx;
            if (!halo && lauf >= 0) {
                l.hof.push_back(Lauf{my - rand, lauf - rand, mx - lauf});
                lauf = -1;
            }
        }
    }
    l.hofOhne = false;
    l.huelleSetzen();
    return true;
}

void Zeichnung::umrandungSetzen(Laeufe& l, const QString& text, const Schrift& s, int x0, int y0, double fx,
                                double fy, QRgb farbe)
{
    if (bild_.depth() != 32 || std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); }))
        return;
    if (!l.hofFertig)
        umrandungLaeufe(l, text, s, fx, fy);
    if (l.hofOhne || l.hof.empty())
        return;
    if (!bild_.isDetached())
        beenden();
    const int w = bild_.width();
    const int h = bild_.height();
    // The halo's runs as they fall on the drawing (the rows found from the first, as a
    // call per row cost as much as the pixels); away from the edge none is clipped.
    uchar* const bits = bild_.bits();
    const qsizetype zeilenLaenge = bild_.bytesPerLine();
    const bool innen = x0 + l.links >= 0 && x0 + l.rechts < w && y0 + l.oben >= 0 && y0 + l.unten < h;
    if (innen && l.hofZeile != zeilenLaenge) {
        // Away from the edge the halo is a list of pixels: a halo's runs are a pixel or
        // two long, so a step per run cost more than one per pixel.
        l.hofVersatz.clear();
        for (const Lauf& r : l.hof)
            for (int i = 0; i < r.n; ++i)
                l.hofVersatz.push_back(r.y * zeilenLaenge / 4 + r.x + i);
        l.hofZeile = zeilenLaenge;
    }
    QRgb* const ursprung = innen ? reinterpret_cast<QRgb*>(bits + static_cast<qsizetype>(y0) * zeilenLaenge) + x0 : nullptr;
    if (innen)
        // The rows under the halo are read first and are seldom in the cache (a picture
        // target's picture is large): all are asked for at once, so they arrive together
        // rather than one after the other as the count reaches them.
        for (int y = l.oben; y <= l.unten; ++y) {
            const QRgb* zeile = ursprung + static_cast<qsizetype>(y) * (zeilenLaenge / 4);
            __builtin_prefetch(zeile + l.links);
            __builtin_prefetch(zeile + l.rechts);
        }
    const auto aufDemBild = [&](auto&& tun) {
        if (innen) {
            for (const qsizetype v : l.hofVersatz)
                tun(ursprung + v, 0, 1);
            return;
        }
        for (const Lauf& r : l.hof) {
            const int by = y0 + r.y;
            if (by < 0 || by >= h)
                continue;
            const int a = std::max(0, x0 + r.x);
            const int b = std::min(w, x0 + r.x + r.n);
            if (a < b)
                tun(reinterpret_cast<QRgb*>(bits + by * zeilenLaenge), a, b);
        }
    };
    // The ground: the colour most of the halo already has (of equally many, the lowest
    // number). A halo has few colours: they are counted in a short list, the run of one
    // colour at a time.
    auto& anzahl = umrandungsFarben_;
    anzahl.clear();
    QRgb letzte = 0;
    int folge = 0;
    const auto zaehlen = [&anzahl](QRgb f, int n) {
        for (auto& [g, k] : anzahl)
            if (g == f) {
                k += n;
                return;
            }
        anzahl.emplace_back(f, n);
    };
    aufDemBild([&](const QRgb* zeile, int a, int b) {
        for (int i = a; i < b; ++i) {
            const QRgb f = zeile[i] | 0xFF000000u;
            if (f == letzte && folge > 0) {
                ++folge;
                continue;
            }
            if (folge > 0)
                zaehlen(letzte, folge);
            letzte = f;
            folge = 1;
        }
    });
    if (folge > 0)
        zaehlen(letzte, folge);
    if (anzahl.empty())
        return;
    QRgb grund = anzahl.front().first;
    int meiste = anzahl.front().second;
    for (const auto& [f, n] : anzahl)
        if (n > meiste || (n == meiste && f < grund)) {
            grund = f;
            meiste = n;
        }
    const auto abstand = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    };
    const QRgb schriftFarbe = farbe | 0xFF000000u;
    const bool eigenerGrund = abstand(grund, schriftFarbe) < 160;
    if (eigenerGrund) {
        // Black or white by the text's brightness as the eye sees it (pure green is bright).
        grund = 2126 * qRed(schriftFarbe) + 7152 * qGreen(schriftFarbe) + 722 * qBlue(schriftFarbe) >= 1280000
            ? qRgb(0, 0, 0)
            : qRgb(255, 255, 255);
        aufDemBild([&](QRgb* zeile, int a, int b) { std::fill(zeile + a, zeile + b, grund); });
        return;
    }
    aufDemBild([&](QRgb* zeile, int a, int b) {
        for (int i = a; i < b; ++i) {
            // On other ground, what has the text's own colour (another hit beside it)
            // stays: the halo takes away strokes that cross the digits, not the hits. A
            // pixel of the ground already stays as it is.
            const QRgb p = zeile[i];
            if (p != grund && abstand(p | 0xFF000000u, schriftFarbe) >= 160)
                zeile[i] = grund;
        }
    });
}

void Zeichnung::Print(const QString& Text)
{
    if (!zeichenbar())
        return;
    if (!vorZeichnen(Art::Text, CurrentX, CurrentY, 0, 0, 0, Text)) {
        CurrentY += TextHeight(Text);
        CurrentX = 0;
        return;
    }
    const Schrift& s = schrift();
    const double x = px(CurrentX);
    const double y = py(CurrentY);
    const QRgb farbe = PixelFarbe(ForeColor);
    const Laeufe* m = nullptr;
    const bool kurz = Text.size() <= kTextMaskeLaenge;
    if ((TextUmrandung || kurz) && std::isfinite(x) && std::isfinite(y) && std::fabs(x) < 1e6 && std::fabs(y) < 1e6) {
        const double ix = std::floor(x);
        const double iy = std::floor(y);
        bool neu = false;
        Laeufe& l = textEintrag(Text, s, x - ix, y - iy, neu);
        if (TextUmrandung)
            umrandungSetzen(l, Text, s, static_cast<int>(ix), static_cast<int>(iy), x - ix, y - iy, farbe);
        if (kurz) {
            m = textLaeufe(l, neu, Text, s, x - ix, y - iy);
            if (m)
                laeufeSetzen(m->linie, *m, static_cast<int>(ix), static_cast<int>(iy), farbe);
        }
    }
    if (!m) {
        QPainter& p = maler();
        p.setFont(s.font);
        p.setPen(QColor(farbe));
        p.drawText(QPointF(x, y + s.metrik.ascent()), Text);
    }
    CurrentY += TextHeight(Text);
    CurrentX = 0;
}

double Zeichnung::TextWidth(const QString& Text)
{
    if (bild_.width() <= 0)
        return 0;
    return schrift().metrik.horizontalAdvance(Text) * ScaleWidth / bild_.width();
}

double Zeichnung::TextHeight(const QString& Text)
{
    (void)Text;
    if (bild_.height() <= 0)
        return 0;
    return schrift().metrik.height() * ScaleHeight / bild_.height();
}

const QImage& Zeichnung::Bild()
{
    festmachen();
    beenden();
    return bild_;
}

void Zeichnung::BildSetzen(const QImage& Bild)
{
    if (Bild.isNull())
        return;
    EbenenVergessen();
    beenden();
    geloescht_ = false;
    QPainter p(&bild_);
    p.drawImage(QRect(QPoint(0, 0), bild_.size()), Bild);
}

void Zeichnung::BildUebernehmen(QImage&& Bild)
{
    EbenenVergessen();
    beenden();
    geloescht_ = false;
    bild_ = std::move(Bild);
}

QImage Zeichnung::BildAbgeben()
{
    EbenenVergessen();
    beenden();
    geloescht_ = false;
    return std::exchange(bild_, QImage());
}

bool Zeichnung::EbeneSetzen(const QImage& Ebene)
{
    if (Ebene.isNull() || Ebene.size() != bild_.size() || Ebene.format() != bild_.format())
        return false;
    EbenenVergessen();
    beenden();
    geloescht_ = false;
    bild_ = Ebene;
    return true;
}


// ---- layers -------------------------------------------------------------------------------

bool Zeichnung::Schritt::operator==(const Schritt& o) const
{
    // Only what the kind of primitive draws with: a box keeps no font, a text no fill.
    const Zustand& a = p.zustand;
    const Zustand& b = o.p.zustand;
    if (p.art != o.p.art || p.x1 != o.p.x1 || p.y1 != o.p.y1 || skalaB != o.skalaB || skalaH != o.skalaH
        || a.ForeColor != b.ForeColor)
        return false;
    switch (p.art) {
    case Art::Cls: return true;
    case Art::Linie:
    case Art::Kasten: return p.x2 == o.p.x2 && p.y2 == o.p.y2 && a.DrawWidth == b.DrawWidth;
    case Art::Rahmen:
        return p.x2 == o.p.x2 && p.y2 == o.p.y2 && a.DrawWidth == b.DrawWidth && a.FillColor == b.FillColor
            && a.FillStyle == b.FillStyle;
    case Art::Kreis:
        return p.r == o.p.r && a.DrawWidth == b.DrawWidth && a.FillColor == b.FillColor && a.FillStyle == b.FillStyle;
    case Art::Text:
        return umrandung == o.umrandung && a.FontSize == b.FontSize && a.FontBold == b.FontBold
            && a.FontName == b.FontName && p.text == o.p.text;
    }
    return false;
}

std::vector<QRect> Zeichnung::flaechen(const Schritt& s)
{
    // Generous bounds: a wide pen sticks out by half its width, a mitred corner by
    // width / sqrt(2), and a rounded cap, a circle's outline and the rounding of the
    // pixel grid add a little more; a text's glyphs and its halo may reach beyond its
    // advance and height.
    const QRect ganz = bild_.rect();
    const double breite = std::max(1, s.p.zustand.DrawWidth);
    const double rand = breite + 3;
    std::vector<QRect> r;
    const auto dazu = [&](QRectF f) {
        if (!std::isfinite(f.left()) || !std::isfinite(f.top()) || !std::isfinite(f.right()) || !std::isfinite(f.bottom())
            || std::fabs(f.left()) > 1e7 || std::fabs(f.top()) > 1e7 || std::fabs(f.right()) > 1e7
            || std::fabs(f.bottom()) > 1e7) {
            r.push_back(ganz);
            return;
        }
        const QRect q = f.toAlignedRect().intersected(ganz);
        if (!q.isEmpty())
            r.push_back(q);
    };
    const auto umgeben = [&](double ax, double ay, double bx, double by) {
        dazu(QRectF(QPointF(std::min(ax, bx) - rand, std::min(ay, by) - rand),
                    QPointF(std::max(ax, bx) + rand, std::max(ay, by) + rand)));
    };
    const double ax = px(s.p.x1), ay = py(s.p.y1), bx = px(s.p.x2), by = py(s.p.y2);
    switch (s.p.art) {
    case Art::Cls:
        r.push_back(ganz);
        break;
    case Art::Linie:
    case Art::Kasten:
        umgeben(ax, ay, bx, by);
        break;
    case Art::Rahmen:
        if (s.p.zustand.FillStyle == Transparent) {
            // An outline only: its four sides.
            umgeben(ax, ay, bx, ay);
            umgeben(ax, by, bx, by);
            umgeben(ax, ay, ax, by);
            umgeben(bx, ay, bx, by);
        } else {
            umgeben(ax, ay, bx, by);
        }
        break;
    case Art::Kreis: {
        if (breite > std::max(bild_.width(), bild_.height())) {
            r.push_back(ganz);
            break;
        }
        const double rp = std::fabs(px(s.p.r));
        umgeben(ax - rp, ay - rp, ax + rp, ay + rp);
        break;
    }
    case Art::Text: {
        const Schrift& f = schrift();
        const double pixel = std::get<1>(f.schluessel);
        const double weite = f.metrik.horizontalAdvance(s.p.text);
        const double hoehe = f.metrik.height();
        const double um = pixel + 4;
        dazu(QRectF(ax - um, ay - um, weite + 2 * um, hoehe + 2 * um));
        break;
    }
    }
    return r;
}

namespace {

// Copies the part q of one 32-bit image into the same place of another, row by row (whole
// rows of images alike in one go).
void zeilenKopieren(QImage& ziel, const QImage& quelle, const QRect& q)
{
    if (q.left() == 0 && q.width() == ziel.width() && ziel.bytesPerLine() == quelle.bytesPerLine()
        && static_cast<qsizetype>(q.width()) * 4 == ziel.bytesPerLine()) {
        std::memcpy(ziel.scanLine(q.top()), quelle.constScanLine(q.top()),
                    static_cast<size_t>(ziel.bytesPerLine()) * static_cast<size_t>(q.height()));
        return;
    }
    const auto laenge = static_cast<size_t>(q.width()) * 4;
    for (int y = q.top(); y <= q.bottom(); ++y)
        std::memcpy(ziel.scanLine(y) + q.left() * 4, quelle.constScanLine(y) + q.left() * 4, laenge);
}

} // namespace

void Zeichnung::zurueckkopieren(const QRect& r)
{
    const QRect q = r.intersected(bild_.rect()).intersected(ebenen_.bild.rect());
    if (q.isEmpty())
        return;
    if (!bild_.isDetached())
        beenden();
    zeilenKopieren(bild_, ebenen_.bild, q);
    geaendert(q);
}

void Zeichnung::abspielen(const Schritt& s)
{
    const Zustand alt = AktuellerZustand();
    const bool altUmrandung = TextUmrandung;
    const double altX = CurrentX, altY = CurrentY, altB = ScaleWidth, altH = ScaleHeight;
    zustandSetzen(s.p.zustand);
    TextUmrandung = s.umrandung;
    ScaleWidth = s.skalaB;
    ScaleHeight = s.skalaH;
    abspielen_ = true;
    switch (s.p.art) {
    case Art::Cls: break;
    case Art::Linie: Line(s.p.x1, s.p.y1, s.p.x2, s.p.y2); break;
    case Art::Kasten:
    case Art::Rahmen: kasten(s.p.art, s.p.x1, s.p.y1, s.p.x2, s.p.y2); break;
    case Art::Kreis: Circle(s.p.x1, s.p.y1, s.p.r); break;
    case Art::Text:
        CurrentX = s.p.x1;
        CurrentY = s.p.y1;
        Print(s.p.text);
        break;
    }
    abspielen_ = false;
    zustandSetzen(alt);
    TextUmrandung = altUmrandung;
    CurrentX = altX;
    CurrentY = altY;
    ScaleWidth = altB;
    ScaleHeight = altH;
}

void Zeichnung::EbenenCls()
{
    aufzeichnen(Art::Cls, 0, 0, 0, 0, 0, QString());
    Ebenen& e = ebenen_;
    festmachen();
    if (e.zeichnen)
        EbenenEnde();
    const bool passt = e.gueltig && !Beobachtet() && e.groesse == bild_.size() && e.hinten == BackColor
        && e.bildSchluessel == Picture.cacheKey() && e.dpi == dpi_ && e.bild.size() == bild_.size();
    if (!passt) {
        EbenenVergessen();
        clsMalen();
        geaendert(bild_.rect());
        // The kept pixels are copied row by row as 32-bit pixels.
        if (Beobachtet() || bild_.isNull() || bild_.depth() != 32)
            return;
        e.an = true;
        e.groesse = bild_.size();
        e.hinten = BackColor;
        e.bildSchluessel = Picture.cacheKey();
        e.dpi = dpi_;
        e.zeichnen = true;
        return;
    }
    // The pixels stay: those the redraw draws alike are there already.
    CurrentX = 0;
    CurrentY = 0;
    geloescht_ = false;
    e.zeichnen = true;
    e.vergleichen = true;
    e.pos = 0;
    e.nachBasis = false;
    e.inOben = false;
    e.obenVergleichen = false;
    e.neu.clear();
    e.mitteNeu.clear();
    e.obenNeu.clear();
}

bool Zeichnung::ebeneVorZeichnen(Art art, double x1, double y1, double x2, double y2, double r, const QString& text)
{
    if (abspielen_)
        return true;
    Ebenen& e = ebenen_;
    Schritt s{Primitiv{art, x1, y1, x2, y2, r, text, AktuellerZustand()}, art == Art::Text && TextUmrandung, ScaleWidth,
              ScaleHeight};
    if (e.zeichnen && e.vergleichen) {
        if (e.pos < e.basis.size() && e.basis[e.pos] == s) {
            ++e.pos;
            geloescht_ = false;
            return false;
        }
        basisAufloesen();
    }
    if (e.zeichnen && e.inOben && e.obenVergleichen) {
        if (e.obenPos < e.oben.size() && e.oben[e.obenPos].s == s) {
            e.obenNeu.push_back(e.oben[e.obenPos]);
            ++e.obenPos;
            geloescht_ = false;
            return false;
        }
        obenAufloesen();
    }
    if (e.zeichnen && !e.nachBasis && e.bildVoll && !e.obenOffen) {
        // A base drawn whole (cleared first) is copied whole at its end: where each of its
        // primitives drew matters to no one, and the whole drawing has changed.
        geaendert(bild_.rect());
        e.basis.push_back(std::move(s));
        return true;
    }
    std::vector<QRect> f = flaechen(s);
    // What the redraw draws over the part on top of the last one needs the ground under it.
    if (e.obenOffen && e.zeichnen && !e.inOben
        && std::any_of(f.begin(), f.end(), [this](const QRect& q) { return obenTrifft(q); }))
        obenWiederherstellen();
    for (const QRect& q : f)
        geaendert(q);
    if (!e.zeichnen) {
        // Drawn after the redraw: put back next time.
        e.mitte.insert(e.mitte.end(), f.begin(), f.end());
    } else if (!e.nachBasis) {
        e.basis.push_back(std::move(s));
        if (!e.bildVoll)
            e.neu.insert(e.neu.end(), f.begin(), f.end());
    } else if (!e.inOben) {
        e.mitteNeu.insert(e.mitteNeu.end(), f.begin(), f.end());
    } else {
        e.obenNeu.push_back(Eintrag{std::move(s), std::move(f)});
    }
    return true;
}

void Zeichnung::basisAufloesen()
{
    Ebenen& e = ebenen_;
    if (!e.vergleichen)
        return;
    e.vergleichen = false;
    if (e.pos == e.basis.size()) {
        // The whole base is there: what was drawn over it goes.
        bool trifftOben = false;
        for (const QRect& q : e.mitte) {
            zurueckkopieren(q);
            trifftOben = trifftOben || (e.obenOffen && obenTrifft(q));
        }
        e.mitte.clear();
        if (trifftOben)
            obenWiederherstellen();
        return;
    }
    // The redraw differs: cleared and the base drawn again as far as it goes alike.
    clsMalen();
    geaendert(bild_.rect());
    geloescht_ = false;
    for (std::size_t i = 0; i < e.pos; ++i)
        abspielen(e.basis[i]);
    e.basis.resize(e.pos);
    e.bildVoll = true;
    e.mitte.clear();
    e.oben.clear();
    e.obenOffen = false;
    e.neu.clear();
}

bool Zeichnung::obenTrifft(const QRect& q) const
{
    for (const Eintrag& o : ebenen_.oben)
        for (const QRect& a : o.flaechen)
            if (a.intersects(q))
                return true;
    return false;
}

void Zeichnung::obenWiederherstellen()
{
    Ebenen& e = ebenen_;
    if (!e.obenOffen)
        return;
    e.obenOffen = false;
    for (const Eintrag& o : e.oben)
        for (const QRect& q : o.flaechen)
            zurueckkopieren(q);
}

void Zeichnung::obenAufloesen()
{
    Ebenen& e = ebenen_;
    if (!e.obenVergleichen)
        return;
    e.obenVergleichen = false;
    // The ground back, and what went alike drawn again on it.
    obenWiederherstellen();
    for (const Eintrag& o : e.obenNeu) {
        abspielen(o.s);
        for (const QRect& q : o.flaechen)
            geaendert(q);
    }
}

void Zeichnung::EbeneAbschliessen()
{
    Ebenen& e = ebenen_;
    if (!e.zeichnen || e.nachBasis)
        return;
    basisAufloesen();
    if (e.bildVoll) {
        beenden();
        // Into the kept image's own pixels when it has the size: no new picture to map in.
        if (e.bild.size() == bild_.size() && e.bild.format() == bild_.format() && e.bild.isDetached())
            zeilenKopieren(e.bild, bild_, bild_.rect());
        else
            e.bild = bild_.copy();
        e.bildVoll = e.bild.isNull();
    } else {
        for (const QRect& r : e.neu) {
            const QRect q = r.intersected(bild_.rect());
            if (!q.isEmpty())
                zeilenKopieren(e.bild, bild_, q);
        }
    }
    e.neu.clear();
    e.nachBasis = true;
    e.gueltig = !e.bildVoll;
}

void Zeichnung::ObereEbeneBeginnen()
{
    Ebenen& e = ebenen_;
    if (!e.zeichnen || e.inOben)
        return;
    EbeneAbschliessen();
    e.inOben = true;
    e.obenPos = 0;
    e.obenNeu.clear();
    e.obenVergleichen = e.obenOffen;
}

void Zeichnung::EbenenEnde()
{
    Ebenen& e = ebenen_;
    if (!e.zeichnen)
        return;
    EbeneAbschliessen();
    if (e.inOben && e.obenVergleichen) {
        if (e.obenPos < e.oben.size())
            obenAufloesen();
        else
            e.obenOffen = false;  // drawn alike throughout: its pixels are the new ones
    }
    e.obenVergleichen = false;
    // The part on top of the last redraw that this one did not draw goes too.
    obenWiederherstellen();
    e.oben = e.inOben ? std::move(e.obenNeu) : std::vector<Eintrag>{};
    e.obenNeu.clear();
    e.obenOffen = e.gueltig && !e.oben.empty();
    e.mitte = std::move(e.mitteNeu);
    e.mitteNeu.clear();
    e.zeichnen = false;
    e.inOben = false;
    e.nachBasis = false;
    if (!e.gueltig)
        EbenenVergessen();
}

void Zeichnung::festmachen()
{
    Ebenen& e = ebenen_;
    if (!e.zeichnen)
        return;
    basisAufloesen();
    if (e.inOben)
        obenAufloesen();
}

void Zeichnung::EbenenVergessen()
{
    Ebenen& e = ebenen_;
    if (!e.an)
        return;
    festmachen();
    e = Ebenen{};
    geaendert(bild_.rect());
}

QRect Zeichnung::AenderungNehmen()
{
    if (!ebenen_.an) {
        aenderung_ = QRect();
        return bild_.rect();
    }
    return std::exchange(aenderung_, QRect()).intersected(bild_.rect());
}

} // namespace rux
