// The rows of the settings table as test parameters: each case is named and printed by its
// control's name, so a failing row says which control it is; and a row's stored setting set
// directly, as a saved settings file would hold it.
#pragma once

#include "settings/Zeilen.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace ruxtest {

struct Zeile {
    const rux::NetzwerkZeile* z;
};

inline void PrintTo(const Zeile& p, std::ostream* os)
{
    *os << p.z->Steuerelement;
}

inline std::vector<Zeile> Zeilen()
{
    std::vector<Zeile> v;
    for (const rux::NetzwerkZeile& z : rux::NetzwerkZeilen())
        v.push_back({&z});
    return v;
}

// Sets the stored setting of a row.
inline void Speichern(const rux::NetzwerkZeile& z, rux::LinienEinstellungenTyp& e, double wert)
{
    std::visit(
        [&](auto feld) {
            if constexpr (!std::is_same_v<decltype(feld), std::monostate>)
                e.*feld = static_cast<std::remove_reference_t<decltype(e.*feld)>>(wert);
        },
        z.Gespeichert);
}

inline std::string ZeilenName(const ::testing::TestParamInfo<Zeile>& i)
{
    return std::string(i.param.z->Steuerelement);
}

} // namespace ruxtest
