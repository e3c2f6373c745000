#pragma once
// The process's heap memory.

namespace rux::platform {

// Hands the heap memory freed so far back to the system. The C library keeps freed pages
// of its heap for later allocations; after the start-up, or when a window has given back
// its pixels, they would stay resident although nothing uses them.
void SpeicherZurueckgeben();

} // namespace rux::platform
