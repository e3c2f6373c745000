// The font fit of the panels' values: the largest pixel size, from the font's own down, at
// which the text fits its box, found from one measurement and a step or two, lands where a
// search from the top size down lands, for values, names and boxes of every shape.
#include "panel/SchriftEinpassen.h"

#include <QFont>
#include <QFontMetrics>
#include <QStringList>
#include <gtest/gtest.h>

using namespace rux;

namespace {

// The search from the font's own size down, one size at a time.
int VonObenGesucht(QFont f, const QString& text, const QSize& platz)
{
    for (int px = f.pixelSize();; --px) {
        f.setPixelSize(px);
        const QFontMetrics fm(f);
        if ((fm.horizontalAdvance(text) <= platz.width() && fm.ascent() + fm.descent() <= platz.height()) || px <= 1)
            return px;
    }
}

TEST(SchriftEinpassen, FindsTheSizeTheSearchFromTheTopFinds)
{
    const QStringList texte = {QStringLiteral("7"), QStringLiteral("150"), QStringLiteral("10.9"),
                               QStringLiteral("1043.5"), QStringLiteral(" 8."), QStringLiteral("WWW"),
                               QStringLiteral("Maximilian Mustermann-Schützenberger")};
    int gleich = 0;
    for (const bool fett : {false, true})
        for (const int px : {9, 18, 27, 40, 60})
            for (const QString& text : texte)
                for (int breite = 6; breite <= 246; breite += 16)
                    for (const int hoehe : {8, 15, 30, 70}) {
                        QFont f(QStringLiteral("Arial"));
                        f.setPixelSize(px);
                        f.setBold(fett);
                        const QSize platz(breite, hoehe);
                        const QFont g = EingepassteSchrift(f, text, platz);
                        ASSERT_EQ(g.pixelSize(), VonObenGesucht(f, text, platz))
                            << text.toStdString() << " at " << px << " px" << (fett ? " bold" : "") << " in "
                            << breite << " x " << hoehe;
                        // Nothing else of the font changes.
                        QFont h = g;
                        h.setPixelSize(px);
                        EXPECT_EQ(h, f);
                        ++gleich;
                    }
    EXPECT_EQ(gleich, 2 * 5 * 7 * 16 * 4);
}

// An empty text or box leaves the font as it is.
TEST(SchriftEinpassen, EmptyTextOrBoxLeavesTheFont)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(30);
    EXPECT_EQ(EingepassteSchrift(f, QString(), QSize(5, 5)).pixelSize(), 30);
    EXPECT_EQ(EingepassteSchrift(f, QStringLiteral("1043.5"), QSize(0, 40)).pixelSize(), 30);
    EXPECT_EQ(EingepassteSchrift(f, QStringLiteral("1043.5"), QSize(40, 0)).pixelSize(), 30);
}

} // namespace
