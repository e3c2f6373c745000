// Targets from outside files in the target window. A universal target file is read, drawn
// at several zoom steps over a background picture, and scores hits by its zones. A picture
// target's zone map (a picture made from the input, or the input as the picture file) is
// loaded, shown, scores hits, zooms and pans. Nothing takes memory beyond the view.
#include "fuzz/Fuzz.h"
#include "fuzz/Umgebung.h"

#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/UniversalDatei.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "config/Layout.h"
#include "config/SchussDaten.h"
#include "target/Scheibe.h"

#include <QBuffer>
#include <QImage>

namespace ruxfuzz {

namespace {

void ansicht(double breite)
{
    rux::SichtBreite = breite;
    rux::FlaecheProzent = 90;
    rux::RandProzent = 5;
    rux::MassstabSetzen();
}

// Common start of both harnesses. Zielbild later replaces the AnzeigeRadius and WertungsRadius
// given here, so this call has to stay ahead of those lines.
void fensterVorbereiten()
{
    rux::LinienEinstellungenTyp& e = rux::LinienEinstellungen;
    e.Modus = 0;
    e.NummerierteTreffer = 1;
    e.TrefferKreuze = 1;
    e.TrefferKreise = 1;
    e.TrefferVergFaktor = 200;
    e.RefDist = 100;
    rux::AktWaffe.AnzeigeRadius = 225;
    rux::AktWettbewerb.WertungsRadius = 1;
    rux::ScheibeForm& f = rux::Scheibe();
    f.Ausdruck = false;
    f.resize(301, 301);
}

// Encodes in memory, so the bytes can go through BahnUmgebung::Schreiben like any other input
// file. BMP keeps the pixel colours exactly, which matters for a zone map.
QByteArray bmp(const QImage& bild)
{
    QByteArray b;
    QBuffer puffer(&b);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "BMP");
    return b;
}

// A hit of the input: two 16-bit coordinates, in 1/100 mm from the centre.
float koordinate(const uint8_t* d)
{
    // High byte first, then read as signed: FF 9C is 65436 unsigned and becomes -100, one
    // millimetre to the negative side.
    return float(int16_t(uint16_t(d[0]) << 8 | d[1]));
}

} // namespace

// Three control bytes come before the target file: code page, target kind with zoom levels, and
// scoring radius. If the second is 13, 13 & 3 = 1 selects kind 2100 and (13 >> 2) & 7 = 3 gives
// three zoom levels.
int Universal(const uint8_t* daten, size_t groesse)
{
    if (groesse < 3)
        return 0;
    BahnUmgebung umgebung;
    rux::platform::SetCodePage(CodeSeiteAus(daten[0]));
    static constexpr int arten[] = {2000, 2100, 3000, 3100};
    const int art = arten[daten[1] & 3];
    const int zoomStufen = (daten[1] >> 2) & 7;
    const uint8_t wertungsRadius = daten[2];
    const QByteArray inhalt(reinterpret_cast<const char*>(daten) + 3, qsizetype(groesse - 3));
    if (!BahnUmgebung::Schreiben(QStringLiteral("fuzz.def"), inhalt))
        return 0;
    // A background picture a header line may name.
    QImage hinten(64, 48, QImage::Format_RGB32);
    hinten.fill(Qt::darkCyan);
    BahnUmgebung::Schreiben(QStringLiteral("hinten.bmp"), bmp(hinten));

    fensterVorbereiten();
    rux::ScheibenDef& s = rux::AktScheibe;
    s.ScheibenArt = art;
    s.KartonBreite = 17000;
    s.KartonHoehe = 17000;
    s.ZoomLevels = zoomStufen;
    rux::AktScheibenIndex = 0;
    rux::SichtBreiteBasis = 17000;
    ansicht(17000);
    rux::ScheibenObjekteLesen(BahnUmgebung::Datei(QStringLiteral("fuzz.def")));
    rux::ScheibeForm& f = rux::Scheibe();
    f.SetUniversalTargetLbxScheibe(0, 0);
    // At most four drawings, whatever the input asks for, with view widths 17000, 8500, about 5667
    // and 4250.
    for (int z = 0; z <= std::min(zoomStufen, 3); ++z) {
        rux::ZoomIndex = int16_t(z);
        ansicht(17000.0 / (1 + z));
        f.Scheiben_Aufbau();
        Pruefen(f.Bild.Pixel().width() <= 4096 && f.Bild.Pixel().height() <= 4096, "the drawing stays the window's size");
    }
    // The hits are cut from the same bytes that form the file, starting behind the control bytes.
    // The limit of 24 allows at most five (i = 3, 7, 11, 15, 19); a file of fewer than seven bytes
    // gives none.
    for (size_t i = 3; i + 3 < size_t(std::min<qsizetype>(inhalt.size(), 24)); i += 4) {
        float x = koordinate(daten + i);
        float y = koordinate(daten + i + 2);
        (void)f.UniversalTarget_Auswerten(x, y, wertungsRadius);
    }
    for (int i = 0; i < f.lbxZoomLevels[0].size() && i < 8; ++i) {
        double a = 0, b = 0, c = 0, d = 0, klasse = 0;
        QString text, zart;
        f.UniversalTarget_ZoomLesen(i, a, b, c, d, text, klasse, zart);
    }
    return 0;
}

