// The file mailbox: the slot's two files byte for byte, the full and empty slot, the field a
// fetch takes, failing folders, disabled channels, unknown directions, the fallback folder,
// and every slot name of every channel.
#include "network/NetzTestHilfe.h"

#include "network/NachrichtBauen.h"
#include "network/Postfach.h"
#include "rangesim/Faults.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

using namespace rux;

namespace {

class PostfachTest : public ruxtest::NetzTest {
protected:
    QString basis(const QString& name) const { return erg(name); }
};

TEST_F(PostfachTest, PostWritesDataThenFlagWithTheSameQuotedLine)
{
    EXPECT_EQ(NachrichtSchreiben(QStringLiteral("20Luftgewehr ; Herren, A"), basis(QStringLiteral("RIvuv7"))), 0);
    const QByteArray zeile = "\"20Luftgewehr ; Herren, A\"\r\n";
    EXPECT_EQ(tmp.read(QStringLiteral("erg/RIvuv7.nrt")), zeile);
    EXPECT_EQ(tmp.read(QStringLiteral("erg/RIvuv7.ctl")), zeile);
    // The flag file is the later one: a peer that waits for it finds the data complete.
    const QFileInfo daten(erg(QStringLiteral("RIvuv7.nrt"))), flagge(erg(QStringLiteral("RIvuv7.ctl")));
    EXPECT_LE(daten.lastModified(), flagge.lastModified());
}

TEST_F(PostfachTest, PostIntoAFullSlotChangesNothing)
{
    serverSchreibt(QStringLiteral("RIvuv7"), "\"alt\"\r\n");
    EXPECT_EQ(NachrichtSchreiben(QStringLiteral("neu"), basis(QStringLiteral("RIvuv7"))), 2);
    EXPECT_EQ(tmp.read(QStringLiteral("erg/RIvuv7.nrt")), QByteArray("\"alt\"\r\n"));
    EXPECT_EQ(tmp.read(QStringLiteral("erg/RIvuv7.ctl")), QByteArray("\"alt\"\r\n"));
}

TEST_F(PostfachTest, EmptyTextIsTwoQuotes)
{
    EXPECT_EQ(NachrichtSchreiben(QString(), basis(QStringLiteral("RIvuv7"))), 0);
    EXPECT_EQ(tmp.read(QStringLiteral("erg/RIvuv7.nrt")), QByteArray("\"\"\r\n"));
}

TEST_F(PostfachTest, OutgoingQuotesAndLineEndsAreReplacedSoTheTextComesBackWhole)
{
    // A double quote would end the peer's field, a line end its line.
    const QString text = QStringLiteral("Name \"Hans\"\r\nzweite");
    EXPECT_EQ(NachrichtSchreiben(text, basis(QStringLiteral("RIvuv7"))), 0);
    EXPECT_EQ(tmp.read(QStringLiteral("erg/RIvuv7.nrt")), QByteArray("\"Name 'Hans'  zweite\"\r\n"));
    QString zurueck;
    EXPECT_EQ(NachrichtLesen(zurueck, basis(QStringLiteral("RIvuv7"))), 0);
    EXPECT_EQ(zurueck, QStringLiteral("Name 'Hans'  zweite"));
}

TEST_F(PostfachTest, TextsInTheStationCodePage)
{
    EXPECT_EQ(NachrichtSchreiben(QStringLiteral("Schütze Müller"), basis(QStringLiteral("RIvuv7"))), 0);
    EXPECT_EQ(tmp.read(QStringLiteral("erg/RIvuv7.nrt")), QByteArray("\"Sch\xfctze M\xfcller\"\r\n"));
    QString zurueck;
    EXPECT_EQ(NachrichtLesen(zurueck, basis(QStringLiteral("RIvuv7"))), 0);
    EXPECT_EQ(zurueck, QStringLiteral("Schütze Müller"));
}

TEST_F(PostfachTest, FetchTakesTheMessageDeletesTheFlagAndKeepsTheData)
{
    serverSchreibt(QStringLiteral("HServ7"), "\"  47 LG10.DEF, mit Komma\"\r\n");
    QString text = QStringLiteral("vorher");
    EXPECT_EQ(NachrichtLesen(text, basis(QStringLiteral("HServ7"))), 0);
    EXPECT_EQ(text, QStringLiteral("  47 LG10.DEF, mit Komma"));
    EXPECT_FALSE(tmp.exists(QStringLiteral("erg/HServ7.ctl")));
    EXPECT_TRUE(tmp.exists(QStringLiteral("erg/HServ7.nrt")));
    // Nothing waits any more: the text keeps its value.
    EXPECT_EQ(NachrichtLesen(text, basis(QStringLiteral("HServ7"))), 2);
    EXPECT_EQ(text, QStringLiteral("  47 LG10.DEF, mit Komma"));
}

TEST_F(PostfachTest, DataFileWithoutFlagIsNoMessage)
{
    tmp.write(QStringLiteral("erg/HServ7.nrt"), "\"12\"\r\n");
    QString text = QStringLiteral("bleibt");
    EXPECT_EQ(NachrichtLesen(text, basis(QStringLiteral("HServ7"))), 2);
    EXPECT_EQ(text, QStringLiteral("bleibt"));
}

struct FeldFall {
    const char* name;
    const char* zeile;
    const char* feld;
};

TEST_F(PostfachTest, FieldOfADataLine)
{
    const FeldFall faelle[] = {
        {"quoted", "\"a, b\"\r\n", "a, b"},
        {"leading blanks before the quote", "   \"x\"\r\n", "x"},
        {"a quote inside ends the field", "\"vor\"nach\"\r\n", "vor"},
        {"unquoted up to the comma", "  13,rest\r\n", "13"},
        {"unquoted up to the line end", "55 ja\r\nzweite\r\n", "55 ja"},
        {"unterminated quote up to the line end", "\"offen\r\n", "offen"},
        {"empty file", "", ""},
    };
    for (const FeldFall& f : faelle)
        EXPECT_EQ(PostfachFeld(QString::fromLatin1(f.zeile)), QString::fromLatin1(f.feld)) << f.name;
}

TEST_F(PostfachTest, MissingFolderFailsAPostButAFetchFindsNothing)
{
    const QString fehlt = tmp.file(QStringLiteral("fehlt/RIvuv7"));
    EXPECT_EQ(NachrichtSchreiben(QStringLiteral("x"), fehlt), 3);
    QString text;
    EXPECT_EQ(NachrichtLesen(text, fehlt), 2);
}

TEST_F(PostfachTest, FailingLookupFailsBothDirections)
{
    // A symlink loop fails every lookup below it, also for root.
    ASSERT_EQ(::symlink("schleife", tmp.file(QStringLiteral("schleife")).toLocal8Bit().constData()), 0);
    const QString basis = tmp.file(QStringLiteral("schleife/RIvuv7"));
    EXPECT_EQ(NachrichtSchreiben(QStringLiteral("x"), basis), 3);
    QString text;
    EXPECT_EQ(NachrichtLesen(text, basis), 3);
}

TEST_F(PostfachTest, FetchThatCannotReadKeepsTheFlag)
{
    // Flag without a readable data file (a folder in its place).
    tmp.write(QStringLiteral("erg/HServ7.ctl"), "\"x\"\r\n");
    QDir().mkpath(erg(QStringLiteral("HServ7.nrt")));
    QString text = QStringLiteral("bleibt");
    EXPECT_EQ(NachrichtLesen(text, basis(QStringLiteral("HServ7"))), 3);
    EXPECT_EQ(text, QStringLiteral("bleibt"));
    EXPECT_TRUE(tmp.exists(QStringLiteral("erg/HServ7.ctl")));
}

TEST_F(PostfachTest, DisabledChannelAnswersDoneAndTouchesNoFile)
{
    serverSchreibt(QStringLiteral("HServ7"), "\"wartet\"\r\n");
    QString text = QStringLiteral("unveraendert");
    for (int richtung : {1, 2, 3, 4, 0, 5}) {
        EXPECT_EQ(KanalAustausch(text, 7, 0, QStringLiteral("N:\\ERG"), richtung, 1), 0);
        EXPECT_EQ(HsKanalAustausch(text, 1, 7, 2, QStringLiteral("N:\\ERG"), richtung, 1), 0);
        EXPECT_EQ(QvKanalAustausch(text, 7, 0, QStringLiteral("N:\\ERG"), richtung, 1), 0);
    }
    EXPECT_EQ(text, QStringLiteral("unveraendert"));
    EXPECT_TRUE(tmp.exists(QStringLiteral("erg/HServ7.ctl")));
    EXPECT_EQ(QDir(erg(QString())).entryList(QDir::Files).size(), 2);
}

TEST_F(PostfachTest, UnknownDirectionIsFour)
{
    QString text;
    const QString o = QStringLiteral("N:\\ERG");
    for (int richtung : {0, 5, -1}) {
        EXPECT_EQ(KanalAustausch(text, 7, 1, o, richtung, 1), 4) << richtung;
        EXPECT_EQ(QvKanalAustausch(text, 7, 1, o, richtung, 1), 4) << richtung;
        EXPECT_EQ(TuwKanalAustausch(text, 7, 1, o, richtung, 1), 4) << richtung;
        EXPECT_EQ(HsKanalAustausch(text, 1, 7, 1, o, richtung, 1), 4) << richtung;
        EXPECT_EQ(VsKanalAustausch(text, 1, 7, 1, o, richtung, 1), 4) << richtung;
        EXPECT_EQ(VsKanalAustauschMinus1(text, 1, 7, 1, o, richtung, 1), 4) << richtung;
    }
    // The group and card channels post only in direction 1.
    EXPECT_EQ(QvKanalAustausch(text, 7, 1, o, 3, 1), 4);
    EXPECT_EQ(TuwKanalAustausch(text, 7, 1, o, 4, 1), 4);
}

TEST_F(PostfachTest, StoredFolderIsMappedAtEveryAccess)
{
    QString text = QStringLiteral("23 1");
    EXPECT_EQ(HsKanalAustausch(text, 1, 7, 1, QStringLiteral("N:\\ERG"), 1, 1), 0);
    EXPECT_TRUE(tmp.exists(QStringLiteral("erg/HCHS1L7.ctl")));
    EXPECT_EQ(VsKanalAustauschMinus1(text, 1, 7, 1, QStringLiteral("N:\\ANZ"), 1, 1), 0);
    EXPECT_TRUE(tmp.exists(QStringLiteral("anz/HCVS1L7-1.ctl")));
}

TEST_F(PostfachTest, NothingIsPostedIntoTheFallbackFolder)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    e.NetzwerkPfad_Aktiv = platform::ProgramFolder();
    QString text = QStringLiteral("20wartet");
    EXPECT_EQ(KanalAustausch(text, 7, 1, e.NetzwerkPfad_Aktiv, 1, 1), 2);
    EXPECT_FALSE(tmp.exists(QStringLiteral("RIvuv7.nrt")));
    // The program folder as the configured folder is no fallback.
    e.NetzwerkPfad = e.NetzwerkPfad_Aktiv;
    EXPECT_EQ(KanalAustausch(text, 7, 1, e.NetzwerkPfad_Aktiv, 1, 1), 0);
    EXPECT_TRUE(tmp.exists(QStringLiteral("RIvuv7.ctl")));
}

