#pragma once
// The persistent drawing of a window or a picture box: an image of the window's pixel
// size and the drawing state the window keeps between operations (line and fill colour,
// fill style, line width in pixels, font, the text position CurrentX/CurrentY and the
// scale). Positions and radii are given in scale units; the scale runs from 0 at the left
// and top edge to ScaleWidth and ScaleHeight at the right and bottom edge. Drawing is not
// antialiased. A scale of 0 or less draws nothing.
//
// Each primitive, with the state it was drawn in, is reported to one observer of all
// drawings, so that a drawing can be checked by what was drawn rather than by pixels alone;
// the lane installs none, and then a primitive costs one test of a pointer.
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

class QPainter;

namespace rux {

class ZeichnungsBeobachter;

class Zeichnung {
public:
    // Fill styles in the window system's numbering.
    enum FuellStil : int {
        Voll = 0, Transparent = 1, Waagrecht = 2, Senkrecht = 3,
        AufwaertsDiagonal = 4, AbwaertsDiagonal = 5, Kreuz = 6, DiagonalKreuz = 7
    };

    struct Zustand {
        uint32_t ForeColor = 0;
        uint32_t FillColor = 0;
        int FillStyle = Transparent;
        int DrawWidth = 1;
        double FontSize = 0;
        bool FontBold = false;
        QString FontName;
    };

    enum class Art { Cls, Linie, Kasten, Rahmen, Kreis, Text };

    // One drawn primitive: Linie (x1, y1)-(x2, y2); Kasten a box filled with the line
    // colour; Rahmen a box outlined in the line colour and filled by the fill style; Kreis
    // centre (x1, y1) and radius r; Text printed with its top left at (x1, y1).
    struct Primitiv {
        Art art = Art::Cls;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0, r = 0;
        QString text;
        Zustand zustand;
    };

    Zeichnung();
    ~Zeichnung();
    Zeichnung(const Zeichnung&) = delete;
    Zeichnung& operator=(const Zeichnung&) = delete;

    // Size of the drawing in pixels and the screen's dots per inch (for font sizes). A
    // new size starts an empty drawing in the back colour.
    void Groesse(QSize Pixel, double Dpi = 96);
    QSize Pixel() const { return bild_.size(); }
    double Dpi() const { return dpi_; }

    void Skala(double Breite, double Hoehe)
    {
        ScaleWidth = Breite;
        ScaleHeight = Hoehe;
    }
    double ScaleWidth = 0;
    double ScaleHeight = 0;

    uint32_t BackColor = 0x8000000Fu;
    uint32_t ForeColor = 0;
    uint32_t FillColor = 0;
    int FillStyle = Transparent;
    int DrawWidth = 1;  // pixels
    double CurrentX = 0;
    double CurrentY = 0;

    // Font size in points; the size read back is the one the pixel grid allows:
    // pixels = round(points x dpi / 72).
    void SetFontSize(double Punkte);
    double FontSize() const { return fontSize_; }
    void SetFontBold(bool Fett) { fontBold_ = Fett; }
    bool FontBold() const { return fontBold_; }
    void SetFontName(const QString& Name) { fontName_ = Name; }
    const QString& FontName() const { return fontName_; }

    // The picture under the drawing (a window's own picture): a clear fills the back colour
    // and puts it at the top left corner, unscaled.
    QImage Picture;
    // Sets that picture and clears the drawing to it.
    void PictureSetzen(const QImage& Bild);

