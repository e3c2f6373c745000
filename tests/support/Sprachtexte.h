#pragma once
// The German language texts for tests of windows and messages: loads the sample language
// file (every key with its German default) as the lane does at start-up, and puts the
// texts and the character set back when the test ends.
#include "lang/Sprache.h"
#include "lang/SpracheLaden.h"

#include <QFile>
#include <QTemporaryDir>

namespace ruxtest {

class DeutscheSprache {
public:
    DeutscheSprache()
    {
        QTemporaryDir dir;
        QString pfad = dir.path() + QStringLiteral("/Sprache_0.ini");
        QFile f(pfad);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(rux::SprachDateiMuster());
            f.close();
        }
        rux::Sprache_Laden(pfad);
    }
    ~DeutscheSprache()
    {
        rux::Sprache = texte_;
        rux::RUXCharset = zeichensatz_;
    }
    DeutscheSprache(const DeutscheSprache&) = delete;
    DeutscheSprache& operator=(const DeutscheSprache&) = delete;

private:
    rux::SprachAbschnitte texte_ = rux::Sprache;
    uint8_t zeichensatz_ = rux::RUXCharset;
};

} // namespace ruxtest
