// The server command table: which command each message selects and which notice the
// undefined ones show; the definition commands on real definition files in the result-server
// folder; the refusal of a payload that does not convert.
#include "support/Aufzeichnungen.h"
#include "support/Zielbilder.h"
#include "network/BefehlTestHilfe.h"
#include "support/Hinweise.h"

#include "support/Platzhalter.h"

#include "config/ArbeitsSatz.h"
#include "devices/KX90PC.h"
#include "platform/Profile.h"
#include "programme/fenster/Programm.h"
#include "shots/ProbeMatch.h"

#include <QFile>
#include <QLabel>

using namespace rux;

namespace {

// Checks which command a message selects and what the definition commands do with files in the erg
// folder below tmp. The dispatch test puts merken() in place of the commands, so it records the
// selected table entry without running it; the other tests run the real commands. Definition files
// are written by ini(), read through a message with befehl(), and judged by the loaded definitions
// and by other traces such as notices, queue lines and saved files. Refusals are checked by
// comparing zustand() before and after.
class NetzBefehleTest : public ruxtest::BefehlTest {};

// ---- dispatch ------------------------------------------------------------------------------

std::vector<const NetzBefehl*> gewaehlt;

void merken(const NetzBefehl& b, const QString&)
{
    // Keeps the address of the entry and no copy, so the test can read its code after befehl() has
    // returned.
    gewaehlt.push_back(&b);
}

// What one message is expected to do: run a command, show a notice, or neither.
struct Fall {
    const char* text;
    int befehl;          // code of the command that ran; 0: none
    const char* hinweis; // the notice shown; nullptr: none
};

QString undefiniert(int code)
{
    return QStringLiteral("Nicht definierter Befehl: Vexlan 0 Empfang => ") + QString::number(code);
}

TEST_F(NetzBefehleTest, EveryDefinedCodeRunsItsCommandAndEveryOtherShowsItsNotice)
{
    std::vector<std::pair<QString, Fall>> faelle;
    // Fall holds bare character pointers into these arrays. Growth of the vector moves the
    // QByteArray objects but not their character data, so the pointers stay valid.
    std::vector<QByteArray> texte;  // keeps the generated texts alive
    const auto fall = [&](const QString& text, int befehl, const QString& hinweis) {
        texte.push_back(text.toLatin1());
        texte.push_back(hinweis.toLatin1());
        // The text travels as the first half of the pair, so the field in Fall stays null; an
        // empty notice becomes nullptr, meaning that none is expected.
        faelle.push_back({text, Fall{nullptr, befehl, hinweis.isEmpty() ? nullptr : texte.back().constData()}});
    };
    for (int code = 1; code <= 99; ++code) {
        // 28 + 58 + 2 gives the 88 defined codes; 29 and 88 to 97 are the eleven that must show
        // the notice.
        const bool definiert = (code <= 28) || (code >= 30 && code <= 87) || code >= 98;
        // The code is padded to two digits and followed by a payload, so 7 is sent as "07x".
        const QString text = QString::number(code).rightJustified(2, QLatin1Char('0')) + QStringLiteral("x");
        fall(text, definiert ? code : 0, definiert ? QString() : undefiniert(code));
    }
    fall(QStringLiteral("-1"), 0, undefiniert(-1));
    // This one text has a notice of its own; with one more character, as in the next case, it
    // shows nothing.
    fall(QStringLiteral("H014"), 0, QStringLiteral("Kontrolle an V3"));
    fall(QStringLiteral("H0145"), 0, QString());
    fall(QStringLiteral("ab"), 0, QString());
    // A single digit also works at the end of the text, after a leading blank and before a
    // semicolon.
    fall(QStringLiteral("7"), 7, QString());
    fall(QStringLiteral(" 7;x"), 7, QString());
    fall(QStringLiteral("7;"), 7, QString());
    fall(QString(), 0, QString());

    // From here on a selected command is recorded and not carried out, so running through the
    // whole table changes no state.
    NetzBefehlErsatz = merken;
    int anzahlDefiniert = 0;
    for (const auto& [text, f] : faelle) {
        gewaehlt.clear();
        const int vorher = ruxtest::GezeigteHinweise();
        EXPECT_TRUE(befehl(text)) << text.toStdString();
        if (f.befehl != 0) {
            ++anzahlDefiniert;
            // Asserted, because the next line reads the first element.
            ASSERT_EQ(gewaehlt.size(), 1u) << text.toStdString();
            EXPECT_EQ(gewaehlt[0]->Code, f.befehl) << text.toStdString();
        } else {
            EXPECT_TRUE(gewaehlt.empty()) << text.toStdString();
        }
        EXPECT_EQ(ruxtest::GezeigteHinweise() - vorher, f.hinweis ? 1 : 0) << text.toStdString();
        if (f.hinweis) {
            EXPECT_EQ(ruxtest::LetzterHinweis().Text, QString::fromLatin1(f.hinweis)) << text.toStdString();
        }
    }
    EXPECT_EQ(anzahlDefiniert, 88 + 3);  // the 88 codes and the three forms of "7"
    EXPECT_EQ(NetzBefehlTabelle().size(), 88u);
}

TEST_F(NetzBefehleTest, Code83DoesNothing)
{
    const auto vorher = zustand();
    EXPECT_TRUE(befehl(QStringLiteral("83 irgendwas")));
    EXPECT_EQ(zustand(), vorher);
    EXPECT_EQ(neueHinweise(), 0);
}

// ---- definition commands -------------------------------------------------------------------

class DefinitionsBefehlTest : public NetzBefehleTest {
protected:
    // Writes below erg, the folder in which the commands look up the names they are given.
    void ini(const QString& name, const QString& text) { tmp.write(QStringLiteral("erg/") + name, text.toLatin1()); }
};

TEST_F(DefinitionsBefehlTest, TargetDefinitionIsReadAndAnnouncedToTheDisplays)
{
    LinienEinstellungen.AnzeigeAktivieren = 1;
    // Set to 1 so that the 0 expected after the command is a real change.
    Betrieb = 1;
    ini(QStringLiteral("LP.DEF"), QStringLiteral("[Rscheibe]\r\nBezeichnung=Luftpistole\r\nScheibenArt=0\r\nKartonBreite=17000\r\n"));
    // The blanks around the file name are not part of it and are dropped.
    EXPECT_TRUE(befehl(QStringLiteral("47  LP.DEF  ")));
    EXPECT_EQ(DefText(AktScheibe.Bezeichnung), QStringLiteral("Luftpistole"));
    EXPECT_EQ(Betrieb, 0);
    // The displays are told the name of the copy made for lane 7 and not the LP.DEF that was sent.
    EXPECT_EQ(queue(1), QStringList{QStringLiteral("a#1;s#1;l#7;b#47;n#AKTHS7.DEF")});
    EXPECT_TRUE(tmp.read(QStringLiteral("anz/AKTHS7.DEF")).contains("Luftpistole"));
}

// A name in the server folder that is a symbolic link to a file elsewhere is not read.
TEST_F(DefinitionsBefehlTest, ALinkInTheServerFolderIsNotFollowed)
{
    // A known name, so that reading the linked file would show as a change to "Fremd".
    AktScheibe.Bezeichnung = QStringLiteral("LG 10m");
    QDir().mkpath(tmp.file(QStringLiteral("elsewhere")));
    tmp.write(QStringLiteral("elsewhere/x.DEF"), "[Rscheibe]\r\nBezeichnung=Fremd\r\nScheibenArt=0\r\n");
    // Without the link the test would pass for the wrong reason, so a failure to create it stops
    // the test here.
    ASSERT_TRUE(QFile::link(tmp.file(QStringLiteral("elsewhere/x.DEF")), tmp.file(QStringLiteral("erg/planted.DEF"))));
    // The return value is left open; what counts is that neither the target nor the display copy
    // takes over the linked content.
    befehl(QStringLiteral("47planted.DEF"));
    EXPECT_EQ(DefText(AktScheibe.Bezeichnung), QStringLiteral("LG 10m"));
    EXPECT_FALSE(tmp.read(QStringLiteral("anz/AKTHS7.DEF")).contains("Fremd"));
}

TEST_F(DefinitionsBefehlTest, CompetitionDefinitionClosesTheProgrammeWindowAndDerivesItsCounts)
{
    ini(QStringLiteral("kk.def"), QStringLiteral("[XWettbewerb]\r\nBezeichnung=KK 3x20\r\nSchussZahl=20\r\nSchiessPosition=0\r\n"));
    // The window has to be open first, or its closing by the command could not be observed.
    Programm().Fenster();
    ASSERT_TRUE(Fenster::IsLoaded(QStringLiteral("Programm")));
    AktWettbewerb.Stellung = 2;
    EXPECT_TRUE(befehl(QStringLiteral("48KK.DEF")));  // letter case of a peer's file does not matter
    EXPECT_FALSE(Fenster::IsLoaded(QStringLiteral("Programm")));
    EXPECT_EQ(DefText(AktWettbewerb.Bezeichnung), QStringLiteral("KK 3x20"));
    // The file gives no number of positions, so one is derived, and the total is 1 x 20 = 20
    // whatever the "3x20" in the name suggests.
    EXPECT_EQ(DefZahl(AktWettbewerb.StellungsAnzahl), 1.0);
    EXPECT_EQ(DefZahl(AktWettbewerb.GesamtSchussZahl), 20.0);
    EXPECT_EQ(DefZahl(AktWettbewerb.Stellung), 0.0);
}

TEST_F(DefinitionsBefehlTest, WeaponDefinitionIsRead)
{
    ini(QStringLiteral("w.def"), QStringLiteral("[XWaffe]\r\nBezeichnung=Luftgewehr\r\nAnzeigeRadius=225\r\n"));
    EXPECT_TRUE(befehl(QStringLiteral("49w.def")));
    EXPECT_EQ(DefText(AktWaffe.Bezeichnung), QStringLiteral("Luftgewehr"));
}

TEST_F(DefinitionsBefehlTest, MissingFileShowsTheReadersNoticeAndKeepsTheCompetition)
{
    // A missing file is not a refusal: the command returns true, the reader shows its notice and
    // the competition already loaded stays.
    EXPECT_TRUE(befehl(QStringLiteral("10fehlt.def")));
    EXPECT_EQ(neueHinweise(), 1);
    EXPECT_TRUE(ruxtest::LetzterHinweis().Text.startsWith(QStringLiteral("Datei existiert nicht:")));
    EXPECT_EQ(DefText(AktWettbewerb.Bezeichnung), QStringLiteral("LG 40"));
}

// The notice of a missing definition names the file on the line below "Datei existiert
// nicht:", as the window shows it.
struct FehltFall {
    const char* name;
    // The complete message, code and file name together.
    const char* befehl;
};

class FehlendeDatei : public DefinitionsBefehlTest, public ::testing::WithParamInterface<FehltFall> {};

TEST_P(FehlendeDatei, TheNoticeNamesTheFileOnTheNextLine)
{
    EXPECT_TRUE(befehl(QString::fromLatin1(GetParam().befehl)));
    QWidget* f = Fenster::Suchen(QStringLiteral("Hinweis"));
    ASSERT_NE(f, nullptr);
    auto* text = f->findChild<QLabel*>(QStringLiteral("HinweisText"));
    ASSERT_NE(text, nullptr);
    // Grabs just the rectangle of the text label, so that borders and buttons of the window do not
    // count as ink.
    const QImage bild = f->grab(text->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    // The lines of text as the window draws them: runs of pixel rows with ink.
    int zeilen = 0;
    bool inZeile = false;
    // A line is counted where an inked row follows a blank one: blank, ink, ink, blank, ink gives
    // 2. This needs dark text on a light ground and at least one blank row between the lines.
    for (int y = 0; y < bild.height(); ++y) {
        bool tinte = false;
        // Stops at the first dark pixel, since one is enough to mark the row.
        for (int x = 0; x < bild.width() && !tinte; ++x)
            tinte = qGray(bild.pixel(x, y)) < 128;
        zeilen += tinte && !inZeile ? 1 : 0;
        inZeile = tinte;
    }
    // Exactly two, so a long path that wraps onto a third line would fail here, although the text
    // itself still has one line break.
    EXPECT_EQ(zeilen, 2) << text->text().toStdString();
    const QStringList teile = text->text().split(QLatin1Char('\n'));
    ASSERT_EQ(teile.size(), 2);
    EXPECT_EQ(teile[0], QStringLiteral("Datei existiert nicht:"));
    EXPECT_TRUE(teile[1].endsWith(QStringLiteral("nix.DEF"))) << teile[1].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Befehle, FehlendeDatei,
                         ::testing::Values(FehltFall{"Target05", "05nix.DEF"}, FehltFall{"Competition48", "48nix.DEF"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(DefinitionsBefehlTest, DisplayModeIsAByteAndIsSaved)
{
    // Code 06 with 300, which does not fit into a byte (at most 255). The mode stays 1 and the
    // settings file is not even created.
    EXPECT_FALSE(befehl(QStringLiteral("06300")));
    EXPECT_EQ(LinienEinstellungen.Modus, 1);
    EXPECT_FALSE(tmp.exists(QStringLiteral("rux.ini")));
    EXPECT_TRUE(befehl(QStringLiteral("063")));
    EXPECT_EQ(LinienEinstellungen.Modus, 3);
    EXPECT_EQ(platform::GetProfileString(tmp.file(QStringLiteral("rux.ini")), QStringLiteral("LinieX"), QStringLiteral("Modus")),
              QStringLiteral("3"));
}

TEST_F(DefinitionsBefehlTest, ShotsPerPositionLeaveTheShotsAlone)
{
    AktWettbewerb.StellungsAnzahl = 3;
    schuesse(AktDaten, 4);
    const auto vorher = AktDaten.Ringwert;
    // Code 32 with 20 shots per position: three positions give 3 x 20 = 60 in total.
    EXPECT_TRUE(befehl(QStringLiteral("3220")));
    EXPECT_EQ(DefZahl(AktWettbewerb.SchussZahl), 20.0);
    EXPECT_EQ(DefZahl(AktWettbewerb.GesamtSchussZahl), 60.0);
    EXPECT_EQ(AktDaten.Ringwert, vorher);
    EXPECT_EQ(AktDaten.Index, 3.0f);
}

TEST_F(DefinitionsBefehlTest, StoredResultsAreReadFromTheServerFolder)
{
    schuesse(MatchDaten, 3);
    AktWettbewerb.Bezeichnung = QStringLiteral("Vom Server");
    AktScheibe.KartonBreite = 12000;
    ErgebnisSpeichern(erg(QStringLiteral("h9e0.dat")));
    // Both the definitions and the match record are emptied after saving, so what is found below
    // must come from the file.
    DefinitionenZuruecksetzen();
    MatchDaten = SchussDaten{};
    // Sighting shots that are not in the stored file; loading has to empty them, which shows as
    // index -1.
    schuesse(ProbeDaten, 2);

    EXPECT_TRUE(befehl(QStringLiteral("24 h9e0.dat")));
    EXPECT_EQ(MatchDaten.Index, 2.0f);
    EXPECT_EQ(ProbeDaten.Index, -1.0f);
    EXPECT_EQ(DefText(AktWettbewerb.Bezeichnung), QStringLiteral("Vom Server"));
    // Both view widths follow the card width that was stored with the target.
    EXPECT_EQ(SichtBreite, 12000.0);
    EXPECT_EQ(SichtBreiteBasis, 12000.0);
    EXPECT_TRUE(tmp.exists(QStringLiteral("RUX-Status.log")));
}

TEST_F(DefinitionsBefehlTest, WorkingDefinitionsAreSaved)
{
    EXPECT_TRUE(befehl(QStringLiteral("56")));
    EXPECT_TRUE(QFile::exists(ArbeitsSatzDatei("_HD-AKT.DEF")));
    EXPECT_TRUE(QFile(ArbeitsSatzDatei("_HD-AKT.DEF")).size() > 0);
}

TEST_F(DefinitionsBefehlTest, TargetFileWithRestartEndsInTheStateTheCompetitionWants)
{
    // Sighting shots allowed (0 or more): the flag is set to match, the switch goes to sighting.
    struct Fall {
        int probeSchuesse;
        bool probeDanach;
    };
    // The order helps: the first row leaves sighting on, so the second has to switch it off and
    // cannot pass by doing nothing.
    for (const Fall f : {Fall{0, true}, Fall{-10, false}}) {
        AktWettbewerb.ProbeSchuesse = f.probeSchuesse;
        // The older layout without a section: a key on one line and its quoted value on the next.
        ini(QStringLiteral("alt.def"), QStringLiteral("Bezeichnung\r\n\"Alt\"\r\n"));
        EXPECT_TRUE(befehl(QStringLiteral("17alt.def")));
        EXPECT_EQ(ProbeAktiv(), f.probeDanach) << f.probeSchuesse;
    }
}

TEST_F(DefinitionsBefehlTest, ZoneTargetRestartClearsTheViewAndLoadsTheZonePictureFromTheServerFolder)
{
    LinienEinstellungen.AutoZoom = 1;
    LinienEinstellungen.TrefferZone = 0;
    // The definition file below carries a name only, so the picture has to be found through this
    // entry.
    AktScheibe.HinterGrundBildDatei = QStringLiteral("ziel.bmp");
    ruxtest::ZielbilderSchreiben(tmp.file(QStringLiteral("erg")), QStringLiteral("ziel.bmp"), QSize(300, 200));
    ini(QStringLiteral("zone.def"), QStringLiteral("Bezeichnung\r\n\"Zone\"\r\n"));
    // Emptied so that the first record below belongs to the command; clearing must come before any
    // other drawing.
    ruxtest::Aufzeichnung(Scheibe().Bild).clear();
    // A 4 x 4 picture as the old print, to be told from the 300 x 200 one that replaces it.
    Scheibe().Hardcopy.Picture = QImage(4, 4, QImage::Format_RGB32);
    EXPECT_TRUE(befehl(QStringLiteral("57zone.def")));
    ASSERT_FALSE(ruxtest::Aufzeichnung(Scheibe().Bild).empty());
    EXPECT_EQ(ruxtest::Aufzeichnung(Scheibe().Bild).front().art, Zeichnung::Art::Cls);
    // The picture named by the target comes from the server folder, and the old print
    // picture is gone for it.
    EXPECT_EQ(Scheibe().Zielbild.Picture.size(), QSize(300, 200));
    EXPECT_EQ(Scheibe().Hardcopy.Picture.size(), QSize(300, 200));
    EXPECT_EQ(LinienEinstellungen.AutoZoom, 0);
}

// ---- refusals ------------------------------------------------------------------------------

TEST_F(DefinitionsBefehlTest, FileNamesOutsideTheServerFolderAreRefusedAndChangeNothing)
{
    // The file exists outside the folder, so a refusal cannot be explained by a missing file. The
    // same holds for the one in the subfolder.
    tmp.write(QStringLiteral("geheim.def"), "[Rscheibe]\r\nBezeichnung=Fremd\r\n");
    QDir().mkpath(tmp.file(QStringLiteral("erg/sub")));
    ini(QStringLiteral("sub/x.def"), QStringLiteral("[Rscheibe]\r\nBezeichnung=Fremd\r\n"));
    // Eight names: empty, blank, a parent path, an absolute path, a subfolder with either kind of
    // slash, the parent folder itself and a drive path.
    const QStringList namen = {QString(), QStringLiteral("   "), QStringLiteral("../geheim.def"),
                               tmp.file(QStringLiteral("geheim.def")), QStringLiteral("sub/x.def"),
                               QStringLiteral("sub\\x.def"), QStringLiteral(".."), QStringLiteral("C:\\x.def")};
    for (const char* code : {"05", "09", "10", "17", "18", "19", "20", "24", "47", "48", "49", "57"}) {
        // Without a name these read the missing file or, for 20, the lane's own settings.
        const bool ohneNameGelesen = QByteArray("05 09 20 47 48 49").contains(code);
        for (const QString& name : namen) {
            // Six of the twelve codes skip the two blank names, which leaves 6 x 8 + 6 x 6 = 84
            // messages.
            if (ohneNameGelesen && name.trimmed().isEmpty())
                continue;
            const QString text = QLatin1String(code) + name;
            const auto vorher = zustand();
            const int zeilen = static_cast<int>(logZeilen().size());
            EXPECT_FALSE(befehl(text)) << text.toStdString();
            EXPECT_EQ(zustand(), vorher) << text.toStdString();
            // The lines added since the count was taken; exactly one is expected for each refusal.
            const QStringList neu = logZeilen().mid(zeilen);
            ASSERT_EQ(neu.size(), 1) << text.toStdString();
            // The log shows the code as a number, so "05" appears there as 5.
            EXPECT_TRUE(neu[0].startsWith(QStringLiteral("NETZ abgelehnt: ") + QString::number(QString::fromLatin1(code).toInt())))
                << neu[0].toStdString();
        }
    }
    // Unlike a missing file, a refused name is logged without a notice on the screen.
    EXPECT_EQ(neueHinweise(), 0);
}

} // namespace
