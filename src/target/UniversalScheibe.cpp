// Universal targets in the target window: the header of the active target, its drawing
// from the object lines with the background picture following zoom and pan, the scoring
// of a hit by the zone lines and the reading of a zoom line.
#include "target/Scheibe.h"

#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "hitlink/Berechnung.h"
#include "platform/Paths.h"
#include "platform/vb.h"
#include "shots/AutoZoom.h"
#include "config/Layout.h"
#include "config/SchussDaten.h"
#include "shots/SchussVerarbeiten.h"
#include "target/Farbe.h"
#include "target/Universal.h"

#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <deque>
#include <tuple>

namespace rux {

namespace {

// The lists of the active target.
int aktiveListe()
{
    return AktScheibenIndex == 1 ? 1 : 0;
}

bool zollArt()
{
    const int art = DefGanz(AktScheibe.ScheibenArt);
    return art == 3000 || art == 3100;
}

// A text that begins with a number (after blanks): "L;abc" names no layout.
bool beginntMitZahl(const QString& t)
{
    static const QRegularExpression zahl(QStringLiteral("^[ \\t]*[+-]?([0-9]|\\.[0-9])"));
    return zahl.match(t).hasMatch();
}

// Colour of an object line: a whole number from 0 to &HFFFFFF, or a system colour
// (&H80000000 and up, written as its number or as the negative Long it is).
std::optional<uint32_t> objektFarbe(double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    double n = vb::RoundHalfEven(v);
    if (n >= 0 && n <= 0xFFFFFF)
        return static_cast<uint32_t>(n);
    if (n < 0)
        n += 4294967296.0;
    if (n >= 0x80000000u && n <= 0x8000001Eu)
        return static_cast<uint32_t>(n);
    return std::nullopt;
}

// Whole number of a setting field, halves to even; nothing when it does not fit.
std::optional<int> ganzeZahl(double v)
{
    if (!std::isfinite(v) || std::fabs(v) > 32767)
        return std::nullopt;
    return static_cast<int>(vb::RoundHalfEven(v));
}

void melden(const QString& Text)
{
    Diagnose().Eintragen(0, QStringLiteral("Universalscheibe: ") + Text);
}

// The objects of a drawing, as they lay over the cleared drawing, and the drawing state
// they left, kept for the last few views. Every redraw after a hit, and every redraw at
// one zoom step and pan, draws the same objects onto the same cleared drawing: it takes
// the layer instead of filling the hatched areas and stroking the lines anew. The key holds everything the
// drawing of the objects reads: the lines, the unit, the view, the drawing's size, scale
// and state, and what the clear left (back colour and picture).
struct ObjektEbene {
    using Schluessel = std::tuple<QStringList, bool, double, double, double, double, double, QSize, double, uint32_t,
                                  qint64, uint32_t, uint32_t, int, int, double, bool, QString>;
    Schluessel schluessel;
    QImage bild;
    Zeichnung::Zustand nachher;
    double CurrentX = 0, CurrentY = 0;
};

// The layers of the last few views, the latest first: a zoom step back to the view before
// (in and out again, the zoom key's round) finds its layer as a redraw after a hit does.
// Few: each is a picture of the drawing's size.
constexpr std::size_t kGemerkteAnsichten = 2;

template <typename E>
using Gemerkte = std::deque<E>;

// The entry with the key, moved to the front; nullptr when none has it.
template <typename E>
E* Finden(Gemerkte<E>& liste, const typename E::Schluessel& schluessel)
{
    for (auto it = liste.begin(); it != liste.end(); ++it)
        if (it->schluessel == schluessel) {
            if (it != liste.begin())
                std::rotate(liste.begin(), it, std::next(it));
            return &liste.front();
        }
    return nullptr;
}

template <typename E>
void Merken(Gemerkte<E>& liste, E eintrag)
{
    liste.push_front(std::move(eintrag));
    while (liste.size() > kGemerkteAnsichten)
        liste.pop_back();
}

Gemerkte<ObjektEbene>& objektEbenen()
{
    static Gemerkte<ObjektEbene> e;
    return e;
}

} // namespace


// ---- header ----------------------------------------------------------------------------------

void ScheibeForm::SetUniversalTargetLbxScheibe(int16_t pTargetIndex, int16_t pScheibeZeigen)
{
    ScheibenDef& s = AktScheibe;
    Zielbild.Visible = false;
    s.HinterGrundBildDatei = QString();
    s.HinterGrundBildDatei2 = QString();
    ScheibeDruckLayout = 0;

    for (const QString& zeile : lbxScheibe[aktiveListe()]) {
        const UniversalZeile z(zeile);
        const QChar b = z.Buchstabe();
        if (b == QLatin1Char('N')) {
            s.Bezeichnung = z.Wert();
        } else if (b == QLatin1Char('I')) {
            s.ScheibenArt = vb::Val(z.Wert());
        } else if (b == QLatin1Char('S')) {
            const std::optional<double> breite = z.Zahl(1, 2);
            const std::optional<double> hoehe = z.Zahl(2, 2);
            if (!breite || !hoehe) {
                melden(QStringLiteral("Kartengroesse ohne Hoehe, Karte bleibt: ") + zeile);
                continue;
            }
            s.KartonBreite = *breite;
            s.KartonHoehe = *hoehe;
        } else if (b == QLatin1Char('P')) {
            if (pTargetIndex != 0 && pTargetIndex != 1)
                continue;
            const QString datei = z.Wert();
            QImage bild = ZielbildDateiLesen(platform::ProgramFolder(), datei);
            if (!bild.isNull() && bild.format() != QImage::Format_RGB32)
                bild = bild.convertToFormat(QImage::Format_RGB32);
            // A picture that cannot be loaded leaves its store empty: the previous target's
            // background must not show under this one.
            BildAblage& ablage = pTargetIndex == 0 ? Zielbild1 : Zielbild2;
            ablage.Picture = std::move(bild);
            ablage.ScaleWidth = ablage.Picture.width();
            ablage.ScaleHeight = ablage.Picture.height();
            if (pTargetIndex == 0)
                s.HinterGrundBildDatei = datei;
            else
                s.HinterGrundBildDatei2 = datei;
        } else if (b == QLatin1Char('X')) {
            s.OffsetX = -vb::Val(z.Wert());
        } else if (b == QLatin1Char('Y')) {
            s.OffsetY = -vb::Val(z.Wert());
        } else if (b == QLatin1Char('L')) {
            const QString wert = z.Wert();
            const std::optional<uint8_t> layout = beginntMitZahl(wert) ? vb::CByte(vb::Val(wert)) : std::nullopt;
            ScheibeDruckLayout = layout.value_or(0);
            if (!layout)
                melden(QStringLiteral("Drucklayout ist keine Zahl von 0 bis 255, bleibt 0: ") + zeile);
        }
        // B and F are accepted without effect; other letters are no header lines.
    }

    BezugsRingFaktor = 225;
    SichtBreite = DefZahl(s.KartonBreite);
    SichtBreiteBasis = SichtBreite;
    MassstabSetzen();
    FlaecheProzent = 90;
    RandProzent = static_cast<int16_t>(vb::Int((100 - FlaecheProzent) / 2.0));
    ZoomIndex = 0;

    if (pScheibeZeigen == 1) {
        AutoZoomBerechnen(-1);
        KnoepfeBerrechnen();
    }
}

// ---- drawing ---------------------------------------------------------------------------------

void ScheibeForm::UniversalTarget_darstellen(int16_t Index)
{
    const QStringList objekte = lbxObjekte[aktiveListe()];
    if (objekte.isEmpty())
        return;

    // Background.
    const bool mitBild = (AktScheibenIndex == 0 && !DefText(AktScheibe.HinterGrundBildDatei).isEmpty())
        || (AktScheibenIndex == 1 && !DefText(AktScheibe.HinterGrundBildDatei2).isEmpty());
    if (mitBild) {
        Zielbild.Picture = (AktScheibenIndex == 0 ? Zielbild1 : Zielbild2).Picture;
        Zielbild.ScaleWidth = DefZahl(AktScheibe.KartonBreite);
        Zielbild.ScaleHeight = DefZahl(AktScheibe.KartonHoehe);
        if (Index >= 0 && Index <= 7)
            UniversalTargetBackgroundRuecken();
        else
            UniversalTargetBackgroundZoomen();
    } else {
        Bild.PictureSetzen(QImage());
    }

    // Objects. A field a line lacks keeps what the same field held on an earlier line of
    // this drawing (0 before the first); a setting the drawing refuses keeps the drawing's
    // previous one.
    Zeichnung& z = Bild;
    const bool zoll = zollArt();
    // An observed drawing draws its primitives all; one that is not cleared has something
    // under the objects the layer does not hold.
    const bool ebene = z.Geloescht() && !Zeichnung::Beobachtet();
    ObjektEbene::Schluessel schluessel;
    if (ebene) {
        const Zeichnung::Zustand vorher = z.AktuellerZustand();
        schluessel = {objekte, zoll, ZentrumX, ZentrumY, SichtBreiteBasis, z.ScaleWidth, z.ScaleHeight, z.Pixel(),
                      z.Dpi(), z.BackColor, z.Picture.isNull() ? 0 : z.Picture.cacheKey(), vorher.ForeColor,
                      vorher.FillColor, vorher.FillStyle, vorher.DrawWidth, vorher.FontSize, vorher.FontBold,
                      vorher.FontName};
        const ObjektEbene* gemerkt = Finden(objektEbenen(), schluessel);
        if (gemerkt && z.EbeneSetzen(gemerkt->bild)) {
            const ObjektEbene& e = *gemerkt;
            z.ForeColor = e.nachher.ForeColor;
            z.FillColor = e.nachher.FillColor;
            z.FillStyle = e.nachher.FillStyle;
            z.DrawWidth = e.nachher.DrawWidth;
            // A size the objects set is one of the pixel grid, which setting it again keeps
            // as it is; one they left is not touched.
            if (z.FontSize() != e.nachher.FontSize)
                z.SetFontSize(e.nachher.FontSize);
            z.SetFontBold(e.nachher.FontBold);
            z.SetFontName(e.nachher.FontName);
            z.CurrentX = e.CurrentX;
            z.CurrentY = e.CurrentY;
            universalTrefferUndRahmen();
            return;
        }
    }
    bool probeEcke = false;
    const auto mass = [zoll](double v) { return zoll ? MalZollFaktor(v) : v; };
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, r = 0, farbe = 0, fuellung = 0, breite = 0, groesse = 0;
    QString text;
    const auto zahl = [](const UniversalZeile& l, int k, int n, double& ziel) {
        if (const std::optional<double> v = l.Zahl(k, n))
            ziel = *v;
    };
    const auto lage = [&](const UniversalZeile& l, int k, int n, double& ziel) {
        if (const std::optional<double> v = l.Zahl(k, n))
            ziel = mass(*v);
    };
    const auto farbeSetzen = [&](bool auchFuellung) {
        if (const std::optional<uint32_t> f = objektFarbe(farbe)) {
            z.ForeColor = *f;
            if (auchFuellung)
                z.FillColor = *f;
        }
    };
    const auto breiteSetzen = [&] {
        const std::optional<int> w = ganzeZahl(breite);
        if (w && *w >= 0)
            z.DrawWidth = std::max(1, *w);
    };
    const auto fuellungSetzen = [&] {
        const std::optional<int> f = ganzeZahl(fuellung);
        if (f && *f >= 0 && *f <= 7)
            z.FillStyle = *f;
    };
    // Circles and rectangles: line width, fill style, and line and fill colour.
    const auto flaechenStil = [&] {
        breiteSetzen();
        fuellungSetzen();
        farbeSetzen(true);
    };
    const auto linie = [&](double ax, double ay, double bx, double by) {
        z.Line(ZentrumX + ax, ZentrumY - ay, ZentrumX + bx, ZentrumY - by);
    };

    for (const QString& zeile : objekte) {
        const UniversalZeile l(zeile);
        const QChar b = l.Buchstabe();
        if (b == QLatin1Char('C')) {
            lage(l, 1, 6, x1);
            lage(l, 2, 6, y1);
            lage(l, 3, 6, r);
            zahl(l, 4, 6, farbe);
            zahl(l, 5, 6, fuellung);
            zahl(l, 6, 6, breite);
            flaechenStil();
            z.Circle(ZentrumX + x1, ZentrumY - y1, r);
        } else if (b == QLatin1Char('R')) {
            lage(l, 1, 7, x1);
            lage(l, 2, 7, y1);
            lage(l, 3, 7, x2);
            lage(l, 4, 7, y2);
            zahl(l, 5, 7, farbe);
            zahl(l, 6, 7, fuellung);
            zahl(l, 7, 7, breite);
            flaechenStil();
            if (ganzeZahl(fuellung) == 0)
                z.LineBF(ZentrumX + x1, ZentrumY - y1, ZentrumX + x2, ZentrumY - y2);
            else
                z.LineB(ZentrumX + x1, ZentrumY - y1, ZentrumX + x2, ZentrumY - y2);
        } else if (b == QLatin1Char('L') || b == QLatin1Char('D') || b == QLatin1Char('U')) {
            lage(l, 1, 6, x1);
            lage(l, 2, 6, y1);
            lage(l, 3, 6, x2);
            lage(l, 4, 6, y2);
            zahl(l, 5, 6, farbe);
            zahl(l, 6, 6, breite);
            breiteSetzen();
            farbeSetzen(b != QLatin1Char('L'));
            if (b == QLatin1Char('L')) {
                linie(x1, y1, x2, y2);
                continue;
            }
            // The right-angled corner: below the diagonal for D (the lower end's y, the
            // upper end's x), above it for U.
            const bool zweiterY1 = b == QLatin1Char('D') ? y1 <= y2 : y1 > y2;
            const double kx = zweiterY1 ? x2 : x1;
            const double ky = zweiterY1 ? y1 : y2;
            linie(x1, y1, x2, y2);
            linie(x1, y1, kx, ky);
            linie(kx, ky, x2, y2);
        } else if (b == QLatin1Char('T')) {
            lage(l, 1, 5, x1);
            lage(l, 2, 5, y1);
            if (const std::optional<QString> t = l.Feld(3, 5))
                text = *t;
            zahl(l, 4, 5, farbe);
            lage(l, 5, 5, groesse);
            z.SetFontBold(false);
            // Texts grow with the zoom: their size is given on the card.
            const double punkte = groesse * (2.54 / 72) * SichtBreiteBasis / z.ScaleHeight;
            if (std::isfinite(punkte) && punkte > 0 && punkte <= 2160)
                z.SetFontSize(punkte);
            z.DrawWidth = 1;
            farbeSetzen(true);
            z.CurrentX = ZentrumX + x1;
            z.CurrentY = ZentrumY - y1;
            z.Print(text);
        } else if (b == QLatin1Char('S')) {
            // The sighting mark follows the state of the lane, not the lines.
            ProbeEckeZeichnen();
            probeEcke = true;
        }
    }
    if (ebene && !probeEcke)
        Merken(objektEbenen(), ObjektEbene{std::move(schluessel), z.Bild(), z.AktuellerZustand(), z.CurrentX, z.CurrentY});

    universalTrefferUndRahmen();
}

void ScheibeForm::universalTrefferUndRahmen()
{
    const uint8_t gemessen = 0;
    TrefferZeichnen(gemessen);
    StreukreisZeichnen();
    RahmenZeichnen();
    Rand_Beschriftung();
}

// ---- background ------------------------------------------------------------------------------

namespace {

UniversalAnsicht ansicht(const ScheibeForm& f)
{
    return {ZoomIndex, ZentrumX, ZentrumY, SichtBreite, f.ScaleWidth, f.ScaleHeight, f.Zielbild.ScaleWidth,
            f.Zielbild.ScaleHeight, DefGanz(AktScheibe.ZoomLevels)};
}

// The background composed last. The same crop of the same picture, fitted into the same
// place of a drawing of the same size, gives the same background: every redraw at one zoom
// step and pan takes it again instead of stretching the crop anew.
struct Hintergrund {
    using Schluessel = std::tuple<qint64, double, double, double, double, double, double, QRect, QSize, uint32_t>;
    Schluessel schluessel;
    QImage bild;
};

Gemerkte<Hintergrund>& hintergruende()
{
    static Gemerkte<Hintergrund> h;
    return h;
}

} // namespace

void UniversalObjektEbeneVergessen()
{
    objektEbenen().clear();
    hintergruende().clear();
}

void ScheibeForm::UniversalTargetBackgroundZoomen()
{
    ZielBild_Darstellung->hide();
    const std::optional<ZoomFensterMass> f = UniversalZoomFenster(ansicht(*this));
    if (!f) {
        melden(QStringLiteral("Zoomstufe ohne ZoomLevels, Hintergrund bleibt"));
        return;
    }
    ZoomLeft = f->Left;
    ZoomTop = f->Top;
    ZoomWidth = f->Width;
    ZoomHeight = f->Height;
    universalHintergrundSetzen();
}

void ScheibeForm::UniversalTargetBackgroundRuecken()
{
    const ZoomFensterMass f = UniversalRueckFenster({ZoomLeft, ZoomTop, ZoomWidth, ZoomHeight}, ansicht(*this));
    ZoomLeft = f.Left;
    ZoomTop = f.Top;
    ZoomWidth = f.Width;
    ZoomHeight = f.Height;
    universalHintergrundSetzen();
}

void ScheibeForm::universalHintergrundSetzen()
{
    Hardcopy_CaptureClientRegion(ZoomLeft, ZoomTop, ZoomWidth, ZoomHeight);
    ZielBild_Darstellung->SetPicture(Hardcopy.Picture);
    const std::optional<QRectF> r = UniversalEinpassen(ScheibenFeld, RandBreite, {ZoomLeft, ZoomTop, ZoomWidth, ZoomHeight});
    if (!r) {
        ZielBild_Darstellung->hide();
        melden(QStringLiteral("Bildausschnitt ohne Groesse, Hintergrund bleibt"));
        return;
    }
    platzieren(*ZielBild_Darstellung, r->left(), r->top(), r->width(), r->height());
    Hardcopy.Visible = false;

    // What the stretched picture shows on the window, composed directly: the back colour
    // with the crop in the fitted rectangle.
    const Hintergrund::Schluessel schluessel{Zielbild.Picture.cacheKey(), Zielbild.ScaleWidth, Zielbild.ScaleHeight,
                                             ZoomLeft, ZoomTop, ZoomWidth, ZoomHeight,
                                             ZielBild_Darstellung->geometry(), Bild.Pixel(), Bild.BackColor};
    const Hintergrund* gemerkt = Finden(hintergruende(), schluessel);
    if (!gemerkt || gemerkt->bild.isNull()) {
        QImage hintergrund(Bild.Pixel(), QImage::Format_RGB32);
        hintergrund.fill(FarbeAusNummer(Bild.BackColor));
        if (!Hardcopy.Picture.isNull() && !hintergrund.isNull()) {
            QPainter p(&hintergrund);
            p.drawImage(ZielBild_Darstellung->geometry(), Hardcopy.Picture);
        }
        if (gemerkt)
            hintergruende().pop_front();
        Merken(hintergruende(), Hintergrund{schluessel, hintergrund});
    }
    const Hintergrund& h = hintergruende().front();
    ZielBild_Darstellung->hide();
    // The same background is not set again: the drawing was cleared to it before the
    // target is drawn, and every redraw clears it again.
    if (Picture.isNull() || Picture.cacheKey() != h.bild.cacheKey())
        Bild.PictureSetzen(h.bild);
}

// ---- scoring ---------------------------------------------------------------------------------

std::optional<double> ScheibeForm::UniversalTarget_Auswerten(float& pXTreffer, float& pYTreffer,
                                                             double pWertungsRadius)
{
    const QStringList& zonen = lbxAuswertung[aktiveListe()];
    if (zonen.isEmpty())
        return 0.0;
    if (UebergabeIstTastenFueller()) {
        SchussDaten& d = AktDaten;
        const int i = static_cast<int>(d.Index);
        if (SchussDaten::GueltigesElement(i)) {
            d.Ringwert[static_cast<std::size_t>(i)] = 0.0f;
            d.Lage[static_cast<std::size_t>(i)] = QStringLiteral("\u00AC");
        }
        return 0.0;
    }
    UniversalWertungsFehler fehler;
    const std::optional<double> wert
        = UniversalZonenWert(zonen, pXTreffer, pYTreffer, pWertungsRadius, zollArt(), &fehler);
    if (!wert)
        Diagnose().Eintragen(3, QStringLiteral(" Universalscheibe: Zone ") + QString::number(fehler.Zeile + 1)
                                    + QStringLiteral(" nicht auswertbar (") + fehler.Grund + QStringLiteral("): ")
                                    + zonen.value(fehler.Zeile));
    return wert;
}

// ---- zoom lines ------------------------------------------------------------------------------

void ScheibeForm::UniversalTarget_ZoomLesen(int pIndex, double& pXPos, double& pYPos, double& pActRange,
                                            double& pDisRange, QString& pText, double& pISSFZoom,
                                            QString& pMode) const
{
    const QStringList& zeilen = lbxZoomLevels[aktiveListe()];
    if (pIndex < 0 || pIndex >= zeilen.size())
        return;
    const UniversalZeile z(zeilen[pIndex]);
    if (z.Buchstabe() != QLatin1Char('A'))
        return;
    const bool zoll = zollArt();
    const auto lage = [&](int k, double& ziel) {
        if (const std::optional<double> v = z.Zahl(k, 6))
            ziel = zoll ? MalZollFaktor(*v) : *v;
    };
    lage(1, pXPos);
    lage(2, pYPos);
    lage(3, pActRange);
    lage(4, pDisRange);
    if (const std::optional<QString> t = z.Feld(5, 6))
        pText = *t;
    if (const std::optional<double> klasse = z.Zahl(6, 6))
        pISSFZoom = *klasse;
    pMode = z.Buchstabe();
}

} // namespace rux
