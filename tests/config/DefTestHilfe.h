#pragma once
// Fixture of the definition-file tests: a temporary program folder, empty definition
// records, a fresh view and notice placeholder, and a point as decimal separator.
#include "support/Neuzeichnungen.h"
#include "support/Hinweise.h"
#include "support/Platzhalter.h"
#include "config/ArbeitsSatz.h"
#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "config/SeqDefDateien.h"
#include "platform/Paths.h"
#include "platform/vb.h"
#include "shots/AutoZoom.h"
#include "support/SprachDateien.h"
#include "support/TempFolder.h"
#include "target/Scheibe.h"

#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace ruxtest {

class DefTest : public ::testing::Test {
protected:
    // The texts the lane shows after loading its German language file.
    ruxtest::DeutscheSprache deutsch;
    TempFolder tmp;

    void SetUp() override
    {
        rux::platform::SetProgramFolder(tmp.path());
        altesTrennzeichen_ = rux::vb::DecimalSeparator();
        rux::vb::SetDecimalSeparator(QLatin1Char('.'));
        alteSprache_ = rux::LinienEinstellungen.SprachNr;
        Zuruecksetzen();
    }
    void TearDown() override
    {
        Zuruecksetzen();
        rux::vb::SetDecimalSeparator(altesTrennzeichen_);
        rux::LinienEinstellungen.SprachNr = alteSprache_;
    }

    static void Zuruecksetzen()
    {
        rux::AktWettbewerb = {};
        rux::AktScheibe = {};
        rux::AktWaffe = {};
        rux::AktKlasse = {};
        rux::ZoomIndex = 0;
        rux::SichtBreite = 0;
        rux::SichtBreiteBasis = 0;
        rux::BezugsRingFaktor = 0;
        rux::FlaecheProzent = 0;
        rux::RandProzent = 0;
        rux::ScheibeDruckLayout = 0;
        rux::AktScheibenIndex = 0;
        rux::TrefferwertDatei.clear();
        rux::TrefferwertAbschnitt = 0;
        rux::TrefferwertTabelle.fill(-1);
        rux::ScheibeForm& s = rux::Scheibe();
        for (int i = 0; i < 2; ++i) {
            s.lbxScheibe[i].clear();
            s.lbxObjekte[i].clear();
            s.lbxAuswertung[i].clear();
            s.lbxZoomLevels[i].clear();
        }
        s.mZielbildNeuLaden = 0;
        s.Richtung(4).setGeometry(QRect());
        ruxtest::Platzhalter().Leeren();
        // The zooms of the view, seen as redraws of the target.
        ruxtest::NeuzeichnungenZuruecksetzen();
        hinweisBasis_ = ruxtest::GezeigteHinweise();
    }

    // What the notice window was last asked to show (read in one place, so a change of
    // the notice window touches only these lines).
    static int HinweisAnzahl() { return ruxtest::GezeigteHinweise() - hinweisBasis_; }
    static QString HinweisText() { return ruxtest::LetzterHinweis().Text; }
    static QString HinweisTitel() { return ruxtest::LetzterHinweis().Titel; }
    static int HinweisBild() { return ruxtest::LetzterHinweis().Bild; }
    static int HinweisKnopf() { return ruxtest::LetzterHinweis().Knopf; }

    QString Pfad(const QString& name) const { return tmp.file(name); }
    void Schreiben(const QString& name, const QByteArray& bytes) const { tmp.write(name, bytes); }
    QByteArray Lesen(const QString& name) const { return tmp.read(name); }

    static QByteArray Golden(const QString& name)
    {
        QFile f(QStringLiteral(RUX_SOURCE_DIR "/tests/config/data/def/") + name);
        if (!f.open(QIODevice::ReadOnly))
            return "<missing golden file " + name.toUtf8() + ">";
        return f.readAll();
    }

    // Bytes that no definition file holds: seeded, so every run sees the same bytes.
    static QByteArray Zufallsbytes(int n, quint32 saat)
    {
        QRandomGenerator g(saat);
        QByteArray b(n, '\0');
        for (int i = 0; i < n; ++i)
            b[i] = static_cast<char>(g.bounded(256));
        return b;
    }

private:
    static inline int hinweisBasis_ = 0;
    QChar altesTrennzeichen_;
    uint8_t alteSprache_ = 0;
};

// The record a sequential competition file gives (the reader fills a fresh one).
inline rux::WettbewerbDef WettbewerbAlt(const QString& pfad, rux::DefLesung* lesung = nullptr)
{
    rux::WettbewerbDef w;
    const rux::DefLesung l = rux::WettbewerbAltLesen(pfad, w);
    if (lesung)
        *lesung = l;
    return w;
}

// Sequential file of pairs, one field per line as the definition editor writes it.
inline QByteArray SeqDatei(const QList<QPair<QString, QString>>& paare)
{
    QByteArray b;
    for (const auto& p : paare) {
        b += "\"" + p.first.toLatin1() + "\"\r\n";
        b += "\"" + p.second.toLatin1() + "\"\r\n";
    }
    return b;
}

} // namespace ruxtest
