#pragma once
// The name keyboard of prize shooting ("Schuetzen eingeben"): an on-screen German keyboard
// with a number block for the shooter's name. Its loading reads the prize settings and
// restarts prize shooting for a new shooter; taking the name unloads it again, so every
// shooter meets a freshly loaded keyboard with an empty name.
#include "config/fenster/Fenster.h"

#include <QString>
#include <array>
#include <cstdint>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rux {

class frmSchuetzeEingabeFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmSchuetzeEingabe";

    frmSchuetzeEingabeFenster();

    void Show();
    void Hide();
    // Unloads the keyboard (the user's close box is refused, this is not).
    void Unload();

    // Set: the keyboard's next loss of focus does not bring it back.
    uint8_t mDeaktivieren = 0;

    // Puts Name into the name box (a name the barcode scanner read).
    void NameSetzen(const QString& Name);
    // Shows the name the partner system sent.
    void PartnerNameSetzen(const QString& Name);

    // A press of key i (0 to 48; see the key table in the source).
    void Taste_Click(int i);

    // OK: with QOR3100 the typed name goes to the range server as a "75" line, otherwise
    // OkKnopf.
    void butOk_Click();
    // Takes the name (with a partner system: the one it sent) into the title bar, unloads
    // the keyboard and shows the competition choice.
    void OkKnopf();

    // Keys the window keeps from the key dispatcher: Enter queues the typed name.
    bool TasteNichtVerteilen(int16_t KeyCode) const override;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Form_Load();
    void Form_Activate();
    void Form_Deactivate();
    void nameSenden();
    QPushButton* Taste(int i) const;
    QLineEdit* SchuetzenName = nullptr;    // the name box
    QLabel* lblSchuetzenName = nullptr;    // the name the partner system sent
    QGroupBox* fraNummernBlock = nullptr;  // the number block over the letter rows
    std::array<QPushButton*, 49> taste_{};
    QString leerzeichen_;  // the pending blank: "  " after the space key
    bool aktiv_ = false;
};

// The name keyboard; loaded when it is named after having been unloaded.
inline frmSchuetzeEingabeFenster& frmSchuetzeEingabe()
{
    return Fenster::Laden<frmSchuetzeEingabeFenster>();
}

// The keyboard when it is loaded, else nullptr (loads nothing).
frmSchuetzeEingabeFenster* frmSchuetzeEingabeWennGeladen();

} // namespace rux