    // Clears the drawing to the back colour and the picture.
    void Cls();
    // A line in the line colour and width.
    void Line(double x1, double y1, double x2, double y2);
    // A box filled entirely with the line colour (its edge as wide as the line width).
    void LineBF(double x1, double y1, double x2, double y2);
    // A box outlined in the line colour and filled with the fill colour in the fill style.
    void LineB(double x1, double y1, double x2, double y2);
    // A circle outlined in the line colour and width, filled with the fill colour in the
    // fill style.
    void Circle(double x, double y, double r);
    // Prints text with its top left corner at (CurrentX, CurrentY) in the line colour; then
    // CurrentX goes back to 0 and CurrentY one line down. With TextUmrandung on, the text
    // first gets a halo one pixel wide in the colour of the ground it stands on (the colour
    // most of the halo's pixels already have): what else reaches into the halo (a ring
    // number, another hit) is covered, and on plain ground nothing changes. Where that
    // ground is as the text's own colour (a number on a disc of its colour), the halo is
    // black or white, whichever stands off the text more.
    void Print(const QString& Text);
    bool TextUmrandung = false;
    // Size of a text in the current font, in scale units.
    double TextWidth(const QString& Text);
    double TextHeight(const QString& Text);

    // The state as the next primitive would use it.
    Zustand AktuellerZustand() const;

    // Whether the drawing is as the last clear left it, nothing drawn since: the same
    // primitives in the same state then give the same pixels as they gave before after a
    // clear to the same back colour and picture at the same size.
    bool Geloescht() const { return geloescht_; }
    // Puts a drawing made before (of this size) in place of the pixels, as a layer drawn on
    // a clear drawing; further drawing goes on top of it. False (nothing changed) when the
    // layer does not fit the drawing.
    bool EbeneSetzen(const QImage& Ebene);

    // The finished drawing (ends any painting in progress).
    const QImage& Bild();
    // Replaces the drawing by a picture (scaled to the drawing's size).
    void BildSetzen(const QImage& Bild);
    // Draws on the picture itself from now on (its size becomes the drawing's size); a
    // picture no one else holds is drawn on in place, without a copy. BildAbgeben hands
    // it back and leaves the drawing empty.
    void BildUebernehmen(QImage&& Bild);
    QImage BildAbgeben();

    // ---- layers ---------------------------------------------------------------------
    // A redraw that repeats the one before it with a few primitives added (a hit on a
    // target with its rings and older hits) need not draw everything again. It begins with
    // EbenenCls instead of Cls; EbeneAbschliessen marks where the lasting part (the base:
    // target and older hits) ends, ObereEbeneBeginnen where the part on top starts that the
    // redraws draw alike (frame, captions), EbenenEnde ends the redraw. The base is kept as
    // an image with the primitives that made it: while the redraw draws the same primitives
    // in the same state they are skipped, what was drawn over the base last time is put
    // back from the kept image, and only what is new is drawn. The part on top, drawn the
    // same and over unchanged ground, stays as it is. Anything else (a primitive that
    // differs, a base that ends earlier) clears the drawing and draws the base's
    // primitives up to that point again, as a full redraw would: the pixels are always
    // those of a full redraw. Without an observer only; one installed draws everything.
    void EbenenCls();
    void EbeneAbschliessen();
    void ObereEbeneBeginnen();
    void EbenenEnde();
    // Forgets the kept base: the next EbenenCls draws everything.
    void EbenenVergessen();
    // The pixels that may have changed since the last call (empty: none); the whole
    // drawing while no layered redraw keeps track of them.
    QRect AenderungNehmen();

