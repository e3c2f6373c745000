// Damaged definition files: every reader loads them without a crash into a defined state.
#include "DefTestHilfe.h"

#include "config/SeqDefDateien.h"
#include "config/TextDatei.h"
#include "config/UniversalDatei.h"

#include <array>

using namespace rux;
using ruxtest::DefTest;
using ruxtest::SeqDatei;

namespace {

// The tests share one pattern: Beschaedigt derives the damaged files from a good one, then the
// readers run over every name in Namen. Both lists must name the same files, or a kind of damage
// goes unread.
class DefBadInput : public DefTest {
protected:
    // The four kinds of damage, each under its own name.
    void Beschaedigt(const QByteArray& gut)
    {
        // Half plus three bytes puts the cut inside the content. The 140 bytes of the INI sample
        // are cut at 73, right after "Wertung=", so SchussZahl and SchiessPosition survive whole
        // and Wertung has no value.
        Schreiben("abgeschnitten.def", gut.left(gut.size() / 2 + 3));
        Schreiben("leer.def", "");
        Schreiben("binaer.def", Zufallsbytes(64 * 1024, 4711));
        // One file strains several formats: a 10 MB value for the INI readers, a quote that is
        // never closed before 3 MB of commas for the sequential ones, and a 2 MB name line for the
        // universal one.
        QByteArray riesig = "[XWettbewerb]\r\nBezeichnung=" + QByteArray(10 * 1024 * 1024, 'A') + "\r\n";
        riesig += "\"" + QByteArray(3 * 1024 * 1024, ',') + "\r\nT\r\nN;" + QByteArray(2 * 1024 * 1024, 'n');
        Schreiben("riesig.def", riesig);
    }
    static QStringList Namen()
    {
        return {"abgeschnitten.def", "leer.def", "binaer.def", "riesig.def"};
    }
};

TEST_F(DefBadInput, IniReadersGiveDefaultsOrWhatWasThere)
{
    Beschaedigt("[XWettbewerb]\r\nBezeichnung=LG\r\nSchussZahl=40\r\nSchiessPosition=3\r\nWertung=1\r\n"
                "[Rscheibe]\r\nKartonBreite=17000\r\nProbe=0\r\n[XWaffe]\r\nKaliber=177\r\n");
    for (const QString& name : Namen()) {
        // Clearing the records keeps values of the previous file from passing as results of this
        // one.
        AktWettbewerb = {};
        AktScheibe = {};
        AktWaffe = {};
        AktKlasse = {};
        WettbewerbLesen(Pfad(name));
        ScheibeLesen(Pfad(name));
        WaffeLesen(Pfad(name));
        KlasseLesen(Pfad(name));
        const WettbewerbDef& w = AktWettbewerb;
        // Whatever the damage, every read field holds a value of its kind.
        EXPECT_EQ(w.Bezeichnung.typeId(), QMetaType::QString) << name.toStdString();
        EXPECT_LE(DefText(w.Bezeichnung).size(), 254) << name.toStdString();
        EXPECT_EQ(w.SchussZahl.typeId(), QMetaType::Int) << name.toStdString();
        EXPECT_GE(DefGanz(w.StellungsAnzahl), 1) << name.toStdString();
        EXPECT_EQ(w.Stellung, QVariant(0)) << name.toStdString();
        EXPECT_EQ(AktScheibe.Probe.typeId(), QMetaType::Int) << name.toStdString();
        // ScheibeLesen sets the view to the bare card width; the margin is added only by
        // ScheibeZeigen, which is not called here.
        EXPECT_EQ(SichtBreite, DefZahl(AktScheibe.KartonBreite)) << name.toStdString();
        EXPECT_EQ(AktWaffe.Kaliber.typeId(), QMetaType::Int) << name.toStdString();
        EXPECT_EQ(AktKlasse.RegelNummer.typeId(), QMetaType::QString) << name.toStdString();
    }
    EXPECT_EQ(HinweisAnzahl(), 0);

    // The cut file still holds its first keys; the empty and binary ones give the defaults.
    WettbewerbLesen(Pfad("abgeschnitten.def"));
    EXPECT_EQ(AktWettbewerb.SchussZahl, QVariant(40));
    WettbewerbLesen(Pfad("binaer.def"));
    // Random bytes hold no matching section, so numbers fall back to 1 and texts to their own key
    // name.
    EXPECT_EQ(AktWettbewerb.SchussZahl, QVariant(1));
    EXPECT_EQ(AktWettbewerb.Bezeichnung, QVariant(QStringLiteral("Bezeichnung")));
    WettbewerbLesen(Pfad("riesig.def"));
    EXPECT_EQ(DefText(AktWettbewerb.Bezeichnung), QString(254, u'A'));
}

TEST_F(DefBadInput, SequentialReadersStopAtTheDamage)
{
    QList<QPair<QString, QString>> paare;
    // Pair i carries the value i + 1, so a value tells which pair it came from.
    for (int i = 0; i < 36; ++i)
        paare.append({QStringLiteral("L%1").arg(i), QString::number(i + 1)});
    Beschaedigt(SeqDatei(paare));
    for (const QString& name : Namen()) {
        const WettbewerbDef w = ruxtest::WettbewerbAlt(Pfad(name));
        EXPECT_GE(DefGanz(w.StellungsAnzahl), 1) << name.toStdString();
        // The product also holds for the empty file, where the unset shot count gives 0.
        EXPECT_EQ(DefGanz(w.GesamtSchussZahl), DefGanz(w.StellungsAnzahl) * DefGanz(w.SchussZahl))
            << name.toStdString();
        EXPECT_LE(DefText(w.Bezeichnung).toLatin1().size(), SeqFeldLeser::MaxFeldBytes) << name.toStdString();
        AktScheibe = {};
        // ScheibeAltLesen takes the view width from the old card width before it reads, so this
        // gives it a known start.
        AktScheibe.KartonBreite = 1234;
        ScheibeAltLesen(Pfad(name));
        ScheibeAlt2Lesen(Pfad(name));
        WaffeAltLesen(Pfad(name));
        KlasseAltLesen(Pfad(name));
        EXPECT_TRUE(std::isfinite(SichtBreite)) << name.toStdString();
    }
    EXPECT_EQ(HinweisAnzahl(), 0);

    const WettbewerbDef kurz = ruxtest::WettbewerbAlt(Pfad("abgeschnitten.def"));
    // The second pair lies before the cut, while Datei is the last of the 36 and lies behind it.
    EXPECT_EQ(DefZahl(kurz.KennNummer), 2);
    EXPECT_FALSE(kurz.Datei.isValid());
    EXPECT_EQ(ruxtest::WettbewerbAlt(Pfad("leer.def")).Bezeichnung, QVariant());
}

TEST_F(DefBadInput, UniversalReaderAndZoneTableSurvive)
{
    // The 71 bytes are cut at 38, inside the first object line, so the cut file ends before the
    // zone lines that follow the object lists.
    Beschaedigt("T\r\nN;Uni\r\nS;17000;17000\r\nE\r\nO\r\nC;0;0;500;0;1;1\r\nE\r\nE\r\nC;0;0;100;10\r\nE\r\n");
    for (const QString& name : Namen()) {
        Scheibe().lbxScheibe[0] = QStringList{"N;vorher"};
        ScheibenObjekteLesen(Pfad(name));
        TrefferwertTabelleLesen(Pfad(name), 0);
        for (int16_t v : TrefferwertTabelle)
            EXPECT_EQ(v, -1) << name.toStdString();
    }
    // The empty file was removed by the length check; the lists kept the earlier entry.
    EXPECT_FALSE(tmp.exists("leer.def"));

    // The head list is complete here and the object line breaks off; the fragment is kept as it
    // stands.
    Schreiben("abgeschnitten2.def", "T\r\nN;Uni\r\nS;17000;17000\r\nE\r\nO\r\nC;0;0");
    ScheibenObjekteLesen(Pfad("abgeschnitten2.def"));
    EXPECT_EQ(Scheibe().lbxScheibe[0], (QStringList{"N;Uni", "S;17000;17000"}));
    EXPECT_EQ(Scheibe().lbxObjekte[0], (QStringList{"C;0;0"}));
}

TEST_F(DefBadInput, EditorReadsDamagedFilesWithinItsArray)
{
    Beschaedigt("\"a\"\r\n\"b\"\r\n\"c\"\r\n\"d\"\r\n");
    for (const QString& name : Namen()) {
        std::array<QString, 101> feld;
        int32_t anzahl = 55;
        const TextDateiErgebnis e = TextDateiLesen(Pfad(name), feld, anzahl);
        EXPECT_TRUE(e == TextDateiErgebnis::Ok || e == TextDateiErgebnis::ZuVieleFelder) << name.toStdString();
        EXPECT_GE(anzahl, -1) << name.toStdString();
        // 100 is the last index of the 101 fields.
        EXPECT_LE(anzahl, 100) << name.toStdString();
    }
}

TEST_F(DefBadInput, FieldReaderSurvivesEveryByte)
{
    for (quint32 saat = 1; saat <= 20; ++saat) {
        SeqFeldLeser leser(Zufallsbytes(4096, saat));
        SeqFeld f;
        int n = 0;
        // The loop ends only if each call moves on through the bytes, so reaching the next line is
        // part of the check.
        while (leser.Naechstes(f))
            ++n;
        EXPECT_TRUE(leser.Ende());
        EXPECT_GT(n, 0);
    }
}

} // namespace
