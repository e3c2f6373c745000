#pragma once
// The range check of the settings window's keypad: the text a key press left, tested
// against the limits of its field. No widgets here.
#include <QString>

namespace rux {

// Check kinds of the keypad fields.
enum EingabeArt : int {
    EingabeLinieOderSlots = 0,  // lane number, memory slots: 1..9999
    EingabeStand = 1,           // stand number: 1..99
    EingabeCode = 2,            // operator code: -999999..999999, empty allowed
    EingabeDrehung = 4,         // rotation: a whole number 0..359
    EingabeOffset = 5,          // offsets: a whole number within -99999999..99999999
    EingabeDruck = 6,           // print picture size and margins: 0..9999
};

// The text to use for Text under check kind Art: Text itself when it passes, else its
// replacement. The checks of a kind run in order, each on the text the one before left.
QString EingabePruefen(int Art, const QString& Text);

} // namespace rux
