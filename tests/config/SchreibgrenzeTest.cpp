// The lane's own files written when the program folder's disk is full or a file may not
// grow: rux.ini, a working definition written by the editor and the turning-target
// programme's working copy. Each write fails towards its caller with a diagnosis line
// naming the file and the error, and the file stays byte for byte as it was, with nothing
// left beside it.
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "devices/KX90Programm.h"
#include "start/KernStart.h"
#include "config/TextDatei.h"
#include "platform/Paths.h"
#include "support/Schreibgrenzen.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using ruxtest::Schreibgrenze;

struct Schreiber {
    const char* name;
    QString datei;        // the file written, in the program folder
    QByteArray alt;       // what it holds before
    // Run before the limit: other files and records the write needs.
    std::function<void(const QString& ordner)> vorbereiten;
    // The write itself; false when it reported a failure (a writer without a result: true).
    std::function<bool(const QString& ordner)> schreiben;
    bool meldetFehler;    // the writer has a result that must say false
};

const QByteArray kAltIni = "[LinieX]\r\nLiniennummer=7\r\nBezeichnung=Linie 7\r\n";

const Schreiber kSchreiber[] = {
    {"Einstellungen", QStringLiteral("rux.ini"), kAltIni,
     [](const QString&) {
         rux::LinienEinstellungen = {};
         QString pfad = rux::platform::InProgramFolder(QStringLiteral("rux.ini"));
         rux::EinstellungenLesen(pfad);
         rux::LinienEinstellungen.Bezeichnung = QStringLiteral("Linie 8");
     },
     [](const QString&) {
         rux::EinstellungenSpeichern();
         return true;
     },
     false},
    {"Definition", QStringLiteral("0_HD-AKT.DEF"), "\"alt\"\r\n\"1\"\r\n", [](const QString&) {},
     [](const QString& ordner) {
         QString feld[40];
         for (int i = 0; i < 40; ++i)
             feld[i] = QStringLiteral("Feld %1").arg(i);
         int32_t anzahl = 39;
         return rux::TextDateiSchreiben(ordner + QStringLiteral("/0_HD-AKT.DEF"), feld, anzahl)
             == rux::TextDateiErgebnis::Ok;
     },
     true},
    {"Drehprogrammkopie", QStringLiteral("0_KX90PC-AKT.INI"), "[Main]\r\nAnzahl=1\r\n",
     [](const QString& ordner) {
         QFile quelle(ordner + QStringLiteral("/0_KX90PC.INI"));
         ASSERT_TRUE(quelle.open(QIODevice::WriteOnly));
         ASSERT_GT(quelle.write("[Main]\r\nAnzahl=3\r\n" + QByteArray(400, ';') + "\r\n"), 0);
     },
     [](const QString& ordner) { return rux::KX90ProgrammKopieren(ordner); }, true},
};

using Fall = std::tuple<Schreiber, Schreibgrenze>;

class Schreibgrenzen : public ::testing::TestWithParam<Fall> {
protected:
    void SetUp() override
    {
        vorher_ = rux::platform::ProgramFolder();
        rux::LinienEinstellungen = {};
        if (std::get<1>(GetParam()) == Schreibgrenze::VollesDateisystem) {
            fs_ = std::make_unique<ruxtest::KleinesDateisystem>(ordner_, 64);
            if (!fs_->Fehlt().isEmpty())
                GTEST_SKIP() << fs_->Fehlt().toStdString();
        } else {
            ASSERT_TRUE(QDir().mkpath(ordner_));
        }
        rux::platform::SetProgramFolder(ordner_);
    }
    void TearDown() override
    {
        rux::LinienEinstellungen = {};
        rux::platform::SetProgramFolder(vorher_);
        fs_.reset();
    }

    ruxtest::TempFolder tmp_;
    const QString ordner_ = tmp_.file(QStringLiteral("programm"));
    std::unique_ptr<ruxtest::KleinesDateisystem> fs_;

private:
    QString vorher_;
};

TEST_P(Schreibgrenzen, AlteDateiBleibtUndDerFehlerIstImLog)
{
    const auto& [s, grenze] = GetParam();
    const QString datei = ordner_ + QLatin1Char('/') + s.datei;
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(s.alt), s.alt.size());
    }
    ASSERT_NO_FATAL_FAILURE(s.vorbereiten(ordner_));
    const QStringList dateien = ruxtest::DateienIn(ordner_);
    const int nummerVorher = rux::Diagnose().LaufendeNummer();

    bool ok = false;
    if (grenze == Schreibgrenze::VollesDateisystem) {
        ASSERT_TRUE(fs_->Fuellen());
        ok = s.schreiben(ordner_);
        fs_->Freigeben();
    } else {
        ruxtest::DateiGroessenGrenze g(16);
        ASSERT_TRUE(g.Gesetzt());
        ok = s.schreiben(ordner_);
    }

    if (s.meldetFehler) {
        EXPECT_FALSE(ok) << "a write that failed reported success";
    }
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), s.alt) << "the old file was not kept as it was";
    EXPECT_EQ(ruxtest::DateienIn(ordner_), dateien) << "something left beside the file";

    const QString fehler = qt_error_string(grenze == Schreibgrenze::VollesDateisystem ? ENOSPC : EFBIG);
    const QStringList& alle = rux::Diagnose().Zeilen;
    const QStringList neu = alle.mid(alle.size() - std::min<qsizetype>(alle.size(), rux::Diagnose().LaufendeNummer() - nummerVorher));
    const bool gemeldet = std::any_of(neu.begin(), neu.end(), [&](const QString& z) { return z.contains(datei) && z.contains(fehler); });
    EXPECT_TRUE(gemeldet) << "no diagnosis line with the file and \"" << fehler.toStdString() << "\":\n"
                          << neu.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Dateien, Schreibgrenzen,
    ::testing::Combine(::testing::ValuesIn(kSchreiber),
                       ::testing::Values(Schreibgrenze::VollesDateisystem, Schreibgrenze::Dateigroesse)),
    [](const ::testing::TestParamInfo<Fall>& i) {
        return std::string(std::get<0>(i.param).name) + "_" + ruxtest::Name(std::get<1>(i.param));
    });

} // namespace
