#pragma once
// Barcode-scanner input window. Placeholder until the lane devices are built: reports the
// starts and stops of its focus timer.
#include "config/Platzhalter.h"

namespace rux {

class frmBarcodeScannerForm {
public:
    void BCSStarten() { PlatzhalterGerufen("frmBarcodeScanner.BCSStarten"); }  // focus timer on, caption "stop"
    void BCSStoppen() { PlatzhalterGerufen("frmBarcodeScanner.BCSStoppen"); }  // focus timer off, caption "start"

    // Load (create) and show, and unload the window. Placeholder: records the state.
    void Show() { Geladen = Sichtbar = true; }
    void Unload() { Geladen = Sichtbar = false; }
    bool Geladen = false;
    bool Sichtbar = false;
};

inline frmBarcodeScannerForm& frmBarcodeScanner()
{
    static frmBarcodeScannerForm f;
    return f;
}

} // namespace rux
