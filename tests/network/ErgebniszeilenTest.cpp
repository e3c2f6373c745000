// Result lines byte for byte under both decimal separators, the time text, which lines a
// shot queues, the display announcements with their files, and the start telegram.
#include "network/NetzTestHilfe.h"

#include "config/Definitionen.h"
#include "network/Melden.h"
#include "config/SchussDaten.h"

#include <QDate>

#include <stdexcept>

using namespace rux;

namespace {

// The result lines and announcements read program-wide records, so the fixture empties them both
// before and after a test; a value left behind would otherwise show up in the next test's expected
// text.
class ErgebniszeilenTest : public ruxtest::NetzTest {
protected:
    void SetUp() override
    {
        NetzTest::SetUp();
        // The date form is pinned because heute() builds the expected date with the same pattern.
        vb::SetDateFormat(QStringLiteral("dd.MM.yyyy"));
        AktWettbewerb = {};
        AktKlasse = {};
        AktScheibe = {};
        AktDaten = {};
        // The semicolon here and the double quotes in the class name are deliberate: a semicolon
        // also separates the fields of a line, and the expected head shows a comma and single
        // quotes in their place.
        AktWettbewerb.Bezeichnung = QStringLiteral("LG 10m; Herren");
        AktWettbewerb.Wertung = QStringLiteral("1");
        AktWettbewerb.RegelNummer = QStringLiteral("1.10");
        AktKlasse.Bezeichnung = QStringLiteral("Herren \"A\"");
        AktKlasse.RegelNummer = QStringLiteral("10");
        AktuellerSchuetze = QStringLiteral("Huber, Max");
        StartNummer = 123;
        AktScheibe.Probe = 0;
        schuss(0, 10.4f, 12.5f);
    }
    void TearDown() override
    {
        AktWettbewerb = {};
        AktKlasse = {};
        AktScheibe = {};
        AktDaten = {};
        AktuellerSchuetze.clear();
        StartNummer = QVariant();
        vb::SetDateFormat(QString());
        NetzTest::TearDown();
    }
    // Stores one shot in slot i and makes it the current one. Index is 0-based while Anzahl and
    // SchussNr count from one, so i = 9 is the tenth shot. Earlier slots are not filled.
    static void schuss(int i, float wert, float zeit)
    {
        SchussDaten& d = AktDaten;
        d.Index = static_cast<float>(i);
        d.Anzahl = static_cast<float>(i + 1);
        d.SchussNr[i] = static_cast<float>(i + 1);
        d.Ringwert[i] = wert;
        d.Lage[i] = QStringLiteral("R");
        // The position values agree with each other: the root of 12.5² + 30² is 32.5, and the
        // angle of (-12.5, 30) is about 112.62 degrees.
        d.X_Pos[i] = -12.5f;
        d.Y_Pos[i] = 30.0f;
        d.R_Pos[i] = 32.5f;
        d.Phi_Pos[i] = 112.62f;
        d.Uhrzeit[i] = QStringLiteral("10:15:02");
        d.RelativeZeit[i] = zeit;
        d.SerienIndex = 0;
        d.SerienNr[0] = 1;
        // Series sum and total stay at 10.4 whatever wert is, matching the shot stored by SetUp;
        // they are not added up from the slots.
        d.SerienSumme[0] = 10.4f;
        d.Summe = 10.4f;
    }
    static QString heute() { return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")); }
};

TEST_F(ErgebniszeilenTest, LinesByteForByteUnderBothSeparators)
{
    const QString kopf = QStringLiteral("LG 10m, Herren ; Herren 'A' ; 1 ; 7 ; Huber, Max ; Match ; ");
    const QString schluss = QStringLiteral(" ; ") + heute() + QStringLiteral(" ; 1.10 ; 10 ; 123");
    for (QChar trenner : {QLatin1Char(','), QLatin1Char('.')}) {
        vb::SetDecimalSeparator(trenner);
        // The bar marks the places where the decimal separator belongs. The points in "1." and in
        // "10:15:02.50" are written out, since they must stay points under the comma too.
        const auto z = [&](const char* text) { return QString::fromLatin1(text).replace(QLatin1Char('|'), trenner); };
        EXPECT_EQ(SchussZeile(), kopf + z("1 ; 1. ; 10|4 ; R ; -12|5 ; 30 ; 32|5 ; 112|62 ; 10:15:02 ; 12|5") + schluss);
        EXPECT_EQ(SerienZeile(), kopf + z("1. ; 10|4 ; 10:15:02.50") + schluss);
        EXPECT_EQ(SerienZeileNr(0), kopf + z("1. ; 10|4 ; 10:15:02.50") + schluss);
        // Series index 3 was never filled: its sum prints as 0 and its number as 4, the argument
        // plus one, while the time still comes from the current shot.
        EXPECT_EQ(SerienZeileNr(3), kopf + z("4. ; 0 ; 10:15:02.50") + schluss);
        EXPECT_EQ(GesamtZeile(), kopf + z("10|4 ; 10:15:02.50") + schluss);
    }
    // A Probe value of -1 marks sighting shots, and the word in the head changes from Match to
    // Probe/Sighters.
    AktScheibe.Probe = -1;
    EXPECT_TRUE(GesamtZeile().contains(QStringLiteral(" ; Probe/Sighters ; ")));
}

TEST_F(ErgebniszeilenTest, TimeText)
{
    // The endings fit the last two characters of the whole hundredths written as text: 12.5 gives
    // 1250 and so 50, 0.07 gives a bare 7 without a leading zero, -1 gives -100 and so 00. 123.456
    // ends in 45, so the rest is cut and not rounded.
    const std::pair<float, const char*> faelle[] = {
        {12.5f, "10:15:02.50"}, {0.07f, "10:15:02.7"}, {0.29f, "10:15:02.29"},
        {123.456f, "10:15:02.45"}, {-1.0f, "10:15:02.00"}, {0.0f, "10:15:02.0"},
    };
    for (const auto& [zeit, text] : faelle) {
        AktDaten.RelativeZeit[0] = zeit;
        // The separators on both sides pin the whole field, so .7 cannot pass for .70.
        EXPECT_TRUE(GesamtZeile().contains(QStringLiteral(" ; ") + QLatin1String(text) + QStringLiteral(" ; ")))
            << zeit << " " << GesamtZeile().toStdString();
    }
}

TEST_F(ErgebniszeilenTest, DateFollowsTheRegionalForm)
{
    vb::SetDateFormat(QStringLiteral("yyyy-MM-dd"));
    EXPECT_TRUE(SchussZeile().contains(QDate::currentDate().toString(Qt::ISODate)));
}

TEST_F(ErgebniszeilenTest, LinesNeedAStoredShot)
{
    AktDaten = {};
    EXPECT_THROW(SchussZeile(), std::runtime_error);
    EXPECT_THROW(SerienZeile(), std::runtime_error);
    EXPECT_THROW(GesamtZeile(), std::runtime_error);
    // A shot is stored again so that the next two exceptions come from the series index and not
    // from the empty record.
    schuss(0, 9, 1);
    EXPECT_THROW(SerienZeileNr(151), std::out_of_range);
    EXPECT_THROW(SerienZeileNr(-1), std::out_of_range);
}

// One row of the table: the settings, the shot to store, and the two-digit codes expected in queue
// order.
struct SendenFall {
    const char* name;
    int art;
    int gesperrt;
    int schuss;  // 0-based
    bool probe;
    int serie;
    int zahl;
    const char* codes;
};

TEST_F(ErgebniszeilenTest, WhichLinesAShotQueues)
{
    // Code 20 is the shot, 21 joins it when the shot number completes a series (10 of 10), and 22
    // when the match count is reached as well. Sighting shots get no 22, and with a series length
    // of 0 neither 21 nor 22 follows, even on the tenth of ten.
    const SendenFall faelle[] = {
        {"first of ten", 0, 0, 0, false, 10, 10, "20"},
        {"tenth of ten", 0, 0, 9, false, 10, 10, "20 21 22"},
        {"tenth of twenty", 0, 0, 9, false, 10, 20, "20 21"},
        {"sighting", 0, 0, 9, true, 10, 10, "20 21"},
        {"no series length", 0, 0, 9, false, 0, 10, "20"},
        {"no shot count", 0, 0, 9, false, 10, 0, "20 21"},
        {"stand form, programme from outside", 1, -1, 0, false, 10, 10, "20"},
        {"stand form, programme chosen here", 1, 0, 0, false, 10, 10, ""},
        {"other kind", 2, -1, 0, false, 10, 10, ""},
    };
    for (const SendenFall& f : faelle) {
        // Without the reset, the codes of earlier rows would still be in the queue.
        DutyList.Zuruecksetzen();
        LinienEinstellungen.VerbindungsArt = static_cast<uint8_t>(f.art);
        ProgrammGesperrt = static_cast<int16_t>(f.gesperrt);
        AktScheibe.Probe = f.probe ? -1 : 0;
        AktWettbewerb.Serienlaenge = f.serie;
        AktWettbewerb.SchussZahl = QString::number(f.zahl);
        schuss(f.schuss, 10, 1);
        ErgebnisseSenden();
        QStringList codes;
        for (const QString& z : queue(0))
            codes << z.left(2);
        EXPECT_EQ(codes.join(QLatin1Char(' ')), QString::fromLatin1(f.codes)) << f.name;
    }
    // The last row queues nothing, so the first entry after the next call is the one checked
    // below.
    EXPECT_EQ(queue(0).isEmpty(), true);
    LinienEinstellungen.VerbindungsArt = 0;
    ErgebnisseSenden();
    // The code stands directly before the line, with no separator between them.
    EXPECT_EQ(queue(0).first(), QStringLiteral("20") + SchussZeile());
}

TEST_F(ErgebniszeilenTest, AnnouncementsWriteTheFileAndQueueItsName)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    e.AnzeigeAktivieren = 1;
    e.Anzeige2Aktivieren = 1;
    AktWaffe.Bezeichnung = QStringLiteral("Luftgewehr");
    AktWaffeMelden();
    AktScheibeMelden();
    AktWettbewerbMelden();
    // The whole list is compared, so order and number of entries count too. The 7 appears both as
    // l# and in the file name.
    EXPECT_EQ(queue(1), (QStringList{QStringLiteral("a#1;s#1;l#7;b#49;n#AKTHW7.DEF"),
                                     QStringLiteral("a#1;s#1;l#7;b#47;n#AKTHS7.DEF"),
                                     QStringLiteral("a#1;s#1;l#7;b#48;n#AKTHD7.DEF")}));
    // The second display has its own queue and its own files, told apart by the -1 suffix.
    EXPECT_EQ(queue(4), (QStringList{QStringLiteral("a#1;s#1;l#7;b#49;n#AKTHW7-1.DEF"),
                                     QStringLiteral("a#1;s#1;l#7;b#47;n#AKTHS7-1.DEF"),
                                     QStringLiteral("a#1;s#1;l#7;b#48;n#AKTHD7-1.DEF")}));
    const QByteArray waffe = tmp.read(QStringLiteral("anz/AKTHW7.DEF"));
    EXPECT_TRUE(waffe.contains("[XWaffe]"));
    EXPECT_TRUE(waffe.contains("Luftgewehr"));
    EXPECT_EQ(tmp.read(QStringLiteral("anz/AKTHW7-1.DEF")), waffe);
    EXPECT_TRUE(tmp.read(QStringLiteral("anz/AKTHS7.DEF")).contains("[Rscheibe]"));
    EXPECT_TRUE(tmp.read(QStringLiteral("anz/AKTHD7.DEF")).contains("[XWettbewerb]"));

