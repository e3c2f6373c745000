// The station network link, one case per rule: definition commands without a file name,
// command 20 without one, a start telegram without fields, the shot list's count, the
// group programme's delay, control bytes in outgoing texts and the lane's network copies
// when the working server folder is the program folder.
#include "support/Hinweise.h"
#include "network/BefehlTestHilfe.h"

#include "config/Hinweis.h"
#include "devices/QvZeilen.h"
#include "network/AustauschDateien.h"
#include "network/NachrichtBauen.h"
#include "network/Postfach.h"
#include "shots/Menu.h"
#include "shots/ProbeMatch.h"

#include <QFile>
#include <QPushButton>
#include <functional>

using namespace rux;
using namespace ruxtest;

namespace {

// Runs a table of single cases against the lane: each entry pairs a test name with a callable, and
// one parameterised test hands its own fixture to that callable. The name is declared ahead
// because the table's function type refers to the fixture, while the fixture in turn takes the
// table entry as its parameter type. The cases set the lane's global state, send a command or call
// a helper directly, and then read the globals and the temporary folder back.
class NetzFaelle;

struct Fall {
    const char* name;
    std::function<void(NetzFaelle&)> pruefen;
};

class NetzFaelle : public BefehlTest, public ::testing::WithParamInterface<Fall> {
public:
    // The case callables are lambdas outside the class, so these public forwarders hand them the
    // folder and helpers the fixture inherits.
    int Hinweise() const { return neueHinweise(); }
    TempFolder& Ordner() { return tmp; }
    static bool Befehl(const QString& text) { return befehl(text); }
    static int Abgelehnt() { return abgelehnt(); }
    static void Schuesse(SchussDaten& d, int n) { schuesse(d, n); }
};

TEST_P(NetzFaelle, AsTheLaneShouldBehave)
{
    GetParam().pruefen(*this);
}

// A definition command without a file name reads the server folder itself: the reader
// reports the missing file, and the command is not refused.
Fall ohneName(const char* name, const char* code)
{
    return {name, [code](NetzFaelle& f) {
                // The count is taken before the command, so the check is for "no further refusal"
                // and does not depend on a count of zero.
                const int abgelehnt = NetzFaelle::Abgelehnt();
                f.Befehl(QString::fromLatin1(code));
                EXPECT_EQ(NetzFaelle::Abgelehnt(), abgelehnt);
                EXPECT_EQ(f.Hinweise(), 1);
                EXPECT_TRUE(ruxtest::LetzterHinweis().Text.startsWith(QStringLiteral("Datei existiert nicht:")))
                    << ruxtest::LetzterHinweis().Text.toStdString();
            }};
}

const Fall faelle[] = {
    ohneName("OldTargetWithoutANameReportsTheMissingFile", "05"),
    ohneName("OldWeaponWithoutANameReportsTheMissingFile", "09"),
    ohneName("TargetWithoutANameReportsTheMissingFile", "47"),
    ohneName("CompetitionWithoutANameReportsTheMissingFile", "48"),
    ohneName("WeaponWithoutANameReportsTheMissingFile", "49"),
    {"DisplaySettingsWithoutANameComeFromTheLanesOwnFile",
     [](NetzFaelle& f) {
         f.Ordner().write(QStringLiteral("rux.ini"), "[LinieX]\r\nTrefferKreuze=0\r\nUhr=1\r\n");
         // Memory holds the opposite of the file's 0, so the value can only change if the command
         // really reads rux.ini.
         LinienEinstellungen.TrefferKreuze = 1;
         EXPECT_TRUE(f.Befehl(QStringLiteral("20")));
         EXPECT_EQ(LinienEinstellungen.TrefferKreuze, 0);
         EXPECT_EQ(f.Hinweise(), 0);
     }},
    {"AStartTelegramWithoutFieldsStartsTheNextShooter",
     [](NetzFaelle&) {
         // The name is set beforehand to show that an empty telegram keeps the shooter already
         // entered rather than blanking it.
         AktuellerSchuetze = QStringLiteral("Anna Muster");
         Menu().LadeAlteDaten->setEnabled(true);
         StartDatenOK = 0;
         EXPECT_TRUE(NetzFaelle::Befehl(QStringLiteral("67")));
         EXPECT_EQ(StartDatenOK, 1);
         EXPECT_EQ(AktuellerSchuetze, QStringLiteral("Anna Muster"));
         EXPECT_TRUE(QFile::exists(ErgebnisDateiName(LinienEinstellungen.SpeicherNummer)));
     }},
    {"AStartTelegramWithSomeFieldsIsRefusedWhole",
     [](NetzFaelle&) {
         StartDatenOK = 0;
         // StartDatenOK staying 0 shows that nothing of the telegram took effect, although some of
         // its fields are filled.
         EXPECT_FALSE(NetzFaelle::Befehl(QStringLiteral("67x;y;42;Anna")));
         EXPECT_EQ(StartDatenOK, 0);
     }},
    {"AShotListBeyond150ShotsIsRefused",
     [](NetzFaelle& f) {
         // Element 150 of a record holds the mean, never a shot.
         QByteArray liste = "1\r\n151\r\n";
         // The list carries as many lines as its head announces, so it is refused for its size and
         // not for a mismatch. The record stays empty; it is not cut to the first 150 shots.
         for (int i = 1; i <= 151; ++i)
             liste += QByteArray::number(i) + ",9,\"f\",0,0,0,0," + QByteArray::number(i) + "\r\n";
         f.Ordner().write(QStringLiteral("erg/HTErg7.dat"), liste);
         NetzFaelle::Befehl(QStringLiteral("69"));
         EXPECT_TRUE(MatchDaten.Leer());
     }},
    {"AGroupProgrammeKeepsTheMastersDelay",
     [](NetzFaelle&) {
         // The slaves score by the master's scoring window: 1.5 s (the lanes' decimal
         // comma) stays 1.5 s.
         const ProgrammZeileFelder p =
             ProgrammZeileLesen(QStringLiteral("11  # N:X:N # S:3:S # P:7:P # W:5:W # B:1:B # V:True:V # D:1,5:D # END"));
         // The field values are only worth comparing once the line has been read completely;
         // "D:1,5:D" then gives 1.5.
         ASSERT_TRUE(p.Vollstaendig());
         EXPECT_EQ(p.Delay, 1.5);
     }},
    {"ControlBytesOfAShooterNameBecomeBlanks",
     [](NetzFaelle& f) {
         // Each control byte becomes one blank: the zero byte gives "An na", the byte 1 and the
         // tab give the two blanks before "B".
         AktuellerSchuetze = QStringLiteral("An") + QChar(0) + QStringLiteral("na") + QChar(1) + QChar(9)
                             + QStringLiteral("B;\"C\"");
         // The status log also turns ";" into "," and the double quotes into single ones, whereas
         // the posted message below keeps the ";".
         EXPECT_TRUE(StatusLogDaten().contains("An na  B,'C'")) << StatusLogDaten().toStdString();
         const QString basis = f.Ordner().file(QStringLiteral("anz/AnzTest"));
         ASSERT_EQ(NachrichtSchreiben(NachrichtBauen(1, 1, 7, 4, AktuellerSchuetze), basis), 0) << "posted";
         QFile post(basis + QStringLiteral(".nrt"));
         ASSERT_TRUE(post.open(QIODevice::ReadOnly));
         // The posted line itself ends in a double quote before the line break, which is why the
         // quotes within the name have to be replaced.
         const QByteArray zeile = post.readAll();
         EXPECT_TRUE(zeile.endsWith("n#An na  B;'C'\"\r\n")) << zeile.toStdString();
     }},
    {"NetworkCopiesAreNotWrittenIntoTheProgramFolder",
     [](NetzFaelle& f) {
         // The fixture's folder now serves as both program folder and server folder, so the shot
         // list is placed directly in it and not under "erg".
         LinienEinstellungen.NetzwerkPfad_Aktiv = f.Ordner().path();
         f.Ordner().write(QStringLiteral("HTErg7.dat"), "1\r\n2\r\n1,9.5,\"f\",10,20,22,63,12\r\n2,10,\"R\",0,0,0,0,20\r\n");
         NetzFaelle::Befehl(QStringLiteral("69"));
         EXPECT_EQ(MatchDaten.Anzahl, 2.0f);
         EXPECT_TRUE(QFile::exists(ErgebnisDateiName(1))) << "the lane's own result file";
         EXPECT_FALSE(f.Ordner().exists(QStringLiteral("h7e1.dat"))) << "no network copy beside it";
         // An empty path is how the helper says that no network copy is to be written.
         EXPECT_TRUE(NetzKopiePfad(QStringLiteral("AktHE7sl.dat")).isEmpty());
     }},
    {"NetworkCopiesGoIntoTheServerFolder",
     [](NetzFaelle& f) {
         // Lane 7 and slot 1 make up the name h7e1.dat.
         EXPECT_EQ(NetzErgebnisDateiName(7, 1), f.Ordner().file(QStringLiteral("erg")) + QStringLiteral("/h7e1.dat"));
         EXPECT_EQ(NetzKopiePfad(QStringLiteral("AktHE7sl.dat")),
                   f.Ordner().file(QStringLiteral("erg")) + QStringLiteral("/AktHE7sl.dat"));
     }},
};

// The case names become part of the test names, so they must be unique and consist of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Regeln, NetzFaelle, ::testing::ValuesIn(faelle),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
