#pragma once
// Display options: the window "Options" in which the shooter or the operator sets how the
// lane shows hits and times (hit marks and their numbering, the hit-zone picture, the
// series view, the zoom steps, the display delay, clock and countdown and, on ballistic
// stations, the coordinate readout with its unit, the reference distance and the
// dispersion circle). Every control changes its setting at once; only the display delay
// is a working copy that the close button applies. The close button also writes the
// settings file; losing activation closes the window without writing.
#include "config/fenster/Fenster.h"

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace rux {

class OptionsFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "Options";
    // Widths in twips of the window and of the frame "Rahmen_Anzeige": with the ballistic
    // half, and cut off before it.
    static constexpr int BreiteBallistik = 9600, BreiteSchmal = 6500;
    static constexpr int AnzeigeBreiteBallistik = 6135, AnzeigeBreiteSchmal = 3000;

    OptionsFenster();

    // Fills the zoom list with its entries and their selection (opening, the ISSF box,
    // every press on the list).
    void ZoomListeFuellen();

    // The caption of the reference-distance frame: the text, " : ", the distance and the
    // caption of the selected unit button.
    void RefDistBeschriftung();

    void Form_Activate();
    void Form_Deactivate();
    bool Form_Unload() override;

    // The display delay being edited (0 to 9); the close button applies it.
    int16_t VerzoegerungArbeit = 0;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aufbauen();
    void Form_Load();
    void regelnAnwenden();
    void zoomListeGedrueckt(int k);
    void refDistGewaehlt();
    void OptionSchliessen_Click();

    QGroupBox *Rahmen_Zoom = nullptr, *Rahmen_Anzeige = nullptr, *Rahmen_Verzoegerung = nullptr,
              *fraRefDist = nullptr, *Rahmen_Streukreis = nullptr, *Rahmen_Zeitanzeigen = nullptr;
    QListWidget* ZoomStufen = nullptr;
    QCheckBox *UIT_Zoom = nullptr, *AutoZoom = nullptr, *TrefferKreuz = nullptr, *Nummerierung = nullptr,
              *MittlereTrefferLage = nullptr, *TrefferZone = nullptr, *chkTrefferKreise = nullptr,
              *chkTrefferVergroessern = nullptr, *Zehner_Serie = nullptr, *chkKoordinaten = nullptr,
              *Uhr = nullptr, *CountDown = nullptr;
    QLabel *Zoomangaben = nullptr, *lblVerzoegerung = nullptr;
    QPushButton *Minus = nullptr, *Plus = nullptr, *OptionSchliessen = nullptr;
    std::array<QRadioButton*, 4> optMassEinheit{};
    std::array<QRadioButton*, 2> optRefDistEinheit{};
    std::array<QComboBox*, 4> RefDistStelle{};
    QComboBox* StreuKreis = nullptr;
    bool schliessen_ = false;  // the window is being unloaded: activation changes do nothing
};

// The window; loaded on first use, unloaded with Fenster::Unload.
inline OptionsFenster& Options()
{
    return Fenster::Laden<OptionsFenster>();
}

} // namespace rux
