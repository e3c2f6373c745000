#pragma once
// Layout of the results panel as a pure computation: from the panel's size, the work-area
// width, the display mode and the result settings to the place, size and font of every
// control. Lengths are twips, font sizes points; the window converts at its boundary.
#include <array>
#include <cstdint>

namespace rux::anzeige {

// The panel's controls, as the window names them (Steuerelementname gives the name).
enum class E : int {
    Aktueller_Schuss, Rahmen_Nummer, Nummer, Rahmen_Ringe, Ringe,
    Ergebnis_Rahmen,
    Schild_Nummern, Tabelle_Nummern, Schild_Ringe, Tabelle_Ringe, Schild_Lage, Tabelle_Lage,
    Schild_Zeit, Tabelle_Zeit,
    Schild_TabNr, Tab_Nr, Schild_TabRg, Tab_Rg, Schild_TabLg, Tab_Lg, Schild_TabZt, Tab_Zt,
    Schild_SrNr, Tab_SrNr, Schild_Erg, Tab_Erg,
    Gesamt_Ergebnis, Rahmen_Anzahl, Anzahl, Rahmen_Summe, Summe, Rahmen_Rang, Rang,
    Rahmen_DurchSchnitt, DurchSchnitt,
    Rahmen_LSchuss, LSchuss, Rahmen_LTeiler, LTeiler,
    Treffer_Liste, Serien_Liste, Rahmen_Gesamt, Schild_Gesamt, RangAnzeige, Bild_Firma,
    fraBisley,
    Anzahl_
};
inline constexpr int ElementZahl = static_cast<int>(E::Anzahl_);

const char* Steuerelementname(E e);

// Place (relative to the control's container), size, font size (a frame's: its caption)
// and bold.
struct Element {
    double Left = 0, Top = 0, Width = 0, Height = 0;
    double Schrift = 8.25;
    bool Fett = false;
    bool operator==(const Element&) const = default;
};

struct Anordnung {
    std::array<Element, ElementZahl> e{};
    Element& operator[](E x) { return e[static_cast<int>(x)]; }
    const Element& operator[](E x) const { return e[static_cast<int>(x)]; }
    bool operator==(const Anordnung&) const = default;
};

// The form definition's geometry and fonts.
const Anordnung& FormDefinition();

struct Eingaben {
    double Fw = 0, Fh = 0;          // panel width and height
    double ArbeitsBreite = 0;       // work-area width
    double TwipsProPixel = 15;      // horizontal
    int Modus = 0;
    int Ergebnis = 1;
    int ErgebnisAnzGross = 0;
};

// Which set is shown (azUmschalten): the three standard frames, the league lists with the
// total box, the logo. The rank badge is hidden by the switch in every mode.
struct Satz {
    bool Standard = false;
    bool Liga = false;
    bool Logo = false;
};
Satz SatzWaehlen(int Modus, int Ergebnis);

// azUmschalten's placing of the logo in the league modes 1 and 2; other modes leave a.
void LogoPlatzieren(const Eingaben& in, Anordnung& a);

// azAnordnen. Modes 0, 3, 4: the standard pass when the panel's inner width differs from
// the width the set has and the work area is wider than 800 pixels (or ErgebnisAnzGross
// is set); every pass starts from the form definition, so a repeated pass changes
// nothing. Then the last-shot frames. Modes 1, 2: the league pass. Any other mode: a
// stays. Returns true when the standard pass ran.
bool Anordnen(const Eingaben& in, Anordnung& a);

// The figures every pass starts with.
struct Masse {
    double m = 0, Wi = 0, Hi = 0, Wh = 0, P = 0;
};
Masse MasseBerechnen(const Eingaben& in);

// Nearest whole number, a half to the even neighbour.
double Naechste(double x);

} // namespace rux::anzeige