struct NamenFall {
    const char* routine;
    int rolle;
    int richtung;
    const char* name;
};

TEST_F(PostfachTest, SlotNamesOfEveryChannel)
{
    const NamenFall faelle[] = {
        {"Kanal", -1, 1, "HServ7"},    {"Kanal", -1, 2, "RIvuv7"},    {"Kanal", 1, 1, "RIvuv7"},
        {"Kanal", 1, 2, "HServ7"},     {"Kanal", 1, 3, "HPlatz7"},    {"Kanal", 1, 4, "HTreff7"},
        {"Kanal", 2, 1, "HAnz7"},      {"Kanal", 2, 2, "HAnz7"},      {"Qv", -1, 1, "QV_HServ7"},
        {"Qv", -1, 2, "QV_RIvuv7"},    {"Qv", 1, 1, "QV_RIvuv7"},     {"Qv", 1, 2, "QV_HServ7"},
        {"Tuw", -1, 1, "TUW_HServ7"},  {"Tuw", -1, 2, "TUW_RIvuv7"},  {"Tuw", 1, 1, "TUW_RIvuv7"},
        {"Tuw", 1, 2, "TUW_HServ7"},   {"Hs", -1, 1, "HMHS1L7"},      {"Hs", -1, 2, "HCHS1L7"},
        {"Hs", 1, 1, "HCHS1L7"},       {"Hs", 1, 2, "HMHS1L7"},       {"Hs", 1, 3, "HMHS1L7"},
        {"Hs", 1, 4, "HMHS1L7"},       {"Vs", -1, 1, "HMVS1L7"},      {"Vs", -1, 2, "HCVS1L7"},
        {"Vs", 1, 1, "HCVS1L7"},       {"Vs", 1, 2, "HMVS1L7"},       {"Vs", 1, 3, "HMVS1L7"},
        {"Vs", 1, 4, "HMVS1L7"},       {"Vs-1", -1, 1, "HMVS1L7-1"},  {"Vs-1", -1, 2, "HCVS1L7-1"},
        {"Vs-1", 1, 1, "HCVS1L7-1"},   {"Vs-1", 1, 2, "HMVS1L7-1"},   {"Vs-1", 1, 3, "HMVS1L7-1"},
        {"Vs-1", 1, 4, "HMVS1L7-1"},
    };
    for (const NamenFall& f : faelle) {
        const QString r = QString::fromLatin1(f.routine);
        QString name;
        if (r == QLatin1String("Kanal"))
            name = KanalName(7, f.richtung, f.rolle);
        else if (r == QLatin1String("Qv"))
            name = QvKanalName(7, f.richtung, f.rolle);
        else if (r == QLatin1String("Tuw"))
            name = TuwKanalName(7, f.richtung, f.rolle);
        else if (r == QLatin1String("Hs"))
            name = HsKanalName(1, 7, f.richtung, f.rolle);
        else if (r == QLatin1String("Vs"))
            name = VsKanalName(1, 7, f.richtung, f.rolle);
        else
            name = VsKanalNameMinus1(1, 7, f.richtung, f.rolle);
        EXPECT_EQ(name, QString::fromLatin1(f.name)) << f.routine << " role " << f.rolle << " direction " << f.richtung;
    }
    // The database mode names its shot slot with a text.
    EXPECT_EQ(KanalName(QStringLiteral("7P3"), 4, 1), QStringLiteral("HTreff7P3"));
    EXPECT_EQ(HsKanalName(12, 140, 1, 1), QStringLiteral("HCHS12L140"));
}

