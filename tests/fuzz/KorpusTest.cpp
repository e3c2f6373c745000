// Every fuzz harness over its seed corpus (tests/fuzz/corpus/<harness>): the inputs that
// once showed a fault stay in it, so a fixed finding stays fixed.
#include "fuzz/Fuzz.h"

#include "platform/CodePage.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

// One row of the table below. The name does double duty: it is the folder under tests/fuzz/corpus
// and the suffix of the generated test, so it must hold only letters, digits and underscores.
struct Harness {
    const char* name;
    ruxfuzz::Eintrag eintrag;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Harness;
// without it the parameter is printed as raw bytes.
void PrintTo(const Harness& h, std::ostream* os)
{
    *os << h.name;
}

class FuzzKorpus : public ::testing::TestWithParam<Harness> {
protected:
    void SetUp() override
    {
        // The harnesses change the code page from their input, so the one found here is put back
        // in TearDown, which also runs after a failed ASSERT.
        codePage_ = rux::platform::CodePage();
        // ADD_FAILURE does not end the test, so the harness runs on after a broken check. The
        // lambda captures nothing and can reach aktuell_ only because that is static.
        ruxfuzz::Fehlschlag = [](const char* was) { ADD_FAILURE() << was << " (input " << aktuell_ << ")"; };
    }
    void TearDown() override
    {
        ruxfuzz::Fehlschlag = nullptr;
        rux::platform::SetCodePage(codePage_);
    }
    static inline std::string aktuell_;
    QString codePage_;
};

TEST_P(FuzzKorpus, EverySeedRunsClean)
{
    const QDir ordner(QStringLiteral(RUX_SOURCE_DIR "/tests/fuzz/corpus/") + QLatin1String(GetParam().name));
    const QStringList dateien = ordner.entryList(QDir::Files, QDir::Name);
    // A missing folder also gives an empty list, so a harness without seeds fails here instead of
    // passing with nothing run.
    ASSERT_FALSE(dateien.isEmpty()) << ordner.path().toStdString();
    for (const QString& name : dateien) {
        QFile f(ordner.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray daten = f.readAll();
        // Set before the call, so that a failure inside the harness names its seed.
        aktuell_ = name.toStdString();
        GetParam().eintrag(reinterpret_cast<const uint8_t*>(daten.constData()), size_t(daten.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Harnesses, FuzzKorpus,
                         ::testing::Values(Harness{"telegramme", ruxfuzz::Telegramme}, Harness{"profil", ruxfuzz::Profil},
                                           Harness{"definitionen", ruxfuzz::Definitionen},
                                           Harness{"ergebnis", ruxfuzz::Ergebnis},
                                           Harness{"codeseiten", ruxfuzz::CodeSeiten},
                                           Harness{"busrahmen", ruxfuzz::Busrahmen},
                                           Harness{"netzbefehle", ruxfuzz::NetzBefehle},
                                           Harness{"zielgeraete", ruxfuzz::Zielgeraete},
                                           Harness{"sprache", ruxfuzz::Sprache},
                                           Harness{"universal", ruxfuzz::Universal},
                                           Harness{"karte", ruxfuzz::Karte}, Harness{"preis", ruxfuzz::Preis},
                                           Harness{"qvprogramme", ruxfuzz::QvProgramme},
                                           Harness{"zielbild", ruxfuzz::Zielbild}),
                         [](const ::testing::TestParamInfo<Harness>& info) { return std::string(info.param.name); });

} // namespace
