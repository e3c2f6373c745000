#pragma once
// The print log: one line per processed shot, appended to <SprachNr>_rux_druck.log in the
// program folder.
#include <QByteArray>

namespace rux {

// The line of the newest shot of the current record, without its line end.
QByteArray DruckLogZeile();

// DruckLogSchreiben (print/Ausdruck.h) appends DruckLogZeile and CR LF; any error writes
// nothing.

} // namespace rux