TEST_F(PostfachTest, ExchangesUseTheirSlots)
{
    const QString o = QStringLiteral("N:\\ERG");
    QString text = QStringLiteral("x");
    EXPECT_EQ(KanalAustausch(text, 7, 1, o, 3, 1), 0);
    EXPECT_EQ(TuwKanalAustausch(text, 7, 1, o, 1, 1), 0);
    EXPECT_EQ(QvKanalAustausch(text, 7, 1, o, 1, -1), 0);
    for (const char* n : {"HPlatz7", "TUW_RIvuv7", "QV_HServ7"})
        EXPECT_TRUE(tmp.exists(QStringLiteral("erg/%1.ctl").arg(QLatin1String(n)))) << n;
}

TEST_F(PostfachTest, MessageForm)
{
    EXPECT_EQ(NachrichtBauen(1, 1, 7, 20, QString()), QStringLiteral("a#1;s#1;l#7;b#20;n#"));
    EXPECT_EQ(NachrichtBauen(1, 2, 14, 49, QStringLiteral("AKTHW14.DEF")), QStringLiteral("a#1;s#2;l#14;b#49;n#AKTHW14.DEF"));
    EXPECT_EQ(AusgangText(QStringLiteral("a;b\"c\r\n")), QStringLiteral("a;b'c  "));
    EXPECT_EQ(AusgangText(QStringLiteral("a;b\"c\r\n"), true), QStringLiteral("a,b'c  "));
}

} // namespace

