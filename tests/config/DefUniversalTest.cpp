// Universal-target file: blocks, entry codes and the two list sets.
#include "DefTestHilfe.h"

#include "config/UniversalDatei.h"

using namespace rux;
using ruxtest::DefTest;

namespace {

class DefUniversal : public DefTest {
protected:
    static QStringList Kopf(int i = 0) { return Scheibe().lbxScheibe[i]; }
    static QStringList Objekte(int i = 0) { return Scheibe().lbxObjekte[i]; }
    static QStringList Zonen(int i = 0) { return Scheibe().lbxAuswertung[i]; }
    static QStringList Zoom(int i = 0) { return Scheibe().lbxZoomLevels[i]; }
};

TEST_F(DefUniversal, BlocksFillTheirLists)
{
    Schreiben("uni.def", "T\r\nN;Luftpistole\r\nS;17000;17000\r\nE\r\nO\r\nC;0;0;5000;0;1;2\r\nE\r\n"
                         "E\r\nC;0;0;500;10\r\nE\r\nZ\r\nA;0;0;1000;2000;Zoom;2\r\nE\r\n");
    ScheibenObjekteLesen(Pfad("uni.def"));
    EXPECT_EQ(Kopf(), (QStringList{"N;Luftpistole", "S;17000;17000"}));
    EXPECT_EQ(Objekte(), (QStringList{"C;0;0;5000;0;1;2"}));
    EXPECT_EQ(Zonen(), (QStringList{"C;0;0;500;10"}));
    EXPECT_EQ(Zoom(), (QStringList{"A;0;0;1000;2000;Zoom;2"}));
}

TEST_F(DefUniversal, EntryRules)
{
    struct Fall {
        const char* datei;
        QStringList kopf, objekte, zonen, zoom;
    };
    const Fall faelle[] = {
        // A comma outside quotes splits the entry; the rest is skipped.
        {"E\r\nC;0;0;500,10\r\nE\r\n", {}, {}, {"C;0;0;500"}, {}},
        // Inside quotes the comma stays.
        {"E\r\n\"C;0;0;500,10\"\r\nE\r\n", {}, {}, {"C;0;0;500,10"}, {}},
        // An entry of the wrong block is skipped.
        {"Z\r\nR;0;0;1;1\r\nA;1\r\nE\r\n", {}, {}, {}, {"A;1"}},
        // A name beginning with Z opens the zoom block; the header is skipped up to its E.
        {"\"Name\"\r\n\"Zielscheibe\"\r\n\"ScheibenArt\"\r\n2000\r\nT\r\nN;x\r\nA;2\r\nE\r\nO\r\nS\r\nE\r\n",
         {}, {"S"}, {}, {"A;2"}},
        // A block code inside a block is skipped and opens nothing.
        {"T\r\nO\r\nC;1\r\nN;n\r\nE\r\n", {"N;n"}, {}, {}, {}},
        // Lower case acts the same.
        {"t\r\nn;klein\r\ne\r\no\r\nl;0;0;1;1;0;1\r\nt;0;0;x;0;5\r\ne\r\nz\r\na;0\r\ne\r\n",
         {"n;klein"}, {"l;0;0;1;1;0;1", "t;0;0;x;0;5"}, {}, {"a;0"}},
        // A block that is not closed runs to the end; a block may come twice.
        {"O\r\nC;1\r\nE\r\nO\r\nR;2", {}, {"C;1", "R;2"}, {}, {}},
        // Header codes: N I S P B F X Y L are kept, others skipped.
        {"T\r\nI;2000\r\nP;bild.bmp\r\nB;1\r\nF;2\r\nX;5\r\nY;6\r\nL;1\r\nQ;9\r\nE\r\n",
         {"I;2000", "P;bild.bmp", "B;1", "F;2", "X;5", "Y;6", "L;1"}, {}, {}, {}},
    };
    for (const Fall& f : faelle) {
        Schreiben("uni.def", f.datei);
        ScheibenObjekteLesen(Pfad("uni.def"));
        EXPECT_EQ(Kopf(), f.kopf) << f.datei;
        EXPECT_EQ(Objekte(), f.objekte) << f.datei;
        EXPECT_EQ(Zonen(), f.zonen) << f.datei;
        EXPECT_EQ(Zoom(), f.zoom) << f.datei;
    }
}

TEST_F(DefUniversal, SecondTargetLeavesTheFirstListsAlone)
{
    Schreiben("eins.def", "T\r\nN;eins\r\nE\r\n");
    Schreiben("zwei.def", "T\r\nN;zwei\r\nE\r\n");
    AktScheibenIndex = 0;
    ScheibenObjekteLesen(Pfad("eins.def"));
    AktScheibenIndex = 1;
    ScheibenObjekteLesen(Pfad("zwei.def"));
    EXPECT_EQ(Kopf(0), (QStringList{"N;eins"}));
    EXPECT_EQ(Kopf(1), (QStringList{"N;zwei"}));
}

TEST_F(DefUniversal, MissingOrEmptyFileKeepsThePreviousTarget)
{
    Schreiben("uni.def", "T\r\nN;alt\r\nE\r\n");
    ScheibenObjekteLesen(Pfad("uni.def"));
    ScheibenObjekteLesen(Pfad("fehlt.def"));
    EXPECT_EQ(Kopf(), (QStringList{"N;alt"}));
    EXPECT_FALSE(tmp.exists("fehlt.def"));
    Schreiben("leer.def", "");
    ScheibenObjekteLesen(Pfad("leer.def"));
    EXPECT_EQ(Kopf(), (QStringList{"N;alt"}));
    EXPECT_FALSE(tmp.exists("leer.def"));
}

TEST_F(DefUniversal, IndexOutsideTheTwoTargetsChangesNothing)
{
    Schreiben("uni.def", "T\r\nN;neu\r\nE\r\n");
    Scheibe().lbxScheibe[0] = QStringList{"N;alt"};
    AktScheibenIndex = 2;
    ScheibenObjekteLesen(Pfad("uni.def"));
    AktScheibenIndex = -1;
    ScheibenObjekteLesen(Pfad("uni.def"));
    EXPECT_EQ(Kopf(0), (QStringList{"N;alt"}));
    EXPECT_TRUE(Kopf(1).isEmpty());
}

} // namespace
