#pragma once
// What the walker's program main tells its cases: the platform they run on, or why they
// are skipped.
#include <string>

namespace ruxtest {

inline std::string& FensterGangPlattform()
{
    static std::string p;
    return p;
}

inline std::string& FensterGangUeberspringen()
{
    static std::string grund;
    return grund;
}

} // namespace ruxtest
