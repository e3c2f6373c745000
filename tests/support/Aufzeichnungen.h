#pragma once
// What the drawings drew: the test run's observer keeps, per drawing, every primitive with
// the state it was drawn in. A clear drops the primitives recorded before it (they are gone
// from the picture) but keeps its own entry, so a record holds the current picture and one
// Cls per clear. The test main installs the observer; a test clears a record to count from
// there.
#include "target/Zeichnung.h"

#include <algorithm>
#include <map>
#include <vector>

namespace ruxtest {

class ZeichnungsRekorder : public rux::ZeichnungsBeobachter {
public:
    void Gezeichnet(const rux::Zeichnung& z, const rux::Zeichnung::Primitiv& p) override
    {
        std::vector<rux::Zeichnung::Primitiv>& a = aufzeichnungen_[&z];
        if (p.art == rux::Zeichnung::Art::Cls)
            std::erase_if(a, [](const rux::Zeichnung::Primitiv& q) { return q.art != rux::Zeichnung::Art::Cls; });
        a.push_back(p);
    }
    void Entfernt(const rux::Zeichnung& z) override { aufzeichnungen_.erase(&z); }

    // The record of z (empty before it drew anything).
    std::vector<rux::Zeichnung::Primitiv>& Aufzeichnung(const rux::Zeichnung& z) { return aufzeichnungen_[&z]; }

private:
    std::map<const rux::Zeichnung*, std::vector<rux::Zeichnung::Primitiv>> aufzeichnungen_;
};

// The one recorder of the test run. Never destroyed: drawings that outlive the test main
// still report their end to it.
inline ZeichnungsRekorder& Zeichnungen()
{
    static ZeichnungsRekorder* r = new ZeichnungsRekorder;
    return *r;
}

inline std::vector<rux::Zeichnung::Primitiv>& Aufzeichnung(const rux::Zeichnung& z)
{
    return Zeichnungen().Aufzeichnung(z);
}

} // namespace ruxtest