    // Installs the observer of all drawings (nullptr: none); returns the one it replaces.
    static ZeichnungsBeobachter* BeobachterSetzen(ZeichnungsBeobachter* b)
    {
        ZeichnungsBeobachter* alt = beobachter_;
        beobachter_ = b;
        return alt;
    }
    // Whether an observer is installed: drawings then draw every primitive themselves.
    static bool Beobachtet() { return beobachter_ != nullptr; }

private:
    struct Schrift {
        QFont font;
        QFontMetricsF metrik;
        std::tuple<QString, int, bool> schluessel;
    };
    const Schrift& schrift();
    QPainter& maler();
    void beenden();
    bool zeichenbar() const;
    double px(double x) const { return x * bild_.width() / ScaleWidth; }
    double py(double y) const { return y * bild_.height() / ScaleHeight; }
    void kasten(Art art, double x1, double y1, double x2, double y2);
    // Fills the shape the painter draws in form (its box in umriss, in pixels) with a hatch
    // in colour farbe, pixel for pixel as the painter's hatch brush would; false (nothing
    // done) for a style that is not a hatch. kasten: the shape is an upright box.
    bool schraffieren(Qt::BrushStyle stil, QRgb farbe, const QRectF& umriss, bool kasten,
                      const std::function<void(QPainter&)>& form);
    void zustandSetzen(const Zustand& z);
    void aufzeichnen(Art art, double x1, double y1, double x2, double y2, double r, const QString& text);

    // A circle's pixels as the painter sets them, kept as runs per row: a redraw of the same
    // circle (the rings and shots of every target build, the group circle on every redraw)
    // then writes the runs instead of stroking the outline anew. Runs are relative to the
    // pixel that holds the centre; the key is the centre's place inside that pixel, the
    // radius, the line width and whether the circle is filled. Short texts in a font without
    // smoothing are as fixed and keep their runs too. A shape seen for the first time is
    // only noted and drawn by the painter: runs pay off from the second drawing on, and a
    // shape drawn once (a shot in a picture that changes scale) costs nothing extra.
    struct Lauf {
        int y, x, n;
    };
    struct Laeufe {
        std::vector<Lauf> linie, flaeche;
        // A text's halo (runs of pixels next to the text's, not the text's).
        std::vector<Lauf> hof;
        bool fertig = false;    // runs made (seen at least twice)
        bool nurMaler = false;  // smoothed pixels: only the painter can blend them
        bool hofFertig = false; // hof made (or the text too large for a mask: hofOhne)
        bool hofOhne = false;
        // The halo's pixels as offsets in the drawing's pixels from the start pixel, for
        // rows of hofZeile bytes (made at its first use on such rows).
        std::vector<qsizetype> hofVersatz;
        qsizetype hofZeile = 0;
        uint64_t zuletzt = 0;
        // The box all runs lie in, relative like them: when it falls inside the drawing
        // the runs are written without clipping each one.
        int links = 0, rechts = -1, oben = 0, unten = -1;
        void huelleSetzen();
    };
    using KreisSchluessel = std::tuple<double, double, double, int, bool>;
    using TextSchluessel = std::tuple<QString, QString, int, bool, double, double>;
    struct TextHash {
        std::size_t operator()(const TextSchluessel& k) const;
    };
    struct KreisHash {
        std::size_t operator()(const KreisSchluessel& k) const;
    };
    const Laeufe* kreisLaeufe(double fx, double fy, double r, int breite, bool gefuellt);
    // The kept entry of a text (its runs and its halo) at a place in the pixel, made empty
    // when new (neu).
    Laeufe& textEintrag(const QString& text, const Schrift& s, double fx, double fy, bool& neu);
    // Makes the text's runs on the second drawing of the entry; nullptr while the painter
    // draws it.
    const Laeufe* textLaeufe(Laeufe& l, bool neu, const QString& text, const Schrift& s, double fx, double fy);
    // Runs of the pixels of a mask that are not 0, relative to (rand, rand): those of value
    // 255 to linie, the others to flaeche.
    // Paints into a grey mask of the given size (no antialiasing) and keeps its runs: line
    // pixels white, fill pixels grey. False when the mask cannot be made.
    static bool laeufeZeichnen(int breite, int hoehe, int rand, Laeufe& l, const std::function<void(QPainter&)>& malen);
    // Writes runs of an entry (their box in huelle) at (x0, y0).
    void laeufeSetzen(const std::vector<Lauf>& laeufe, const Laeufe& huelle, int x0, int y0, QRgb farbe);
    void umrandungSetzen(Laeufe& l, const QString& text, const Schrift& s, int x0, int y0, double fx, double fy,
                         QRgb farbe);
    // Makes the runs of a text's halo (in hof), relative to the pixel the text starts in;
    // false when the text is too large for a mask.
    static bool umrandungLaeufe(Laeufe& l, const QString& text, const Schrift& s, double fx, double fy);
    std::unordered_map<KreisSchluessel, Laeufe, KreisHash> kreise_;
    std::unordered_map<TextSchluessel, Laeufe, TextHash> texte_;
    std::vector<std::pair<QRgb, int>> umrandungsFarben_;
    uint64_t maskenZaehler_ = 0;

