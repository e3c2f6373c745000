#pragma once
// Reader of a universal-target file: header, drawing objects, scoring zones and zoom
// levels, sorted into the target view's four lists of the index AktScheibenIndex.
//
// Entries are read in the sequential field form; the code of an entry is its first
// character in upper case. Outside a block, T, O, E or Z opens that block (the entry is
// not stored) and any other entry is skipped; inside a block, E closes it, an entry whose
// code belongs to the block is appended to its list, and any other entry is skipped.
#include <QString>

namespace rux {

void ScheibenObjekteLesen(const QString& Datei);

} // namespace rux
