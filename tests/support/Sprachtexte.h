#pragma once
// The German language texts for tests of windows and messages: loads the sample language
// file (every key with its German default) as the lane does at start-up, and puts the
// texts and the character set back when the test ends.
#include "lang/SprachTabelle.h"
#include "lang/Sprache.h"
#include "lang/SpracheLaden.h"

#include <QMap>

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

// A language file whose every text is its own key, "Section.Key" (a key forced to one
// blank stays one blank), loaded as the lane loads a language: a window shows which key
// each of its captions comes from.
class MarkenSprache : public SprachtexteBehalten {
public:
    MarkenSprache()
    {
        QMap<QByteArray, QByteArray> abschnitte;
        for (const rux::SprachSchluessel& s : rux::SprachSchluesselTabelle())
            if (s.Text)
                abschnitte[s.Abschnitt] += QByteArray(s.Schluessel) + '=' + Marke(s.Abschnitt, s.Schluessel).toLatin1() + "\r\n";
        QByteArray datei = "[Zeichensatz]\r\nRUXCharset=1\r\n";
        for (auto it = abschnitte.cbegin(); it != abschnitte.cend(); ++it)
            datei += '[' + it.key() + "]\r\n" + it.value();
        QTemporaryDir dir;
        QString pfad = dir.path() + QStringLiteral("/Sprache_0.ini");
        QFile f(pfad);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(datei);
            f.close();
        }
        rux::Sprache_Laden(pfad);
    }

    // The text a key shows.
    static QString Marke(const char* abschnitt, const char* schluessel)
    {
        return QString::fromLatin1(abschnitt) + QLatin1Char('.') + QString::fromLatin1(schluessel);
    }
};

} // namespace ruxtest
