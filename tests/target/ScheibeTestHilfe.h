#pragma once
// A lane showing the built-in 10 m ring target at 911 x 911 pixels, with the hit display
// settings at their defaults, for the tests of the target view.
#include "../shots/TabellenTestHilfe.h"
#include "support/Aufzeichnungen.h"
#include "target/Farbe.h"
#include "target/Scheibe.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <vector>

namespace ruxtest {

class ScheibeTest : public LaneTest {
protected:
    using Primitiv = rux::Zeichnung::Primitiv;
    using Art = rux::Zeichnung::Art;

    void SetUp() override
    {
        LaneTest::SetUp();
        rux::LinienEinstellungenTyp& e = rux::LinienEinstellungen;
        e.SerienAnzeige = 0;
        e.NummerierteTreffer = 1;
        e.TrefferKreuze = 1;
        e.TrefferKreise = 1;
        e.AktTrefferHerausheben = 1;
        e.TrefferVergFaktor = 200;
        e.FarbeAllerTreffer = 65280;
        e.FarbeAllerTrefferRaender = 65535;
        e.FarbeMarkTreffer = 16711680;
        e.FarbeMarkTrefferRand = 65535;
        e.FarbeAktTreffer = 255;
        e.FarbeAktTrefferRand = 65535;
        for (int i = 0; i <= 7; ++i)
            e.FarbeErgMarke[i] = 16776960;
        e.FarbeErgMarke[8] = 65535;
        e.FarbeErgMarke[9] = 904243;
        e.FarbeErgMarke[10] = 5462015;
        e.FarbeErgMarke[11] = 16777215;
        e.FarbeErgMarke[12] = 0;
        e.Modus = 0;
        e.RefDist = 100;

        rux::ScheibenDef& s = rux::AktScheibe;
        s.Bezeichnung = QStringLiteral("LG 10m");
        s.ScheibenArt = 0;
        s.AussenRadius = 2275;
        s.SpiegelRadius = 1525;
        s.ZehnerRadius = 25;
        s.Ringbreite = 250;
        s.RingMin = 1;
        s.RingMax = 8;
        s.RingAnzahl = 10;
        s.KartonBreite = 17000;
        s.Probe = 0;
        rux::AktWaffe.Bezeichnung = QStringLiteral("Luftgewehr");
        rux::AktWaffe.AnzeigeRadius = 225;
        rux::AktWettbewerb.Bezeichnung = QStringLiteral("LG 40");
        rux::AktWettbewerb.WertungsRadius = 1;
        rux::AktWettbewerb.Serienlaenge = 10;

        rux::ScheibeForm& f = rux::Scheibe();
        f.Ausdruck = false;
        f.resize(911, 911);
        Ansicht(17000);
    }

    void TearDown() override
    {
        rux::Scheibe().Ausdruck = false;
        LaneTest::TearDown();
    }

    // The unzoomed view of a visible width.
    static void Ansicht(double breite)
    {
        rux::SichtBreite = breite;
        rux::FlaecheProzent = 90;
        rux::RandProzent = 5;
        rux::MassstabSetzen();
    }

    // Stores a shot at (x, y) with its value; the newest and selected shot afterwards.
    static void Schuss(float x, float y, float wert, float phi = 0, float r = 0)
    {
        rux::SchussDaten& d = rux::AktDaten;
        d.NaechsterSchuss();
        const auto i = static_cast<std::size_t>(d.Index);
        d.X_Pos[i] = x;
        d.Y_Pos[i] = y;
        d.Ringwert[i] = wert;
        d.Phi_Pos[i] = phi;
        d.R_Pos[i] = r;
        d.MarkSchuss = d.Index;
    }

    // Redraws and returns what was drawn.
    static const std::vector<Primitiv>& Zeichnen()
    {
        rux::Scheibe().Scheiben_Aufbau();
        return ruxtest::Aufzeichnung(rux::Scheibe().Bild);
    }

    static std::vector<Primitiv> Auswahl(Art art, const std::function<bool(const Primitiv&)>& passt = {})
    {
        std::vector<Primitiv> aus;
        for (const Primitiv& p : ruxtest::Aufzeichnung(rux::Scheibe().Bild))
            if (p.art == art && (!passt || passt(p)))
                aus.push_back(p);
        return aus;
    }

    // Circles about the view's centre with radius r.
    static std::vector<Primitiv> Kreise(double r)
    {
        return Auswahl(Art::Kreis, [r](const Primitiv& p) {
            return p.x1 == rux::ZentrumX && p.y1 == rux::ZentrumY && std::fabs(p.r - r) < 1e-9;
        });
    }

    static std::vector<Primitiv> Texte(const QString& text)
    {
        return Auswahl(Art::Text, [&](const Primitiv& p) { return p.text == text; });
    }

    // The colour of the window's pixel at a point of the view, in scale units.
    static QColor Pixel(double x, double y)
    {
        rux::ScheibeForm& f = rux::Scheibe();
        const QImage& bild = f.Bild.Bild();
        return bild.pixelColor(static_cast<int>(x * bild.width() / f.ScaleWidth),
                               static_cast<int>(y * bild.height() / f.ScaleHeight));
    }
};

} // namespace ruxtest
