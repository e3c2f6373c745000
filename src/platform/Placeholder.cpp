// Keeps the library non-empty while the platform layer is being written.
namespace rux::platform { int placeholderUnit = 0; }