// Six control bytes lead the input. They hold the picture to 1 to 96 pixels a side and the carton
// to 100 to 25600, so no size is zero; a width byte of 200 gives 1 + 200 % 96 = 9 pixels.
int Zielbild(const uint8_t* daten, size_t groesse)
{
    if (groesse < 6)
        return 0;
    BahnUmgebung umgebung;
    const uint8_t wahl = daten[0];
    const int w = 1 + daten[1] % 96;
    const int h = 1 + daten[2] % 96;
    const double kb = 100.0 * (1 + daten[3]);
    const double kh = 100.0 * (1 + daten[4]);
    const uint8_t zoomStufen = daten[5] % 8;
    // From here on both name the payload alone, which may be empty.
    daten += 6;
    groesse -= 6;

    QByteArray karte;
    if (wahl & 1) {
        // The input is the zone map's file.
        karte = QByteArray(reinterpret_cast<const char*>(daten), qsizetype(groesse));
    } else {
        // A zone map of the input's colours, three bytes a pixel, repeated.
        QImage bild(w, h, QImage::Format_RGB32);
        // A new QImage has undefined pixels. With fewer than three payload bytes the loop below
        // does not run and the map stays white.
        bild.fill(Qt::white);
        for (int y = 0; y < h && groesse >= 3; ++y)
            for (int x = 0; x < w; ++x) {
                // The modulus is the payload length cut down to a multiple of three, so i stays on
                // a triple's first byte and i + 2 inside the payload. With 8 bytes it is 6, and
                // the third pixel (2 * 3 = 6) wraps to 0.
                const size_t i = (size_t(y * w + x) * 3) % (groesse - groesse % 3);
                bild.setPixel(x, y, qRgb(daten[i], daten[i + 1], daten[i + 2]));
            }
        karte = bmp(bild);
    }
    QImage grau(w, h, QImage::Format_RGB32);
    grau.fill(Qt::lightGray);
    if (!BahnUmgebung::Schreiben(QStringLiteral("ziel.bmp"), bmp(grau)) ||
        !BahnUmgebung::Schreiben(QStringLiteral("HZ_ziel.bmp"), karte))
        return 0;

    fensterVorbereiten();
    rux::LinienEinstellungenTyp& e = rux::LinienEinstellungen;
    e.TrefferZone = 1;
    e.ErgMarkeZeigen = (wahl & 2) ? 1 : 0;
    rux::ScheibenDef& s = rux::AktScheibe;
    s.ScheibenArt = 2;
    s.HinterGrundBildDatei = QStringLiteral("ziel.bmp");
    s.ZoomLevels = zoomStufen;
    s.KartonBreite = kb;
    s.KartonHoehe = kh;
    rux::AktWaffe.AnzeigeRadius = 100;
    rux::AktWettbewerb.WertungsRadius = 0;
    // Read as pairs, these are the eight neighbouring directions and, last, no movement: nine
    // entries, as many as the values 0 to 8 passed to ZielbildRuecken below.
    rux::PanRichtungX = {1, 0, -1, -1, -1, 0, 1, 1, 0};
    rux::PanRichtungY = {1, 1, 1, 0, -1, -1, -1, 0, 0};
    ansicht(std::max(kb, kh));
    rux::ScheibeForm& f = rux::Scheibe();
    f.TrefferZonenScheibe_Laden(rux::platform::ProgramFolder());
    f.TrefferZonenScheibe_darstellen(0);
    for (size_t i = 0; i + 3 < std::min<size_t>(groesse, 24); i += 4) {
        float x = koordinate(daten + i);
        float y = koordinate(daten + i + 2);
        rux::AktDaten.NaechsterSchuss();
        int16_t ergebnis = -1;
        f.HitDetection(x, y, int16_t(i / 4 + 1), ergebnis);
        // Every second hit is followed by a zoom and a pan: i = 4, 12 and 20 give ZoomIndex 0, 1
        // and 2, whatever zoomStufen is.
        if (i / 4 % 2 == 1) {
            rux::ZoomIndex = int16_t(i / 8);
            f.ZielbildZoomen();
            f.ZielbildRuecken(int16_t(daten[i] % 9));
        }
    }
    double stufe = wahl >> 3;
    (void)f.ExternalZoom(stufe);
    return 0;
}

} // namespace ruxfuzz