    SchuetzeMelden();
    // For the shooter, n# carries the name itself instead of a file name.
    EXPECT_EQ(queue(1).last(), QStringLiteral("a#1;s#1;l#7;b#4;n#Huber, Max"));
    EXPECT_EQ(queue(4).last(), QStringLiteral("a#1;s#1;l#7;b#4;n#Huber, Max"));
}

TEST_F(ErgebniszeilenTest, AnnouncementsOnlyWithTheDisplayOn)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    // The first switch governs both displays: with it off, the second stays silent although its
    // own switch is on.
    e.AnzeigeAktivieren = 0;
    e.Anzeige2Aktivieren = 1;
    AktWaffeMelden();
    SchuetzeMelden();
    EXPECT_TRUE(queue(1).isEmpty());
    EXPECT_TRUE(queue(4).isEmpty());
    EXPECT_FALSE(tmp.exists(QStringLiteral("anz/AKTHW7.DEF")));
    e.AnzeigeAktivieren = 1;
    e.Anzeige2Aktivieren = 0;
    AktWaffeMelden();
    EXPECT_EQ(queue(1).size(), 1);
    EXPECT_TRUE(queue(4).isEmpty());
    EXPECT_FALSE(tmp.exists(QStringLiteral("anz/AKTHW7-1.DEF")));
    // A display folder that cannot be written: the announcement goes out all the same.
    e.AnzeigeNetzwerkPfad_Aktiv = tmp.file(QStringLiteral("fehlt"));
    AktWaffeMelden();
    // The count includes the entry from the previous call, so exactly one was added.
    EXPECT_EQ(queue(1).size(), 2);
}

