#pragma once
// The control panel's window: each of the four buttons is a stretched picture with a
// transparent caption label on top; the caption label takes the mouse. It shows the faces
// its module Bedienfeld() (panel/Bedienfeld.h) reports and hands the presses to it.
#include "panel/fenster/PanelFenster.h"
#include "panel/Bedienfeld.h"

#include <array>

class QLabel;

namespace rux {

class BedienfeldFenster : public PanelFenster {
    Q_OBJECT
public:
    static constexpr const char* FormName = "Bedienfeld";
    BedienfeldFenster();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void anordnen();
    int schriftGroesseAnpassen(int ziel);
    void gesichtZeigen(int k, bool bildNeu);
    void zuruecksetzen();

    BedienfeldForm& modul_;
    std::array<QLabel*, 4> bilder_{};
    std::array<QLabel*, 4> beschriftungen_{};
};

// The control panel's window; loaded with its first use.
inline BedienfeldFenster& BedienfeldFensterLaden()
{
    return Fenster::Laden<BedienfeldFenster>();
}

// Connects the panel module's requests for the windows its buttons open, close or stop to
// those windows; once per run (FensterAnschliessen).
void BedienfeldFensterAnschliessen();

} // namespace rux
