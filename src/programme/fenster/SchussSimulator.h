#pragma once
// Shot editor "SchussSimulator": the operator enters a hit position by hand and hands it to
// the hit processing as a measured hit would be handed over, fires a random test hit, sees
// the last processed hit (of any source) before and after the corrections, and works out
// the calibration offsets XOffset and YOffset from a hit whose true position was measured
// on the target card. Opened by the full main menu; it hides itself when another window
// is activated and keeps its fields until it is closed.
#include "config/fenster/Fenster.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rux {

class SchussSimulatorFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "SchussSimulator";
    SchussSimulatorFenster();

    // Shows the readouts of the last processed hit.
    void SchilderZeigen();
    // Hands the entered position over as a hit.
    void Bestaetigen_Click();
    // Copies the last handed-over position into the entry fields.
    void cmdEingabeInPos_Click();
    // Offsets: measured position minus handed-over position.
    void cmdOffsetBerechnen_Click();
    // Asks, then takes the offsets into the settings and writes them.
    void cmdOffsetUebernehmen_Click();
    void cmdZufallsSchuss_Click();
    // Keypad key i on the target field: digits 0 to 9, 10 sign change, 11 clear.
    void Taste_Click(int Index);

    void Form_Activate();
    void Form_Deactivate();
    bool Form_Unload() override;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The last processed hit (SchussEditorSchilder, kept by the hit processing): the
    // hand-over position, the distance and angle, and the corrected position.
    QLabel *Schild_InputX = nullptr, *Schild_InputY = nullptr, *Schild_Radius = nullptr,
           *Schild_Winkel = nullptr, *Schild_OutputX = nullptr, *Schild_OutputY = nullptr;

    void aufbauen();
    void schliessenSchritte();

    QLineEdit *X_Position = nullptr, *Y_Position = nullptr, *tbxXMesswert = nullptr, *tbxYMesswert = nullptr;
    QLabel *lblXOffset = nullptr, *lblYOffset = nullptr;
    QPushButton *Bestaetigen = nullptr, *cmdEingabeInPos = nullptr, *cmdOffsetBerechnen = nullptr,
                *cmdOffsetUebernehmen = nullptr, *cmdZufallsSchuss = nullptr;
    std::array<QPushButton*, 12> Taste{};
    QLineEdit* ziel_ = nullptr;  // the keypad's target field
    bool frage_ = false;         // the offset question is open: the window stays
};

// The window; loaded on first use, unloaded with Fenster::Unload.
inline SchussSimulatorFenster& SchussSimulator()
{
    return Fenster::Laden<SchussSimulatorFenster>();
}

} // namespace rux
