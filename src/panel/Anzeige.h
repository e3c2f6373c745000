#pragma once
// Results panel. Placeholder until the results panel is built: the window with its real
// name and the controls the lane control fills, as plain data (rows of the lists, the
// captions of the labels, visibility), so that the fill operations work and can be read
// back before the panel draws anything.
#include "config/Fenster.h"

#include <QString>
#include <QStringList>
#include <QTimer>
#include <cstdint>

namespace rux {

// A list box of the panel: its rows, the selected row (-1 none) and its visibility.
struct ListenFeld {
    QStringList Zeilen;
    int ListIndex = -1;
    bool Visible = true;

    void Clear()
    {
        Zeilen.clear();
        ListIndex = -1;
    }
    void AddItem(const QString& Text) { Zeilen.append(Text); }
    int ListCount() const { return static_cast<int>(Zeilen.size()); }
    // Row i, or an empty text for a row the list does not have.
    QString List(int i) const { return (i >= 0 && i < Zeilen.size()) ? Zeilen[i] : QString(); }
    // Selects row i; a row the list does not have selects nothing.
    void Auswaehlen(int i) { ListIndex = (i >= 0 && i < Zeilen.size()) ? i : -1; }
};

// A label of the panel: its caption and visibility.
struct BeschriftungsFeld {
    QString Caption;
    bool Visible = true;
};

class AnzeigeForm : public Form {
public:
    static constexpr const char* FormName = "Anzeige";
    AnzeigeForm();

    // Full shot list: numbers, values, position marks ("Wingdings 3"), shot times.
    ListenFeld Tabelle_Nummern, Tabelle_Ringe, Tabelle_Lage, Tabelle_Zeit;
    BeschriftungsFeld Schild_Nummern, Schild_Ringe, Schild_Lage, Schild_Zeit;
    // Series view: the shots of one series, the series numbers and the series sums.
    ListenFeld Tab_Nr, Tab_Rg, Tab_Lg, Tab_Zt, Tab_SrNr, Tab_Erg;
    BeschriftungsFeld Schild_TabNr, Schild_TabRg, Schild_TabLg, Schild_TabZt, Schild_SrNr, Schild_Erg;
    // Shot and series lists of the league display modes.
    ListenFeld Treffer_Liste, Serien_Liste;
    // Value labels: newest shot number and value, shot count, total, placing, mean,
    // league total.
    BeschriftungsFeld Nummer, Ringe, Anzahl, Summe, Rang, DurchSchnitt, Schild_Gesamt;
    // Large last-shot and last-Teiler labels with their frames; AnzeigeZeit hides them.
    BeschriftungsFeld LSchuss, Rahmen_LSchuss, LTeiler, Rahmen_LTeiler;
    QTimer AnzeigeZeit;

    // A shot value as the panel shows it: with ISSFZehntel 1 one decimal (cut off) while
    // sighting or under the scoring codes 1 and 11, else the whole part; with ISSFZehntel
    // not 1 one decimal when ZehntelAnzeige is 1, else the whole part.
    QString TrefferAnzeigeFormat(float pWert) const;

    // Arranges the panel's controls for its size, the display mode and the visibility the
    // lane control chose. Placeholder: counts the calls.
    void azAnordnen() { ++azAnordnenAufrufe; }
    // Chooses the standard or the league set of controls by the display mode.
    // Placeholder: counts the calls.
    void azUmschalten() { ++azUmschaltenAufrufe; }
    // Repaints the panel.
    void Refresh() { ++RefreshAufrufe; update(); }

    int azAnordnenAufrufe = 0;
    int azUmschaltenAufrufe = 0;
    int RefreshAufrufe = 0;
};

// The results panel; created on first use.
inline AnzeigeForm& Anzeige()
{
    return Fenster::Laden<AnzeigeForm>();
}

// 0 = the third column of the full list shows the position mark, 1 = the shot time.
inline uint8_t ZeitSpalteAnzeigen = 0;

// Puts the records of this module back to their start values (tests start from them).
void AnzeigeZuruecksetzen();

} // namespace rux
