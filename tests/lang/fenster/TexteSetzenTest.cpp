// The common parts of the window localisation: list refill and the menu's captions.
#include "lang/Sprache.h"
#include "lang/fenster/TexteSetzen.h"

#include <QComboBox>
#include <gtest/gtest.h>

using namespace rux;

namespace {

TEST(TexteSetzen, ListTextsComeInItemOrder)
{
    // Sprache is global, so the test works on a saved copy's behalf and puts it back at the end;
    // EXPECT rather than ASSERT lets a failed check still reach that restore.
    const SprachAbschnitte vorher = Sprache;
    Sprache.Options.StreukreisKeinen = QStringLiteral("none");
    Sprache.Options.StreukreisInnen = QStringLiteral("inner");
    Sprache.Options.StreukreisMitte = QStringLiteral("middle");
    Sprache.Options.StreukreisAussen = QStringLiteral("outer");
    EXPECT_EQ(ListenTexte("Options", "StreuKreis"), QStringList({"none", "inner", "middle", "outer"}));
    Sprache.Netzwerk.optShutDown5 = QStringLiteral("Suspend");
    EXPECT_EQ(ListenTexte("Netzwerk", "cbxShutdown").size(), 6);
    // The last of the six entries comes from optShutDown5, set just above.
    EXPECT_EQ(ListenTexte("Netzwerk", "cbxShutdown").last(), QStringLiteral("Suspend"));
    EXPECT_EQ(ListenTexte("KX90PCSettings", "cmbStarts").size(), 2);
    Sprache = vorher;
}

TEST(TexteSetzen, RefilledListSelectsTheSettingWithoutChangeHandling)
{
    QComboBox liste;
    liste.addItems({"a", "b", "c", "d"});
    liste.setCurrentIndex(3);
    int aenderungen = 0;
    // Connected only after the list is set up, so filling it and selecting index 3 are not
    // counted.
    QObject::connect(&liste, &QComboBox::currentIndexChanged, [&] { ++aenderungen; });

    struct Fall { int auswahl; int erwartet; };
    // With four entries, 7 is past the end and gives -1, no selection, just as -1 does.
    for (const Fall f : {Fall{2, 2}, Fall{0, 0}, Fall{7, -1}, Fall{-1, -1}}) {
        ListeNeuFuellen(liste, {"w", "x", "y", "z"}, f.auswahl);
        EXPECT_EQ(liste.count(), 4) << f.auswahl;
        EXPECT_EQ(liste.currentIndex(), f.erwartet) << f.auswahl;
    }
    EXPECT_EQ(liste.itemText(1), QStringLiteral("x"));
    // The selection went from 3 to 2, 0 and -1 without one signal.
    EXPECT_EQ(aenderungen, 0);
}

} // namespace
