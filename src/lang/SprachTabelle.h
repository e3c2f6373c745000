#pragma once
// Every key of the language file in the order the load reads it: section, key as the
// file spells it, German default, the forced blank, and the control it captions. The
// section loaders, the sample-file writer, the window routines and the tests walk it.
#include "lang/Sprache.h"

#include <cstdint>
#include <span>

namespace rux {

// What a key's text is put on.
enum class SprachZiel : uint8_t {
    Keins,   // not put on a control of its own: a message, a status word, part of a composed caption
    Titel,   // the window's title
    Text,    // the caption of a control (of one element of a control array when Index >= 0)
    Reiter,  // the caption of tab Index of a tab control
    Eintrag, // item Index of a list
};

struct SprachSchluessel {
    uint8_t Lader;              // 0: read by the load itself (RUXCharset); 1..26: the section loader
    const char* Abschnitt;      // section as the file names it
    const char* Schluessel;     // key as the file spells it
    const char* Vorgabe;        // German default, exactly as built into the program
    bool Leerzeichen;           // the text is one blank after the read, whatever the file holds
    SprachZiel Ziel;
    const char* Steuerelement;  // control name ("" none)
    int8_t Index;               // element of a control array, tab or list item; -1 none
    QString& (*Text)(SprachAbschnitte&); // the key's text; nullptr for RUXCharset
};

// The 699 keys, RUXCharset first, then the 26 section loaders' keys in their order.
std::span<const SprachSchluessel> SprachSchluesselTabelle();

} // namespace rux
