#pragma once
// Results panel: the borderless window beside the target view with the current shot, the
// shot and series tables, the totals, the last-shot boxes, and in the league modes the
// large ring and series lists, the total box, the rank badge and the logo.
//
// Anzeige() is the panel's module and lives for the whole run: the lane control fills its
// model (the rows of the lists, the captions of the labels, visibility: ListenFeld,
// BeschriftungsFeld); the module holds the layout (AnzeigeAnordnung), the control set for the
// display mode, the frame captions, the logo and the last-shot timer, and answers the
// panel's clicks. Abgleichen is a signal: the window (AnzeigeFenster) puts what changed on
// its controls inside the emit.
#include "panel/AnzeigeAnordnung.h"
#include "panel/AnzeigeFelder.h"
#include "panel/PanelModul.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QTimer>
#include <array>
#include <cstdint>

namespace rux {

class AnzeigeForm : public PanelModul {
    Q_OBJECT
public:
    // The name the panel's window goes by among the lane's windows.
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
    void Refresh() { emit NeuZeichnen(); }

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

    // The layout in twips as the controls have it.
    const anzeige::Anordnung& Anordnung() const { return anordnung_; }
    // The picture file the logo shows (empty: none) and its picture.
    const QString& LogoDatei() const { return logoDatei_; }
    const QImage& LogoBild() const { return logoBild_; }

    // The callers' window words: shown, enabled.
    void show() { Show(); }
    void setEnabled(bool frei) { Freigeben(frei); }
    bool isVisible() const { return IsVisible(); }

    // ---- what the window reads and reports ----------------------------------------------
    // The control set azUmschalten chose.
    const anzeige::Satz& Satz() const { return satz_; }
    // A frame's caption (empty for a control that is no frame).
    const QString& RahmenTitel(anzeige::E e) const { return rahmenTitel_[static_cast<int>(e)]; }
    // The rank badge's text turned black by a rank (azRangAnzeige) since the load.
    bool RangSchwarz() const { return rangSchwarz_; }
    // The model of list e, of label e (nullptr for a control without one).
    ListenFeld* Liste(anzeige::E e);
    BeschriftungsFeld* Schild(anzeige::E e);

    // The panel as its load leaves it: every list and label back to the design, the design
    // captions, the full lists empty, the control set for the mode arranged for a panel of
    // the given size (pixels), the start logo.
    void Laden(QSize groesse);
    // The window is gone: the panel's next use finds it as a new load leaves it, as the
    // lane's panel always was after an unload.
    void FensterEntladen() { neuLaden_ = true; }
    // Makes the load a window's unload asked for.
    void LadenWennEntladen();
    // The window's size in pixels, where the layout has none (AnzeigeLayout).
    void GroesseMelden(QSize groesse) { groesse_ = groesse; }
    QSize Groesse() const { return groesse_; }

    // A left press on row zeile (-1: below the rows) of list e, on the label or heading e.
    void ListeGedrueckt(anzeige::E e, int zeile);
    void SchildGedrueckt(anzeige::E e);

    // The module once it exists, else nullptr.
    static AnzeigeForm* WennGeladen() { return instanz_; }

signals:
    // The model as the writers left it (rows, selections, captions, visibility), onto the
    // window.
    void Abgleichen();
    // azUmschalten chose the control set (Satz).
    void Umgeschaltet();
    // The layout changed (Anordnung).
    void Angeordnet();
    // The logo shows another picture (LogoBild).
    void LogoGeaendert();
    void NeuZeichnen();

private:
    anzeige::Eingaben eingaben() const;
    // The captions of the design (entwurf) or of the loaded language.
    void beschriftungenSetzen(bool entwurf);
    void listeGeklickt(ListenFeld& m);
    void vollTabelleGeklickt(ListenFeld& quelle);
    void serienSchussGeklickt(ListenFeld& quelle);
    void serieGeklickt(ListenFeld& quelle);
    void serienListeGeklickt();
    void trefferListeGeklickt();
    void schussNeuZeichnen();

    anzeige::Anordnung anordnung_;
    anzeige::Satz satz_;
    std::array<QString, anzeige::ElementZahl> rahmenTitel_;
    std::array<ListenFeld*, anzeige::ElementZahl> listen_{};
    std::array<BeschriftungsFeld*, anzeige::ElementZahl> schilder_{};
    bool rangSchwarz_ = false;
    QString logoDatei_;
    QImage logoBild_;
    // A window never sized is 640 by 480 pixels.
    static constexpr QSize NeueGroesse{640, 480};
    QSize groesse_ = NeueGroesse;
    bool neuLaden_ = false;
    static inline AnzeigeForm* instanz_ = nullptr;
};

// The results panel's module; made with its first use.
AnzeigeForm& Anzeige();

// 0 = the third column of the full list shows the position mark, 1 = the shot time.
inline uint8_t ZeitSpalteAnzeigen = 0;

// Puts the records of this module back to their start values (tests start from them).
void AnzeigeZuruecksetzen();

} // namespace rux
