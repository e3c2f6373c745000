#pragma once
// The print log: one line per processed shot, appended to <SprachNr>_rux_druck.log in the
// program folder.
#include <QByteArray>

namespace rux {

// The line of the newest shot of the current record, without its line end.
QByteArray DruckLogZeile();

// Appends DruckLogZeile and CR LF; any error writes nothing. The core asks for it through
// print/DruckAuftrag.h.
void DruckLogSchreiben();

} // namespace rux
