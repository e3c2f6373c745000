#pragma once
// A language file of long texts for the fit tests.
#include "support/Sprachtexte.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace ruxtest {

// The demo lane's language file with every text replaced by a longer marker of its key:
// the key's name repeated (words apart) to a third more characters than the text it
// replaces, at least two more. What a window shows with it tells a caption that a longer
// language would cut. The character set and texts that are a single blank stay.
inline QByteArray LangeMarkenDatei()
{
    QFile demo(QStringLiteral(RUX_SOURCE_DIR "/demo/Sprache_0.ini"));
    EXPECT_TRUE(demo.open(QIODevice::ReadOnly));
    QByteArray aus;
    QByteArray abschnitt;
    for (QByteArray zeile : demo.readAll().split('\n')) {
        if (zeile.endsWith('\r'))
            zeile.chop(1);
        const QByteArray t = zeile.trimmed();
        const qsizetype gleich = zeile.indexOf('=');
        if (t.startsWith('[')) {
            abschnitt = t;
        } else if (gleich > 0 && abschnitt != "[Zeichensatz]" && !zeile.mid(gleich + 1).trimmed().isEmpty()) {
            const QByteArray schluessel = zeile.left(gleich).trimmed();
            const qsizetype alt = zeile.size() - gleich - 1;
            const qsizetype laenge = std::max<qsizetype>(alt + 2, (alt * 4 + 2) / 3);
            QByteArray marke;
            while (marke.size() < laenge)
                marke += schluessel + ' ';
            marke.truncate(laenge);
            if (marke.endsWith(' '))
                marke[marke.size() - 1] = 'x';
            zeile = schluessel + '=' + marke;
        }
        aus += zeile + "\r\n";
    }
    return aus;
}

// Loads LangeMarkenDatei as the lane loads a language; puts the texts back at its end.
class LangeMarkenSprache : public SprachtexteBehalten {
public:
    LangeMarkenSprache()
    {
        QFile f(Pfad());
        if (f.open(QIODevice::WriteOnly)) {
            f.write(LangeMarkenDatei());
            f.close();
        }
        QString pfad = Pfad();
        rux::Sprache_Laden(pfad);
    }
    // The file, for a window that loads its language itself.
    QString Pfad() const { return dir_.path() + QStringLiteral("/Sprache_0.ini"); }

private:
    QTemporaryDir dir_;
};

} // namespace ruxtest