TEST_F(ErgebniszeilenTest, StartTelegram)
{
    // Twelve fields are read and the last keeps everything after the eleventh semicolon, here
    // "10;rest;mehr", which still reads as 10. Text is trimmed, and "123abc" gives 123.
    StartTelegrammLesen(QStringLiteral("x;y;123abc;  Huber Max ; K1 ;W2; LG 10m ;2;1;20;50;10;rest;mehr"));
    EXPECT_EQ(DefZahl(StartNummer), 123);
    EXPECT_EQ(AktuellerSchuetze, QStringLiteral("Huber Max"));
    EXPECT_EQ(AktKlasse.RegelNummer, QVariant(QStringLiteral("K1")));
    EXPECT_EQ(AktWettbewerb.RegelNummer, QVariant(QStringLiteral("W2")));
    EXPECT_EQ(AktWettbewerb.Bezeichnung, QVariant(QStringLiteral("LG 10m")));
    EXPECT_EQ(DefZahl(AktWettbewerb.StellungsAnzahl), 2);
    EXPECT_EQ(DefZahl(AktWettbewerb.Stellung), 0);
    EXPECT_EQ(DefZahl(AktWettbewerb.Wertung), 1);
    EXPECT_EQ(DefZahl(AktWettbewerb.SchussZahl), 20);
    // The total is positions times shots per position: 2 × 20 = 40.
    EXPECT_EQ(DefZahl(AktWettbewerb.GesamtSchussZahl), 40);
    EXPECT_EQ(DefZahl(AktWettbewerb.SchiessZeit), 50);
    EXPECT_EQ(DefZahl(AktWettbewerb.Serienlaenge), 10) << "the rest read from its start";
    // Exactly eleven ";" fill all twelve fields.
    StartTelegrammLesen(QStringLiteral(";;7;Eva;;;;1;0;30;60;5"));
    EXPECT_EQ(AktuellerSchuetze, QStringLiteral("Eva"));
    EXPECT_EQ(DefZahl(AktWettbewerb.Serienlaenge), 5);
}

TEST_F(ErgebniszeilenTest, ShortStartTelegramChangesNothing)
{
    // Both values differ from those in the telegram, so even a partial takeover would show.
    AktuellerSchuetze = QStringLiteral("bleibt");
    AktWettbewerb.SchussZahl = 60;
    // Ten semicolons make eleven fields, one too few, and the telegram is dropped with a log
    // entry.
    StartTelegrammLesen(QStringLiteral("x;y;5;Neu;K;W;LG;1;0;20;50"));  // ten ";"
    EXPECT_EQ(AktuellerSchuetze, QStringLiteral("bleibt"));
    EXPECT_EQ(DefZahl(AktWettbewerb.SchussZahl), 60);
    EXPECT_TRUE(logZeilen().last().startsWith(QLatin1String("Starttelegramm unvollstaendig")));
}

} // namespace
