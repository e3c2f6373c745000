// The card text codec: the stored form's edge cases, HexWert, and encoding then decoding
// giving any text back.
#include "extras/KartenDaten.h"

#include <gtest/gtest.h>

using namespace rux;

namespace {

// Checks a codec that stores text as two hex digits per character while line ends stay as they
// are. Table rows feed stored strings to the decoder and numbers to HexWert, whose rules for
// non-digits match the decoder's results for damaged pairs. Further tests pin the encoder's
// output, run texts through encoder and decoder in turn, and fix the sizes of the erase constants.
// The tests share no state, so their order does not matter.
struct Fall {
    // Becomes the suffix of the test name, so it must be unique in the table and hold only
    // characters googletest accepts there.
    const char* name;
    QString gespeichert;
    QString text;
};

class KartenTextDekodierenTest : public ::testing::TestWithParam<Fall> {};

TEST_P(KartenTextDekodierenTest, GibtDenText)
{
    EXPECT_EQ(KartenTextDekodieren(GetParam().gespeichert), GetParam().text);
}

// Pairs are taken from the front: "61626" gives 61, 62 and a lone 6, hence the character 0x06. A
// pair worth 0 reads as a line end, be it "00", "xy" or a stored CR LF, whereas "6x" is 6*16+0 =
// 0x60, the backquote.
INSTANTIATE_TEST_SUITE_P(
    Faelle, KartenTextDekodierenTest,
    ::testing::Values(Fall{"Leer", QString(), QString()},
                      Fall{"DreiZeichen", QStringLiteral("616263"), QStringLiteral("abc")},
                      Fall{"KleineZiffern", QStringLiteral("6a4B"), QStringLiteral("jK")},
                      Fall{"UngeradeLaenge", QStringLiteral("61626"), QStringLiteral("ab\x06")},
                      Fall{"ZeilenendeZwischenPaaren", QStringLiteral("5B415D\r\n613D31"), QStringLiteral("[A]\r\na=1")},
                      Fall{"NullNullIstZeilenende", QStringLiteral("610062"), QStringLiteral("a\r\nb")},
                      Fall{"ZweiNichtziffernSindZeilenende", QStringLiteral("61xy62"), QStringLiteral("a\r\nb")},
                      Fall{"NichtzifferZaehltNull", QStringLiteral("6x"), QStringLiteral("`")},
                      Fall{"ZeichenUeber127", QStringLiteral("C4FC"), QStringLiteral("Äü")}),
    [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

TEST(KartenDatenTest, HexWertLiestVonHintenMitStellenwert)
{
    EXPECT_EQ(HexWert(QString()), 0);
    EXPECT_EQ(HexWert(QStringLiteral("7")), 7);
    EXPECT_EQ(HexWert(QStringLiteral("ff")), 255);
    // 1*256 + 10*16 + 0 = 416.
    EXPECT_EQ(HexWert(QStringLiteral("1A0")), 416);
    EXPECT_EQ(HexWert(QStringLiteral("G1")), 1) << "a non-digit counts 0 but keeps its place";
    EXPECT_EQ(HexWert(QStringLiteral("1G")), 16);
    EXPECT_EQ(HexWert(QStringLiteral("\r\n")), 0);
}

struct HexFall {
    const char* name;
    QString text;
    int wert;
};

class HexWertLang : public ::testing::TestWithParam<HexFall> {};

// Beyond seven digits the places pass what an int holds: the value stops at the largest
// int, leading zeros of any number change nothing.
TEST_P(HexWertLang, BleibtImBereich)
{
    EXPECT_EQ(HexWert(GetParam().text), GetParam().wert);
}

// "80000000" is one above the largest int, and "100000000" would leave 0 if merely cut to 32 bits.
// The "x" row shows that a non-digit far in front adds nothing and must not trigger the limit.
INSTANTIATE_TEST_SUITE_P(
    Laengen, HexWertLang,
    ::testing::Values(HexFall{"SiebenZiffern", QStringLiteral("FFFFFFF"), 0xFFFFFFF},
                      HexFall{"GroessterInt", QStringLiteral("7FFFFFFF"), 0x7FFFFFFF},
                      HexFall{"AchtZiffernDarueber", QStringLiteral("80000000"), 0x7FFFFFFF},
                      HexFall{"AchtF", QStringLiteral("ffffffff"), 0x7FFFFFFF},
                      HexFall{"NeunZiffern", QStringLiteral("100000000"), 0x7FFFFFFF},
                      HexFall{"VieleFuehrendeNullen", QString(40, QLatin1Char('0')) + QStringLiteral("1A"), 0x1A},
                      HexFall{"NichtzifferWeitVorn", QStringLiteral("x") + QString(30, QLatin1Char('0')) + QStringLiteral("5"), 5},
                      HexFall{"DreissigZiffern", QString(30, QLatin1Char('9')), 0x7FFFFFFF}),
    [](const ::testing::TestParamInfo<HexFall>& i) { return std::string(i.param.name); });

TEST(KartenDatenTest, KodierenBehaeltZeilenendenUndGibtJedemZeichenZweiZiffern)
{
    EXPECT_EQ(KartenTextKodieren(QStringLiteral("abc")), QStringLiteral("616263"));
    EXPECT_EQ(KartenTextKodieren(QStringLiteral("[Zeit]\r\nKartenNr=5")),
              QStringLiteral("5B5A6569745D\r\n4B617274656E4E723D35"));
    EXPECT_EQ(KartenTextKodieren(QStringLiteral(" ")), QStringLiteral("20"));
    EXPECT_TRUE(KartenTextKodieren(QString()).isEmpty());
}

TEST(KartenDatenTest, KodiertGibtDekodiertDenTextZurueck)
{
    for (const QString& text :
         {QStringLiteral("[Allgemein]\r\nFunktion=10\r\n[Zeit]\r\nKartenNr=4711\r\nBenutzer=Jörg Maß\r\n"),
          QStringLiteral("~ !\"#$%&'()*+,-./0123456789:;<=>?@AZaz{|}"), QStringLiteral("x")}) {
        SCOPED_TRACE(text.toStdString());
        // Only this direction can hold: several stored forms decode alike, such as "6a" and "6A",
        // or "00" and a plain CR LF.
        EXPECT_EQ(KartenTextDekodieren(KartenTextKodieren(text)), text);
    }
}

TEST(KartenDatenTest, DerLoeschtextFuelltMitKennungUndNullbyte174Bytes)
{
    EXPECT_EQ(KartenKennung.size(), 32);
    // An odd length, so decoding ends on a single character instead of a pair.
    EXPECT_EQ(KartenLoeschText.size(), 141);
    EXPECT_EQ(KartenKennung.size() + KartenLoeschText.size() + 1, 174);
    EXPECT_TRUE(KartenTextDekodieren(KartenLoeschText).indexOf(QLatin1Char('=')) < 0)
        << "an erased card decodes to no key";
}

} // namespace
