// The turning-target group exchange in one process: the lane plays the master, then a slave
// of the same group folder (and back), so each side meets what the other one posted.
#include "support/Hinweise.h"
#include "network/BefehlTestHilfe.h"

#include "config/ArbeitsSatz.h"
#include "devices/KX90PC.h"
#include "devices/QvProgramme.h"
#include "panel/Titelleiste.h"
#include "platform/Profile.h"
#include "programme/fenster/Programm.h"
#include "rangesim/RangeSim.h"
#include "shots/Menu.h"
#include "shots/ProbeMatch.h"
#include "support/SchussUebergaben.h"

#include <QFile>
#include <QPushButton>

#include <functional>
#include <unistd.h>

using namespace rux;

namespace {

// Plays both sides of the group exchange by switching the lane's role between polling ticks: one
// tick posts queued lines as files into a shared folder, the next, in the other role, takes them
// out and acts on them. The derived fixtures add parameter tables for master codes, sighting and
// match switching and programme messages, or a broken folder for the error cases. Some tests
// replace one side by a simulated group peer, and the hit line reader is also tested alone without
// folder or ticks. Role, range, queues and shot records are global, so a test has to choose its
// role before each tick.
class QvAustauschTest : public ruxtest::BefehlTest {
protected:
    void SetUp() override
    {
        BefehlTest::SetUp();
        QDir().mkpath(qv());
        LinienEinstellungenTyp& e = LinienEinstellungen;
        e.QVGruppenVerz = e.QVGruppenVerz_Aktiv = qv();
        // The range of lanes 1 to 3 is what the master serves in a tick; several tests count on
        // exactly these three.
        e.ErsteLinie = 1;
        e.LetzteLinie = 3;
        // Serves as the expected value of the band feed case, where PaperMovement must go from 0
        // to 4.
        e.Papiervorschub_Aktiv = 4;
        // Both flags are needed for any exchange: without the folder flag a tick leaves the queues
        // alone, and after an error has cleared the connected flag the next tick skips the group.
        QvGruppenVerzOK = 1;
        QvGruppeVerbunden = -1;
        for (int g : {8, 9})
            Diagnose().Auswaehlen(g, true);
    }

    // Without a name this is the group folder itself, otherwise the path of a file in it.
    QString qv(const QString& name = {}) const { return tmp.file(QStringLiteral("qv")) + (name.isEmpty() ? QString() : QLatin1Char('/') + name); }

    static void alsMaster() { rolle(0, 1); }
    static void alsSlave(int linie) { rolle(1, linie); }
    static void rolle(uint8_t funktion, int linie)
    {
        // 0 makes the lane the master and 1 a slave. The lane number matters as well, because a
        // slave takes only the slot file that bears its own number.
        LinienEinstellungen.Rechnerfunktion = funktion;
        LinienEinstellungen.LinienNummer = static_cast<int16_t>(linie);
    }
    // One step of the group exchange as the polling tick runs it.
    static void tick() { ServerAbfrage_Timer(); }

