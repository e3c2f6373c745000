// Server commands for the displays, printing and lane devices: logos, prints of the shot
// records and of the target picture, zoom, title-bar colours, the hit-zone picture, the
// advertising screen and the target lifts; the guards by target kind and by the records
// that hold shots; malformed payloads change nothing and are logged.
#include "network/BefehlTestHilfe.h"

#include "support/Elemente.h"
#include "support/Platzhalter.h"
#include "support/Seitenaufzeichnung.h"
#include "support/Zielbilder.h"

#include "devices/fenster/KST.h"
#include "devices/fenster/frmDZORM.h"
#include "extras/fenster/frmWerbung.h"
#include "lang/Sprache.h"
#include "network/AustauschDateien.h"
#include "panel/Anzeige.h"
#include "panel/Titelleiste.h"
#include "config/Layout.h"
#include "target/Farbe.h"
#include "target/Scheibe.h"
#include "panel/fenster/TitelleisteFenster.h"

#include <QLabel>

using namespace rux;

namespace {

// Sends server commands as text, a two-digit code with its payload behind it, and checks what the
// lane shows, prints, saves or moves. befehl returns whether the command was accepted, and
// abgelehnt counts the refusals. Accepted does not mean that something happened: a print without
// shots or a device command for another target kind is accepted and does nothing, so the tests
// look at the effect itself. Prints go to a recorder instead of a printer, and device pulses are
// ended by calling their timer handlers. The derived fixtures add the target pictures or the
// helpers of the advertising screen.
class AnzeigeBefehlTest : public ruxtest::BefehlTest {
protected:
    static QString text(const char* t) { return QString::fromLatin1(t); }
};

// ---- logos ---------------------------------------------------------------------------------

TEST_F(AnzeigeBefehlTest, LogoCommandsShowTheirPictureAndAMissingOneIsRefused)
{
    QImage bild(70, 20, QImage::Format_RGB32);
    bild.fill(Qt::green);
    // Qt reads GIF but does not write it, so PNG data go under the name that code 07 looks for;
    // loading has to go by the content.
    ASSERT_TRUE(bild.save(tmp.file(QStringLiteral("Qnamesgr.gif")), "PNG"));
    EXPECT_TRUE(befehl(QStringLiteral("07")));
    EXPECT_TRUE(Anzeige().LogoDatei().endsWith(QStringLiteral("Qnamesgr.gif"))) << Anzeige().LogoDatei().toStdString();
    // No picture was written for code 08. The refusal must leave the logo of 07 in place instead
    // of clearing it.
    EXPECT_FALSE(befehl(QStringLiteral("08")));
    EXPECT_TRUE(Anzeige().LogoDatei().endsWith(QStringLiteral("Qnamesgr.gif")));
    EXPECT_EQ(abgelehnt(), 1);
}

// ---- prints of the shot records --------------------------------------------------------------

struct DruckFall {
    // Also the name of the test, so it has to be unique among the cases.
    const char* name;
    int probe, match;       // shots of the sighting and the match copy
    bool aktLeer;           // the current record holds no shot
    const char* code;
    std::vector<int> tabellen;  // the tables printed: -1 sighting, 0 match
    bool bilder;                // series pictures printed
};

class DruckBefehlTest : public AnzeigeBefehlTest, public ::testing::WithParamInterface<DruckFall> {
protected:
    void SetUp() override
    {
        AnzeigeBefehlTest::SetUp();
        // Printing has to be switched on, or the recorder would stay empty for a reason other than
        // the one tested.
        LinienEinstellungen.DruckEin = 1;
        LinienEinstellungen.Druckertyp = 2;
        Sprache.Drucken.DR_Probe = QStringLiteral("Probe");
        Sprache.Drucken.DR_Match = QStringLiteral("Match");
    }
    ruxtest::Seitenaufzeichnung drucker;
};

TEST_P(DruckBefehlTest, ScopeAndSeriesPicturesFollowTheCodeWhileTheRecordsHoldShots)
{
    const DruckFall& f = GetParam();
    // Sighting and match copy get their own counts, so a print from the wrong one can be noticed.
    schuesse(ProbeDaten, f.probe);
    schuesse(MatchDaten, f.match);
    // The current record decides whether anything is printed at all. It normally equals the match
    // copy and is emptied afterwards for the aktLeer cases.
    AktDaten = MatchDaten;
    if (f.aktLeer)
        AktDaten = SchussDaten{};
    // Accepted in every case, even where there is nothing to print.
    EXPECT_TRUE(befehl(text(f.code)));
    EXPECT_EQ(drucker.Tabellen(), f.tabellen);
    // Only codes 34 to 36 add series pictures, and only if a table was printed too.
    EXPECT_EQ(!drucker.Bilder.empty(), f.bilder);
}

// Builds three cases for each of six codes, 18 in all, with the expected tables worked out from
// the scope of the code.
std::vector<DruckFall> druckFaelle()
{
    std::vector<DruckFall> v;
    struct Codes {
        const char* code;
        int scope;
        bool bilder;
    };
    // Scope 0 is sighting, 1 is match and 2 is both. The second row repeats the scopes of the
    // first with series pictures.
    const Codes codes[] = {{"26", 2, false}, {"27", 0, false}, {"28", 1, false},
                           {"34", 2, true},  {"35", 0, true},  {"36", 1, true}};
    for (const Codes& c : codes) {
        // Takes which copies hold shots and leaves out what the scope does not cover: code 28 has
        // scope 1, so tab(true, true) gives just {0}, while code 26 gives {-1, 0}.
        const auto tab = [&](bool probe, bool match) {
            std::vector<int> t;
            if (probe && c.scope != 1)
                t.push_back(-1);
            if (match && c.scope != 0)
                t.push_back(0);
            return t;
        };
        // Both copies hold shots.
        v.push_back({"", 3, 5, false, c.code, tab(true, true), c.bilder});
        // Only the match copy: the sighting print has nothing to print.
        v.push_back({"", 0, 5, false, c.code, c.scope == 0 ? std::vector<int>{} : tab(false, true),
                     c.bilder && c.scope != 0});
        // The current record is empty: nothing at all.
        v.push_back({"", 3, 5, true, c.code, {}, false});
    }
    // DruckFall keeps bare pointers, so the strings must live as long as the cases; a local vector
    // would be gone on return.
    static std::vector<std::string> namen;
    // A second call would otherwise add to the names of the first.
    namen.clear();
    for (DruckFall& f : v) {
        // The empty current record is asked first: that case also has 3 sighting shots and would
        // get the name "_BothCopies" a second time.
        namen.push_back(std::string("Code") + f.code + (f.aktLeer ? "_CurrentEmpty" : f.probe ? "_BothCopies" : "_MatchOnly"));
    }
    // Pointers are taken only once the list is complete, because a growing vector moves its
    // strings and earlier pointers would dangle.
    for (size_t i = 0; i < v.size(); ++i)
        v[i].name = namen[i].c_str();
    return v;
}

INSTANTIATE_TEST_SUITE_P(Drucken, DruckBefehlTest, ::testing::ValuesIn(druckFaelle()),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(AnzeigeBefehlTest, TargetPicturePagePrintsItsStatusLineFirst)
{
    LinienEinstellungen.DruckEin = 1;
    LinienEinstellungen.Druckertyp = 2;
    ruxtest::Seitenaufzeichnung drucker;
    schuesse(AktDaten, 3);
    EXPECT_TRUE(befehl(QStringLiteral("38")));
    ASSERT_FALSE(drucker.Texte.empty());
    // "1/1" in the first text drawn shows that the status line comes ahead of the rest of the
    // page.
    EXPECT_TRUE(drucker.Texte.front().text.contains(QStringLiteral("1/1"))) << drucker.Texte.front().text.toStdString();
    EXPECT_FALSE(drucker.Bilder.empty());
}

// ---- zoom and title bar ----------------------------------------------------------------------

TEST_F(AnzeigeBefehlTest, ZoomStepGoesToTheTargetViewAsItsLeadingNumber)
{
    // With the steps switched off, the command must still zoom and must not switch them on.
    for (uint8_t& f : LinienEinstellungen.ZoomStufe)
        f = 0;
    for (int n : {3, 1}) {
        double l = n;
        // A direct call to the target view gives the expected index. The index is then set to 7,
        // so the command has to change it to reach the same value.
        ZoomIndex = 0;
        ASSERT_TRUE(Scheibe().ExternalZoom(l));
        const int soll = ZoomIndex;
        ZoomIndex = 7;
        EXPECT_TRUE(befehl(QStringLiteral("33 ") + QString::number(n)));
        EXPECT_EQ(ZoomIndex, soll) << n;
        EXPECT_EQ(LinienEinstellungen.ZoomStufe[n], 0) << "the switched-off step stays off";
    }
    // The payload is 30, which is no zoom step, so the command is refused.
    EXPECT_FALSE(befehl(QStringLiteral("3330")));
    EXPECT_EQ(abgelehnt(), 1);
}

TEST_F(AnzeigeBefehlTest, TitleBarTurnsRedWithWhiteText)
{
    Bildschirm b;
    b.BreitePixel = 1024;
    b.HoehePixel = 768;
    // The labels get their places from the layout; without these steps there would be no sound
    // geometry to take pixels from.
    ArbeitsbereichSetzen(b);
    LayoutBerechnen();
    LayoutAnwenden();
    TitelleisteFenster& t = TitelleisteFensterLaden();
    Titelleiste().Linie.Caption = QStringLiteral("Linie 7");
    Titelleiste().Abgleichen();
    // Code 40, then background and text colour. Red is in the low byte, so 255 is pure red, and
    // 16777215 is FFFFFF, white.
    EXPECT_TRUE(befehl(QStringLiteral("40255;16777215")));
    const QImage bild = t.grab().toImage();
    const auto label = [&](const char* name) { return t.findChild<QLabel*>(QString::fromLatin1(name))->geometry(); };
    EXPECT_EQ(bild.pixelColor(label("CountDown").center()), QColor(255, 0, 0));
    int weiss = 0, rot = 0;
    const QRect r = label("Linie");
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            // Counts pure colours only; smoothed letter edges are neither and drop out.
            weiss += c == QColor(255, 255, 255) ? 1 : 0;
            rot += c == QColor(255, 0, 0) ? 1 : 0;
        }
    // Some white proves that the text was drawn, more red that it stands on the background and
    // does not cover it.
    EXPECT_GT(weiss, 30);
    EXPECT_GT(rot, weiss);
    for (const char* name : {"Uhr", "CountDown", "Schuetze", "Linie"})
        EXPECT_EQ(t.findChild<QLabel*>(QString::fromLatin1(name))->palette().color(QPalette::WindowText),
                  QColor(255, 255, 255))
            << name;
}

TEST_F(AnzeigeBefehlTest, MalformedColoursChangeNothingAndAreLogged)
{
    TitelleisteFenster& t = TitelleisteFensterLaden();
    // A valid command first, red with green text (65280 is 00FF00), so that an unwanted reset to
    // the default colours would show as well.
    EXPECT_TRUE(befehl(QStringLiteral("40255;65280")));
    const QPalette vorher = t.palette();
    const QPalette linieVorher = t.findChild<QLabel*>(QStringLiteral("Linie"))->palette();
    // No second colour, a ";" too early, a negative value, and 16777216, one above the largest
    // colour, once as text and once as background. The last is too long for 32 bits.
    const QStringList faelle = {QStringLiteral("40255"),          QStringLiteral("40;255"),
                                QStringLiteral("40-1;0"),         QStringLiteral("400;16777216"),
                                QStringLiteral("4016777216;0"),   QStringLiteral("4099999999999;0")};
    for (const QString& f : faelle) {
        const int vorherAbgelehnt = abgelehnt();
        EXPECT_FALSE(befehl(f)) << f.toStdString();
        EXPECT_EQ(abgelehnt(), vorherAbgelehnt + 1) << f.toStdString();
        // Background and text are both compared, since a half valid pair must not set its valid
        // half.
        EXPECT_EQ(t.palette().color(QPalette::Window), vorher.color(QPalette::Window)) << f.toStdString();
        EXPECT_EQ(t.findChild<QLabel*>(QStringLiteral("Linie"))->palette().color(QPalette::WindowText),
                  linieVorher.color(QPalette::WindowText))
            << f.toStdString();
    }
    // "40;255": the ";" must stand at the fourth character or later.
    EXPECT_EQ(t.palette().color(QPalette::Window), QColor(255, 0, 0));
}

// ---- hit-zone picture ------------------------------------------------------------------------

class ZonenBefehlTest : public AnzeigeBefehlTest {
protected:
    // Sets up a 100 by 100 share of a picture target: the file is written before the view draws
    // it, and the zone setting starts at 0.
    void SetUp() override
    {
        AnzeigeBefehlTest::SetUp();
        AktScheibe.ScheibenArt = 2;
        AktScheibe.HinterGrundBildDatei = QStringLiteral("ziel.bmp");
        AktScheibe.ZoomLevels = 4;
        AktScheibe.KartonBreite = 10000;
        AktScheibe.KartonHoehe = 10000;
        ruxtest::ZielbilderSchreiben(tmp.path(), QStringLiteral("ziel.bmp"), QSize(400, 400));
        LinienEinstellungen.TrefferZone = 0;
        Scheibe().TrefferZonenScheibe_darstellen(1);
    }
    // The middle of the 400 by 400 picture. The mask drops the alpha byte, so that only the colour
    // is compared.
    static QRgb mitte() { return Scheibe().Zielbild.Picture.pixel(200, 200) & 0xFFFFFFu; }
};

TEST_F(ZonenBefehlTest, ZonePictureOnAndOffShowTheWholePicture)
{
    ASSERT_EQ(mitte(), ruxtest::ZielbildGrau & 0xFFFFFFu);
    // Any step but 4, to show that the command itself goes to the step of the whole picture.
    ZoomIndex = 2;
    EXPECT_TRUE(befehl(QStringLiteral("58")));
    EXPECT_EQ(LinienEinstellungen.TrefferZone, 1);
    EXPECT_EQ(mitte(), 0x00FF00u) << "the zone picture";
    EXPECT_EQ(ZoomIndex, 4) << "the step of the whole picture";
    // The full size shows that no zoomed part is left on display.
    EXPECT_EQ(Scheibe().ZielBild_Darstellung->Picture().size(), QSize(400, 400));

    // Moved away again, since switching the zone picture off must also go back to step 4.
    ZoomIndex = 1;
    EXPECT_TRUE(befehl(QStringLiteral("59")));
    EXPECT_EQ(LinienEinstellungen.TrefferZone, 0);
    EXPECT_EQ(mitte(), ruxtest::ZielbildGrau & 0xFFFFFFu);
    EXPECT_EQ(ZoomIndex, 4);
    EXPECT_EQ(Scheibe().ZielBild_Darstellung->Picture().size(), QSize(400, 400));
}

TEST_F(ZonenBefehlTest, PictureAndSeriesSumsAreSavedInTheServerFolder)
{
    schuesse(AktDaten, 3);
    EXPECT_TRUE(befehl(QStringLiteral("60")));
    QImage bild;
    // The 7 in both file names is the lane number, which keeps the lanes apart in the shared
    // folder.
    ASSERT_TRUE(bild.load(erg(QStringLiteral("Bild7.bmp")), "BMP"));
    EXPECT_EQ(bild.size(), QSize(400, 400));
    EXPECT_EQ(tmp.read(QStringLiteral("erg/FR_ERG_7.dat")), FrErgebnisDaten());
}

// Commands 58 to 65 act only on the target kinds they are for.
TEST_F(AnzeigeBefehlTest, DeviceAndZoneCommandsActOnlyOnTheirTargetKinds)
{
    struct Fall {
        const char* code;
        std::vector<int> arten;  // the kinds it acts on
    };
    const Fall faelle[] = {{"58", {1, 2, 6, 7}}, {"59", {1, 2, 6, 7}}, {"60", {1, 2, 6, 7}},
                           {"610", {6}},         {"620", {6}},         {"630", {6}},
                           {"64", {1}},          {"65", {1}}};
    for (const Fall& f : faelle) {
        // Includes kinds that none of the commands is for, and 2000 far outside the rest.
        for (int art : {0, 1, 2, 3, 4, 5, 6, 7, 2000}) {
            // A trace of one round must not count for the next. Since this resets the settings
            // too, path and lane number are set again below.
            ruxtest::AllesZuruecksetzen();
            LinienEinstellungen.NetzwerkPfad_Aktiv = QStringLiteral("N:\\ERG");
            LinienEinstellungen.LinienNummer = 7;
            LinienEinstellungen.TrefferZone = 5;  // neither value of the commands
            AktScheibe.ScheibenArt = art;
            // The result is left aside, because the question here is what happened and not whether
            // the command was accepted.
            befehl(text(f.code));
            // True if any trace is found: a new zone setting, a saved file, a noted placeholder, a
            // running pulse or a loaded lift window. IsLoaded stands before frmDZORM(), so the
            // unit is asked for its pulse only if the command loaded it.
            const bool gewirkt = LinienEinstellungen.TrefferZone != 5 || QFile::exists(erg(QStringLiteral("FR_ERG_7.dat")))
                || !ruxtest::Platzhalter().Reihenfolge().isEmpty()
                || (Fenster::IsLoaded(QStringLiteral("frmDZORM")) && frmDZORM().ImpulsLaeuft(0))
                || KST().IsLoaded();
            const bool soll = std::find(f.arten.begin(), f.arten.end(), art) != f.arten.end();
            EXPECT_EQ(gewirkt, soll) << f.code << " kind " << art;
            // The file and the two windows are what this round may have left; they would make the
            // next one look as if it had acted.
            QFile::remove(erg(QStringLiteral("FR_ERG_7.dat")));
            Fenster::Unload(QStringLiteral("frmDZORM"));
            KST().Unload();
        }
    }
}

// ---- double target unit and target lift ------------------------------------------------------

enum class Vorher { Hoch, Runter, Freund, Feind, Weg };

// Both units start alike, so a mirror that differs afterwards is the one the command moved.
struct ZormFall {
    const char* name;
    const char* text;
    int modus;       // mode of both units
    Vorher vorher;   // the operation each unit carried out before
    uint32_t links, rechts;  // the mirror colours afterwards
};

class ZormTest : public AnzeigeBefehlTest, public ::testing::WithParamInterface<ZormFall> {};

TEST_P(ZormTest, UnitAndModeChooseTheMove)
{
    const ZormFall& f = GetParam();
    AktScheibe.ScheibenArt = 6;
    LinienEinstellungen.ZORM0Mode = static_cast<uint8_t>(f.modus);
    LinienEinstellungen.ZORM1Mode = static_cast<uint8_t>(f.modus);
    frmDZORMFenster& z = frmDZORM();
    // Both units make the earlier move, so the state before does not depend on the unit the
    // command names.
    for (int16_t i : {0, 1}) {
        switch (f.vorher) {
        case Vorher::Hoch: z.ScheibeHoch(i); break;
        case Vorher::Runter: z.ScheibeRunter(i); break;
        case Vorher::Freund: z.ScheibeFreund(i); break;
        case Vorher::Feind: z.ScheibeFeind(i); break;
        case Vorher::Weg: z.ScheibeWeg(i); break;
        }
        z.ImpulsZeit_Timer(i);  // the side's lock is over
    }
    EXPECT_TRUE(befehl(text(f.text)));
    EXPECT_EQ(z.Spiegel(0).FillColor, f.links);
    // The other side is checked too, because a command must leave it as it was.
    EXPECT_EQ(z.Spiegel(1).FillColor, f.rechts);
    Fenster::Unload(&z);
}

// The mirror shows the state: white for down or turned away, red for a raised flip target or a
// foe, green for a friend.
constexpr uint32_t Rot = frmDZORMFenster::Rot, Gruen = frmDZORMFenster::Gruen, Weiss = frmDZORMFenster::Weiss;

// The character after the code is the unit: 0 left, 1 right, a letter counts as left, and 2 moves
// nothing. In mode 0 codes 61 and 63 both raise. In mode 1 code 61 shows the friend, 63 the foe
// and 62 turns away; friend and foe do not replace each other directly, so "611" after a foe
// leaves red on both sides. Mode 2 ignores the command.
INSTANTIATE_TEST_SUITE_P(
    Befehle61bis63, ZormTest,
    ::testing::Values(ZormFall{"RaiseFlipLeft", "610", 0, Vorher::Runter, Rot, Weiss},
                      ZormFall{"RaiseFlipRightBlanksDropped", "61 1 ", 0, Vorher::Runter, Weiss, Rot},
                      ZormFall{"LowerFlip", "621", 0, Vorher::Hoch, Rot, Weiss},
                      ZormFall{"FoeOnAFlipUnitRaises", "630", 0, Vorher::Runter, Rot, Weiss},
                      ZormFall{"RaiseFriend", "611", 1, Vorher::Weg, Weiss, Gruen},
                      ZormFall{"RaiseFriendWhileAufIsOff", "611", 1, Vorher::Feind, Rot, Rot},
                      ZormFall{"TurnAway", "620", 1, Vorher::Freund, Weiss, Gruen},
                      ZormFall{"RaiseFoe", "630", 1, Vorher::Weg, Rot, Weiss},
                      ZormFall{"RaiseFoeWhileFeindIsOff", "631", 1, Vorher::Freund, Gruen, Gruen},
                      ZormFall{"OtherUnit", "612", 0, Vorher::Runter, Weiss, Weiss},
                      ZormFall{"LetterUnitIsLeft", "61x", 0, Vorher::Runter, Rot, Weiss},
                      ZormFall{"OtherMode", "610", 2, Vorher::Runter, Weiss, Weiss}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(AnzeigeBefehlTest, TargetLiftIsShownAndMoved)
{
    AktScheibe.ScheibenArt = 1;
    // Not loaded: showing the window loads it, which raises the target, and the lowering
    // that follows is refused by the pulse of that raise.
    EXPECT_TRUE(befehl(QStringLiteral("65")));
    ASSERT_TRUE(KST().IsVisible());
    // Still up, although code 65 is the one that lowers.
    EXPECT_TRUE(KST().Fenster()->Oben());
    EXPECT_FALSE(SchussSperre.Hat(Sperrgrund::ScheibeUnten));
    // Once the pulse is over the commands move the target.
    KST().Fenster()->ImpulsZeit_Timer();
    // The same command as before now works, since no pulse is running.
    EXPECT_TRUE(befehl(QStringLiteral("65")));
    EXPECT_FALSE(KST().Fenster()->Oben());
    // A lowered target blocks shots under a reason of its own, which only raising it takes away
    // again.
    EXPECT_TRUE(SchussSperre.Hat(Sperrgrund::ScheibeUnten));
    // Without this the raise would meet the running pulse of the lowering.
    KST().Fenster()->ImpulsZeit_Timer();
    EXPECT_TRUE(befehl(QStringLiteral("64")));
    EXPECT_TRUE(KST().Fenster()->Oben());
    EXPECT_FALSE(SchussSperre.Hat(Sperrgrund::ScheibeUnten));
    // Another target kind leaves the window alone.
    KST().Unload();
    // Kind 0 has no lift. The command is still accepted but must not load the window again.
    AktScheibe.ScheibenArt = 0;
    EXPECT_TRUE(befehl(QStringLiteral("64")));
    EXPECT_FALSE(KST().IsLoaded());
}

// ---- advertising screen ----------------------------------------------------------------------

class WerbungBefehlTest : public AnzeigeBefehlTest {
protected:
    static void bild(const QString& pfad, Qt::GlobalColor farbe = Qt::blue)
    {
        QImage b(40, 30, QImage::Format_RGB32);
        b.fill(farbe);
        ASSERT_TRUE(b.save(pfad, "BMP"));
    }
    // The colour of the picture the screen holds; invalid while it holds none.
    static QColor gezeigt()
    {
        // The test pictures have a single colour, so one corner pixel tells which of them is
        // shown.
        const QPixmap p = ruxtest::Element<QLabel>(&frmWerbung(), "imgWerbung")->pixmap();
        return p.isNull() ? QColor() : p.toImage().pixelColor(0, 0);
    }
    // Asks whether the screen itself was hidden, without regard to anything around it.
    static bool sichtbar() { return !frmWerbung().isHidden(); }
    static QStringList namen(const DateiListe& l)
    {
        QStringList n;
        for (int i = 0; i < l.ListCount(); ++i)
            n << l.List(i);
        return n;
    }
};

TEST_F(WerbungBefehlTest, PictureFromTheServerFolderShownBeforeTheScreenWhileBlocked)
{
    bild(erg(QStringLiteral("Werbung.bmp")));
    // The blanks around the name are dropped, and the picture is loaded at once, before code 44
    // shows the screen.
    EXPECT_TRUE(befehl(QStringLiteral("45  Werbung.bmp ")));
    EXPECT_EQ(WerbeBild, erg(QStringLiteral("Werbung.bmp")));
    EXPECT_EQ(gezeigt(), QColor(Qt::blue));

    // Not blocked: the screen is shown with the picture it has, nothing is loaded.
    frmWerbung().VersteckeWerbung();
    // Emptied so that a picture found later must have been loaded by the command under test.
    ruxtest::Element<QLabel>(&frmWerbung(), "imgWerbung")->clear();
    EXPECT_TRUE(befehl(QStringLiteral("44")));
    EXPECT_TRUE(sichtbar());
    EXPECT_FALSE(gezeigt().isValid());
    // Blocked: the named picture is loaded first.
    LinienEinstellungen.Blockieren = 1;
    // Hidden again, so that becoming visible is the work of the next command.
    frmWerbung().VersteckeWerbung();
    EXPECT_TRUE(befehl(QStringLiteral("44")));
    EXPECT_TRUE(sichtbar());
    EXPECT_EQ(gezeigt(), QColor(Qt::blue));

    // A name that is not there keeps the name but shows nothing new.
    EXPECT_TRUE(befehl(QStringLiteral("45fehlt.bmp")));
    // The missing name replaces the old one, while the picture loaded before stays on the screen.
    EXPECT_EQ(WerbeBild, erg(QStringLiteral("fehlt.bmp")));
    EXPECT_EQ(gezeigt(), QColor(Qt::blue));
}

TEST_F(WerbungBefehlTest, BlockedAndNeverNamedShowsOnlyTheScreen)
{
    LinienEinstellungen.Blockieren = 1;
    // Without a name there is nothing to load, yet the screen must still cover the lane.
    EXPECT_TRUE(befehl(QStringLiteral("44")));
    EXPECT_TRUE(sichtbar());
    EXPECT_FALSE(gezeigt().isValid());
}

TEST_F(WerbungBefehlTest, NamesOutsideTheServerFolderAreRefused)
{
    // Loading the screen shows it; it starts hidden here so that a refused name shows it not.
    frmWerbung().VersteckeWerbung();
    // A way up, a subfolder, a path with a drive, nothing at all and only blanks. None may be
    // joined to the server folder, so WerbeBild has to stay empty.
    for (const char* name : {"../x.bmp", "sub/x.bmp", "C:\\x.bmp", "", "  "}) {
        EXPECT_FALSE(befehl(QStringLiteral("45") + QString::fromLatin1(name))) << name;
        EXPECT_TRUE(WerbeBild.isEmpty()) << name;
    }
    EXPECT_FALSE(sichtbar());
    EXPECT_FALSE(gezeigt().isValid());
}

TEST_F(WerbungBefehlTest, StopAfterBlockPictureOnShowsItAndAfterOffHides)
{
    bild(tmp.file(QStringLiteral("block.bmp")), Qt::red);
    // Free advertising has to run first, since 73 and 74 decide what is left on the screen when it
    // stops.
    EXPECT_TRUE(befehl(QStringLiteral("82")));
    EXPECT_TRUE(befehl(QStringLiteral("73")));
    EXPECT_EQ(BlockBild, tmp.file(QStringLiteral("block.bmp")));
    EXPECT_EQ(gezeigt(), QColor(Qt::red));

    // With the label emptied, red can come back only if code 46 loads the block picture again.
    ruxtest::Element<QLabel>(&frmWerbung(), "imgWerbung")->clear();
    EXPECT_TRUE(befehl(QStringLiteral("46")));
    EXPECT_EQ(gezeigt(), QColor(Qt::red));
    EXPECT_TRUE(sichtbar());
    EXPECT_FALSE(frmWerbung().tmrFreieWerbung.isActive());

    // Starts the advertising anew, so that code 74 has something to hide.
    EXPECT_TRUE(befehl(QStringLiteral("82")));
    EXPECT_TRUE(befehl(QStringLiteral("74")));
    EXPECT_TRUE(BlockBild.isEmpty());
    EXPECT_FALSE(sichtbar());
    EXPECT_TRUE(befehl(QStringLiteral("82")));
    EXPECT_TRUE(sichtbar());
    // Without a block picture nothing is left to show, so stopping hides the screen; with one it
    // stayed visible above.
    EXPECT_TRUE(befehl(QStringLiteral("46")));
    EXPECT_FALSE(sichtbar());
    EXPECT_FALSE(frmWerbung().tmrFreieWerbung.isActive());
}

TEST_F(WerbungBefehlTest, FreeAdvertisingListsTheGeneralAndTheLanesPicturesWhateverTheirCase)
{
    LinienEinstellungen.LinienNummer = 3;
    // HB_0_ is for all lanes and HB_3_ for this one. HB_30_ checks that the number is compared up
    // to the "_", since it also begins with 3; the others have another lane, another file type or
    // letters in front.
    for (const char* n : {"HB_0_a.bmp", "hb_0_B.BMP", "HB_3_eins.bmp", "Hb_3_Zwei.Bmp", "HB_30_x.bmp", "HB_1_y.bmp",
                          "HB_0_c.jpg", "XHB_3_z.bmp"})
        bild(erg(QString::fromLatin1(n)));
    QPixmap alt(4, 4);
    alt.fill(Qt::green);
    ruxtest::Element<QLabel>(&frmWerbung(), "imgWerbung")->setPixmap(alt);
    // An index and a picture from an earlier run, both of which the start has to drop.
    frmWerbung().gWerbeIndex = 5;
    EXPECT_TRUE(befehl(QStringLiteral("82")));
    const frmWerbungFenster& w = frmWerbung();
    // -1 lies before the first entry, so no picture counts as shown yet.
    EXPECT_EQ(w.gWerbeIndex, -1);
    EXPECT_EQ(namen(w.flbFreieWerbungAllgemein), (QStringList{QStringLiteral("HB_0_a.bmp"), QStringLiteral("hb_0_B.BMP")}));
    EXPECT_EQ(namen(w.flbFreiWerbungLinie), (QStringList{QStringLiteral("HB_3_eins.bmp"), QStringLiteral("Hb_3_Zwei.Bmp")}));
    EXPECT_EQ(w.flbFreiWerbungLinie.Path, tmp.file(QStringLiteral("erg")));
    EXPECT_FALSE(gezeigt().isValid());
    EXPECT_TRUE(w.tmrFreieWerbung.isActive());
    // One millisecond makes the first picture due almost at once. Until the timer has fired the
    // label stays empty, as checked above.
    EXPECT_EQ(w.tmrFreieWerbung.interval(), 1);
    EXPECT_TRUE(sichtbar());
    EXPECT_FALSE(ruxtest::Element<QLabel>(&w, "lblNachricht")->isHidden());
    // Trimmed because the screen frames its messages with blanks.
    EXPECT_EQ(ruxtest::Element<QLabel>(&w, "lblNachricht")->text().trimmed(), QStringLiteral("Freie Werbung"));
}

} // namespace