    QImage bild_;
    bool geloescht_ = false;
    std::unique_ptr<QPainter> maler_;
    double dpi_ = 96;
    double fontSize_ = 8.25;
    bool fontBold_ = false;
    QString fontName_ = QStringLiteral("Arial");
    std::map<std::tuple<QString, int, bool>, Schrift> schriften_;

    // One primitive with everything its pixels depend on besides the pixels under it.
    struct Schritt {
        Primitiv p;
        bool umrandung = false;
        double skalaB = 0, skalaH = 0;
        bool operator==(const Schritt& o) const;
    };
    // A primitive drawn with the pixels it may have set (a frame as its four sides).
    struct Eintrag {
        Schritt s;
        std::vector<QRect> flaechen;
    };
    struct Ebenen {
        bool an = false;          // changes are tracked (a layered redraw was begun)
        bool gueltig = false;     // bild and basis hold the base of the last redraw
        bool bildVoll = true;     // bild is copied whole at the next EbeneAbschliessen
        QImage bild;              // the drawing after the clear and the base's primitives
        std::vector<Schritt> basis;
        std::vector<QRect> neu;   // drawn into the base since it was kept
        std::vector<QRect> mitte; // drawn over the base (not on top) since it was kept
        std::vector<Eintrag> oben, obenNeu;
        bool obenOffen = false;   // oben's pixels are still those of the last redraw
        std::vector<QRect> mitteNeu;
        // The redraw under way.
        bool zeichnen = false, vergleichen = false, nachBasis = false, inOben = false;
        bool obenVergleichen = false;
        std::size_t pos = 0, obenPos = 0;
        // What a clear depends on.
        QSize groesse;
        uint32_t hinten = 0;
        qint64 bildSchluessel = 0;
        double dpi = 0;
    };
    Ebenen ebenen_;
    QRect aenderung_;
    bool abspielen_ = false;

    // Before a primitive is drawn: tells the observer; false when a layered redraw skips
    // it (its pixels are there).
    bool vorZeichnen(Art art, double x1, double y1, double x2, double y2, double r, const QString& text);
    bool ebeneVorZeichnen(Art art, double x1, double y1, double x2, double y2, double r, const QString& text);
    std::vector<QRect> flaechen(const Schritt& s);
    void abspielen(const Schritt& s);
    void clsMalen();
    void basisAufloesen();
    // Whether q meets what the part on top of the last redraw drew.
    bool obenTrifft(const QRect& q) const;
    void obenWiederherstellen();
    void obenAufloesen();
    void festmachen();
    void zurueckkopieren(const QRect& r);
    void geaendert(const QRect& r) { aenderung_ |= r; }
    static inline ZeichnungsBeobachter* beobachter_ = nullptr;
};

// Watches what the drawings draw. Only reports: it changes nothing that is drawn.
class ZeichnungsBeobachter {
public:
    virtual ~ZeichnungsBeobachter() = default;
    // One primitive drawn into z, with the state it was drawn in; a clear is reported as
    // a Cls before it clears.
    virtual void Gezeichnet(const Zeichnung& z, const Zeichnung::Primitiv& p) = 0;
    // z goes away (a later drawing may get its address).
    virtual void Entfernt(const Zeichnung& z) = 0;
};

} // namespace rux
