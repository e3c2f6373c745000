#pragma once
// Results panel: the borderless window beside the target view with the current shot, the
// shot and series tables, the totals, the last-shot boxes, and in the league modes the
// large ring and series lists, the total box, the rank badge and the logo.
//
// The lane control fills the panel's model (the rows of the lists, the captions of the
// labels, visibility: ListenFeld, BeschriftungsFeld); Abgleichen puts what changed on the
// widgets. The geometry comes from the layout computation in AnzeigeAnordnung.
#include "config/fenster/Fenster.h"
#include "panel/AnzeigeAnordnung.h"
#include "panel/AnzeigeFelder.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <array>
#include <cstdint>

class QGroupBox;
class QLabel;
class QListWidget;

namespace rux {

class AnzeigeForm : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "Anzeige";
    AnzeigeForm();
    ~AnzeigeForm() override;

    // Full shot list: numbers, values, position marks (letters, shown as arrows), times.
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
    // The rank badge over the logo.
    BeschriftungsFeld RangAnzeige;
    QTimer AnzeigeZeit;

    // Puts what changed in the model on the widgets: rows that differ, selections (the
    // selected row scrolled into view), captions, visibility.
    void Abgleichen();

    // A shot value as the panel shows it: with ISSFZehntel 1 one decimal (cut off) while
    // sighting or under the scoring codes 1 and 11, else the whole part; with ISSFZehntel
    // not 1 one decimal when ZehntelAnzeige is 1, else the whole part.
    QString TrefferAnzeigeFormat(float pWert) const;

    // Arranges the controls for the panel's size and the display mode (AnzeigeLayout,
    // ArbeitsBreite, Modus, Ergebnis, ErgebnisAnzGross).
    void azAnordnen();
    // Chooses the standard or the league set of controls by the display mode and places
    // the logo.
    void azUmschalten();
    // Repaints the panel.
    void Refresh();

    // The third table column: 0 the directions, 1 the shot times, in the view SerienAnzeige
    // shows; any other value changes nothing.
    void azZeitTabelle(uint8_t Anzeigen);
    // The rank badge from RangPlatz: 0 hidden, 1 to 8 " n."; other ranks change nothing.
    void azRangAnzeige();
    // Logo 1 "Qnamesgr.gif", 2 "Qnamesg.gif", 3 "Qnamegrgr.bmp" from the program folder;
    // any other value changes nothing. False when the file is missing or unreadable (the
    // logo stays as it was).
    bool azBildWechsel(int Wert);
    // Shows shot Index (rounded, half to even) in Nummer and Ringe. False, and nothing
    // changed, for an index outside the record.
    bool SchussZeigen(double Index);
    // Empties the twelve lists and the value labels.
    void AnzeigeLoeschen();

    // The twelve frame captions and nine headings from the language texts of section
    // Anzeige, as they stand; "Schild_Zeit" and "fraBisley" are not touched.
    void TexteSetzen();

    // The layout in twips as the widgets have it.
    const anzeige::Anordnung& Anordnung() const { return anordnung_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    struct ListenBindung;
    struct SchildBindung;

    anzeige::Eingaben eingaben() const;
    // The captions of the design (entwurf) or of the loaded language.
    void beschriftungenSetzen(bool entwurf);
    void geometrieAnwenden();
    // The font of control e by the layout, and that font shrunk until a value label's
    // text, or a list's widest row, fits its box.
    QFont regelSchrift(anzeige::E e) const;
    void schriftEinpassen(anzeige::E e);
    void listeGeklickt(QListWidget* w);
    void schildGeklickt(QLabel* l);
    void vollTabelleGeklickt(ListenFeld& quelle);
    void serienSchussGeklickt(ListenFeld& quelle);
    void serieGeklickt(ListenFeld& quelle);
    void serienListeGeklickt();
    void trefferListeGeklickt();
    void schussNeuZeichnen();
    void rollen(QListWidget* quelle, int wert);
    void vollListeAusrichten(QListWidget* w);

    anzeige::Anordnung anordnung_;
    std::array<QWidget*, anzeige::ElementZahl> w_{};
    std::vector<ListenBindung*> listen_;
    std::vector<SchildBindung*> schilder_;
    bool rollt_ = false;
    QString logoDatei_;

public:
    // The widget of control e (tests and the window's own code).
    QWidget* Steuerelement(anzeige::E e) const { return w_[static_cast<int>(e)]; }
    // The picture file the logo shows (empty: none).
    const QString& LogoDatei() const { return logoDatei_; }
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
