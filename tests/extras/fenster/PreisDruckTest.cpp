// The two prints of all prize competitions of a shooter: the strip printer's file for two
// competitions byte for byte, and the page print as a PDF read back as text. Slots without
// a result file of the current shooter (a previous shooter's backup among them) are left
// out; the competitions' own headings replace the print heading.
#include "extras/PreisTestHilfe.h"
#include "support/Pdf.h"
#include "support/Pty.h"
#include "support/Sprachtexte.h"

#include "config/Hinweis.h"
#include "network/ErgebnisDatei.h"
#include "platform/CodePage.h"
#include "print/fenster/Ausdruck.h"
#include "platform/StreifenAusgabe.h"
#include "print/Streifendrucker.h"
#include "platform/drucker/Seitendrucker.h"
#include "shots/ProbeMatch.h"
#include "config/SchussDaten.h"

#include <QDir>
#include <QRegularExpression>

using namespace rux;

namespace {

struct Schuss {
    float wert;
    const char* lage;
    float x, y, r, phi;  // 1/100 mm, degrees
    const char* zeit;
};

class PreisDruck : public ruxtest::PreisTest {
protected:
    void SetUp() override
    {
        PreisTest::SetUp();
        platform::SetCodePage(QStringLiteral("windows-1252"));
        tmp.write(QStringLiteral("platform.ini"),
                  "[Seitendrucker]\r\nAusgabe=pdf\r\nPdfOrdner=pdf\r\n[Hersteller]\r\nText=Muster GmbH * RUX\r\n");
        // The title lines, as the installation writes them in the station's code page.
        tmp.write(QStringLiteral("0_titel.dat"), "\"Preisschie\xDF" "en S\xFC" "d\",Sch\xFCtzenhaus Tal\r\n");
        LinienEinstellungenTyp& e = LinienEinstellungen;
        e.TitelDruck = 1;
        e.DruckKopf = 1;  // the prints of all competitions switch it off
        e.DruckEin = 1;
        e.DruckXPos = 20;
        e.DruckYPos = 15;

        // The shooter's two competitions, slots 1 and 4; slot 2 has only the previous
        // shooter's file.
        ergebnis(QStringLiteral("hp_ergw1.dat"), QStringLiteral("Glücksscheibe"), 1, 3, 3,
                 {{10.4f, "R", 12, -30, 32, 292, "10:15:01"},
                  {9.7f, "g", 123, -456, 472, 285, "10:15:02"},
                  {8.0f, "j", -750, 560, 936, 137, "10:15:03"}},
                 {28.1f});
        ergebnis(QStringLiteral("hp_ergw4.dat"), QStringLiteral("Ölberg Teiler"), 11, 5, 2,
                 {{10.2f, "k", 50, 80, 94.37f, 58, "10:16:01"},
                  {9.0f, "m", 300, -410, 508.04f, 306, "10:16:02"},
                  {10.9f, "R", 1, -2, 2.23f, 297, "10:16:03"}},
                 {19.2f, 10.9f});
        ergebnis(QStringLiteral("hp_ergw2.alt"), QStringLiteral("Vorheriger"), 1, 3, 3,
                 {{5.0f, "R", 0, 0, 0, 0, "09:00:00"}}, {5.0f});
        // What the lane shows now is not what is printed.
        MatchDaten = {};
        AktDaten = {};
        AktWettbewerb = {};
        AktuellerSchuetze = QStringLiteral("Linie 3");
    }
    void TearDown() override
    {
        platform::StreifenAusgabe().Abwarten(5000);
        platform::Printer().KillDoc();
        Hinweis().HinweisMeldung = 0;
        Hinweis().Unload();
        PreisTest::TearDown();
    }

