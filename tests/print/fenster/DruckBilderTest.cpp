// Every print kind of the lane for a person to look at (scripts/screenshots): the protocol
// page with its series pictures, the target card and a strip print, with the shots the
// lane reads worst (an angle with decimals, a long Teiler, the hundredths of a shot time).
// Runs only when asked for: RUX_BILDER_ORDNER names the folder for the PDF files and the
// strip's PNG picture.
#include "print/SeitenDruckHilfe.h"

#include "platform/StreifenAusgabe.h"
#include "print/fenster/Seiten.h"
#include "print/Streifendrucker.h"

#include <QDir>
#include <cmath>
#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QStringDecoder>

using namespace rux;

namespace {

class DruckBilder : public ruxtest::SeitenDruckTest {
protected:
    void SetUp() override
    {
        ordner_ = qEnvironmentVariable("RUX_BILDER_ORDNER");
        if (ordner_.isEmpty())
            GTEST_SKIP() << "RUX_BILDER_ORDNER names no folder";
        QDir().mkpath(ordner_);
        SeitenDruckTest::SetUp();
        LinienEinstellungen.TitelDruck = 0;
        LinienEinstellungen.ORIS = 1;
        LinienEinstellungen.DruckArt = 2;
        LinienEinstellungen.NummerierteTreffer = 1;
        Sprache.Drucken.DR_Name = QStringLiteral("Name");
        Sprache.Drucken.DR_Match = QStringLiteral("Match");
        Sprache.Drucken.DR_SpaltenKopf = QStringLiteral(" Nr  Rng  L   X-Pos   Y-Pos    Abst Wnk   Teiler    Zeit");
        Sprache.Drucken.DR_Serie = QStringLiteral("Serie");
        Sprache.Drucken.DR_ErgebnisDer = QStringLiteral("Ergebnis der");
        Sprache.Drucken.DR_GesamtErgebnis = QStringLiteral("Gesamt Ergebnis");
        Sprache.Titelleiste.Linie = QStringLiteral("Linie");
        AktuellerSchuetze = QStringLiteral("Linie 1");
        AktWettbewerb.Bezeichnung = QStringLiteral("Ehrenscheibe Luftgewehr");
        AktWettbewerb.GesamtSchussZahl = 40;
        AktDaten = {};
        fuellen(AktDaten, 25);
        const QString lagen = QStringLiteral("fghijklmR");
        float summe = 0;
        for (int i = 0; i < 25; ++i) {
            SchussDaten& d = AktDaten;
            d.Ringwert[i] = 10.9f - static_cast<float>(i % 12) / 10.0f;
            d.Lage[i] = lagen.at(i % lagen.size());
            d.X_Pos[i] = static_cast<float>(((i * 37) % 21 - 10) * 83);
            d.Y_Pos[i] = static_cast<float>(((i * 53) % 17 - 8) * 97);
            d.R_Pos[i] = std::hypot(d.X_Pos[i], d.Y_Pos[i]);
            d.Phi_Pos[i] = 47.839f + static_cast<float>(i * 13);
            d.Uhrzeit[i] = QStringLiteral("08:16:%1").arg(i + 10, 2, 10, QLatin1Char('0'));
            d.RelativeZeit[i] = 29770.199f + static_cast<float>(i);
            d.SerienNr[i / 10] = static_cast<float>(i / 10 + 1);
            d.SerienSumme[i / 10] += d.Ringwert[i];
            d.SerienIndex = static_cast<float>(i / 10);
            summe += d.Ringwert[i];
        }
        AktDaten.Summe = summe;
    }

    // The PDF files printed, copied into the folder under this name.
    void Ablegen(const QString& name)
    {
        const QStringList dateien = pdfs();
        for (int n = 0; n < dateien.size(); ++n) {
            const QString ziel = QDir(ordner_).filePath(QStringLiteral("%1_%2.pdf").arg(name).arg(n + 1));
            QFile::remove(ziel);
            EXPECT_TRUE(QFile::copy(pdf(n), ziel)) << ziel.toStdString();
            QFile::remove(pdf(n));
        }
    }

    QString ordner_;
};

TEST_F(DruckBilder, DISABLED_Drucke)
{
    // The protocol page with the series pictures.
    SeitenDrucken(0, 1);
    Ablegen(QStringLiteral("print_protocol"));

    // The target card.
    ScheibenausdruckDrucken();
    Ablegen(QStringLiteral("print_card"));

    // The strip: its header and the whole record, drawn as the 39 columns it prints.
    ASSERT_TRUE(StreifenKopfDrucken());
    ASSERT_TRUE(SerieStreifenDrucken());
    platform::StreifenAusgabe().Abwarten(5000);
    QFile f(tmp.file(QStringLiteral("rux_d.dat")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringDecoder dos("IBM437");
    const QStringList zeilen = (dos.isValid() ? dos.decode(f.readAll()) : QString::fromLatin1(f.readAll()))
                                   .split(QStringLiteral("\r\n"));
    QFont schrift(QStringLiteral("Courier New"));
    schrift.setPixelSize(16);
    const QFontMetrics fm(schrift);
    QImage streifen(fm.horizontalAdvance(QString(39, QLatin1Char('-'))) + 20,
                    fm.lineSpacing() * static_cast<int>(zeilen.size()) + 20, QImage::Format_RGB32);
    streifen.fill(Qt::white);
    {
        QPainter p(&streifen);
        p.setFont(schrift);
        p.setPen(Qt::black);
        for (int z = 0; z < zeilen.size(); ++z)
            p.drawText(10, 10 + fm.ascent() + z * fm.lineSpacing(), zeilen[z]);
    }
    EXPECT_TRUE(streifen.save(QDir(ordner_).filePath(QStringLiteral("print_strip.png"))));
}

} // namespace
