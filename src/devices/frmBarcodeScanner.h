#pragma once
// Barcode-scanner input window. Placeholder until the lane devices are built: counts the
// starts and stops of its focus timer.
namespace rux {

class frmBarcodeScannerForm {
public:
    void BCSStarten() { ++StartAufrufe; }  // focus timer on, caption "stop"
    void BCSStoppen() { ++StoppAufrufe; }  // focus timer off, caption "start"
    int StartAufrufe = 0;
    int StoppAufrufe = 0;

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
