#pragma once
// A lane with the 10 m ring target on a 911 x 911 window whose page printer writes PDF
// files into the folder "pdf" of the program folder, for the tests of the printed pages.
#include "support/Hinweise.h"
#include "../target/ScheibeTestHilfe.h"
#include "support/Pdf.h"

#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "lang/Sprache.h"
#include "platform/drucker/Seitendrucker.h"
#include "print/fenster/Ausdruck.h"

#include <QDir>
#include <QTimer>
#include <functional>

namespace ruxtest {

class SeitenDruckTest : public ScheibeTest {
protected:
    void SetUp() override
    {
        ScheibeTest::SetUp();
        tmp.write(QStringLiteral("platform.ini"),
                  "[Seitendrucker]\r\nAusgabe=pdf\r\nPdfOrdner=pdf\r\n"
                  "[Hersteller]\r\nText=Muster GmbH * Ringstr. 1 * RUX\r\n"
                  "Zeile1=Muster GmbH\r\nZeile2=Ringstr. 1, 12345 Hausen\r\nZeile3=Tel 0123 / Fax 0456\r\n");
        rux::LinienEinstellungenTyp& e = rux::LinienEinstellungen;
        e.DruckEin = 1;
        e.Druckertyp = 2;
        e.DruckZoom = 72;
        e.DruckXPos = 20;
        e.DruckYPos = 15;
        e.TitelDruck = 1;
        e.SprachNr = 0;
        rux::AktWettbewerb.Serienlaenge = 10;
        Uhr().Stellen(QDateTime(QDate(2026, 12, 16), QTime(17, 5, 9)));
    }
    void TearDown() override
    {
        rux::platform::Printer().KillDoc();
        rux::Hinweis().HinweisMeldung = 0;
        rux::Hinweis().Unload();
        ScheibeTest::TearDown();
    }

    // The PDF files printed, in the order they were written.
    QStringList pdfs() const
    {
        return QDir(tmp.file(QStringLiteral("pdf"))).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }
    QString pdf(int n) const { return tmp.file(QStringLiteral("pdf/") + pdfs().value(n)); }

    // Runs the print action and answers its closing notice with OK as soon as it shows;
    // waehrend runs once, just before the answer. Returns the text of that notice.
    static QString ausdruck(const std::function<void()>& waehrend = {})
    {
        QString text;
        QTimer t;
        t.setInterval(1);
        QObject::connect(&t, &QTimer::timeout, [&] {
            rux::HinweisModul& h = rux::Hinweis();
            if (h.HinweisMeldung < 9 || ruxtest::LetzterHinweis().Knopf != 5)
                return;
            t.stop();
            if (waehrend)
                waehrend();
            text = ruxtest::LetzterHinweis().Text;
            h.Bestaetigen_MouseDown();
        });
        t.start();
        rux::AusdruckStarten();
        t.stop();
        return text;
    }

    // Stores n shots of value 10 in rec.
    static void fuellen(rux::SchussDaten& rec, int n)
    {
        for (int i = 0; i < n; ++i) {
            rec.SchussNr[i] = static_cast<float>(i + 1);
            rec.Ringwert[i] = 10;
            rec.X_Pos[i] = static_cast<float>(10 * i);
            rec.Y_Pos[i] = 5;
        }
        rec.Index = static_cast<float>(n - 1);
        rec.Anzahl = static_cast<float>(n);
    }
};

} // namespace ruxtest
