// The field tables of the four definition records, walked against the files: every key
// the writer puts into a file is a row's key, spelled as the row spells it; a record
// written and read back gives every field; the sequential layouts have no gaps; the
// working set the demo ships reads and writes back byte for byte; the readers open no
// window.
#include "support/Platzhalter.h"
#include "config/DefTestHilfe.h"

#include "config/DefTabelle.h"
#include "platform/Profile.h"

#include <QApplication>
#include <QDir>
#include <set>

using namespace rux;
using ruxtest::DefTest;

namespace {

// A value of the row's kind that no reader default gives, different for each row.
template <class R>
void Besonders(const DefZeile<R>& z, R& r, int n)
{
    const DefFeldZeiger f = z.Feld(r);
    switch (z.Art) {
    case DefArt::Text:
        *std::get<QVariant*>(f) = QStringLiteral("Wert %1").arg(n);
        break;
    case DefArt::Kennung:
        *std::get<QVariant*>(f) = QStringLiteral("#%1").arg(n); // colour code stays text
        break;
    case DefArt::Wahr16:
        *std::get<QVariant*>(f) = 0;
        break;
    case DefArt::Ganz:
    case DefArt::Art:
        *std::get<QVariant*>(f) = 100 + n;
        break;
    case DefArt::Fest16:
        *std::get<int16_t*>(f) = static_cast<int16_t>(-100 - n);
        break;
    case DefArt::Fest8:
        *std::get<uint8_t*>(f) = static_cast<uint8_t>(200 + n);
        break;
    }
    if (z.Schreibfeld)
        *std::get<QVariant*>(z.Schreibfeld(r)) = *std::get<QVariant*>(f);
}

// The keys of a written file's lines, in file order, spelled as in the file.
QStringList Schluessel(const QByteArray& datei)
{
    QStringList keys;
    for (const QByteArray& zeile : datei.split('\n')) {
        const qsizetype gleich = zeile.indexOf('=');
        if (gleich > 0)
            keys << QString::fromLatin1(zeile.left(gleich));
    }
    return keys;
}

template <class R>
QStringList TabellenSchluessel(const std::vector<DefZeile<R>>& t)
{
    QStringList keys;
    for (const DefZeile<R>& z : t)
        if (z.Schluessel)
            keys << QString::fromLatin1(z.Schluessel);
    return keys;
}

template <class R>
struct Satz {
    const char* name;
    R& akt;
    const std::vector<DefZeile<R>>& (*tabelle)();
    DefLesung (*lesen)(const QString&);
    void (*schreiben)(const QString&);
    size_t paare;      // pairs of the sequential layout
    size_t kurzPaare;  // pairs of the short layout, 0 without one
};

class DefTabelle : public DefTest {
protected:
    // Every check of one record's table; each record below runs it.
    template <class R>
    void Pruefen(const Satz<R>& s)
    {
        SCOPED_TRACE(s.name);
        const auto& t = s.tabelle();

        // Keys: one row each, whatever the case (the files are matched without it).
        std::set<QString> gesehen;
        for (const QString& k : TabellenSchluessel(t)) {
            EXPECT_EQ(k, k.trimmed());
            EXPECT_TRUE(gesehen.insert(k.toLower()).second) << k.toStdString();
        }

        // Written: exactly the rows' keys, spelled as the rows spell them, in row order,
        // under the record's section.
        s.akt = R();
        for (size_t i = 0; i < t.size(); ++i)
            Besonders(t[i], s.akt, static_cast<int>(i));
        const R geschrieben = s.akt;
        const QString datei = QStringLiteral("%1.def").arg(QLatin1String(s.name));
        s.schreiben(Pfad(datei));
        const QByteArray bytes = Lesen(datei);
        EXPECT_TRUE(bytes.startsWith("[" + DefAbschnitt(&s.akt).toLatin1() + "]\r\n"));
        EXPECT_EQ(Schluessel(bytes), TabellenSchluessel(t));

        // Read back into an empty record: field for field what was written.
        s.akt = R();
        const DefLesung l = s.lesen(Pfad(datei));
        EXPECT_TRUE(l.Gelesen());
        R gelesen = s.akt;
        for (const DefZeile<R>& z : t) {
            R a = geschrieben, b = gelesen;
            const DefFeldZeiger fa = z.Feld(a), fb = z.Feld(b);
            std::visit([&](auto* pa) { EXPECT_EQ(*pa, *std::get<decltype(pa)>(fb)) << z.Schluessel; }, fa);
        }

        // A file without the section: every row its default.
        Schreiben(datei, "[Anderes]\r\nX=1\r\n");
        s.akt = R();
        s.lesen(Pfad(datei));
        for (const DefZeile<R>& z : t) {
            const DefFeldZeiger f = z.Feld(s.akt);
            switch (z.Art) {
            case DefArt::Text:
                EXPECT_EQ(*std::get<QVariant*>(f),
                          QVariant(QString::fromLatin1(z.VorgabeText ? z.VorgabeText : z.Schluessel)))
                    << z.Schluessel;
                break;
            case DefArt::Fest16:
                EXPECT_EQ(*std::get<int16_t*>(f), z.Vorgabe) << z.Schluessel;
                break;
            case DefArt::Fest8:
                EXPECT_EQ(*std::get<uint8_t*>(f), z.Vorgabe) << z.Schluessel;
                break;
            default:
                EXPECT_EQ(*std::get<QVariant*>(f), QVariant(z.Vorgabe)) << z.Schluessel;
                break;
            }
        }

        // Sequential layouts: pairs 0 to n-1, each taken by one row.
        const auto folge = SeqFolge(t);
        EXPECT_EQ(folge.size(), s.paare);
        for (size_t i = 0; i < folge.size(); ++i)
            EXPECT_NE(folge[i], nullptr) << "pair " << i;
        const auto kurz = SeqFolge(t, true);
        EXPECT_EQ(kurz.size(), s.kurzPaare);
        for (size_t i = 0; i < kurz.size(); ++i)
            EXPECT_NE(kurz[i], nullptr) << "short pair " << i;
    }
};

TEST_F(DefTabelle, Competition)
{
    Pruefen(Satz<WettbewerbDef>{"wettbewerb", AktWettbewerb, &WettbewerbTabelle, &WettbewerbLesen,
                                &WettbewerbSchreiben, 36, 0});
}

TEST_F(DefTabelle, Target)
{
    Pruefen(Satz<ScheibenDef>{"scheibe", AktScheibe, &ScheibenTabelle, &ScheibeLesen, &ScheibeSchreiben, 27, 12});
}

TEST_F(DefTabelle, Weapon)
{
    Pruefen(Satz<WaffenDef>{"waffe", AktWaffe, &WaffenTabelle, &WaffeLesen, &WaffeSchreiben, 6, 0});
}

TEST_F(DefTabelle, Class)
{
    Pruefen(Satz<KlassenDef>{"klasse", AktKlasse, &KlassenTabelle, &KlasseLesen, &KlasseSchreiben, 6, 0});
}

// The working set the demo ships, loaded and saved again, is the same bytes.
TEST_F(DefTabelle, DemoWorkingSetReadsAndWritesBackByteForByte)
{
    const QDir demo(QStringLiteral(RUX_SOURCE_DIR "/demo"));
    const QStringList namen = {"0_HD-AKT.DEF", "0_HS-AKT.DEF", "0_HW-AKT.DEF", "0_HK-AKT.DEF"};
    for (const QString& n : namen) {
        QFile f(demo.filePath(n));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << n.toStdString();
        Schreiben(n, f.readAll());
    }
    LinienEinstellungen.SprachNr = 0;
    AktiveDefinitionenLaden();
    EXPECT_EQ(HinweisAnzahl(), 0);
    AktiveDefinitionenSpeichern();
    for (const QString& n : namen) {
        QFile f(demo.filePath(n));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(Lesen(n), f.readAll()) << n.toStdString();
    }
}

// Reading, found or not, shows no notice, runs no zoom and opens no window: that is the
// callers' part.
TEST_F(DefTabelle, ReadersOpenNoWindow)
{
    const qsizetype fenster = QApplication::topLevelWidgets().size();
    Schreiben("hs.def", "[Rscheibe]\r\nKartonBreite=17000\r\n");
    Schreiben("seq.def", ruxtest::SeqDatei({{"N", "LG"}, {"A", "0"}}));
    for (const QString& name : {QStringLiteral("fehlt.def"), QStringLiteral("hs.def")}) {
        WettbewerbLesen(Pfad(name));
        ScheibeLesen(Pfad(name));
        WaffeLesen(Pfad(name));
        KlasseLesen(Pfad(name));
    }
    for (const QString& name : {QStringLiteral("fehlt.def"), QStringLiteral("seq.def")}) {
        ruxtest::WettbewerbAlt(Pfad(name));
        ScheibeAltLesen(Pfad(name));
        ScheibeAlt2Lesen(Pfad(name));
        WaffeAltLesen(Pfad(name));
        KlasseAltLesen(Pfad(name));
    }
    EXPECT_EQ(HinweisAnzahl(), 0);
    EXPECT_EQ(ruxtest::Neuzeichnungen(), 0) << "the view is not zoomed";
    EXPECT_TRUE(Scheibe().Richtung(4).geometry().isEmpty()) << "the margin is not laid out";
    EXPECT_EQ(ruxtest::Platzhalter().Anzahl("Scheibe.ScheibenSelection"), 0);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), fenster);
}

} // namespace