    // The master queues its line for lanes 2 and 3 and posts them; lane 2 takes its one.
    void masterSendetSlaveNimmt(const QString& zeile)
    {
        // The master's queue for a lane is numbered 10 plus the lane, so lanes 2 and 3 use queues
        // 12 and 13. The first tick posts, the role changes, and the second tick receives.
        alsMaster();
        for (int n : {2, 3})
            DutyListAnfuegen(10 + n, zeile);
        tick();
        // A fatal assertion leaves only this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(QFile::exists(qv(QStringLiteral("QV_HServ2.ctl"))));
        alsSlave(2);
        tick();
        // The slave removes the control file when it has taken the message; that frees the slot
        // for the master's next one. Lane 3's message stays in the folder.
        ASSERT_FALSE(QFile::exists(qv(QStringLiteral("QV_HServ2.ctl"))));
        EXPECT_TRUE(logZeilen().contains(QStringLiteral("QV-Slave empf.: ") + zeile));
    }
};

// ---- master codes on a slave ----------------------------------------------------------------

struct SlaveFall {
    const char* name;
    const char* zeile;
    // May be empty when a case needs no preparation; the test then skips it, since calling an
    // empty std::function throws.
    std::function<void()> vorher;
    std::function<void()> pruefen;
};

class MasterCode : public QvAustauschTest, public ::testing::WithParamInterface<SlaveFall> {};

TEST_P(MasterCode, WirktAufDenSlave)
{
    if (GetParam().vorher)
        GetParam().vorher();
    ASSERT_NO_FATAL_FAILURE(masterSendetSlaveNimmt(QString::fromUtf8(GetParam().zeile)));
    GetParam().pruefen();
}

INSTANTIATE_TEST_SUITE_P(
    Codes, MasterCode,
    ::testing::Values(
        SlaveFall{"Nop", "0  NOP", [] { Betrieb = 1; },
                  [] {
                      // The mode was set to 1 beforehand and must survive, and the storage slot
                      // must not move on as it does with code 1.
                      EXPECT_EQ(Betrieb, 1);
                      EXPECT_EQ(LinienEinstellungen.SpeicherNummer, 1);
                  }},
        SlaveFall{"Entsperren", "2  Slaves entsperren",
                  [] {
                      // The buttons are locked first, and the lock is checked, so that finding
                      // them enabled afterwards is the work of the command.
                      MenuTastenSperren();
                      ASSERT_FALSE(Menu().LadeAlteDaten->isEnabled());
                  },
                  [] {
                      EXPECT_TRUE(Menu().LadeAlteDaten->isEnabled());
                      EXPECT_TRUE(Menu().ProgrammAuswahl->isEnabled());
                  }},
        SlaveFall{"Match", "3  Match", [] { ProbeSetzenAuf(true); }, [] { EXPECT_FALSE(ProbeAktiv()); }},
        SlaveFall{"Probe", "4  Probe",
                  [] {
                      ProbeSetzenAuf(false);
                      AktWettbewerb.ProbeSchuesse = 5;  // the competition offers sighting
                  },
                  [] { EXPECT_TRUE(ProbeAktiv()); }},
        SlaveFall{"Bandvorschub", "5  Bandvorschub", [] { frmMain().PaperMovement = 0; },
                  [] { EXPECT_EQ(frmMain().PaperMovement, 4); }},
        SlaveFall{"SerieNullenVier", "6  4", {},
                  [] {
                      // The number in the line counts from zero: 4 means the fifth series, hence 5
                      // series and 5 x 10 = 50 shots. For -1 the same sum would give 0, but the
                      // next case expects 1.
                      EXPECT_EQ(GestarteteSerien, 5);
                      EXPECT_EQ(AktDaten.SchussAnzahl(), 50) << "filled up to five series of ten";
                  }},
        SlaveFall{"SerieNullenMinusEins", "6  -1", {}, [] { EXPECT_EQ(GestarteteSerien, 1); }},
        SlaveFall{"Einzeln", "7  Einzelner Betrieb",
                  [] {
                      Betrieb = 1;
                      KX90PC().PositionWertungsTaste = true;
                  },
                  [] {
                      // Codes 7 and 8 both release the scoring key and differ in the mode they
                      // leave: 0 for single operation, 1 for common operation.
                      EXPECT_EQ(Betrieb, 0);
                      EXPECT_FALSE(KX90PC().PositionWertungsTaste);
                  }},
        SlaveFall{"Gemeinsam", "8  Gemeinsamer Betrieb", [] { KX90PC().PositionWertungsTaste = true; },
                  [] {
                      EXPECT_EQ(Betrieb, 1);
                      EXPECT_FALSE(KX90PC().PositionWertungsTaste);
                  }},
        SlaveFall{"TasteLos", "9  ", [] { KX90PC().PositionWertungsTaste = true; },
                  [] { EXPECT_FALSE(KX90PC().PositionWertungsTaste); }},
        SlaveFall{"TasteGedrueckt", "10 ", {}, [] { EXPECT_TRUE(KX90PC().PositionWertungsTaste); }},
        SlaveFall{"Unbekannt", "12 x", [] { Betrieb = 1; }, [] { EXPECT_EQ(Betrieb, 1); }}),
    [](const ::testing::TestParamInfo<SlaveFall>& i) { return std::string(i.param.name); });

// Codes 3 and 4 switch only from the other state: a second "3" must not save the match
// record over the sighting copy (nor a second "4" the sighting record over the match copy).
struct UmschaltFall {
    const char* name;
    const char* zeile;
    // The table crosses both codes with both starting states, so two rows really switch and two
    // ask for the state that already holds.
    bool probeVorher;
    bool probeNachher;
};

class GruppenUmschalten : public QvAustauschTest, public ::testing::WithParamInterface<UmschaltFall> {};

TEST_P(GruppenUmschalten, NurAusDemAnderenZustand)
{
    const UmschaltFall& f = GetParam();
    AktWettbewerb.ProbeSchuesse = 5;  // sighting offered
    // Four match shots against a SchussZahl of 4 complete the position, while the total of 40
    // keeps the competition open.
    AktWettbewerb.SchussZahl = 4;
    AktWettbewerb.GesamtSchussZahl = 40;
    // The two records differ in size, so the number of shots alone tells which of them is in use.
    schuesse(ProbeDaten, 2);
    schuesse(MatchDaten, 4);  // a position ended: sighting is offered again
    // The working record has to match the starting state, because a switch saves it into the copy
    // of the state being left.
    AktDaten = f.probeVorher ? ProbeDaten : MatchDaten;
    ProbeSetzenAuf(f.probeVorher);
    ASSERT_NO_FATAL_FAILURE(masterSendetSlaveNimmt(QString::fromLatin1(f.zeile)));
    EXPECT_EQ(ProbeAktiv(), f.probeNachher);
    EXPECT_EQ(AktDaten.SchussAnzahl(), f.probeNachher ? 2 : 4);
    // This catches a repeated "3" that saves anyway: the sighting copy would then hold the 4 match
    // shots instead of its own 2.
    EXPECT_EQ(ProbeDaten.SchussAnzahl(), 2) << "the sighting shots stay";
    EXPECT_EQ(MatchDaten.SchussAnzahl(), 4) << "the match shots stay";
}

INSTANTIATE_TEST_SUITE_P(Codes, GruppenUmschalten,
                         ::testing::Values(UmschaltFall{"MatchAusProbe", "3  Match", true, false},
                                           UmschaltFall{"MatchImMatch", "3  Match", false, false},
                                           UmschaltFall{"ProbeAusMatch", "4  Probe", false, true},
                                           UmschaltFall{"ProbeInProbe", "4  Probe", true, true}),
                         [](const ::testing::TestParamInfo<UmschaltFall>& i) { return std::string(i.param.name); });

TEST_F(QvAustauschTest, Code1LaedtDieDefinitionenDesMastersAusDemGruppenordner)
{
    // The master's turning-target set in the group folder, as a master leaves it.
    AktWettbewerb.Bezeichnung = QStringLiteral("Duell 25 m");
    AktScheibe.Bezeichnung = AktScheibe.BezeichnungKopie = QStringLiteral("Drehscheibe");
    AktScheibe.ScheibenArt = 4;
    AktWaffe.Bezeichnung = QStringLiteral("Pistole");
    AktKlasse.Bezeichnung = QStringLiteral("Damen");
    WettbewerbSchreiben(qv(QStringLiteral("0_HD-AKT.DEF")));
    ScheibeSchreiben(qv(QStringLiteral("0_hs-akt.def")));  // any letter case
    WaffeSchreiben(qv(QStringLiteral("0_HW-AKT.DEF")));
    KlasseSchreiben(qv(QStringLiteral("0_HK-AKT.DEF")));
    // The set in memory is wiped after writing, so the names and the target type checked below can
    // only come from the files in the group folder.
    AktWettbewerb.Bezeichnung = AktScheibe.Bezeichnung = AktWaffe.Bezeichnung = AktKlasse.Bezeichnung = QString();
    AktScheibe.ScheibenArt = 0;

    // Gives the command a used record to clear, with the second series under way.
    schuesse(AktDaten, 12);
    AktDaten.SerienIndex = 1;
    KX90PC().Load();
    // Its load set the target to rest and queued the band feed for the group: not wanted here.
    for (int n : {3, 11, 12, 13})
        DutyList(n).Clear();
    Programm().Fenster();
    ASSERT_TRUE(Fenster::IsLoaded(QStringLiteral("Programm")));
    ASSERT_NO_FATAL_FAILURE(masterSendetSlaveNimmt(QStringLiteral("1  HD,HS,HK,HW laden")));

    EXPECT_EQ(AktWettbewerb.Bezeichnung.toString(), QStringLiteral("Duell 25 m"));
    EXPECT_EQ(AktScheibe.Bezeichnung.toString(), QStringLiteral("Drehscheibe"));
    EXPECT_EQ(DefGanz(AktScheibe.ScheibenArt), 4);
    EXPECT_EQ(AktWaffe.Bezeichnung.toString(), QStringLiteral("Pistole"));
    EXPECT_EQ(AktKlasse.Bezeichnung.toString(), QStringLiteral("Damen"));
    // The slot moves on from 1, so the new shooter's results do not go into the slot used before.
    EXPECT_EQ(LinienEinstellungen.SpeicherNummer, 2);
    EXPECT_EQ(GestarteteSerien, 2);
    EXPECT_TRUE(AktDaten.Leer());
    EXPECT_EQ(Titelleiste().CountDown.Caption, QStringLiteral("0"));
    // Loading leaves the buttons locked; code 2 is what releases them.
    EXPECT_FALSE(Menu().LadeAlteDaten->isEnabled());
    EXPECT_FALSE(Fenster::IsLoaded(QStringLiteral("Programm")));
    EXPECT_FALSE(KX90PC().IsLoaded());
    EXPECT_TRUE(frmMain().IsLoaded()) << "the serial link was loaded again";
    // The working files of the program folder hold the master's set now.
    EXPECT_TRUE(QString::fromLatin1(tmp.read(QStringLiteral("0_HS-AKT.DEF"))).contains(QStringLiteral("Drehscheibe")));
}

TEST_F(QvAustauschTest, SpeicherNummerLaeuftNachErgMaxAufNull)
{
    // Slot 9 is the last one, so the next is 0 and not 10. The group folder holds no definition
    // files here, and the slot advances all the same.
    LinienEinstellungen.SpeicherNummer = 9;
    ASSERT_NO_FATAL_FAILURE(masterSendetSlaveNimmt(QStringLiteral("1  HD,HS,HK,HW laden")));
    EXPECT_EQ(LinienEinstellungen.SpeicherNummer, 0);
}

// The new slot is in rux.ini before its first shot: a restart continues behind it.
TEST_F(QvAustauschTest, DieNeueSpeicherNummerIstGespeichert)
{
    LinienEinstellungen.SpeicherNummer = 4;
    ASSERT_NO_FATAL_FAILURE(masterSendetSlaveNimmt(QStringLiteral("1  HD,HS,HK,HW laden")));
    EXPECT_EQ(LinienEinstellungen.SpeicherNummer, 5);
    // Opening the file afresh reads what is on disk instead of the value in memory. The default of
    // -99 tells a missing entry from any real slot number.
    const platform::ProfileFile ini(tmp.file(QStringLiteral("rux.ini")));
    EXPECT_EQ(ini.getInt(QStringLiteral("LinieX"), QStringLiteral("SpeicherNummer"), -99), 5);
}

// ---- the programme message ------------------------------------------------------------------

struct DelayFall {
    const char* name;
    double master;
    // What the slave must end up with: the master's value unchanged, except that 0.0 is raised to
    // 0.2.
    double slave;
};

class ProgrammNachricht : public QvAustauschTest, public ::testing::WithParamInterface<DelayFall> {};

TEST_P(ProgrammNachricht, DerSlaveUebernimmtDasProgrammDesMasters)
{
    alsMaster();
    // The pause of 7 s stands before the shooting time of 3 s in this record, as the checks on
    // AktPauseZeit and AktSchiessZeit below show.
    AktQvProgramm = {QStringLiteral("Duell"), 7.0, 3.0, 5, 1, true, 0};
    Delay = GetParam().master;
    KX90PC().Program2Slaves();
    // Once the message is queued, the programme and the delay are overwritten, so the slave's
    // values must come from the message. The 9 matches none of the expected delays.
    AktQvProgramm = {};
    Delay = 9;
    // The serial link is unloaded here so that finding it loaded at the end proves the restart.
    frmMain().Unload();
    tick();
    alsSlave(3);
    tick();
    EXPECT_EQ(AktQvProgramm.Bezeichnung, QStringLiteral("Duell"));
    EXPECT_EQ(AktSchiessZeit, 3.0);
    EXPECT_EQ(AktPauseZeit, 7.0);
    EXPECT_EQ(Wiederholungen, 5);
    EXPECT_EQ(Betrieb, 1);
    EXPECT_TRUE(Veraenderbar);
    EXPECT_DOUBLE_EQ(Delay, GetParam().slave) << "the slaves' scoring window is the master's";
    EXPECT_TRUE(frmMain().IsLoaded()) << "the serial link was loaded again";
}

INSTANTIATE_TEST_SUITE_P(Delays, ProgrammNachricht,
                         ::testing::Values(DelayFall{"Null", 0.0, 0.2}, DelayFall{"NullKommaZwei", 0.2, 0.2},
                                           DelayFall{"Halb", 0.5, 0.5}, DelayFall{"Eins", 1.0, 1.0},
                                           DelayFall{"EinsKommaFuenf", 1.5, 1.5},
                                           DelayFall{"ZweiKommaVier", 2.4, 2.4},
                                           DelayFall{"ZweiKommaFuenf", 2.5, 2.5}),
                         [](const ::testing::TestParamInfo<DelayFall>& i) { return std::string(i.param.name); });

TEST_F(QvAustauschTest, EineFalscheProgrammzeileAendertNichts)
{
    // Every value differs from those in the lines below, so even a single field taken over from a
    // refused line would show.
    AktQvProgramm = {QStringLiteral("Alt"), 1.0, 2.0, 3, 0, false, 0};
    Delay = 0.4;
    frmMain().Unload();
    alsSlave(2);
    // A waiting hit serves as a probe: a refused line ends the slave's step before it posts, so
    // the hit must still be queued after each of the three passes.
    DutyListAnfuegen(3, QStringLiteral("1 1;2;0;1;12:00:00"));
    // The first line has a pause that is no number, the second an excessive repeat count, and the
    // third lacks the delay field. The readable fields must not be applied in any of them.
    for (const char* zeile : {"11  # N:Neu:N # S:3:S # P:x:P # W:5:W # B:1:B # V:True:V # D:1:D # END",
                              "11  # N:Neu:N # S:3:S # P:7:P # W:99999:W # B:1:B # V:True:V # D:1:D # END",
                              "11  # N:Neu:N # S:3:S # P:7:P # W:5:W # B:1:B # V:True:V # END"}) {
        SCOPED_TRACE(zeile);
        rangesim::GroupPeer master(qv(), 2, rangesim::GroupPeer::Role::Master);
        ASSERT_EQ(master.send(QString::fromLatin1(zeile)), rangesim::Result::Done);
        tick();
        EXPECT_EQ(AktQvProgramm.Bezeichnung, QStringLiteral("Alt"));
        EXPECT_EQ(AktSchiessZeit, 2.0);
        EXPECT_EQ(AktPauseZeit, 1.0);
        EXPECT_EQ(Wiederholungen, 3);
        EXPECT_EQ(Delay, 0.4);
        EXPECT_FALSE(frmMain().IsLoaded()) << "the serial link is not restarted";
        EXPECT_TRUE(logZeilen().last().startsWith(QStringLiteral("QV-Slave: Programmzeile verworfen")))
            << logZeilen().last().toStdString();
        // A count of 1 after every pass also shows that the refused lines add nothing to the
        // queue.
        EXPECT_EQ(queue(3).size(), 1) << "the step ended before the post";
    }
}

// ---- hits of the slaves on the master -------------------------------------------------------

TEST_F(QvAustauschTest, DerMasterNimmtDenTrefferDesSlavesAlsEigenenSchuss)
{
    // The slave's hits go through queue 3, whatever its lane number; that this slave is also lane
    // 3 is a coincidence.
    alsSlave(3);
    DutyListAnfuegen(3, QStringLiteral("1 1234,5;-250;-1;3,2;12:34:56"));
    tick();
    EXPECT_TRUE(logZeilen().contains(QStringLiteral("QV-Slave send.: 1 1234,5;-250;-1;3,2;12:34:56")));
    alsMaster();
    // The master polls the slots of its whole range, so it finds lane 3's hit without being told
    // who posted.
    tick();
    EXPECT_TRUE(logZeilen().contains(QStringLiteral("QV-Master empf.: 1 1234,5;-250;-1;3,2;12:34:56")));
    ASSERT_EQ(ruxtest::SchussUebergaben().size(), 1u);
    const SchussUebergabe& u = ruxtest::SchussUebergaben().back();
    EXPECT_EQ(u.XEingabe, 1234.0f) << "a half goes to the even neighbour";
    EXPECT_EQ(u.YEingabe, -250.0f);
    EXPECT_EQ(u.ImFenster, -1);
    EXPECT_FLOAT_EQ(u.TrefferZeit, 3.2f);
    EXPECT_EQ(u.TrefferUhrzeit, QStringLiteral("12:34:56"));
    // No field of the line carries a tick, so the reader sets -1 in its place.
    EXPECT_EQ(u.TrefferTick, -1);
}

TEST_F(QvAustauschTest, EinTrefferWirdEinSchussDesMasters)
{
    // While the test before stops at the handover, this one follows the hit into the shot record.
    // Target type and mode must be set before the tick that scores it.
    AktScheibe.ScheibenArt = 4;
    Betrieb = 1;
    alsMaster();
    rangesim::GroupPeer slave(qv(), 2, rangesim::GroupPeer::Role::Slave);
    ASSERT_EQ(slave.send(QStringLiteral("1 100;-50;-1;3,2;12:34:56")), rangesim::Result::Done);
    tick();
    ASSERT_EQ(AktDaten.Anzahl, 1.0f);
    EXPECT_EQ(AktDaten.Uhrzeit[0], QStringLiteral("12:34:56"));
    EXPECT_FLOAT_EQ(AktDaten.RelativeZeit[0], 3.2f);
    // The coordinates arrive in the record unchanged, sign included.
    EXPECT_EQ(AktDaten.X_Pos[0], 100.0f);
    EXPECT_EQ(AktDaten.Y_Pos[0], -50.0f);
}

struct TrefferFall {
    const char* name;
    const char* zeile;
    // When this is false the columns after it are mere fillers, because the test returns before
    // comparing them.
    bool gelesen;
    float x, y;
    int16_t fenster;
    float zeit;
    const char* uhrzeit;
};

class TrefferZeile : public ::testing::TestWithParam<TrefferFall> {
protected:
    void SetUp() override
    {
        // The separator applies to the whole process, so the old one is kept and put back
        // afterwards. The cases depend on the comma: "3,2" reads as 3.2, while "3.2" has to fail.
        alt_ = vb::DecimalSeparator();
        vb::SetDecimalSeparator(QLatin1Char(','));
    }
    void TearDown() override { vb::SetDecimalSeparator(alt_); }
    QChar alt_;
};

TEST_P(TrefferZeile, WirdGanzOderGarNichtGelesen)
{
    const TrefferFall& f = GetParam();
    SchussUebergabe t;
    // A marker value: if the reader stored X before finding a later field unreadable, the 77 would
    // be gone.
    t.XEingabe = 77;
    ASSERT_EQ(QvTrefferLesen(QString::fromUtf8(f.zeile), t), f.gelesen);
    if (!f.gelesen) {
        EXPECT_EQ(t.XEingabe, 77.0f) << "nothing of a line that does not read";
        return;
    }
    // Halves go to the even neighbour: 1234,5 becomes 1234, 1235,5 becomes 1236 and 0,5 becomes 0.
    // The result must also fit 16 bits, so 32768 is refused.
    EXPECT_EQ(t.XEingabe, f.x);
    EXPECT_EQ(t.YEingabe, f.y);
    // The word "True" and the number -1 both give -1, and 0 stays 0; any other word makes the
    // whole line unreadable.
    EXPECT_EQ(t.ImFenster, f.fenster);
    EXPECT_FLOAT_EQ(t.TrefferZeit, f.zeit);
    // The time of day is taken over as plain text without a check, which is why the case with "x"
    // counts as read.
    EXPECT_EQ(t.TrefferUhrzeit, QString::fromUtf8(f.uhrzeit));
    EXPECT_EQ(t.TrefferTick, -1);
}

INSTANTIATE_TEST_SUITE_P(
    Zeilen, TrefferZeile,
    ::testing::Values(TrefferFall{"Gerundet", "1 1234,5;-250;-1;3,2;12:34:56", true, 1234, -250, -1, 3.2f, "12:34:56"},
                      TrefferFall{"UngeradeAufwaerts", "1 1235,5;0,5;0;0;x", true, 1236, 0, 0, 0, "x"},
                      TrefferFall{"WahrAlsWort", "1 1;2;True;4;12:00:00", true, 1, 2, -1, 4, "12:00:00"},
                      // A sixth field: the last ";" starts the time of day, so the time field
                      // holds a ";" and does not convert.
                      TrefferFall{"SechstesFeld", "1 1;2;-1;4;5;12:00:00", false, 0, 0, 0, 0, ""},
                      TrefferFall{"ZuWenigeTrenner", "1 1;2;-1;3,2", false, 0, 0, 0, 0, ""},
                      TrefferFall{"XUeber16Bit", "1 32768;2;-1;3,2;12:00:00", false, 0, 0, 0, 0, ""},
                      TrefferFall{"YKeineZahl", "1 1;y;-1;3,2;12:00:00", false, 0, 0, 0, 0, ""},
                      TrefferFall{"FensterKeinWahrheitswert", "1 1;2;vielleicht;3,2;12:00:00", false, 0, 0, 0, 0, ""},
                      TrefferFall{"ZeitKeineZahl", "1 1;2;0;3.2;12:00:00", false, 0, 0, 0, 0, ""}),
    [](const ::testing::TestParamInfo<TrefferFall>& i) { return std::string(i.param.name); });

TEST_F(QvAustauschTest, EineUnlesbareTrefferzeileWirdVerworfen)
{
    alsMaster();
    rangesim::GroupPeer slave(qv(), 3, rangesim::GroupPeer::Role::Slave);
    // The line has three separators instead of four, so the time of day is missing.
    ASSERT_EQ(slave.send(QStringLiteral("1 1;2;-1;3,2")), rangesim::Result::Done);
    tick();
    EXPECT_EQ(ruxtest::SchussUebergaben().size(), 0u) << "no shot of partial values";
    EXPECT_TRUE(logZeilen().contains(QStringLiteral("QV-Master: Trefferzeile verworfen: 1 1;2;-1;3,2")));
}

// ---- the master's range ---------------------------------------------------------------------

TEST_F(QvAustauschTest, DerMasterBedientSeinenBereichUndNieSichSelbst)
{
    alsMaster();
    // Must follow alsMaster(), which sets lane 1. With the master in the middle of the range,
    // lanes on both sides have to be served and its own skipped.
    LinienEinstellungen.LinienNummer = 2;
    KX90PC().Data2Slaves();
    tick();
    EXPECT_TRUE(QFile::exists(qv(QStringLiteral("QV_HServ1.ctl"))));
    EXPECT_FALSE(QFile::exists(qv(QStringLiteral("QV_HServ2.ctl"))));
    EXPECT_TRUE(QFile::exists(qv(QStringLiteral("QV_HServ3.ctl"))));
    // Data2Slaves queued more than one message for the lane; the first went out with this tick and
    // the definitions message is still waiting.
    EXPECT_EQ(queue(11), QStringList{QStringLiteral("1  HD,HS,HK,HW laden")}) << "one message per lane and tick";
    // The slot is still full: the next message waits.
    tick();
    // No slave has emptied lane 1's slot, so the second tick must neither overwrite the file nor
    // drop the message, and a full slot is no error.
    EXPECT_EQ(queue(11).size(), 1);
    EXPECT_EQ(neueHinweise(), 0);
}

TEST_F(QvAustauschTest, ErsteLinieUeberLetzterLinieTauschtNichts)
{
    alsMaster();
    // From 3 to 2 there is no lane to serve, so the tick neither posts the queued message nor
    // collects the hit already lying in the folder.
    LinienEinstellungen.ErsteLinie = 3;
    LinienEinstellungen.LetzteLinie = 2;
    DutyListAnfuegen(12, QStringLiteral("7  Einzelner Betrieb"));
    rangesim::GroupPeer slave(qv(), 2, rangesim::GroupPeer::Role::Slave);
    ASSERT_EQ(slave.send(QStringLiteral("1 1;2;-1;3,2;12:00:00")), rangesim::Result::Done);
    tick();
    EXPECT_EQ(queue(12).size(), 1);
    // The peer's control file is still there, which means the master did not take the hit.
    EXPECT_TRUE(QFile::exists(qv(QStringLiteral("QV_RIvuv2.ctl"))));
    EXPECT_FALSE(QFile::exists(qv(QStringLiteral("QV_HServ2.ctl"))));
}

// ---- errors ---------------------------------------------------------------------------------

class QvFehler : public QvAustauschTest {
protected:
    // A group folder whose lookups fail (a path that loops).
    void ordnerKaputt()
    {
        ::symlink("schleife", tmp.file(QStringLiteral("schleife")).toLocal8Bit().constData());
        // The link points to itself, so resolving the path fails with an error, unlike an absent
        // file, which only means an empty slot. Only the active path changes.
        LinienEinstellungen.QVGruppenVerz_Aktiv = tmp.file(QStringLiteral("schleife/qv"));
    }
};

TEST_F(QvFehler, SlaveEmpfangsUndSendefehler)
{
    alsSlave(2);
    DutyListAnfuegen(3, QStringLiteral("1 1;2;-1;3,2;12:00:00"));
    ordnerKaputt();
    NetzFehlerZaehler = 3;  // the receive phase leaves the reconnect timer off
    tick();
    // One notice comes from receiving and one from sending: a failed receive does not stop the
    // post in the same tick. The last notice is therefore the one about sending.
    EXPECT_EQ(neueHinweise(), 2);
    EXPECT_EQ(ruxtest::LetzterHinweis().Text, QStringLiteral("uebertragungsfehler beim Senden: Vexlan 3"));
    EXPECT_EQ(ruxtest::LetzterHinweis().Titel, QStringLiteral("Achtung"));
    EXPECT_EQ(QvGruppeVerbunden, 0);
    EXPECT_EQ(queue(3).size(), 1) << "the hit waits";
    EXPECT_TRUE(Menu().Neuabfrage.isActive()) << "a slave's post error 3 arms the reconnect";
    EXPECT_EQ(NetzFehlerZaehler, 3) << "group errors do not count";
    // Disarmed: the next tick leaves the group alone.
    tick();
    EXPECT_EQ(neueHinweise(), 2);
}

TEST_F(QvFehler, SlaveEmpfangsfehlerAllein)
{
    // With no hit queued only the receive phase can fail, which gives a single notice and, unlike
    // a failed post, leaves the reconnect timer off.
    alsSlave(2);
    ordnerKaputt();
    NetzFehlerZaehler = 3;
    tick();
    EXPECT_EQ(neueHinweise(), 1);
    EXPECT_EQ(ruxtest::LetzterHinweis().Text, QStringLiteral("uebertragungsfehler: Vexlan 3"));
    EXPECT_EQ(QvGruppeVerbunden, 0);
    EXPECT_FALSE(Menu().Neuabfrage.isActive());
}

TEST_F(QvFehler, MasterSendefehlerZeigtSeinenFestenText)
{
    // A translation is set on purpose, so that the check below shows the master using its built-in
    // wording regardless of it.
    Sprache.Hinweis.HW_Vexlan3S_UebertF = QStringLiteral("übersetzt");
    alsMaster();
    DutyListAnfuegen(12, QStringLiteral("3  Match"));
    // A directory in the place of the data file makes only the write for lane 2 fail; the rest of
    // the folder stays usable, so receiving raises no error first.
    QDir().mkpath(qv(QStringLiteral("QV_HServ2.nrt")));  // the data file cannot be written
    NetzFehlerZaehler = 3;
    tick();
    EXPECT_EQ(ruxtest::LetzterHinweis().Text, QStringLiteral("uebertragungsfehler beim Senden: Vexlan 3"));
    EXPECT_EQ(ruxtest::LetzterHinweis().Titel, QStringLiteral("Achtung"));
    EXPECT_EQ(QvGruppeVerbunden, 0);
    // The message is removed from the queue only after a successful post, so nothing is lost by
    // the error.
    EXPECT_EQ(queue(12).size(), 1);
    EXPECT_FALSE(Menu().Neuabfrage.isActive()) << "a master's post error does not arm the reconnect";
    // The failure cuts off the group only; the flag for the station network keeps its value.
    EXPECT_EQ(LinienEinstellungen.NetzOK, 1);
}

TEST_F(QvFehler, MasterEmpfangsfehlerJeLinie)
{
    alsMaster();
    ordnerKaputt();
    tick();
    // Lanes 1 to 3 give three notices, so the master's own lane 1 is polled too, and the first
    // failure does not end the round.
    EXPECT_EQ(neueHinweise(), 3) << "one notice for each lane of the range";
    EXPECT_EQ(ruxtest::LetzterHinweis().Text, QStringLiteral("uebertragungsfehler: Vexlan 3"));
    EXPECT_EQ(QvGruppeVerbunden, 0);
}

TEST_F(QvFehler, OhneGruppenordnerBleibtAllesLiegen)
{
    alsSlave(2);
    // The connected flag is still set by the fixture, so this flag alone has to hold the exchange
    // back.
    QvGruppenVerzOK = 0;
    DutyListAnfuegen(3, QStringLiteral("1 1;2;-1;3,2;12:00:00"));
    tick();
    EXPECT_EQ(queue(3).size(), 1);
    // Even an attempt would leave a line starting with "QV-" in the log, so none may appear.
    for (const QString& z : logZeilen())
        EXPECT_FALSE(z.startsWith(QLatin1String("QV-"))) << z.toStdString();
}

} // namespace
