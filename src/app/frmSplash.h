#pragma once
// The splash window shown while the lane starts: product name, platform line and version.
// It keeps itself in front of the lane windows until the start timer unloads it.
#include "config/fenster/Anwendung.h"
#include "config/fenster/Fenster.h"

namespace rux {

class frmSplashFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmSplash";

    frmSplashFenster();

    // Unload: starts the barcode scanner's focus timer when BarCodeScanner is 1 and hides
    // the prize-shooting window in display mode 3.
    bool Form_Unload() override;

protected:
    void changeEvent(QEvent* e) override;
};

// The splash window; created (not shown) on first use.
inline frmSplashFenster& frmSplash()
{
    return Fenster::Laden<frmSplashFenster>();
}

} // namespace rux