    // A result file of a match of the given competition (one position) shot by Müller.
    void ergebnis(const QString& datei, const QString& wettbewerb, int wertung, int schussZahl, int serienlaenge,
                  const std::vector<Schuss>& schuesse, const std::vector<float>& serienSummen) const
    {
        AktuellerSchuetze = QStringLiteral("Müller");
        AktWettbewerb = {};
        AktWettbewerb.Bezeichnung = wettbewerb;
        AktWettbewerb.Wertung = wertung;
        AktWettbewerb.SchussZahl = schussZahl;
        AktWettbewerb.Serienlaenge = serienlaenge;
        AktWettbewerb.SchiessPosition = 1;
        ProbeSetzenAuf(false);
        SchussDaten& d = MatchDaten;
        d = {};
        float summe = 0;
        for (const Schuss& s : schuesse) {
            ASSERT_TRUE(d.NaechsterSchuss());
            const int i = d.LetzterIndex();
            d.SchussNr[i] = float(i + 1);
            d.Ringwert[i] = s.wert;
            d.Lage[i] = QString::fromLatin1(s.lage);
            d.X_Pos[i] = s.x;
            d.Y_Pos[i] = s.y;
            d.R_Pos[i] = s.r;
            d.Phi_Pos[i] = s.phi;
            d.Uhrzeit[i] = QString::fromLatin1(s.zeit);
            summe += s.wert;
        }
        for (size_t s = 0; s < serienSummen.size(); ++s) {
            d.SerienNr[s] = float(s + 1);
            d.SerienSumme[s] = serienSummen[s];
        }
        d.SerienIndex = float(serienSummen.size() - 1);
        d.Summe = summe;
        ErgebnisSpeichern(tmp.file(datei), ErgebnisAblage::Eigen);
    }

