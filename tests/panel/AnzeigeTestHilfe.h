#pragma once
// The results panel shown offscreen at 5100 x 10245 twips on a 1280-pixel work area, with
// a record of shots filled the way the lane control fills it.
#include "panel/Anzeige.h"
#include "panel/fenster/AnzeigeFenster.h"
#include "shots/TabellenTestHilfe.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

namespace ruxtest {

class AnzeigeTest : public LaneTest {
protected:
    void SetUp() override
    {
        LaneTest::SetUp();
        rux::ArbeitsBreite = 1280 * 15;
        rux::ArbeitsHoehe = 1024 * 15;
        rux::TwipsProPixelX = 15;
        rux::TwipsProPixelY = 15;
        rux::AnzeigeLayout = {19200 - 5100, 0, 5100, 10245};
        rux::LinienEinstellungen.Ergebnis = 1;
        rux::LinienEinstellungen.Modus = 0;
        rux::RangPlatz = 0;
        rux::AnzeigeForm& a = rux::Anzeige();
        a.AnzeigeZeit.stop();
        rux::AnzeigeFenster& f = rux::AnzeigeFensterLaden();
        f.resize(340, 683);
        a.azUmschalten();
        f.show();
    }

    void TearDown() override
    {
        rux::AnzeigeFensterLaden().hide();
        rux::AnzeigeLayout = {};
        rux::LinienEinstellungen = {};
        rux::Anzeige().azUmschalten();
        rux::RangPlatz = 0;
        LaneTest::TearDown();
    }

    // n shots of value wert (with the number in the value's tenths when wert < 0:
    // 1.1, 2.2, ...), series of laenge shots, then the refresh after a hit.
    void Schuesse(int n, int laenge, float wert = 9)
    {
        rux::AktWettbewerb.Serienlaenge = laenge;
        rux::AktWettbewerb.GesamtSchussZahl = 150;
        rux::SchussDaten& d = rux::AktDaten;
        for (int i = 0; i < n; ++i)
            Schuss(d, wert, 0, 0, QStringLiteral("g"), static_cast<float>(i + 1));
        float summe = 0;
        for (int i = 0; i < n; ++i) {
            summe += d.Ringwert[i];
            const int s = laenge > 0 ? i / laenge : 0;
            d.SerienNr[s] = static_cast<float>(s + 1);
            d.SerienSumme[s] += d.Ringwert[i];
            d.SerienIndex = static_cast<float>(s);
        }
        d.Summe = summe;
        d.MarkSerie = d.SerienIndex;
        rux::AnzeigeAktualisieren(0);
    }

    static QListWidget* Liste(const char* name)
    {
        auto* l = rux::AnzeigeFensterLaden().findChild<QListWidget*>(QString::fromLatin1(name));
        EXPECT_NE(l, nullptr) << name;
        return l;
    }

    static QLabel* Schild(const char* name)
    {
        auto* l = rux::AnzeigeFensterLaden().findChild<QLabel*>(QString::fromLatin1(name));
        EXPECT_NE(l, nullptr) << name;
        return l;
    }

    static QStringList Zeilen(QListWidget* l)
    {
        QStringList z;
        for (int i = 0; i < l->count(); ++i)
            z << l->item(i)->text();
        return z;
    }

    // A press on row r of a list, as the user makes it.
    static void Klick(QListWidget* l, int r, Qt::MouseButton knopf = Qt::LeftButton)
    {
        l->scrollToItem(l->item(r));
        QTest::mouseClick(l->viewport(), knopf, {}, l->visualItemRect(l->item(r)).center());
    }
};

} // namespace ruxtest
