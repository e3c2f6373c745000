#pragma once
// The notice window: the message and question service of the whole lane.
//
// Hinweis().HinweisFenster(Text, Bild, Titel, Knopf, Ausdruck) shows one notice in the
// one notice window and returns at once. The answer is left in Hinweis().HinweisMeldung:
// 0 closed by its timer, 1 OK, 2 cancel; 10 while shown and unanswered. A caller that
// needs the answer sets HinweisMeldung to 9 right after the call and waits with
// MeldungZeigen (shots/MeldungZeigen.h).
//
// Bild: 1 warning, 2 information, other values the general symbol.
// Knopf (button set):  1, 2  OK and cancel, cancel default, closes itself after 5 s
//                      3     no usable button, 60 s
//                      4     OK and cancel, cancel default, never closes itself
//                      5     OK only, 10 s
//                      other OK only, 5 s
// Ausdruck: 1 checks for the automatic printout of a finished match when the notice ends.
//
// Every notice gets a number. A caller waiting for a notice that a later notice replaced
// receives 0 (no answer), never the answer given to the later notice.
#include <QString>
#include <cstdint>

namespace rux {

class Form;

// 1 while a notice is shown, 0 otherwise; the key dispatcher sends F6 and F8 to the
// notice instead of the control panel while it is 1.
inline uint8_t HinweisOffen = 0;

class HinweisModul {
public:
    // State and answer of the notice (table above).
    int HinweisMeldung = 0;
    // 1 when the current notice was opened with Ausdruck = 1.
    int mAusdruck = 0;

    // Shows a notice; returns at once, always 0.
    int HinweisFenster(const QString& Text, int Bild, const QString& Titel, int Knopf, int Ausdruck);

    // Starts the printout of a finished match when the notice that ended asked for it.
    void AusdruckAbfrage();

    // The number of the notice shown last (each HinweisFenster counts on).
    uint64_t HinweisNummer() const { return nummer_; }

    // What the last notice was asked to show: its text, picture, title, buttons and print
    // request, as the window took them.
    QString LetzterText;
    QString LetzterTitel;
    int LetztesBild = 0;
    int LetzterKnopf = 0;
    int LetzterAusdruck = 0;

    // The notice window when it is loaded, else nullptr.
    Form* Fenster() const;
    bool IsLoaded() const { return Fenster() != nullptr; }
    // Shows the loaded window again (it may have been hidden); loads nothing.
    void Show();
    // Hides the window; the notice stays until it is answered or its timer ends it.
    void Hide();
    // Unload request: refused while HinweisMeldung is 10 (the window stays), but in
    // every case HinweisOffen drops to 0 and the target view is redrawn.
    bool Unload();

    // The pictures are read from the program folder once and kept while it stays the
    // program folder; this drops them, so the next notice reads them again (after the
    // picture files were replaced).
    void BilderVergessen();

    // The window's answers (left mouse button pressed on OK / cancel) and its timer.
    void Bestaetigen_MouseDown();
    void Abrechen_MouseDown();
    void AutoEnd_Timer();

private:
    uint64_t nummer_ = 0;
};

// The notice window's module: exists from its first use; the window itself is loaded
// by each notice and unloaded when the notice ends.
HinweisModul& Hinweis();

// Puts the records of this module back to their start values (tests start from them).
void HinweisZuruecksetzen();

} // namespace rux
