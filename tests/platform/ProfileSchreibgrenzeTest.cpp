// A profile file written back when the disk is full or the file may not grow: the save
// reports the failure and the log hears the file and the error, and the file on the disk
// stays byte for byte as it was, with nothing left beside it.
#include "platform/Log.h"
#include "platform/Profile.h"
#include "support/Schreibgrenzen.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using ruxtest::Schreibgrenze;

class ProfileSchreibgrenze : public ::testing::TestWithParam<Schreibgrenze> {
protected:
    void SetUp() override
    {
        alterSink_ = rux::platform::SetLogSink([this](int, const QString& text) { log_ << text; });
        if (GetParam() == Schreibgrenze::VollesDateisystem) {
            fs_ = std::make_unique<ruxtest::KleinesDateisystem>(ordner_, 64);
            if (!fs_->Fehlt().isEmpty())
                GTEST_SKIP() << fs_->Fehlt().toStdString();
        } else {
            ASSERT_TRUE(QDir().mkpath(ordner_));
        }
    }
    void TearDown() override
    {
        fs_.reset();
        rux::platform::SetLogSink(alterSink_);
    }

    // Runs schreiben while the file system is full or files may not grow beyond 16 bytes.
    template <class F>
    auto UnterGrenze(F schreiben)
    {
        if (GetParam() == Schreibgrenze::VollesDateisystem) {
            EXPECT_TRUE(fs_->Fuellen());
            auto r = schreiben();
            fs_->Freigeben();
            return r;
        }
        ruxtest::DateiGroessenGrenze grenze(16);
        EXPECT_TRUE(grenze.Gesetzt());
        return schreiben();
    }

    ruxtest::TempFolder tmp_;
    const QString ordner_ = tmp_.file(QStringLiteral("ordner"));
    const QString datei_ = ordner_ + QStringLiteral("/rux.ini");
    QStringList log_;

private:
    std::unique_ptr<ruxtest::KleinesDateisystem> fs_;
    rux::platform::LogSink alterSink_;
};

TEST_P(ProfileSchreibgrenze, AlteDateiBleibtUndDerFehlerWirdGemeldet)
{
    const QByteArray alt = "[LinieX]\r\nLiniennummer=7\r\nBezeichnung=Linie 7\r\n";
    {
        QFile f(datei_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(alt), alt.size());
    }
    rux::platform::ProfileFile ini(datei_);
    for (int i = 0; i < 40; ++i)
        ini.set(QStringLiteral("LinieX"), QStringLiteral("Schluessel%1").arg(i), QStringLiteral("Wert %1").arg(i));

    const bool gespeichert = UnterGrenze([&] { return ini.save(); });

    EXPECT_FALSE(gespeichert) << "a save that could not write reported success";
    QFile f(datei_);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), alt) << "the old file was not kept as it was";
    EXPECT_EQ(ruxtest::DateienIn(ordner_), QStringList{QStringLiteral("rux.ini")}) << "something left beside the file";
    ASSERT_EQ(log_.size(), 1) << log_.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log_.front().contains(datei_)) << log_.front().toStdString();
    const QString fehler = qt_error_string(GetParam() == Schreibgrenze::VollesDateisystem ? ENOSPC : EFBIG);
    EXPECT_TRUE(log_.front().contains(fehler)) << log_.front().toStdString();

    // With room again the same save goes through.
    EXPECT_TRUE(ini.save());
    EXPECT_EQ(rux::platform::ProfileFile(datei_).getString(QStringLiteral("LinieX"), QStringLiteral("Schluessel39")),
              QStringLiteral("Wert 39"));
}

INSTANTIATE_TEST_SUITE_P(Grenzen, ProfileSchreibgrenze,
                         ::testing::Values(Schreibgrenze::VollesDateisystem, Schreibgrenze::Dateigroesse),
                         [](const ::testing::TestParamInfo<Schreibgrenze>& i) { return ruxtest::Name(i.param); });

} // namespace
