// A lane whose language has a character set of its own: the settings, the shooter label
// and the result file are written and read in that language's code page, from the first
// file the start-up reads. The lane runs on a copy of demo/ with the measuring-unit
// simulator on its COM1; the shot comes over the serial line.
#include "config/StartTestHilfe.h"

#include "lang/Sprache.h"
#include "network/ErgebnisDatei.h"
#include "platform/CodePage.h"

#include <QFile>

using namespace rux;

namespace {

class StartCodePage : public ruxtest::StartOrdner {
protected:
    // The demo's language file with the Cyrillic character set and a Cyrillic lane word,
    // as bytes of windows-1251.
    void KyrillischeSprache()
    {
        QByteArray text = tmp.read(QStringLiteral("Sprache_0.ini"));
        text.replace("RUXCharset=1\r\n", "RUXCharset=204\r\n");
        text.replace("[Titelleiste]\r\nLinie=Linie\r\n",
                     "[Titelleiste]\r\nLinie=" + platform::ToCodePage(kLinie, QStringLiteral("windows-1251")) + "\r\n");
        ASSERT_TRUE(text.contains("RUXCharset=204"));
        ASSERT_TRUE(text.contains(platform::ToCodePage(kLinie, QStringLiteral("windows-1251"))));
        tmp.write(QStringLiteral("Sprache_0.ini"), text);
    }

    static QByteArray Inhalt(const QString& datei)
    {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    const QString kLinie = QString::fromUtf8("Линия");
};

TEST_F(StartCodePage, TheLanesFilesAreInTheLanguagesCodePage)
{
    ASSERT_NO_FATAL_FAILURE(KyrillischeSprache());
    LinieX(QStringLiteral("SpeicherNummer"), QStringLiteral("3"));
    // A label of an earlier run, stored in the language's code page.
    platform::SetCodePage(QStringLiteral("windows-1251"));
    LinieX(QStringLiteral("Bezeichnung"), QString::fromUtf8("Иван Петров"));
    platform::SetCodePage(QStringLiteral("windows-1252"));
    ASSERT_TRUE(tmp.read(QStringLiteral("rux.ini"))
                    .contains(platform::ToCodePage(QString::fromUtf8("Иван Петров"), QStringLiteral("windows-1251"))));

    Main();
    EXPECT_EQ(platform::CodePage(), QStringLiteral("windows-1251"));
    EXPECT_EQ(LinienEinstellungen.Bezeichnung, QString::fromUtf8("Иван Петров")) << "read in the language's code page";
    EXPECT_EQ(Sprache.Titelleiste.Linie, kLinie);

    tmrInitProg_Timer();
    ASSERT_TRUE(StartAbgeschlossen());
    const QString label = kLinie + QStringLiteral(" 1");
    EXPECT_EQ(AktuellerSchuetze, label);
    const int vorher = AktDaten.SchussAnzahl();
    sim.fireShot(1.0, 2.0);
    ASSERT_TRUE(ruxtest::WartenBis([&] { return AktDaten.SchussAnzahl() == vorher + 1; }, 10000));

    // The label went into the settings and the result file as windows-1251 bytes, not as
    // substitutes.
    const QByteArray bytes = platform::ToCodePage(label, QStringLiteral("windows-1251"));
    LinienEinstellungen.Bezeichnung = label;
    EinstellungenSpeichern();
    EXPECT_TRUE(Inhalt(tmp.file(QStringLiteral("rux.ini"))).contains("Bezeichnung=" + bytes));
    const QByteArray ergebnis = Inhalt(ErgebnisDateiName(LinienEinstellungen.SpeicherNummer));
    ASSERT_FALSE(ergebnis.isEmpty());
    EXPECT_TRUE(ergebnis.contains(bytes));
    EXPECT_FALSE(ergebnis.contains('\x1a'));

    // Read back, the label is the lane's again.
    AktuellerSchuetze.clear();
    ProbeDaten = {};
    ErgebnisLesen(ErgebnisDateiName(LinienEinstellungen.SpeicherNummer));
    EXPECT_EQ(ProbeDaten.SchussAnzahl(), 1);
    EXPECT_EQ(AktuellerSchuetze, label);
}

} // namespace
