#pragma once
// File-length check used before a file is read, and the one-shot language hand-over
// file read at start-up.
#include <QString>
#include <cstdint>

namespace rux {

// Length of the file in bytes; 0 when the file is missing or empty; -1 when the name
// cannot be used (empty name, missing folder, a folder or other non-regular file, a file
// that cannot be opened for reading, an empty file that cannot be removed).
// An empty file is removed, so no file of length 0 remains after the call. A missing
// file is never created: names checked here may come from the network.
int64_t DateiLaengePruefen(const QString& Dateiname);

// Takes the language left in the hand-over file (section "Sprache", key "Sprache") into
// LinienEinstellungen.SprachNr (0 when its last path part begins with D, else 1) and
// deletes the file. When the given file is missing or empty, the program folder's
// InitSprache.ini is used instead and Dateiname becomes that path.
void SpracheInitLesen(QString& Dateiname);

} // namespace rux
