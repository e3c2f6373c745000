#pragma once
// A drawn shape of a window: rectangle, circle (an ellipse in its box) or rounded
// rectangle, filled with a Windows colour number and outlined in black with a border width
// in pixels. Its state (fill, visibility, place) is what the window sets; it paints from it.
#include <QWidget>
#include <cstdint>

namespace rux {

// The lamp colours of the device windows (Windows colour numbers).
namespace LampenFarben {
inline constexpr uint32_t Rot = 0xFFu;
inline constexpr uint32_t Gruen = 0xFF00u;
inline constexpr uint32_t Schwarz = 0x0u;
} // namespace LampenFarben

class Figur : public QWidget {
    Q_OBJECT
public:
    enum class Art { Rechteck, Kreis, AbgerundetesRechteck };

    Figur(Art art, uint32_t FillColor, int BorderWidth, QWidget* parent);

    uint32_t FillColor() const { return fill_; }
    void setFillColor(uint32_t Farbe);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Art art_;
    uint32_t fill_;
    int rand_;
};

} // namespace rux
