#pragma once
// The language texts for tests of the texts and messages: loads the sample language file
// (every key with its German default) as the lane does at start-up, and puts the texts,
// the character set and the station code page back when the test ends. No window: the
// window tests' helpers (captions, pictures) are in Sprachtexte.h.
#include "lang/SprachTabelle.h"
#include "lang/Sprache.h"
#include "lang/SpracheLaden.h"
#include "platform/CodePage.h"
#include "support/TempFolder.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <utility>
#include <gtest/gtest.h>

namespace ruxtest {

// Puts the language texts and the character set back as they were when the test ends.
class SprachtexteBehalten {
public:
    SprachtexteBehalten() = default;
    ~SprachtexteBehalten() { Zurueck(); }
    // Puts them back now (a fixture that re-localises a window after).
    void Zurueck() const
    {
        rux::Sprache = texte_;
        rux::RUXCharset = zeichensatz_;
        rux::platform::SetCodePage(codePage_);
    }
    SprachtexteBehalten(const SprachtexteBehalten&) = delete;
    SprachtexteBehalten& operator=(const SprachtexteBehalten&) = delete;

private:
    rux::SprachAbschnitte texte_ = rux::Sprache;
    uint8_t zeichensatz_ = rux::RUXCharset;
    // A load makes the language's code page the station's.
    QString codePage_ = rux::platform::CodePage();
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

// Writes Sprache_0.ini with content Inhalt into the program folder Ordner and loads it, as
// the lane loads its language.
inline void SpracheAusDatei(const TempFolder& Ordner, const QByteArray& Inhalt)
{
    Ordner.write(QStringLiteral("Sprache_0.ini"), Inhalt);
    QString pfad = Ordner.file(QStringLiteral("Sprache_0.ini"));
    rux::Sprache_Laden(pfad);
}

// What a key shows with the marker file, with no language file, with the German file.
inline QString MarkeDesSchluessels(const rux::SprachSchluessel& s)
{
    return MarkenSprache::Marke(s.Abschnitt, s.Schluessel);
}
inline QString KeinText(const rux::SprachSchluessel&)
{
    return {};
}
inline QString DeutscherText(const rux::SprachSchluessel& s)
{
    return QString::fromLatin1(s.Vorgabe);
}

// The languages windows are drawn in to be looked at: "de", the sample file of German
// defaults, and "ru", the Russian test file in its own code page.
inline QList<std::pair<QString, QByteArray>> BilderSprachen()
{
    QFile russisch(QStringLiteral(RUX_SOURCE_DIR "/tests/lang/data/Sprache_3.ini"));
    EXPECT_TRUE(russisch.open(QIODevice::ReadOnly));
    return {{QStringLiteral("de"), rux::SprachDateiMuster()}, {QStringLiteral("ru"), russisch.readAll()}};
}

} // namespace ruxtest
