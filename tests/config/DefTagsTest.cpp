// Tags of the competition's identification item, the a;b split and the inch conversion.
#include "DefTestHilfe.h"

#include "config/DefTags.h"
#include "config/SeqDefDateien.h"

using namespace rux;
using ruxtest::DefTest;

namespace {

// Checks the readers that pull tagged values out of one identification text, the competition
// reader that stores them in a record, the semicolon split and the inch conversion. Several tests
// run a table of cases through one function and add the input to the failure message. The
// conversion takes no arguments and works on the global AktScheibe, so its tests fill that record
// first and read it back afterwards. The fixture empties the record before and after each test.
class DefTags : public DefTest {};

// A value lies between the first two occurrences of its tag, compared without regard to case, so
// #rz# answers to #RZ#. An empty result does not tell whether the tag was absent, unclosed or
// empty.
TEST_F(DefTags, TagValueIsFoundInAnyCaseAndTrimmed)
{
    struct Fall {
        const char* text;
        const char* tag;
        const char* wert;
    };
    const Fall faelle[] = {
        {"12 #BW#3#BW# #rz# 5 #rz#", "#BW#", "3"},
        {"12 #BW#3#BW# #rz# 5 #rz#", "#RZ#", "5"},
        {"#ak# Jugend A #AK#", "#AK#", "Jugend A"},
        {"12 #BW#3", "#BW#", ""},          // written once: absent
        {"12 #BW##BW#", "#BW#", ""},       // nothing between: absent
        {"12", "#BW#", ""},
        {"#BW#1#BW#2#BW#", "#BW#", "1"},   // the first two occurrences count
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(TagWert(QString::fromLatin1(f.text), QString::fromLatin1(f.tag)), QString::fromLatin1(f.wert))
            << f.text << " " << f.tag;
}

// A half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4. 40000 exceeds 32767, the top of
// int16_t, and gives 0, just as empty or non-numeric text does.
TEST_F(DefTags, NumericTagsRoundHalfToEvenAndFailBeyondSixteenBits)
{
    struct Fall {
        const char* wert;
        int16_t zahl;
        const char* text;
    };
    const Fall faelle[] = {{"2.5", 2, "2"}, {"3.5", 4, "4"}, {"40000", 0, "0"}, {"-3", -3, "-3"},
                           {"", 0, "0"}, {"abc", 0, "0"}, {"300", 300, "300"}};
    for (const Fall& f : faelle) {
        // One arg call replaces all four %1, so the four readers get the same value from one text.
        const QString t = QStringLiteral("1 #BW#%1#BW# #SD#%1#SD# #AD#%1#AD# #ES#%1#ES#").arg(QLatin1String(f.wert));
        EXPECT_EQ(TagBestenWertung(t), f.zahl) << f.wert;
        EXPECT_EQ(TagWertungsSchussZahl(t), f.zahl) << f.wert;
        EXPECT_EQ(TagAdresse(t), QLatin1String(f.text)) << f.wert;
        EXPECT_EQ(TagEasyScore(t), QLatin1String(f.text)) << f.wert;
    }
    EXPECT_EQ(TagNachKomma(QStringLiteral("x")), QStringLiteral("0"));
    EXPECT_EQ(TagRingZulage(QStringLiteral("x")), 0);
    EXPECT_EQ(TagWertungsSperre(QStringLiteral("#SL#1#SL#")), 1);
    EXPECT_EQ(TagAnfangsKlasse(QStringLiteral("x")), QString());
}

TEST_F(DefTags, ClassListOnlyWhenTheFileIsABareNameInTheProgramFolder)
{
    Schreiben("klassen.txt", "Jugend\r\n");
    // The blanks inside the tag do not belong to the name.
    EXPECT_EQ(TagKlassenListe(QStringLiteral("#KL# klassen.txt #KL#")), QStringLiteral("klassen.txt"));
    EXPECT_EQ(TagKlassenListe(QStringLiteral("#KL#fehlt.txt#KL#")), QString());
    EXPECT_EQ(TagKlassenListe(QStringLiteral("#KL#../klassen.txt#KL#")), QString());
    // This path leads to the very file that the bare name found above, so it is the path form that
    // is refused.
    EXPECT_EQ(TagKlassenListe(QStringLiteral("#KL#") + Pfad("klassen.txt") + QStringLiteral("#KL#")), QString());
    EXPECT_EQ(TagKlassenListe(QStringLiteral("#KL##KL#")), QString());
}

// The tag readers accept 16-bit values, but some record fields hold one byte. TagAdresse would
// give "300", yet the field ends at 0 and not at a wrapped 300 - 256 = 44.
TEST_F(DefTags, CompetitionReaderStoresTagsInTheirFieldWidths)
{
    // Must exist before the record is read, otherwise KlassenListe would stay empty.
    Schreiben("klassen.txt", "x");
    Schreiben("hd.def", "\"N\",\"LG\",\"K\",\"12 #BW#3#BW# #rz# 5 #rz# #AD#300#AD# #NK#2#NK# #SL#-1#SL# "
                        "#ES#1#ES# #KL#klassen.txt#KL# #AK#Jugend#AK# #SD#10#SD#\"\r\n");
    const WettbewerbDef w = ruxtest::WettbewerbAlt(Pfad("hd.def"));
    EXPECT_EQ(DefZahl(w.KennNummer), 12);
    EXPECT_EQ(w.BestenWertung, 3);
    EXPECT_EQ(w.RingZulage, 5);
    EXPECT_EQ(w.AdresseVorgabe, 0);  // 300 does not fit a byte
    EXPECT_EQ(w.NachKommaVorgabe, 2);
    EXPECT_EQ(w.WertungsSperre, 0);  // -1 does not fit a byte
    EXPECT_EQ(w.EasyScore, 1);
    EXPECT_EQ(w.KlassenListe, QStringLiteral("klassen.txt"));
    EXPECT_EQ(w.AnfangsKlasse, QStringLiteral("Jugend"));
    EXPECT_EQ(w.WertungsSchussZahl, 10);
}

// Only the first semicolon splits. With nothing in front of it the second part is dropped as well:
// ";30" gives an empty text and the number 0.
TEST_F(DefTags, SplitAtSemicolon)
{
    struct Fall {
        const char* text;
        QVariant teil1, teil2;
    };
    const Fall faelle[] = {
        {"25;30", QStringLiteral("25"), QStringLiteral("30")},
        {"25", QStringLiteral("25"), QString()},
        {";30", QString(), 0},
        {"", QString(), 0},
        {"a;b;c", QStringLiteral("a"), QStringLiteral("b;c")},
    };
    for (const Fall& f : faelle) {
        QVariant t1, t2;
        EXPECT_TRUE(TeilenAnSemikolon(QString::fromLatin1(f.text), t1, t2));
        EXPECT_EQ(t1, f.teil1) << f.text;
        EXPECT_EQ(t2, f.teil2) << f.text;
        // Numbers of different types can compare equal as QVariant, so the stored type is checked
        // separately.
        EXPECT_EQ(t2.typeId(), f.teil2.typeId()) << f.text;
    }
}

// For the kinds 1000 to 1007 the conversion takes 1000 off the kind and multiplies lengths by
// 0.254: 10000 becomes 2540, 500 becomes 127. Angle, band feed and zoom levels are no lengths and
// stay.
TEST_F(DefTags, InchConversionOfEachKind)
{
    for (int art = 1000; art <= 1007; ++art) {
        AktScheibe = {};
        AktScheibe.ScheibenArt = art;
        AktScheibe.AussenRadius = 10000;
        AktScheibe.ZoomZentrumY = QStringLiteral("500"); // a numeric text multiplies too
        AktScheibe.RingNummerWinkel = 90;
        AktScheibe.BandVorschub = 4;
        AktScheibe.ZoomLevels = 2;
        ZollScheibeUmrechnen();
        EXPECT_EQ(DefZahl(AktScheibe.ScheibenArt), art - 1000);
        EXPECT_DOUBLE_EQ(DefZahl(AktScheibe.AussenRadius), 2540);
        EXPECT_DOUBLE_EQ(DefZahl(AktScheibe.ZoomZentrumY), 127);
        EXPECT_EQ(AktScheibe.RingNummerWinkel, QVariant(90));
        EXPECT_EQ(AktScheibe.BandVorschub, QVariant(4));
        EXPECT_EQ(AktScheibe.ZoomLevels, QVariant(2));
    }
    // 999 and 1008 lie just outside the converted range. 0 and 7 are kinds that a conversion
    // produces, so such a record is not scaled again.
    for (int art : {0, 7, 999, 1008, 3000}) {
        AktScheibe = {};
        AktScheibe.ScheibenArt = art;
        AktScheibe.AussenRadius = 10000;
        ZollScheibeUmrechnen();
        EXPECT_EQ(AktScheibe.ScheibenArt, QVariant(art));
        EXPECT_EQ(AktScheibe.AussenRadius, QVariant(10000));
    }
}

// Lengths are converted in a fixed order up to the first that is no number: 1000 becomes 254 and
// 500 becomes 127, then the text stops the run and Ringbreite keeps 100. The kind has already gone
// from 1003 to 3 by then.
TEST_F(DefTags, InchConversionStopsAtALengthThatIsNoNumber)
{
    AktScheibe.ScheibenArt = 1003;
    AktScheibe.AussenRadius = 1000;
    AktScheibe.SpiegelRadius = 500;
    AktScheibe.ZehnerRadius = QStringLiteral("zehn");
    AktScheibe.Ringbreite = 100;
    ZollScheibeUmrechnen();
    EXPECT_EQ(DefZahl(AktScheibe.ScheibenArt), 3);
    EXPECT_DOUBLE_EQ(DefZahl(AktScheibe.AussenRadius), 254);
    EXPECT_DOUBLE_EQ(DefZahl(AktScheibe.SpiegelRadius), 127);
    EXPECT_EQ(AktScheibe.ZehnerRadius, QVariant(QStringLiteral("zehn")));
    EXPECT_EQ(AktScheibe.Ringbreite, QVariant(100));
}

} // namespace