    ruxtest::DeutscheSprache deutsch;
};

QByteArray L(const QByteArray& zeile)
{
    return zeile + "\r\n";
}

TEST_F(PreisDruck, TheStripHoldsEveryCompetitionOfTheShooterUnderItsName)
{
    ruxtest::Pty drucker(tmp.path(), 5);
    ASSERT_TRUE(drucker.ok());
    tmp.write(QStringLiteral("platform.ini"), tmp.read(QStringLiteral("platform.ini"))
                                                  + "[Seriell]\r\nCOM5=COM5\r\n[Streifendrucker]\r\nPort=COM5\r\n");
    PreisStreifenDrucken();

    const QByteArray regel(39, '-'), doppel(39, '=');
    const QByteArray kopf = L(regel) + L("Name : M\x81ller") + L(doppel) + L("Match: ")
                            + L(" Nr  Rng  L   X-Pos   Y-Pos    Abst Wnk") + L(regel);
    // Umlauts of names and title lines in the printer's code page (\x81 ü, \x99 Ö; ß stays),
    // directions as its arrow characters (\xC5 centre, \xB4 right, \xDA up-left, \xBF
    // up-right, \xD9 down-right).
    const QByteArray ersterAuftrag =
        L(" ") + L(" ") + L("Preisschie\xDF" "en S\x81" "d") + L("Sch\x81tzenhaus Tal")
        // Competition 1: three shots, one series, complete.
        + L(" ") + L("Gl\x81" "cksscheibe") + kopf
        + L("  1. 10.4 \xC5    0.12   -0.30    0.32 292")
        + L("  2.  9.7 \xB4    1.23   -4.56    4.72 285")
        + L("  3.  8.0 \xDA   -7.50    5.60    9.36 137")
        + L(regel) + L("Ergebnis der  1. Serie :  28.1") + L(regel)
        + L(regel) + L("Gesamt Ergebnis :  28.1") + L(doppel) + L(" ");
    // Competition 4 goes out on its own: Teiler scoring, series of two, three of five shots.
    const QByteArray erwartet =
        L(" ") + L("\x99lberg Teiler") + kopf
        + L("  1. 10.2 \xBF    0.50    0.80    0.94  58") + L("   Teiler =>   94.3")
        + L("  2.  9.0 \xD9    3.00   -4.10    5.08 306") + L("   Teiler =>   508")
        + L(regel) + L("Ergebnis der  1. Serie :  19.2") + L(regel)
        + L("  3. 10.9 \xC5    0.01   -0.02    0.02 297") + L("   Teiler =>   2.2");
    const QByteArray druck = tmp.read(QStringLiteral("rux_d.dat"));
    EXPECT_EQ(druck, erwartet) << druck.toStdString();
    EXPECT_EQ(LinienEinstellungen.DruckKopf, 0);

    // The printer gets each competition once: the character set and the title with the first,
    // the character set again with the second.
    const QByteArray zeichensatz = StreifenZeichensatz();
    const QByteArray auftraege = zeichensatz + ersterAuftrag + zeichensatz + erwartet;
    const QByteArray gelesen = drucker.read(int(auftraege.size()), 10000);
    EXPECT_EQ(gelesen, auftraege) << gelesen.toStdString();
    EXPECT_TRUE(platform::StreifenAusgabe().Abwarten(5000));
}

// The lines of a PDF's text, trimmed and without the empty ones; the direction marks
// (arrows drawn in the arrow font) and runs of blanks each become one blank.
QStringList textZeilen(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList z;
    for (QString s : text.split(QLatin1Char('\n'))) {
        for (QChar& c : s)
            if (c.unicode() > 0xFF)
                c = QLatin1Char(' ');
        s = s.replace(blanks, QStringLiteral(" ")).trimmed();
        if (!s.isEmpty())
            z << s;
    }
    return z;
}

TEST_F(PreisDruck, ThePageHoldsEveryCompetitionOfTheShooterInOneDocument)
{
    PreisSeitenDrucken();

    const QStringList pdfs = QDir(tmp.file(QStringLiteral("pdf"))).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    QStringList z = textZeilen(ruxtest::PdfText(tmp.file(QStringLiteral("pdf/") + pdfs.first())));
    ASSERT_FALSE(z.isEmpty());
    EXPECT_TRUE(z.first().startsWith(QStringLiteral("Muster GmbH * RUX V"))) << z.first().toStdString();
    EXPECT_TRUE(z.takeFirst().endsWith(QStringLiteral(" * 0/0"))) << "the status line shows page 0 of 0";

    const QString regel(63, QLatin1Char('-')), doppel(63, QLatin1Char('='));
    const QStringList kopf{regel, QStringLiteral("Name : Müller"), doppel, QStringLiteral("Match:"),
                           QStringLiteral("Nr Rng L X-Pos Y-Pos Abst Wnk"), regel};
    const QStringList erwartet =
        QStringList{QStringLiteral("Preisschießen Süd"), QStringLiteral("Schützenhaus Tal"),
                    QStringLiteral("Glücksscheibe")}
        + kopf
        + QStringList{QStringLiteral("1. 10.4 0.12 -0.30 0.32 292 32.0 10:15:01"),
                      QStringLiteral("2. 9.7 1.23 -4.56 4.72 285 472.0 10:15:02"),
                      QStringLiteral("3. 8.0 -7.50 5.60 9.36 137 936.0 10:15:03"),
                      regel, QStringLiteral("Ergebnis der 1. Serie : 28.1"), regel,
                      QStringLiteral("Gesamt Ergebnis : 28.1"), doppel,
                      QStringLiteral("Ölberg Teiler")}
        + kopf
        + QStringList{QStringLiteral("1. 10.2 0.50 0.80 0.94 58 94.3 10:16:01"),
                      QStringLiteral("2. 9.0 3.00 -4.10 5.08 306 508.0 10:16:02"),
                      regel, QStringLiteral("Ergebnis der 1. Serie : 19.2"), regel,
                      QStringLiteral("3. 10.9 0.01 -0.02 0.02 297 2.2 10:16:03"),
                      // The last series is not complete: its block follows the last shot.
                      regel, QStringLiteral("Ergebnis der 2. Serie : 10.9"), regel};
    EXPECT_EQ(z, erwartet) << z.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LinienEinstellungen.DruckKopf, 0);
}

} // namespace
