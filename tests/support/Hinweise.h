#pragma once
// Notices shown so far in this test run: every notice gets the next number, so a test
// counts the notices of a step as the difference of two readings. And what the last
// notice was asked to show, as its caller gave it: the test main connects the observer
// once, and it keeps the values across tests as the module keeps its number.
#include "config/Hinweis.h"

#include <QObject>
#include <QString>

namespace ruxtest {

inline int GezeigteHinweise()
{
    return static_cast<int>(rux::Hinweis().HinweisNummer());
}

// The values of the last HinweisFenster call: text, picture, title, button set and print
// request (config/Hinweis.h).
struct HinweisAufruf {
    QString Text;
    QString Titel;
    int Bild = 0;
    int Knopf = 0;
    int Ausdruck = 0;
};

namespace detail {
inline HinweisAufruf& letzterHinweis()
{
    static HinweisAufruf h;
    return h;
}
} // namespace detail

inline const HinweisAufruf& LetzterHinweis()
{
    return detail::letzterHinweis();
}

// Follows the notice module from now on; called once, by the test main.
inline void HinweiseBeobachten()
{
    QObject::connect(&rux::Hinweis(), &rux::HinweisModul::HinweisAngefordert,
                     [](const QString& Text, int Bild, const QString& Titel, int Knopf, int Ausdruck) {
                         detail::letzterHinweis() = {Text, Titel, Bild, Knopf, Ausdruck};
                     });
}

} // namespace ruxtest
