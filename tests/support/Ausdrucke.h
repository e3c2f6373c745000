#pragma once
// Counts the print actions started while it lives, told by their closing notice
// "Ausdruck beendet!", which it answers with OK at once (the print action waits for it).
#include "support/Hinweise.h"
#include "config/Hinweis.h"
#include "lang/Sprache.h"

#include <QObject>
#include <QTimer>

namespace ruxtest {

class Ausdrucke {
public:
    Ausdrucke()
    {
        t_.setInterval(1);
        QObject::connect(&t_, &QTimer::timeout, [this] {
            rux::HinweisModul& h = rux::Hinweis();
            if (h.HinweisMeldung >= 9 && ruxtest::LetzterHinweis().Text == rux::Sprache.Hinweis.HW_Ausdruck_Beendet) {
                ++Anzahl;
                h.Bestaetigen_MouseDown();
            }
        });
        t_.start();
    }
    Ausdrucke(const Ausdrucke&) = delete;
    Ausdrucke& operator=(const Ausdrucke&) = delete;
    int Anzahl = 0;

private:
    QTimer t_;
};

} // namespace ruxtest
