#pragma once
// The title bar: the borderless strip across the top of the work area with the clock, the
// lane, the countdown and the shooter's name, the serial-link lamp on the left and the
// network lamp on the right.
//
// Titelleiste() is the bar's module and lives for the whole run: the texts and lamp colours
// the parts that own the information write (as plain data), the arrangement for the display
// mode, the colours and the link lamp. Abgleichen is a signal: the window (TitelleisteFenster)
// puts captions and the network lamp on its labels inside the emit.
#include "panel/AnzeigeFelder.h"
#include "panel/LeistenLayout.h"
#include "panel/PanelModul.h"

#include <QColor>
#include <QString>
#include <cstdint>

namespace rux {

enum class Lampe : uint8_t;

class TitelleisteForm : public PanelModul {
    Q_OBJECT
public:
    TitelleisteForm();
    ~TitelleisteForm() override;

    // Clock, countdown, and lane and shooter.
    BeschriftungsFeld Uhr, CountDown, Schuetze;
    // The lane's name with its network state ("Linie 3 - Online").
    BeschriftungsFeld Linie;
    // The small online lamp at the right end: hidden, green (online) or black (offline).
    struct Lampe {
        bool Visible = false;
        QColor FillColor;
    } shpOnlineDisplay;

    // Lays out and colours the bar for the display mode from the lane layout's sizes of
    // the bar, the target view and the results panel; empties clock and countdown and
    // turns the serial-link lamp red until the link reports again.
    void TLInitialisieren();

    // Colours as Windows colour numbers (0 to &HFFFFFF): the bar's background with the
    // lane label's, and the text of the lane, clock, countdown and shooter labels. Until
    // the next layout of the bar.
    void FarbenSetzen(uint32_t BackColor, uint32_t ForeColor);
    uint32_t Hintergrund() const { return hintergrund_; }
    uint32_t Textfarbe() const { return text_; }

    // The serial link's state on the bar's lamp, in the link window's colours. Called on
    // every poll tick: the window repaints only when the state changed.
    void ComLampeZeigen(rux::Lampe zustand);
    rux::Lampe ComLampe() const { return comLampe_; }

    // The last arrangement made by TLInitialisieren.
    const TitelleistenLayout& Anordnung() const { return layout_; }

    // The bar's module once it exists, else nullptr; cheap enough for the poll tick.
    static TitelleisteForm* WennGeladen() { return instanz_; }

signals:
    // Captions and the network lamp as the writers left them, onto the window.
    void Abgleichen();
    // TLInitialisieren made a new arrangement (places, colours, lamp).
    void Angeordnet();
    void FarbenGeaendert();
    void ComLampeGeaendert();

private:
    TitelleistenLayout layout_;
    rux::Lampe comLampe_;
    uint32_t hintergrund_ = 0, text_ = 0;
    static inline TitelleisteForm* instanz_ = nullptr;
};

// The title bar's module; made with its first use.
TitelleisteForm& Titelleiste();

} // namespace rux
