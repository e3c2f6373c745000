#pragma once
// The German language texts for tests of windows and messages: loads the sample language
// file (every key with its German default) as the lane does at start-up, and puts the
// texts and the character set back when the test ends.
#include "lang/Sprache.h"
#include "lang/SpracheLaden.h"

#include <QFile>
#include <QTemporaryDir>

namespace ruxtest {

// Puts the language texts and the character set back as they were when the test ends.
class SprachtexteBehalten {
public:
    SprachtexteBehalten() = default;
    ~SprachtexteBehalten()
    {
        rux::Sprache = texte_;
        rux::RUXCharset = zeichensatz_;
    }
    SprachtexteBehalten(const SprachtexteBehalten&) = delete;
    SprachtexteBehalten& operator=(const SprachtexteBehalten&) = delete;

private:
    rux::SprachAbschnitte texte_ = rux::Sprache;
    uint8_t zeichensatz_ = rux::RUXCharset;
};

class DeutscheSprache : public SprachtexteBehalten {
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
};

} // namespace ruxtest
