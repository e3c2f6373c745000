// The definition editor's whole-file reading and writing.
#include "DefTestHilfe.h"

#include "config/TextDatei.h"

#include <array>

using namespace rux;
using ruxtest::DefTest;

namespace {

// Writes and reads whole definition files and compares bytes, texts, result code and count. The
// count, passed by reference, is the index of the last field and not the number of fields: 5
// stands for six texts, -1 for none. A successful read of a named file sets it, while a write
// takes it as input and may correct it.
class DefTextDatei : public DefTest {
protected:
    // Room for the indices 0 to 100.
    std::array<QString, 101> feld;
};

TEST_F(DefTextDatei, WriterGolden)
{
    const std::array<QString, 6> texte = {QStringLiteral("Bezeichnung"), QStringLiteral("LG, 40 Schuss"),
                                          QStringLiteral("KennNummer"), QStringLiteral(" 12 #BW#3#BW# "),
                                          QStringLiteral("Größe"), QString()};
    // Covers all six texts, so the empty last one is written too.
    int32_t anzahl = 5;
    EXPECT_EQ(TextDateiSchreiben(Pfad("0_HD_X.DEF"), texte, anzahl), TextDateiErgebnis::Ok);
    EXPECT_EQ(anzahl, 5);
    EXPECT_EQ(Lesen("0_HD_X.DEF"), Golden("textdatei.def"));
}

TEST_F(DefTextDatei, RoundTripKeepsCommasAndBlanks)
{
    const std::array<QString, 6> texte = {QStringLiteral("a, b"), QStringLiteral("  vorn"),
                                          QStringLiteral("hinten  "), QStringLiteral(""),
                                          QStringLiteral("12"), QStringLiteral("ä;ö")};
    int32_t anzahl = 5;
    ASSERT_EQ(TextDateiSchreiben(Pfad("t.def"), texte, anzahl), TextDateiErgebnis::Ok);
    // A value this file cannot give, so a count left untouched would show.
    int32_t gelesen = 99;
    EXPECT_EQ(TextDateiLesen(Pfad("t.def"), feld, gelesen), TextDateiErgebnis::Ok);
    EXPECT_EQ(gelesen, 5);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(feld[i], texte[i]) << i;
}

// A quote inside a text would end its quoted field early. The writer puts an apostrophe in its
// place, so the 7 still lands at index 3. Reading does not turn the apostrophe back.
TEST_F(DefTextDatei, QuoteInsideATextIsReplacedSoTheFileStillReadsBack)
{
    const std::array<QString, 4> texte = {QStringLiteral("Name"), QStringLiteral("Der \"Blaue\", Stand"),
                                          QStringLiteral("Nr"), QStringLiteral("7")};
    int32_t anzahl = 3;
    ASSERT_EQ(TextDateiSchreiben(Pfad("t.def"), texte, anzahl), TextDateiErgebnis::Ok);
    int32_t gelesen = -5;
    TextDateiLesen(Pfad("t.def"), feld, gelesen);
    EXPECT_EQ(gelesen, 3);
    EXPECT_EQ(feld[1], QStringLiteral("Der 'Blaue', Stand"));
    EXPECT_EQ(feld[3], QStringLiteral("7"));
}

TEST_F(DefTextDatei, EmptyFileAndEmptyWrite)
{
    feld[0] = QStringLiteral("bleibt");
    Schreiben("leer.def", "");
    int32_t anzahl = 7;
    EXPECT_EQ(TextDateiLesen(Pfad("leer.def"), feld, anzahl), TextDateiErgebnis::Ok);
    EXPECT_EQ(anzahl, -1);
    EXPECT_EQ(feld[0], QStringLiteral("bleibt"));

    // The file gets content first, so that emptying it can be seen. A count of -3 is brought to
    // -1, and the file stays behind with no bytes.
    Schreiben("alt.def", "\"x\"\r\n");
    anzahl = -3;
    EXPECT_EQ(TextDateiSchreiben(Pfad("alt.def"), feld, anzahl), TextDateiErgebnis::Ok);
    EXPECT_EQ(anzahl, -1);
    EXPECT_TRUE(tmp.exists("alt.def"));
    EXPECT_EQ(Lesen("alt.def"), QByteArray());
}

// Blanks outside quotes are dropped and a comma inside quotes stays, so the single line gives five
// fields and the last index 4.
TEST_F(DefTextDatei, CommaSeparatedLineReadsLikeOneFieldPerLine)
{
    Schreiben("zeile.def", "\"Name\", \"LG\" ,Nr, 12 ,\"Text, mit Komma\"\r\n");
    Schreiben("zeilen.def", "\"Name\"\r\n\"LG\"\r\n\"Nr\"\r\n\"12\"\r\n\"Text, mit Komma\"\r\n");
    std::array<QString, 101> zweites;
    int32_t a = 0, b = 0;
    TextDateiLesen(Pfad("zeile.def"), feld, a);
    TextDateiLesen(Pfad("zeilen.def"), zweites, b);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(feld, zweites);
}

// Of 150 fields the reader keeps the first 101, reports the surplus and leaves the entry behind
// the span alone.
TEST_F(DefTextDatei, ArrayCapacityIsNeverExceeded)
{
    QByteArray b;
    for (int i = 0; i < 150; ++i)
        b += "\"f" + QByteArray::number(i) + "\"\r\n";
    Schreiben("lang.def", b);
    std::array<QString, 102> mitWache; // one guard entry behind the editor's 101
    mitWache[101] = QStringLiteral("Wache");
    int32_t anzahl = 0;
    EXPECT_EQ(TextDateiLesen(Pfad("lang.def"), std::span<QString>(mitWache.data(), 101), anzahl),
              TextDateiErgebnis::ZuVieleFelder);
    EXPECT_EQ(anzahl, 100);
    EXPECT_EQ(mitWache[100], QStringLiteral("f100"));
    EXPECT_EQ(mitWache[101], QStringLiteral("Wache"));

    Schreiben("alt.def", "\"alt\"\r\n");
    // One past the last valid index 100. The write is refused before the old file is touched.
    anzahl = 101;
    EXPECT_EQ(TextDateiSchreiben(Pfad("alt.def"), feld, anzahl), TextDateiErgebnis::IndexAusserhalb);
    EXPECT_EQ(Lesen("alt.def"), QByteArray("\"alt\"\r\n"));
}

TEST_F(DefTextDatei, FailuresAreReportedToTheCaller)
{
    feld[0] = QStringLiteral("bleibt");
    int32_t anzahl = 4;
    EXPECT_EQ(TextDateiLesen(Pfad("fehlt.def"), feld, anzahl), TextDateiErgebnis::NichtGeoeffnet);
    EXPECT_EQ(anzahl, 4);
    // An empty path counts as Ok although nothing is read, so Ok alone does not prove that the
    // fields were filled.
    EXPECT_EQ(TextDateiLesen(QString(), feld, anzahl), TextDateiErgebnis::Ok);
    EXPECT_EQ(anzahl, 4);
    EXPECT_EQ(feld[0], QStringLiteral("bleibt"));
    // A valid index, so the failure comes from the folder that does not exist.
    anzahl = 0;
    EXPECT_EQ(TextDateiSchreiben(Pfad("kein/ordner.def"), feld, anzahl), TextDateiErgebnis::NichtGeoeffnet);
}

} // namespace
