#pragma once
// The peak of the process's resident memory (VmHWM) in kB, for checks that a piece of work
// stays within a memory bound. SpeicherspitzeZuruecksetzen sets the peak to the present
// size (Linux: /proc/self/clear_refs); both are empty where the system offers neither.
#include <fstream>
#include <optional>
#include <string>

namespace ruxtest {

inline std::optional<long> Speicherspitze()
{
    std::ifstream f("/proc/self/status");
    for (std::string zeile; std::getline(f, zeile);)
        if (zeile.rfind("VmHWM:", 0) == 0)
            return std::stol(zeile.substr(6));
    return std::nullopt;
}

inline std::optional<long> SpeicherspitzeZuruecksetzen()
{
    std::ofstream r("/proc/self/clear_refs");
    if (!(r << "5" << std::flush))
        return std::nullopt;
    return Speicherspitze();
}

} // namespace ruxtest