namespace {

struct UnfertigFall {
    const char* name;
    const char* daten;
    bool fertig;
};

// A peer that set the flag before its data file was complete: the message waits for its
// end (closing quote, or line end of an unquoted field) and is taken whole on a later tick.
TEST_F(PostfachTest, HalfWrittenCommandIsLeftForALaterTick)
{
    const UnfertigFall faelle[] = {
        {"quote still open", "\"04Maxi", false},
        {"nothing written yet", "", false},
        {"unquoted without its line end", "04Maxi", false},
        {"blanks only", "   ", false},
        {"quoted and closed", "\"04Maxi Muster\"\r\n", true},
        {"closed without line end", "\"04Maxi Muster\"", true},
        {"unquoted with its line end", "04Maxi Muster\r\n", true},
        {"unquoted up to a comma", "04Maxi,Muster", true},
    };
    for (const UnfertigFall& f : faelle) {
        SCOPED_TRACE(f.name);
        serverSchreibt(QStringLiteral("HServ7"), "\"alt\"\r\n");
        tmp.write(QStringLiteral("erg/HServ7.nrt"), QByteArray(f.daten));
        QString text = QStringLiteral("bleibt");
        EXPECT_EQ(NachrichtLesen(text, basis(QStringLiteral("HServ7"))), f.fertig ? 0 : 2);
        EXPECT_EQ(tmp.exists(QStringLiteral("erg/HServ7.ctl")), !f.fertig);
        if (f.fertig) {
            EXPECT_TRUE(text.startsWith(QLatin1String("04Maxi"))) << text.toStdString();
        } else {
            EXPECT_EQ(text, QStringLiteral("bleibt"));
        }
        QFile::remove(erg(QStringLiteral("HServ7.ctl")));
    }
    // The rest arrives: the whole command is taken.
    serverSchreibt(QStringLiteral("HServ7"), "\"04Maxi Muster\"\r\n");
    tmp.write(QStringLiteral("erg/HServ7.nrt"), "\"04Maxi");
    QString text;
    EXPECT_EQ(NachrichtLesen(text, basis(QStringLiteral("HServ7"))), 2);
    tmp.write(QStringLiteral("erg/HServ7.nrt"), "\"04Maxi Muster\"\r\n");
    EXPECT_EQ(NachrichtLesen(text, basis(QStringLiteral("HServ7"))), 0);
    EXPECT_EQ(text, QStringLiteral("04Maxi Muster"));
}

// A data file far larger than any message is refused: logged, its flag removed, nothing
// taken, and the fetch is no failure (the lane stays on its share).
TEST_F(PostfachTest, OversizedDataFileIsRefusedAndItsFlagRemoved)
{
    ASSERT_EQ(rangesim::postBigFile(basis(QStringLiteral("HServ7")), qint64(64) << 20), rangesim::Result::Done);
    QString text = QStringLiteral("bleibt");
    EXPECT_EQ(NachrichtLesen(text, basis(QStringLiteral("HServ7"))), 2);
    EXPECT_EQ(text, QStringLiteral("bleibt"));
    EXPECT_FALSE(tmp.exists(QStringLiteral("erg/HServ7.ctl")));
    EXPECT_TRUE(logZeilen().contains(QStringLiteral("NETZ abgelehnt: HServ7.nrt zu gross")));
    // The slot works again.
    serverSchreibt(QStringLiteral("HServ7"), "\"55\"\r\n");
    EXPECT_EQ(NachrichtLesen(text, basis(QStringLiteral("HServ7"))), 0);
    EXPECT_EQ(text, QStringLiteral("55"));
}

// A slot holds one message: a data file of two lines runs the first and the second is
// dropped, but never unseen: the diagnosis log names the file and what was dropped.
TEST_F(PostfachTest, SecondLineOfADataFileIsLoggedWithTheFileName)
{
    serverSchreibt(QStringLiteral("HServ1"), "\"04L1two\"\r\n\"04L1second\"\r\n");
    QString text;
    EXPECT_EQ(NachrichtLesen(text, basis(QStringLiteral("HServ1"))), 0);
    EXPECT_EQ(text, QStringLiteral("04L1two"));
    EXPECT_FALSE(tmp.exists(QStringLiteral("erg/HServ1.ctl")));
    EXPECT_TRUE(logZeilen().contains(QStringLiteral("NETZ verworfen: HServ1.nrt traegt nur eine Nachricht, nicht: \"04L1second\"")))
        << logZeilen().join(QLatin1Char('\n')).toStdString();
    // One line, or one line and blank ones, is no loss.
    const int vorher = static_cast<int>(logZeilen().size());
    serverSchreibt(QStringLiteral("HServ1"), "\"55\"\r\n\r\n");
    EXPECT_EQ(NachrichtLesen(text, basis(QStringLiteral("HServ1"))), 0);
    EXPECT_EQ(text, QStringLiteral("55"));
    EXPECT_EQ(static_cast<int>(logZeilen().size()), vorher);
}

// A full share: the data file still fits, the flag does not. The post fails and leaves no
// flag (a peer would fetch it and the lane would post the same item again: a duplicate)
// and no data file; once there is room the same post goes through once.
TEST_F(PostfachTest, PostOnAFullShareLeavesNothingAndGoesThroughOnceThereIsRoom)
{
    const QString share = tmp.file(QStringLiteral("erg"));
    const QString fehlt = rangesim::mountSmallShare(share, 64);
    if (!fehlt.isEmpty())
        GTEST_SKIP() << fehlt.toStdString();
    struct Aushaengen {
        QString ordner;
        ~Aushaengen() { rangesim::unmountShare(ordner); }
    } aushaengen{share};
    rangesim::ShareFaults faults(share);
    // An older data file: deleting it frees just the room for the new one.
    tmp.write(QStringLiteral("erg/RIvuv7.nrt"), "\"alt\"\r\n");
    ASSERT_TRUE(faults.fill());
    EXPECT_EQ(NachrichtSchreiben(QStringLiteral("20 Schuss"), basis(QStringLiteral("RIvuv7"))), 3);
    EXPECT_FALSE(tmp.exists(QStringLiteral("erg/RIvuv7.ctl")));
    EXPECT_FALSE(tmp.exists(QStringLiteral("erg/RIvuv7.neu")));
    EXPECT_FALSE(tmp.exists(QStringLiteral("erg/RIvuv7.nrt")));
    ASSERT_TRUE(faults.unfill());
    EXPECT_EQ(NachrichtSchreiben(QStringLiteral("20 Schuss"), basis(QStringLiteral("RIvuv7"))), 0);
    EXPECT_EQ(tmp.read(QStringLiteral("erg/RIvuv7.ctl")), QByteArray("\"20 Schuss\"\r\n"));
    EXPECT_EQ(tmp.read(QStringLiteral("erg/RIvuv7.nrt")), QByteArray("\"20 Schuss\"\r\n"));
    EXPECT_FALSE(tmp.exists(QStringLiteral("erg/RIvuv7.neu")));
}

} // namespace
