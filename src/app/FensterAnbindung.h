#pragma once
// The lane core's modules reach their windows, and the start-up, only through signals; this
// connects them. It runs once, before the first window or notice (Main does it first; a
// program that uses the lane's windows without Main calls it after making its application).
namespace rux {

void FensterAnbinden();

} // namespace rux
