#pragma once
// The process-wide state a decoded hit reads and writes, for the tests that feed hits to
// the link: reset at the start and at the end of a test, with hits locked meanwhile, so
// the hit processing only records what it was handed and stores nothing.
#include "support/SchussUebergaben.h"
#include "config/Definitionen.h"
#include "hitlink/Loeser.h"
#include "hitlink/TrefferDekodierung.h"
#include "config/SchussDaten.h"
#include "shots/SchussVerarbeiten.h"

#include <cstddef>

namespace ruxtest {

class TrefferZustand {
public:
    // At SetUp: the lock as it was is kept for wiederherstellen().
    void sperrenUndLeeren()
    {
        alteSperre_ = rux::SchussSperre;
        rux::SchussSperre = -1;
        leeren();
    }

    // At TearDown.
    void wiederherstellen()
    {
        leeren();
        rux::SchussSperre = alteSperre_;
    }

    static size_t aufrufe() { return ruxtest::SchussUebergaben().size(); }
    static const rux::SchussUebergabe& letzter() { return ruxtest::SchussUebergaben().back(); }

private:
    static void leeren()
    {
        ruxtest::SchussUebergaben().clear();
        rux::AktDaten = {};
        rux::AktWettbewerb = {};
        rux::NetzTrefferX = rux::NetzTrefferY = 0;
        rux::LetzterTrefferTimer = 0;
        rux::LetzterTrefferX = rux::LetzterTrefferY = rux::KeinLetzterTreffer;
        rux::ZaehlerTakt = 1;
    }

    rux::SchussSperreTyp alteSperre_;
};

} // namespace ruxtest
