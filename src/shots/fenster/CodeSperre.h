#pragma once
// The operator code lock "CodeSchloss": a small keypad that guards the operator's
// functions. A correct code opens the main menu at its full height (or, while a prize
// shooting is being ended, restarts the prize shooting); a wrong one leaves the short menu
// (or the prize-shooting window). The display shows one "#" per digit, never the digits,
// and the code is compared with the stored hash; neither is ever logged.
#include "config/fenster/Fenster.h"

#include <QString>

class QLabel;

namespace rux {

// The decision of ENTER, apart from the window.
enum class CodeErgebnis {
    MenuVoll,             // correct: full menu, prize-shooting window hidden, menu shown
    PreisNeustart,        // correct while a prize shooting is being ended: restart it
    MenuKurz,             // wrong: short menu, menu shown
    MenuKurzPreisFenster, // wrong in prize shooting: short menu, prize-shooting window shown
    Nichts,               // correct in prize shooting, but the lock was opened for neither purpose
};

// Compares the entered digits with the stored SysOpCode (a salted hash, or the clear
// text of an older file; an empty stored code matches only an empty entry) and chooses
// what follows by the display mode and PreisEndeCodeAbfrage. A right code that is not
// stored in the current hash form is hashed anew in the record (saved with the settings).
CodeErgebnis CodeAuswerten(const QString& CodeNummer);

class CodeSchlossFenster : public Form {
public:
    static constexpr const char* FormName = "CodeSchloss";

    CodeSchlossFenster();
    ~CodeSchlossFenster() override;

    // A keypad button with index i was clicked: a digit is appended, ENTER decides and
    // unloads the lock.
    void Taste_Click(int i);

    // Another window became active: while a prize shooting is being ended the lock comes
    // back; for operator access it unloads itself and the menu stays as it was.
    void Form_Deactivate();

    // The close box: refused while a prize shooting is being ended (only the code ends it).
    bool Form_Unload() override;

protected:
    bool event(QEvent* e) override;

private:
    // The digits entered so far (no length limit); empty when the window is loaded.
    QString CodeNummer;
    QLabel* Code = nullptr;  // display: one "#" per digit
    bool entladen_ = false;
};

// The code lock; loaded on first use, unloaded after ENTER.
inline CodeSchlossFenster& CodeSchloss()
{
    return Fenster::Laden<CodeSchlossFenster>();
}

} // namespace rux
