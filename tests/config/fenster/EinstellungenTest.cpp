/*
 * Checks how the lane settings go from rux.ini into the global record LinienEinstellungen and
 * back, with EinstellungenTabelle as the shared list of keys, field types and defaults. A test
 * typically writes a small ini file into a temporary program folder, reads it, changes the record
 * or saves it, and compares the fields or the file text with golden files or literals. The small
 * helpers parse ini text on their own, so that the writer is not judged by the reader it belongs
 * to. Record, program folder and decimal separator are process-wide, so the fixture sets them
 * before each test and the tests clear the record again between cases.
 */
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "config/EinstellungenTabelle.h"
#include "platform/Paths.h"
#include "platform/Secret.h"
#include "platform/vb.h"
#include "shots/fenster/CodeSperre.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <variant>

using rux::EinstellungenTabelle;
using rux::EinstellungsSchluessel;
using rux::EinstellungsTyp;
using rux::LinienEinstellungen;
using rux::LinienEinstellungenTyp;

namespace {

QByteArray golden(const char* name)
{
    // The path is built from the source folder, so the test finds its data whatever the working
    // directory is. A file that cannot be opened is reported but does not stop the test: the
    // result is then empty and the comparison that uses it fails as well.
    QFile f(QStringLiteral(RUX_SOURCE_DIR "/tests/config/data/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// Keys of a profile text in file order, per section: "Abschnitt/Key" as spelled.
QStringList schluesselFolge(const QByteArray& bytes)
{
    QStringList out;
    QString abschnitt;
    for (const QByteArray& roh : bytes.split('\n')) {
        // Splitting at the line feed leaves a carriage return at the end of each line; trimming
        // removes it together with any indent, so " ComPort = 3" is recognised like "ComPort=3".
        const QString zeile = QString::fromLatin1(roh).trimmed();
        if (zeile.startsWith('[')) {
            // For "[LinieX]" the bracket closes at index 7, so 6 characters from index 1 give
            // "LinieX".
            abschnitt = zeile.mid(1, zeile.indexOf(']') - 1);
        } else if (zeile.contains('=') && !zeile.startsWith(';')) {
            // The spelling is kept as found, so comparing two of these lists checks upper and
            // lower case as well as the order. A key that occurs twice is listed twice.
            out << abschnitt + "/" + zeile.left(zeile.indexOf('=')).trimmed();
        }
    }
    return out;
}

// value text of a key line, looked up without regard to case
QMap<QString, QString> werte(const QByteArray& bytes)
{
    // A key that occurs twice keeps only its last value here, so a duplicate shows up only in
    // schluesselFolge. Asking for a key that is not in the file gives an empty text.
    QMap<QString, QString> out;
    QString abschnitt;
    for (const QByteArray& roh : bytes.split('\n')) {
        const QString zeile = QString::fromLatin1(roh).trimmed();
        if (zeile.startsWith('['))
            abschnitt = zeile.mid(1, zeile.indexOf(']') - 1);
        else if (zeile.contains('=') && !zeile.startsWith(';'))
            out[(abschnitt + "/" + zeile.left(zeile.indexOf('=')).trimmed()).toLower()] =
                zeile.mid(zeile.indexOf('=') + 1).trimmed();
    }
    return out;
}

// Every field of the record as text, keyed by section/key, plus the working copies.
QMap<QString, QString> bild(LinienEinstellungenTyp satz)
{
    QMap<QString, QString> out;
    for (const EinstellungsSchluessel& s : EinstellungenTabelle())
        out[s.Abschnitt + "/" + s.Schluessel] = rux::FeldText(satz, s);
    // These names have no slash and so cannot collide with a section/key name from the table.
    out["NetzwerkPfad_Aktiv"] = satz.NetzwerkPfad_Aktiv;
    out["AnzeigeNetzwerkPfad_Aktiv"] = satz.AnzeigeNetzwerkPfad_Aktiv;
    out["QVGruppenVerz_Aktiv"] = satz.QVGruppenVerz_Aktiv;
    out["Papiervorschub_Aktiv"] = QString::number(satz.Papiervorschub_Aktiv);
    return out;
}

// Gives each test its own program folder, a fixed decimal separator and an empty record. What was
// set before is kept in the two vorher members and put back at the end, so that no test depends on
// the order in which the tests run.
class EinstellungenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must be fetched before the folder and the separator are changed below, or TearDown would
        // restore the test's own values.
        vorherOrdner_ = rux::platform::ProgramFolder();
        vorherTrenner_ = rux::vb::DecimalSeparator();
        rux::platform::SetProgramFolder(tmp.path());
        // The comma is fixed because numbers are written with the system's separator: 12.5 is
        // expected as "12,5" on every machine.
        rux::vb::SetDecimalSeparator(QLatin1Char(','));
        LinienEinstellungen = {};
    }
    void TearDown() override
    {
        LinienEinstellungen = {};
        // Runs while tmp still exists, since members are destroyed only after TearDown; the
        // program folder therefore points away from the temporary folder before that goes.
        rux::platform::SetProgramFolder(vorherOrdner_);
        rux::vb::SetDecimalSeparator(vorherTrenner_);
    }
    QString ruxIni() const { return tmp.file("rux.ini"); }
    // Replaces rux.ini and reads it into the global record. The record is not cleared first,
    // because some tests need to see that an unusable value leaves a field as it was; callers that
    // want a fresh start clear it themselves.
    void lesen(const QByteArray& inhalt)
    {
        tmp.write("rux.ini", inhalt);
        // A named variable is needed because the reader may replace the path with that of the file
        // it really used.
        QString pfad = ruxIni();
        rux::EinstellungenLesen(pfad);
    }

    ruxtest::TempFolder tmp;
    QString vorherOrdner_;
    QChar vorherTrenner_;
};

// ---- the table itself ----------------------------------------------------------------

TEST_F(EinstellungenTest, TabelleStimmtMitSatzUndSchreibFolgeUeberein)
{
    // The written keys, in table order, are exactly the write order of a new file
    // (golden file), and every key has its own field of the declared type.
    QStringList geschrieben;
    QSet<QString> namen;
    QSet<const void*> felder;
    // One record serves for the whole loop, so the field addresses can be compared with each
    // other.
    LinienEinstellungenTyp satz;
    int lesbar = 0;
    for (const EinstellungsSchluessel& s : EinstellungenTabelle()) {
        if (s.Geschrieben)
            geschrieben << s.Abschnitt + "/" + s.Schluessel;
        if (s.Abschnitt == "LinieX")
            ++lesbar;
        // Compared in lower case because keys are looked up without regard to case: two keys
        // differing only in case would read the same line.
        EXPECT_FALSE(namen.contains((s.Abschnitt + "/" + s.Schluessel).toLower())) << s.Schluessel.toStdString();
        namen.insert((s.Abschnitt + "/" + s.Schluessel).toLower());
        const rux::EinstellungsFeld f = s.Feld(satz);
        // The field comes as a variant of typed pointers. Reducing each to a plain address lets
        // fields of different types go into one set, where a second key on the same field would be
        // found.
        const void* adresse = std::visit([](auto* p) { return static_cast<const void*>(p); }, f);
        EXPECT_FALSE(felder.contains(adresse)) << s.Schluessel.toStdString();
        felder.insert(adresse);
        EXPECT_EQ(rux::FeldTypVon(f), s.Typ) << s.Schluessel.toStdString();
        // Zahl and LinienNummer are defaults for numeric fields, every other kind belongs to a
        // text field. Both sides must agree, so a text key with a numeric default fails just like
        // a numeric key with a text default.
        EXPECT_EQ(s.Typ == EinstellungsTyp::String, s.Vorgabe != rux::VorgabeArt::Zahl
                                                         && s.Vorgabe != rux::VorgabeArt::LinienNummer)
            << s.Schluessel.toStdString();
    }
    EXPECT_EQ(geschrieben, schluesselFolge(golden("rux_neu.ini")));
    // A fixed count, so a new or dropped key has to be entered here and in the golden files too.
    // 201 of the 213 keys belong to LinieX, which leaves 12 for other sections.
    EXPECT_EQ(lesbar, 201);
    EXPECT_EQ(EinstellungenTabelle().size(), 213u);
}

TEST_F(EinstellungenTest, AnzeigeTeilmengeIstDieGeschobeneMenge)
{
    // Each display key with the value it takes when the pushed file lacks it. These differ in part
    // from the defaults of a normal read: Uhr, CountDown and Verzoegerung become 1 there but 0
    // here.
    QMap<QString, double> erwartet = {
        {"AutoZoom", 1}, {"UITZoom", 1}, {"AktuelleZoomStufe", 1}, {"SerienAnzeige", 1},
        {"NummerierteTreffer", 1}, {"TrefferKreuze", 1}, {"TrefferKreise", 1},
        {"MittlereTrefferLage", 0}, {"Verzoegerung", 0}, {"Uhr", 0}, {"CountDown", 0},
        {"DruckEin", 0}, {"DruckNummer", 0}};
    for (int n = 0; n < 26; ++n)
        erwartet[QStringLiteral("ZoomStufe%1").arg(n)] = 0;
    QMap<QString, double> ist;
    for (const EinstellungsSchluessel& s : EinstellungenTabelle())
        if (s.Anzeige)
            ist[s.Schluessel] = s.AnzeigeVorgabe;
    // Comparing whole maps reports a missing key, an extra key and a wrong default alike. The 13
    // named keys and the 26 zoom steps make 39.
    EXPECT_EQ(ist, erwartet);
}

// ---- reading ---------------------------------------------------------------------------

TEST_F(EinstellungenTest, FehlendeOderLeereDateiLaesstJedesFeldNull)
{
    const QMap<QString, QString> null = bild(LinienEinstellungenTyp{});
    struct Fall { const char* name; bool anlegen; QByteArray inhalt; };
    // The missing file comes first, while the folder is still empty; the second case then creates
    // a file of length 0. Both must end the same way.
    for (const Fall& fall : {Fall{"fehlt", false, {}}, Fall{"leer", true, {}}}) {
        LinienEinstellungen = {};
        if (fall.anlegen)
            tmp.write("rux.ini", fall.inhalt);
        QString pfad = ruxIni();
        rux::EinstellungenLesen(pfad);
        EXPECT_EQ(bild(LinienEinstellungen), null) << fall.name;
        // A file with just a section line would give 50 here, so 0 shows that not even the
        // defaults were applied.
        EXPECT_EQ(LinienEinstellungen.ComAbfrage, 0);
        EXPECT_FALSE(QFile::exists(ruxIni())) << fall.name << ": no file of length 0 remains";
    }
}

TEST_F(EinstellungenTest, NurAbschnittGibtJedemSchluesselSeineVorgabe)
{
    // The file only has to be non-empty for the defaults to apply. Bezeichnung is given so that
    // one value from the file can be told apart from the defaults.
    lesen("[LinieX]\r\nBezeichnung=Linie 7\r\n");
    LinienEinstellungenTyp satz = LinienEinstellungen;
    // Every key with its type and built-in default, as the key tables list them
    // (the file holds the scaled value of SchallFaktor).
    const QList<QByteArray> vorgaben = golden("rux_vorgaben.txt").trimmed().split('\n');
    // The loop below runs over the golden lines, not over the table; without equal counts a table
    // key with no golden line would go unnoticed.
    ASSERT_EQ(size_t(vorgaben.size()), EinstellungenTabelle().size());
    static const QMap<QString, EinstellungsTyp> typen = {
        {"Byte", EinstellungsTyp::Byte},     {"Integer", EinstellungsTyp::Integer},
        {"Single", EinstellungsTyp::Single}, {"Double", EinstellungsTyp::Double},
        {"Variant", EinstellungsTyp::Variant}, {"String", EinstellungsTyp::String}};
    for (const QByteArray& zeile : vorgaben) {
        // Each line has three parts: section/key, type name and expected default.
        const QStringList teil = QString::fromLatin1(zeile).split('|');
        ASSERT_EQ(teil.size(), 3) << zeile.constData();
        const std::string name = teil[0].toStdString();
        const EinstellungsSchluessel* s = nullptr;
        for (const EinstellungsSchluessel& k : EinstellungenTabelle())
            if ((k.Abschnitt + "/" + k.Schluessel).compare(teil[0], Qt::CaseInsensitive) == 0)
                s = &k;
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->Typ, typen.value(teil[1])) << name;
        const QString ist = rux::FeldText(satz, *s);
        const QString& soll = teil[2];
        // Entries with "@" stand for defaults that depend on the run, such as the temporary
        // folder. The operator code can only be verified, not compared, because it may be held as
        // a salted hash. "T:" introduces a literal text, and the remaining entries are compared as
        // number text.
        if (soll == "@LinienNummer")
            EXPECT_EQ(ist, "1") << name;
        else if (soll == "@ProgrammOrdner")
            EXPECT_EQ(ist, tmp.path()) << name;
        else if (soll == "@Bedienercode")
            EXPECT_TRUE(rux::platform::VerifySecret(ist, "5")) << name;
        else if (soll.startsWith("T:"))
            EXPECT_EQ(ist, teil[0] == "LinieX/Bezeichnung" ? QString("Linie 7") : soll.mid(2)) << name;
        else
            EXPECT_EQ(ist, soll) << name;
    }
    // The defaults the key tables name, checked against the record field by field.
    EXPECT_EQ(satz.Bezeichnung, "Linie 7");
    EXPECT_EQ(satz.LinienNummer, 1);
    EXPECT_EQ(satz.ErsteLinie, 1);
    EXPECT_EQ(satz.LetzteLinie, 1);
    EXPECT_EQ(satz.Modus, 1);
    EXPECT_EQ(satz.SprachNr, 0);
    EXPECT_EQ(satz.LinieX_Schuetze, 1);
    EXPECT_EQ(satz.LinieX_Druckmenu, 1);
    EXPECT_EQ(satz.KX90PCWertungsKey1, 123);
    EXPECT_EQ(satz.BildSchirmPixBreite, 800);
    EXPECT_EQ(satz.BildSchirmPixHoehe, 600);
    EXPECT_EQ(satz.XOffset, 1.0f);
    EXPECT_EQ(satz.YOffset, 1.0f);
    EXPECT_EQ(satz.ComAbfrage, 50);
    EXPECT_EQ(satz.BaseAdress, 2);
    EXPECT_EQ(satz.DoppelerUnterdrueckung, 1);
    // The record holds the unscaled factor while the file holds a thousand times as much: 1.0 here
    // corresponds to 1000 in rux.ini.
    EXPECT_DOUBLE_EQ(satz.SchallFaktor, 1.0);
    EXPECT_EQ(satz.Papiervorschub, 1);
    EXPECT_EQ(satz.Papiervorschub_Aktiv, 1);
    EXPECT_EQ(satz.NetzwerkPfad, "C:\\");
    // The working copies have to be filled by the same read, also when the path itself comes from
    // the default.
    EXPECT_EQ(satz.NetzwerkPfad_Aktiv, "C:\\");
    EXPECT_EQ(satz.AnzeigeNetzwerkPfad_Aktiv, "C:\\");
    EXPECT_EQ(satz.QVGruppenVerz, tmp.path());
    EXPECT_EQ(satz.QVGruppenVerz_Aktiv, tmp.path());
    EXPECT_EQ(satz.UCPfad, tmp.path());
    EXPECT_EQ(satz.AbfragePause, 1000);
    EXPECT_EQ(satz.AbfrageWiederh, 3);
    EXPECT_EQ(satz.ErgMax, 9);
    EXPECT_EQ(satz.Verzoegerung, 1);
    EXPECT_EQ(satz.Uhr, 1);
    EXPECT_EQ(satz.CountDown, 1);
    EXPECT_EQ(satz.BedienfeldFarbe, 0);
    EXPECT_EQ(satz.OnlineAnzeige, 1);
    EXPECT_EQ(satz.RefDist, 100);
    EXPECT_EQ(satz.CamWin, 1);
    EXPECT_EQ(satz.CamWinSize, 40);
    EXPECT_EQ(satz.ImpulsLaenge, 8);
    EXPECT_EQ(satz.ProjektorVirtH, 75000.0);
    EXPECT_EQ(satz.ProjektorVirtB, 100000.0);
    EXPECT_EQ(satz.TrefferVergFaktor, 200.0);
    EXPECT_EQ(satz.SchussZMeldung, "Hinweis Schusszaehler");
    EXPECT_EQ(satz.SchussZVielfachesNr, 1);
    EXPECT_EQ(satz.FarbeAktTreffer, 255.0);
    EXPECT_EQ(satz.FarbeAllerTreffer, 65280.0);
    EXPECT_EQ(satz.FarbeMarkTreffer, 16711680.0);
    // The first eight marks share one default; from index 8 on each has its own, so they are
    // checked one by one.
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(satz.FarbeErgMarke[n], 16776960.0) << n;
    EXPECT_EQ(satz.FarbeErgMarke[8], 65535.0);
    EXPECT_EQ(satz.FarbeErgMarke[9], 904243.0);
    EXPECT_EQ(satz.FarbeErgMarke[10], 5462015.0);
    EXPECT_EQ(satz.FarbeErgMarke[11], 16777215.0);
    EXPECT_EQ(satz.FarbeErgMarke[12], 0.0);
    for (int n = 0; n < 26; ++n)
        EXPECT_EQ(satz.ZoomStufe[n], 0) << n;
    EXPECT_EQ(satz.Weg, 0.0);
    EXPECT_EQ(satz.PlusPfad, 1);
    EXPECT_EQ(satz.Druckertyp, 0);
}

TEST_F(EinstellungenTest, JederSchluesselWirdUnterSeinemNamenGelesen)
{
    // A file with every key spelled as in the write order (plus the two read-only keys),
    // each with its own value: each field must take the value of its own key.
    QStringList folge = schluesselFolge(golden("rux_neu.ini"));
    // Both go in front of the first printer switch, next to the other LinieX keys. The index is
    // looked up again for the second one because the first insert moves the position on by one.
    folge.insert(folge.indexOf("Drucker/DruckEin"), "LinieX/Weg");
    folge.insert(folge.indexOf("Drucker/DruckEin"), "LinieX/DoppelTrigger");
    QMap<QString, int> wert;
    QByteArray datei;
    QString abschnitt;
    int n = 0;
    for (const QString& voll : folge) {
        const QString a = voll.section('/', 0, 0);
        const QString k = voll.section('/', 1);
        // A section line is written only where the section changes, so neighbouring keys of one
        // section share a single heading.
        if (a != abschnitt) {
            datei += "[" + a.toLatin1() + "]\r\n";
            abschnitt = a;
        }
        // Counting up from 2 gives each key a number of its own and avoids 0 and 1, which many
        // fields hold by default. Lower case makes the lookup independent of the spelling in file
        // and table.
        wert[voll.toLower()] = 2 + n++;
        datei += k.toLatin1() + "=" + QByteArray::number(wert[voll.toLower()]) + "\r\n";
    }
    // The highest value handed out is n + 1, so n may be at most 254 for it still to fit a byte
    // field.
    ASSERT_LT(n, 255);
    lesen(datei);
    for (const EinstellungsSchluessel& s : EinstellungenTabelle()) {
        const QString voll = (s.Abschnitt + "/" + s.Schluessel).toLower();
        ASSERT_TRUE(wert.contains(voll)) << "table key not in the write order: " << voll.toStdString();
        const QString ist = rux::FeldText(LinienEinstellungen, s);
        // A text field must return the digits exactly. Numeric fields are compared by value, so
        // the number format of the field type does not matter.
        if (s.Typ == EinstellungsTyp::String)
            EXPECT_EQ(ist, QString::number(wert[voll])) << voll.toStdString();
        else
            EXPECT_EQ(rux::vb::Val(ist), wert[voll]) << voll.toStdString(); // scaled keys come back as stored
    }
    // Read straight from the named field, because the loop above finds each field through the
    // table and would not notice two entries with swapped fields.
    EXPECT_EQ(LinienEinstellungen.LinienNummer, wert["liniex/liniennummer"]);
    EXPECT_EQ(LinienEinstellungen.Papiervorschub_Aktiv, LinienEinstellungen.Papiervorschub);
    EXPECT_EQ(LinienEinstellungen.NetzwerkPfad_Aktiv, LinienEinstellungen.NetzwerkPfad);
}

TEST_F(EinstellungenTest, RandfaelleDesLesens)
{
    struct Fall {
        const char* zeilen;  // below [LinieX]
        std::function<void(const LinienEinstellungenTyp&)> pruefen;
    };
    const QString lang(300, QLatin1Char('p'));
    // Whole numbers are read from the front of the value and what follows is dropped: "-12,5"
    // gives -12, "  +4x" gives 4 and "abc" gives 0. A number outside the field's range leaves the
    // field alone, so 300 for a byte keeps the preset 7 and 40000 for a 16-bit field keeps 33,
    // while the limits 255 and -32768 are still accepted.
    const Fall faelle[] = {
        {"AutoZoom=300", [](auto& e) { EXPECT_EQ(e.AutoZoom, 7) << "does not fit a byte: unchanged"; }},
        {"AutoZoom=-1", [](auto& e) { EXPECT_EQ(e.AutoZoom, 7); }},
        {"AutoZoom=255", [](auto& e) { EXPECT_EQ(e.AutoZoom, 255); }},
        {"Drehung=40000", [](auto& e) { EXPECT_EQ(e.Drehung, 33); }},
        {"Drehung=-32768", [](auto& e) { EXPECT_EQ(e.Drehung, -32768); }},
        {"BildSchirmPixBreite=3000000000", [](auto& e) { EXPECT_EQ(e.BildSchirmPixBreite, 44); }},
        {"BildSchirmPixBreite=-1024", [](auto& e) { EXPECT_EQ(e.BildSchirmPixBreite, -1024); }},
        {"DLXOffset=-12,5", [](auto& e) { EXPECT_EQ(e.DLXOffset, -12.0); }},
        {"XOffset=-3", [](auto& e) { EXPECT_EQ(e.XOffset, -3.0f); }},
        {"XOffset=12,5", [](auto& e) { EXPECT_EQ(e.XOffset, 12.0f); }},
        {"ComPort=abc", [](auto& e) { EXPECT_EQ(e.ComPort, 0); }},
        {"ComPort=  +4x", [](auto& e) { EXPECT_EQ(e.ComPort, 4); }},
        {"SchallFaktor=1034", [](auto& e) { EXPECT_DOUBLE_EQ(e.SchallFaktor, 1.034); }},
        {"LinienNummer=12", [](auto& e) {
             // ErsteLinie and LetzteLinie are not in the file and take the line number as their
             // default, so LinienNummer has to be read before these defaults are worked out.
             EXPECT_EQ(e.ErsteLinie, 12);
             EXPECT_EQ(e.LetzteLinie, 12);
         }},
        {"Liniennummer=5\r\nErsteLinie=3", [](auto& e) {
             // The key is found despite its different spelling. ErsteLinie has a value of its own
             // and keeps 3; only LetzteLinie falls back to 5.
             EXPECT_EQ(e.LinienNummer, 5);
             EXPECT_EQ(e.ErsteLinie, 3);
             EXPECT_EQ(e.LetzteLinie, 5);
         }},
        {"Weg=250000", [](auto& e) { EXPECT_EQ(e.Weg, 250000.0); }},
        {"Papiervorschub=7", [](auto& e) {
             EXPECT_EQ(e.Papiervorschub, 7);
             EXPECT_EQ(e.Papiervorschub_Aktiv, 7);
         }},
        {"DoppelRadero=1", [](auto& e) { EXPECT_EQ(e.BaseAdress, 2); }},
        {"StreuKreis=2\r\nKoordinaten=1", [](auto& e) {
             EXPECT_EQ(e.StreuKreis, 2);
             EXPECT_EQ(e.Koordinaten, 1);
         }},
        {"NTShutDown=9", [](auto& e) { EXPECT_EQ(e.NTShutDown, 9); }},
        {"QVGruppenVerz=  \"/srv/gruppe\"  ", [](auto& e) {
             // The outer spaces go first, then the enclosing quotes, and the working copy receives
             // the cleaned path too.
             EXPECT_EQ(e.QVGruppenVerz, "/srv/gruppe");
             EXPECT_EQ(e.QVGruppenVerz_Aktiv, "/srv/gruppe");
         }},
    };
    for (const Fall& fall : faelle) {
        LinienEinstellungen = {};
        // Presets for the out-of-range cases. They differ from 0 and from the defaults, so an
        // untouched field can be told from one that was cleared or given its default.
        LinienEinstellungen.AutoZoom = 7;
        LinienEinstellungen.Drehung = 33;
        LinienEinstellungen.BildSchirmPixBreite = 44;
        SCOPED_TRACE(fall.zeilen);
        lesen(QByteArray("[LinieX]\r\n") + fall.zeilen + "\r\n");
        fall.pruefen(LinienEinstellungen);
    }

    LinienEinstellungen = {};
    lesen("[LinieX]\r\nNetzwerkPfad=" + lang.toLatin1() + "\r\n");
    // Texts are cut, not rejected: of the 300 characters the first 254 remain, and the working
    // copy gets the same cut text.
    EXPECT_EQ(LinienEinstellungen.NetzwerkPfad, lang.left(254));
    EXPECT_EQ(LinienEinstellungen.NetzwerkPfad_Aktiv, lang.left(254));
}

TEST_F(EinstellungenTest, FehlendeDateiFaelltAufDieEigeneZurueck)
{
    tmp.write("rux.ini", "[LinieX]\r\nLinienNummer=4\r\n");
    // One name is never created, the other belongs to a file of length 0; both count as no file
    // and lead to the lane's own rux.ini.
    for (const QString& name : {tmp.file("andere.ini"), QString(tmp.file("leer.ini"))}) {
        LinienEinstellungen = {};
        if (name.endsWith("leer.ini"))
            tmp.write("leer.ini", "");
        QString pfad = name;
        rux::EinstellungenLesen(pfad);
        // The path is an output as well: the caller learns from it which file was used.
        EXPECT_EQ(pfad, ruxIni());
        EXPECT_EQ(LinienEinstellungen.LinienNummer, 4);
        // Holds for both cases: the missing file is not created and the empty one is removed.
        EXPECT_FALSE(QFile::exists(name));
    }
    // A name in a missing folder is unusable: no fallback, nothing read.
    LinienEinstellungen = {};
    QString pfad = tmp.file("fehlt/rux.ini");
    rux::EinstellungenLesen(pfad);
    EXPECT_EQ(pfad, tmp.file("fehlt/rux.ini"));
    // The own rux.ini would give 4 and the default would give 1, so 0 proves that neither was
    // used.
    EXPECT_EQ(LinienEinstellungen.LinienNummer, 0);
}

// ---- writing ---------------------------------------------------------------------------

TEST_F(EinstellungenTest, ErsteSpeicherungSchreibtJedenSchluesselInSchreibfolge)
{
    rux::EinstellungenSpeichern();
    // Compared byte for byte, which covers order, spelling, number format and line ends at once.
    // The record is still empty from SetUp, so the golden file shows the written form of cleared
    // fields, not the defaults.
    EXPECT_EQ(tmp.read("rux.ini"), golden("rux_neu.ini"));
}

TEST_F(EinstellungenTest, ZahlenformenBeimSchreiben)
{
    LinienEinstellungen.XOffset = 12.5f;
    LinienEinstellungen.YOffset = -3.0f;
    LinienEinstellungen.SchallFaktor = 1.034;
    LinienEinstellungen.FarbeMarkTreffer = 16711680;
    LinienEinstellungen.DLZOffset = 0.1;
    LinienEinstellungen.Drehung = -5;
    LinienEinstellungen.BildSchirmPixLinks = -1280;
    // Too large for 32 bits, and it must be written out in full digits without an exponent.
    LinienEinstellungen.SchussZStand = 123456789012.0;
    LinienEinstellungen.HitCounter = 1;
    // Written unchanged, this text would close the line, open a second Drucker section and switch
    // printing on.
    LinienEinstellungen.Bezeichnung = "Max\r\n[Drucker]\r\nDruckEin=1";
    rux::EinstellungenSpeichern();
    const QMap<QString, QString> w = werte(tmp.read("rux.ini"));
    EXPECT_EQ(w["liniex/xoffset"], "12,5");
    EXPECT_EQ(w["liniex/yoffset"], "-3");
    EXPECT_EQ(w["liniex/schallfaktor"], "1034");
    EXPECT_EQ(w["liniex/farbemarktreffer"], "16711680");
    EXPECT_EQ(w["liniex/dlzoffset"], "0,1");
    EXPECT_EQ(w["liniex/drehung"], "-5");
    EXPECT_EQ(w["liniex/bildschirmpixlinks"], "-1280");
    EXPECT_EQ(w["liniex/schusszstand"], "123456789012");
    EXPECT_EQ(w["liniex/hitcounter"], "1");
    // A line break in a text cannot start a new line (or inject a key).
    EXPECT_EQ(w["drucker/druckein"], "0");
    // Needed besides the value check above: the map keeps the last of two equal keys, so the real
    // DruckEin=0 further down could hide an extra one. The list shows every key line.
    EXPECT_EQ(schluesselFolge(tmp.read("rux.ini")), schluesselFolge(golden("rux_neu.ini")));

    // Read back: fractions are cut, the scaled factor survives, the switch stays on.
    LinienEinstellungen = {};
    QString pfad = ruxIni();
    rux::EinstellungenLesen(pfad);
    EXPECT_EQ(LinienEinstellungen.XOffset, 12.0f);
    EXPECT_DOUBLE_EQ(LinienEinstellungen.SchallFaktor, 1.034);
    EXPECT_EQ(LinienEinstellungen.HitCounter, 1);
    EXPECT_EQ(LinienEinstellungen.SchussZStand, 123456789012.0);
    // Saving after a read must give 1034 again; the scaling by 1000 may not drift from one round
    // to the next.
    rux::EinstellungenSpeichern();
    EXPECT_EQ(werte(tmp.read("rux.ini"))["liniex/schallfaktor"], "1034");

    // With a point as the system's separator the fraction is written with a point.
    rux::vb::SetDecimalSeparator(QLatin1Char('.'));
    LinienEinstellungen.XOffset = 12.5f;
    rux::EinstellungenSpeichern();
    EXPECT_EQ(werte(tmp.read("rux.ini"))["liniex/xoffset"], "12.5");
}

TEST_F(EinstellungenTest, SpeichernInBestehendeDateiAendertNurWerte)
{
    // A hand-edited file: odd spelling, indents, a commented-out key, unknown keys and foreign
    // sections. ComPort also stands in Vorspann and Andere with 9, and only the 3 under [linieX]
    // may be read or replaced.
    const QByteArray vorher =
        "; Stationseinstellungen\r\n"
        "[Vorspann]\r\n"
        "ComPort=9\r\n"
        "\r\n"
        "[linieX]\r\n"
        "  bezeichnung = Linie 7  \r\n"
        "LINIENNUMMER=5\r\n"
        "; ComPort=8\r\n"
        " ComPort = 3\r\n"
        "Fremd=xyz\r\n"
        "Weg=250000\r\n"
        "DoppelTrigger=1\r\n"
        "\r\n"
        "[Andere]\r\n"
        "ComPort=9\r\n"
        "[DRUCKER]\r\n"
        "druckein=1\r\n"
        "Unbekannt = 4\r\n";
    lesen(vorher);
    ASSERT_EQ(LinienEinstellungen.ComPort, 3);
    ASSERT_EQ(LinienEinstellungen.LinienNummer, 5);
    LinienEinstellungen.ComPort = 4;
    LinienEinstellungen.Weg = 1;           // never written
    LinienEinstellungen.DoppelTrigger = 0; // never written
    rux::EinstellungenSpeichern();
    const QByteArray nachher = tmp.read("rux.ini");

    // Every line of the old file is still there, in its place, with only the values of
    // written keys changed; the missing keys follow the last key of their section.
    QList<QByteArray> zeilen = nachher.split('\n');
    // The keys of the old file in lower case. A key of the new file that is not in this set must
    // have been added by the save.
    const QSet<QString> alt = [&] {
        QSet<QString> s;
        for (const QString& k : schluesselFolge(vorher))
            s.insert(k.toLower());
        return s;
    }();
    QList<QByteArray> ohneNeue;
    QStringList neueLinieX, neueDrucker;
    QString abschnitt;
    for (const QByteArray& z : zeilen) {
        const QString t = QString::fromLatin1(z).trimmed();
        if (t.startsWith('['))
            abschnitt = t.mid(1, t.indexOf(']') - 1);
        if (t.contains('=') && !t.startsWith(';')) {
            const QString key = t.left(t.indexOf('=')).trimmed();
            if (!alt.contains((abschnitt + "/" + key).toLower())) {
                (abschnitt == "linieX" ? neueLinieX : neueDrucker) << key;
                EXPECT_TRUE(abschnitt == "linieX" || abschnitt == "DRUCKER") << key.toStdString();
                continue;
            }
        }
        // The pieces keep their carriage returns, and the empty piece after the last line feed is
        // kept too, so joining them gives back the exact bytes.
        ohneNeue << z;
    }
    // Differs from the old text in two places: ComPort is now 4, with its indent and the spaces
    // round the equals sign kept, and the spaces after "Linie 7" are gone because that value was
    // written anew.
    const QByteArray erwartet =
        "; Stationseinstellungen\r\n"
        "[Vorspann]\r\n"
        "ComPort=9\r\n"
        "\r\n"
        "[linieX]\r\n"
        "  bezeichnung = Linie 7\r\n"
        "LINIENNUMMER=5\r\n"
        "; ComPort=8\r\n"
        " ComPort = 4\r\n"
        "Fremd=xyz\r\n"
        "Weg=250000\r\n"
        "DoppelTrigger=1\r\n"
        "\r\n"
        "[Andere]\r\n"
        "ComPort=9\r\n"
        "[DRUCKER]\r\n"
        "druckein=1\r\n"
        "Unbekannt = 4\r\n";
    EXPECT_EQ(ohneNeue.join('\n'), erwartet);

    // The appended keys stand right after "DoppelTrigger=1", in write order.
    const qsizetype nachDoppel = nachher.indexOf("DoppelTrigger=1\r\n") + 17;
    EXPECT_TRUE(nachher.mid(nachDoppel).startsWith("AutoZoom=1\r\n"));
    QStringList linieXFolge, druckerFolge;
    // The expected additions are the full write order without the keys the old file already had:
    // three in LinieX and one in Drucker.
    for (const QString& k : schluesselFolge(golden("rux_neu.ini"))) {
        const QString key = k.section('/', 1);
        if (k.startsWith("LinieX/") && key.compare("Bezeichnung", Qt::CaseInsensitive) != 0
            && key.compare("Liniennummer", Qt::CaseInsensitive) != 0 && key != "ComPort")
            linieXFolge << key;
        if (k.startsWith("Drucker/") && key != "DruckEin")
            druckerFolge << key;
    }
    EXPECT_EQ(neueLinieX, linieXFolge);
    EXPECT_EQ(neueDrucker, druckerFolge);

    // Read again: the hand-entered read-only keys are still in force.
    LinienEinstellungen = {};
    QString pfad = ruxIni();
    rux::EinstellungenLesen(pfad);
    // The record held 1 and 0 for these two when it was saved; the file's own values come back
    // because the save left both lines alone.
    EXPECT_EQ(LinienEinstellungen.Weg, 250000.0);
    EXPECT_EQ(LinienEinstellungen.DoppelTrigger, 1);
    EXPECT_EQ(LinienEinstellungen.ComPort, 4);

    // Saving an unchanged record changes no byte.
    rux::EinstellungenSpeichern();
    // This includes the operator code: the hash stored by the first save has to be taken over, not
    // made again.
    EXPECT_EQ(tmp.read("rux.ini"), nachher);
}

TEST_F(EinstellungenTest, FehlgeschlagenesSpeichernWirdProtokolliert)
{
    // A clear code in the record gives the log check below something it could find.
    LinienEinstellungen.SysOpCode = "4711";
    struct Fall { const char* name; std::function<QString()> vorbereiten; };
    const Fall faelle[] = {
        {"Ordner fehlt", [&] { return tmp.file("fehlt"); }},
        {"rux.ini ist ein Ordner", [&] {
             // A folder that bears the file's name cannot be opened for writing, so the save fails
             // although the program folder itself exists.
             QDir(tmp.path()).mkpath("ordner/rux.ini");
             return tmp.file("ordner");
         }},
    };
    for (const Fall& fall : faelle) {
        rux::platform::SetProgramFolder(fall.vorbereiten());
        const qsizetype vorher = rux::Diagnose().Zeilen.size();
        const QString letzte = rux::Diagnose().Zeilen.isEmpty() ? QString() : rux::Diagnose().Zeilen.last();
        rux::EinstellungenSpeichern();
        ASSERT_FALSE(rux::Diagnose().Zeilen.isEmpty()) << fall.name;
        // A longer list or a different last line both count as a new entry, so the check does not
        // depend on the list growing.
        EXPECT_TRUE(rux::Diagnose().Zeilen.size() > vorher || rux::Diagnose().Zeilen.last() != letzte) << fall.name;
        EXPECT_TRUE(rux::Diagnose().Zeilen.last().contains("EinstellungenSpeichern")) << fall.name;
        EXPECT_FALSE(rux::Diagnose().Zeilen.last().contains("4711")) << "the operator code is never logged";
    }
    // The failed save must not have replaced the folder with a file.
    EXPECT_TRUE(QFileInfo(tmp.file("ordner/rux.ini")).isDir());
}

// ---- operator code ---------------------------------------------------------------------

TEST_F(EinstellungenTest, BedienercodeWirdNurGehashtGespeichert)
{
    struct Fall {
        const char* name;
        QByteArray ruxIni;     // below [LinieX]
        QByteArray platformIni;
        QString eingabe;       // the code that must open the menu afterwards
        bool leer;
    };
    const QString hash = rux::platform::HashSecret("2468");
    // The cases follow the order of precedence: an entry in rux.ini wins over platform.ini, and
    // platform.ini wins over the built-in default. An entry that is present but empty counts as an
    // entry, so it stays empty and platform.ini is not asked.
    const Fall faelle[] = {
        {"Vorgabe der Anlage fehlt", "ComPort=1", "", "5", false},
        {"Vorgabe aus platform.ini", "ComPort=1", "[Bediener]\r\nSysOpCode=4711\r\n", "4711", false},
        {"Klartext aus alter Datei", "SysOpCode=1234", "[Bediener]\r\nSysOpCode=4711\r\n", "1234", false},
        {"gehasht", "SysOpCode=" + hash.toLatin1(), "", "2468", false},
        {"leer bleibt leer", "SysOpCode=", "[Bediener]\r\nSysOpCode=4711\r\n", "", true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const qsizetype logVorher = rux::Diagnose().Zeilen.size();
        LinienEinstellungen = {};
        // Removes what the previous case left behind, or its code would be picked up by a case
        // that has no platform.ini.
        QFile::remove(tmp.file("platform.ini"));
        if (!fall.platformIni.isEmpty())
            tmp.write("platform.ini", fall.platformIni);
        rux::platform::SetProgramFolder(tmp.path()); // platform.ini is read anew
        lesen("[LinieX]\r\n" + fall.ruxIni + "\r\n");
        EXPECT_TRUE(rux::platform::VerifySecret(LinienEinstellungen.SysOpCode, fall.eingabe));
        EXPECT_FALSE(rux::platform::VerifySecret(LinienEinstellungen.SysOpCode, "0"));

        rux::EinstellungenSpeichern();
        const QByteArray datei = tmp.read("rux.ini");
        const QString gespeichert = werte(datei)["liniex/sysopcode"];
        if (fall.leer) {
            EXPECT_TRUE(gespeichert.isEmpty());
        } else {
            EXPECT_TRUE(rux::platform::IsHashedSecret(gespeichert)) << gespeichert.toStdString();
        }
        EXPECT_TRUE(rux::platform::VerifySecret(gespeichert, fall.eingabe));
        // Saving changes the record too: a clear code is replaced there by the hash that went into
        // the file. The next save then finds a hash and can keep it.
        EXPECT_EQ(LinienEinstellungen.SysOpCode, gespeichert) << "the record holds what is stored";
        if (QString(fall.name) == "gehasht") {
            EXPECT_EQ(gespeichert, hash) << "a stored hash is kept as it is";
        }

        // A second save keeps the same hash (no fresh salt on every save).
        rux::EinstellungenSpeichern();
        EXPECT_EQ(tmp.read("rux.ini"), datei);

        // And it reads back as a working code.
        LinienEinstellungen = {};
        QString pfad = ruxIni();
        rux::EinstellungenLesen(pfad);
        EXPECT_TRUE(rux::platform::VerifySecret(LinienEinstellungen.SysOpCode, fall.eingabe));
        // Looks through the lines logged during this case. The smaller of the two counts is the
        // start, so a list that has become shorter does not give a start beyond its end. An empty
        // code is left out because every text contains the empty text.
        for (qsizetype n = qMin(logVorher, rux::Diagnose().Zeilen.size()); n < rux::Diagnose().Zeilen.size(); ++n)
            EXPECT_FALSE(!fall.eingabe.isEmpty() && rux::Diagnose().Zeilen[n].contains(fall.eingabe));
    }
}

// A code of an older file (clear, or the older fast hash) is stored as an Argon2id hash:
// a clear one at the next save, a hashed one once its digits have been entered right
// (only then is the clear text at hand).
TEST_F(EinstellungenTest, BedienercodeAelterFormWirdNeuGehasht)
{
    // Given as fixed text because HashSecret produces the current form. It belongs to the same
    // digits as the other two cases, so one right and one wrong entry serve for all three.
    const QString alterHash = QStringLiteral(
        "$rux1$11075c273a08bbd91659c58419e395d6$e60bdb2c4db2be1318b353cbfc8fb6c7f560a14eb2390ba15038a342ec7d0670");
    const QString aktuell = rux::platform::HashSecret("4711");
    const struct {
        const char* name;
        QString eintrag;
        QString nachFalscherEingabe;  // in the file after a wrong entry and a save; empty: a new hash
    } faelle[] = {
        {"Klartext", QStringLiteral("4711"), QString()},
        {"alter Hash", alterHash, alterHash},
        {"aktueller Hash", aktuell, aktuell},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        LinienEinstellungen = {};
        lesen("[LinieX]\r\nComPort=1\r\nSysOpCode=" + fall.eintrag.toLatin1() + "\r\n");
        // Saves before it looks, so each call is a step of the test: a clear code becomes a hash
        // at the first call.
        const auto gespeichert = [&] {
            rux::EinstellungenSpeichern();
            return werte(tmp.read("rux.ini"))["liniex/sysopcode"];
        };

        // A wrong entry opens only the short menu and must not touch a stored hash. The right
        // entry comes afterwards because it may replace the hash.
        EXPECT_EQ(rux::CodeAuswerten("4712"), rux::CodeErgebnis::MenuKurz);
        const QString nachFalsch = gespeichert();
        if (fall.nachFalscherEingabe.isEmpty())
            EXPECT_FALSE(rux::platform::SecretNeedsRehash(nachFalsch)) << nachFalsch.toStdString();
        else
            EXPECT_EQ(nachFalsch, fall.nachFalscherEingabe);

        EXPECT_EQ(rux::CodeAuswerten("4711"), rux::CodeErgebnis::MenuVoll);
        const QString neu = gespeichert();
        EXPECT_TRUE(neu.startsWith(QLatin1String(rux::platform::kSecretArgon2Prefix))) << neu.toStdString();
        EXPECT_TRUE(rux::platform::VerifySecret(neu, "4711"));
        EXPECT_FALSE(rux::platform::VerifySecret(neu, "4712"));
        // Only the old hash has to change after the right entry. The clear code was already hashed
        // by the save after the wrong entry, so like the current hash it must now stay the same.
        if (nachFalsch == alterHash)
            EXPECT_NE(neu, alterHash);
        else
            EXPECT_EQ(neu, nachFalsch) << "a current hash is not made anew on every right entry";
        EXPECT_EQ(LinienEinstellungen.SysOpCode, neu);
    }
}

// ---- display subset --------------------------------------------------------------------

TEST_F(EinstellungenTest, AnzeigeEinstellungenAusGeschobenerDatei)
{
    // The values are chosen against the display defaults, so that each change can be seen: Uhr,
    // CountDown and Verzoegerung must fall to 0 and AutoZoom must rise to 1. ComPort=2 shows
    // whether a key outside the subset is touched.
    lesen("[LinieX]\r\nUhr=1\r\nCountDown=1\r\nVerzoegerung=3\r\nComPort=2\r\nAutoZoom=0\r\n");
    ASSERT_EQ(LinienEinstellungen.Uhr, 1);
    ASSERT_EQ(LinienEinstellungen.TrefferKreuze, 1);

    // The pushed file lacks Uhr and CountDown: both become 0 and are saved as 0.
    tmp.write("push.ini", "[LinieX]\r\nZoomStufe3=1\r\nTrefferKreuze=0\r\nComPort=7\r\n"
                          "[Drucker]\r\nDruckEin=1\r\nDruckertyp=3\r\n");
    QString pfad = tmp.file("push.ini");
    rux::AnzeigeEinstellungenLesen(pfad);
    EXPECT_EQ(pfad, tmp.file("push.ini"));
    EXPECT_EQ(LinienEinstellungen.Uhr, 0);
    EXPECT_EQ(LinienEinstellungen.CountDown, 0);
    EXPECT_EQ(LinienEinstellungen.Verzoegerung, 0);
    EXPECT_EQ(LinienEinstellungen.AutoZoom, 1);
    EXPECT_EQ(LinienEinstellungen.ZoomStufe[3], 1);
    EXPECT_EQ(LinienEinstellungen.TrefferKreuze, 0);
    EXPECT_EQ(LinienEinstellungen.DruckEin, 1);
    EXPECT_EQ(LinienEinstellungen.ComPort, 2) << "not a display key";
    EXPECT_EQ(LinienEinstellungen.Druckertyp, 0) << "not a display key";
    rux::EinstellungenSpeichern();
    const QMap<QString, QString> w = werte(tmp.read("rux.ini"));
    EXPECT_EQ(w["liniex/uhr"], "0");
    EXPECT_EQ(w["liniex/countdown"], "0");
    EXPECT_TRUE(QFile::exists(tmp.file("push.ini"))) << "the pushed file is only read";

    // A pushed name that does not exist: the subset comes from the lane's own rux.ini.
    tmp.write("rux.ini", "[LinieX]\r\nUhr=1\r\nZoomStufe3=0\r\n");
    pfad = tmp.file("gibtsnicht.ini");
    rux::AnzeigeEinstellungenLesen(pfad);
    EXPECT_EQ(pfad, ruxIni());
    EXPECT_EQ(LinienEinstellungen.Uhr, 1);
    // CountDown is missing from rux.ini as well and takes the display default 0, not the 1 of a
    // normal read.
    EXPECT_EQ(LinienEinstellungen.CountDown, 0);
    EXPECT_EQ(LinienEinstellungen.ZoomStufe[3], 0);
    EXPECT_FALSE(QFile::exists(tmp.file("gibtsnicht.ini")));
}

// ---- bad input -------------------------------------------------------------------------

TEST_F(EinstellungenTest, SchlechteEingabeGibtDefinierteWerte)
{
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 zufall(4711);
    QByteArray roh(64 * 1024, Qt::Uninitialized);
    for (char& c : roh)
        c = char(zufall());
    roh.replace('[', 'x'); // no section line can arise: every key must take its default

    QByteArray binaer;
    // Runs through all 256 byte values sixteen times, so zero bytes, line breaks, brackets and
    // equals signs all occur inside the values.
    for (int n = 0; n < 4096; ++n)
        binaer += char(n % 256);
    binaer = "[LinieX]\r\nComPort=\0\0\x01" + binaer + "\r\nModus=" + binaer;

    // ComPort comes after the two huge values to show that the reader still finds the keys behind
    // them.
    QByteArray langeZeile = "[LinieX]\r\nBezeichnung=" + QByteArray(10 * 1024 * 1024, 'x')
        + "\r\nComAbfrage=" + QByteArray(5 * 1024 * 1024, '9') + "\r\nComPort=3\r\n";

    // Defaults, as an existing non-empty file without keys gives them.
    lesen("[LinieX]\r\n");
    const QMap<QString, QString> vorgaben = bild(LinienEinstellungen);

    LinienEinstellungen = {};
    lesen(roh);
    EXPECT_EQ(bild(LinienEinstellungen), vorgaben);

    LinienEinstellungen = {};
    lesen(binaer);
    // The value does not begin with a digit and gives 0, while CamWinSize, which is not in the
    // file, still gets its default 40.
    EXPECT_EQ(LinienEinstellungen.ComPort, 0);
    EXPECT_EQ(LinienEinstellungen.CamWinSize, 40);

    LinienEinstellungen = {};
    lesen(langeZeile);
    EXPECT_EQ(LinienEinstellungen.Bezeichnung, QString(254, 'x'));
    EXPECT_EQ(LinienEinstellungen.ComAbfrage, 0) << "too large for the field: unchanged";
    EXPECT_EQ(LinienEinstellungen.ComPort, 3);
    // The writer copes with it too.
    rux::EinstellungenSpeichern();
    EXPECT_EQ(werte(tmp.read("rux.ini"))["liniex/comport"], "3");

    // Missing program folder: nothing read, nothing created.
    LinienEinstellungen = {};
    rux::platform::SetProgramFolder(tmp.file("fehlt"));
    QString pfad = tmp.file("fehlt/rux.ini");
    rux::EinstellungenLesen(pfad);
    rux::AnzeigeEinstellungenLesen(pfad);
    // Compared with a fresh record, not with the defaults: both readers must leave every field
    // alone when the folder does not exist.
    EXPECT_EQ(bild(LinienEinstellungen), bild(LinienEinstellungenTyp{}));
    EXPECT_FALSE(QFile::exists(tmp.file("fehlt")));
}

} // namespace
