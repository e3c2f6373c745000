#pragma once
// One table per definition record: one row per field with its key as spelled in the INI
// file, the member it is held in, its kind, its reader default and its place in the
// sequential layouts. The INI reader and writer, the sequential readers and the tests
// all walk these rows, so a key cannot be read under one spelling and written under
// another, and a field cannot be added to one list and forgotten in the other.
//
// The rows stand in read order, which is also the write order (a new file gets its keys
// in this order). Fields without an INI key and outside the sequential layouts (derived
// fields, the fields other parts fill) have no row.
#include "config/Definitionen.h"

#include <cstdint>
#include <variant>
#include <vector>

namespace rux {

// How the INI form holds a field.
enum class DefArt : uint8_t {
    Text,     // text; default: VorgabeText, or the key's own name when that is null
    Ganz,     // integer, stored as a 32-bit integer; a value beyond 32 bits leaves the field
    Fest16,   // integer into a signed 16-bit member; a value beyond it leaves the field
    Fest8,    // integer into an unsigned 8-bit member; a value beyond it leaves the field
    Kennung,  // target id: an integer, or the text itself when it begins with "#" (the
              // colour code of the aiming area must survive the working set)
    Art,      // target kind: an integer; the universal kinds are written as 0
    Wahr16,   // sighting flag: an integer, written as a 16-bit integer; a value that does
              // not convert is not written
};

// How a sequential layout holds a field's value (the label of each pair is ignored).
enum class SeqArt : uint8_t {
    Keine,       // not in the layout
    WieGelesen,  // as the file holds it: a quoted text stays text, a number a number
    Zahl,        // the numeric value of the text
    Text,        // the text form of the value as read
    Kennung,     // competition id: its leading number, and the tags it carries
    Scheiben,    // competition target files "a;b", split into DateiScheibe1 / 2
    Zehner,      // ten ring "a;b": the number of the whole, the second value apart
};

// Place of a field in a sequential layout: the number of its pair (from 0) and its kind.
struct SeqStelle {
    SeqArt Art = SeqArt::Keine;
    int8_t Nr = -1;
};

// A pointer to a member; the alternative matches the member's type.
using DefFeldZeiger = std::variant<QVariant*, int16_t*, uint8_t*>;

template <class R>
struct DefZeile {
    const char* Schluessel = nullptr;          // INI key, as read and as written
    DefFeldZeiger (*Feld)(R&) = nullptr;        // the member the readers fill
    DefArt Art = DefArt::Ganz;
    int Vorgabe = 0;                            // reader default of a number key
    const char* VorgabeText = nullptr;          // reader default of a text key (null: the key)
    DefFeldZeiger (*Schreibfeld)(R&) = nullptr; // the member written, when it is not Feld
    SeqStelle Lang;                             // sequential layout (the only one but for targets)
    SeqStelle Kurz;                             // short layout of hit-zone picture targets
};

const std::vector<DefZeile<WettbewerbDef>>& WettbewerbTabelle();
const std::vector<DefZeile<ScheibenDef>>& ScheibenTabelle();
const std::vector<DefZeile<WaffenDef>>& WaffenTabelle();
const std::vector<DefZeile<KlassenDef>>& KlassenTabelle();

// Section of each record's INI form. Section names are matched without regard to case,
// so the reader and the writer use this one spelling.
QString DefAbschnitt(const WettbewerbDef*);
QString DefAbschnitt(const ScheibenDef*);
QString DefAbschnitt(const WaffenDef*);
QString DefAbschnitt(const KlassenDef*);

// The rows of a sequential layout ordered by their pair number (Kurz: the short one);
// rows outside the layout are left out.
template <class R>
std::vector<const DefZeile<R>*> SeqFolge(const std::vector<DefZeile<R>>& t, bool Kurz = false)
{
    std::vector<const DefZeile<R>*> f;
    for (const DefZeile<R>& z : t) {
        const SeqStelle& s = Kurz ? z.Kurz : z.Lang;
        if (s.Nr < 0)
            continue;
        if (f.size() <= static_cast<size_t>(s.Nr))
            f.resize(static_cast<size_t>(s.Nr) + 1, nullptr);
        f[static_cast<size_t>(s.Nr)] = &z;
    }
    return f;
}

} // namespace rux
