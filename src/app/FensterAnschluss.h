#pragma once
// Where the core meets its windows. A module of ruxkern that must show something asks for it
// through a signal or a hook and never names a window; this sets the window side of every
// such module, once per run, before anything is shown. The lane's start (Main) calls it; a
// program that builds windows without running the start calls it itself.
namespace rux {

void FensterAnschliessen();

} // namespace rux
