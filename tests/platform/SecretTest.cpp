#include "platform/Secret.h"
#include "support/Speicherspitze.h"

#include <QRegularExpression>
#include <optional>
#include <string>
#include <sodium.h>
#include <gtest/gtest.h>

namespace p = rux::platform;

namespace {

// "4711" as the older form stored it: salt, then SHA-256 of salt and code.
const QString kAlterHash4711 = QStringLiteral(
    "$rux1$11075c273a08bbd91659c58419e395d6$e60bdb2c4db2be1318b353cbfc8fb6c7f560a14eb2390ba15038a342ec7d0670");

// The tests hash at the smallest cost; this puts it back when a test changed it.
struct KostenZurueck {
    ~KostenZurueck() { p::SetSecretHashCost(p::SecretHashCost::Minimum); }
};

} // namespace

TEST(PlatformSecret, NewSecretsAreArgon2idWithTheirParameters)
{
    const QString stored = p::HashSecret("4711");
    // libsodium's text form: algorithm, version, memory in KiB, passes, lanes, salt, hash.
    static const QRegularExpression form(
        QStringLiteral(R"(^\$argon2id\$v=19\$m=(\d+),t=(\d+),p=1\$[A-Za-z0-9+/]{22}\$[A-Za-z0-9+/]{43}$)"));
    const auto m = form.match(stored);
    ASSERT_TRUE(m.hasMatch()) << stored.toStdString();
    EXPECT_TRUE(p::IsHashedSecret(stored));
    EXPECT_FALSE(p::SecretNeedsRehash(stored));
    EXPECT_FALSE(stored.contains("4711"));
    EXPECT_TRUE(p::VerifySecret(stored, "4711"));
    for (const char* falsch : {"4712", "47110", "471", "", "4711 "})
        EXPECT_FALSE(p::VerifySecret(stored, falsch)) << falsch;
    // A fresh salt each time.
    EXPECT_NE(p::HashSecret("4711"), stored);

    // The parameters travel with the hash: it verifies whatever cost new hashes get now.
    KostenZurueck zurueck;
    p::SetSecretHashCost(p::SecretHashCost::Interactive);
    EXPECT_TRUE(p::VerifySecret(stored, "4711"));
    EXPECT_FALSE(p::VerifySecret(stored, "4712"));
}

// The lane's cost: an eighth of the memory of libsodium's interactive limits, and at least
// their work (memory times passes). A check of such a hash raises the peak of the process
// by little more than that memory.
TEST(PlatformSecret, InteractiveCostTakesLittleMemoryAndKeepsTheWork)
{
    KostenZurueck zurueck;
    p::SetSecretHashCost(p::SecretHashCost::Interactive);
    const QString stored = p::HashSecret("4711");
    static const QRegularExpression form(QStringLiteral(R"(^\$argon2id\$v=19\$m=(\d+),t=(\d+),p=1\$)"));
    const auto m = form.match(stored);
    ASSERT_TRUE(m.hasMatch()) << stored.toStdString();
    const qulonglong kib = m.captured(1).toULongLong();
    const qulonglong passes = m.captured(2).toULongLong();
    EXPECT_EQ(kib, 8u * 1024u);
    EXPECT_GE(kib * 1024u * passes, qulonglong(crypto_pwhash_MEMLIMIT_INTERACTIVE) * crypto_pwhash_OPSLIMIT_INTERACTIVE);
    EXPECT_FALSE(p::SecretNeedsRehash(stored));

    const std::optional<long> vorher = ruxtest::SpeicherspitzeZuruecksetzen();
    EXPECT_TRUE(p::VerifySecret(stored, "4711"));
    EXPECT_FALSE(p::VerifySecret(stored, "4712"));
    if (vorher) {
        EXPECT_LT(*ruxtest::Speicherspitze() - *vorher, 12L * 1024) << "kB added to the peak by the check";
    }
}

// "4711" as stored at each cost the lane has used: every hash verifies at the cost it
// carries, whatever the cost of new hashes; one made with more memory than the lane now
// uses is stored anew once the code is at hand.
struct GespeicherteKosten {
    const char* name;
    QString stored;
    qulonglong kib;
    qulonglong passes;
    bool neuSpeichern;
};

class PlatformSecretKosten : public ::testing::TestWithParam<GespeicherteKosten> {};

TEST_P(PlatformSecretKosten, VerifiesAtItsOwnCost)
{
    const GespeicherteKosten& k = GetParam();
    static const QRegularExpression form(QStringLiteral(R"(^\$argon2id\$v=19\$m=(\d+),t=(\d+),p=1\$)"));
    const auto m = form.match(k.stored);
    ASSERT_TRUE(m.hasMatch());
    EXPECT_EQ(m.captured(1).toULongLong(), k.kib);
    EXPECT_EQ(m.captured(2).toULongLong(), k.passes);
    EXPECT_TRUE(p::IsHashedSecret(k.stored));
    EXPECT_EQ(p::SecretNeedsRehash(k.stored), k.neuSpeichern);

    KostenZurueck zurueck;
    for (const p::SecretHashCost kosten : {p::SecretHashCost::Minimum, p::SecretHashCost::Interactive}) {
        p::SetSecretHashCost(kosten);
        EXPECT_TRUE(p::VerifySecret(k.stored, "4711"));
        EXPECT_FALSE(p::VerifySecret(k.stored, "4712"));
    }
    for (const char* falsch : {"", "47111"})
        EXPECT_FALSE(p::VerifySecret(k.stored, falsch)) << falsch;
}

INSTANTIATE_TEST_SUITE_P(
    Kosten, PlatformSecretKosten,
    ::testing::Values(
        GespeicherteKosten{"Sodium64MiB2Durchlaeufe",
                           QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$iFSVOJdOMKVUrqAh32Idiw$"
                                          "aNGtdYPuWdlfS8HmNYufqU+W/FVwWT8GBWav7GeGiqo"),
                           65536, 2, true},
        GespeicherteKosten{"Frueher32MiB4Durchlaeufe",
                           QStringLiteral("$argon2id$v=19$m=32768,t=4,p=1$9n2VhsgSxtEFq5PRWTszbg$"
                                          "/iR4r/y85vWEPeBb7Fbl+hQms76eZJpONkIb7/GxUU4"),
                           32768, 4, true},
        GespeicherteKosten{"Lane8MiB16Durchlaeufe",
                           QStringLiteral("$argon2id$v=19$m=8192,t=16,p=1$vPAaA9OpmWbc5x6Vjw7pAA$"
                                          "TCw3R4aORPXxCLjqhreg584LbJkZeMNHUf5Klgi9HRI"),
                           8192, 16, false},
        GespeicherteKosten{"Minimum",
                           QStringLiteral("$argon2id$v=19$m=8,t=1,p=1$Tysq99OmUEXaOhgdCl11PA$"
                                          "C3X/iKldZPg1gZSFjI1FEfLitgn4nBvXEz/UhOe+f0s"),
                           8, 1, false}),
    [](const ::testing::TestParamInfo<GespeicherteKosten>& info) { return std::string(info.param.name); });

TEST(PlatformSecret, OlderHashesAndClearValuesStillVerify)
{
    struct Case { QString stored; const char* entered; bool match; };
    const Case cases[] = {
        {kAlterHash4711, "4711", true}, {kAlterHash4711, "4712", false}, {kAlterHash4711, "", false},
        {"1", "1", true}, {"1", "2", false}, {"1", "", false}, {"1", "11", false},
        {"", "", true}, {"", "1", false}, {"abc", "ABC", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(p::VerifySecret(c.stored, c.entered), c.match) << c.stored.toStdString() << "/" << c.entered;
    EXPECT_TRUE(p::IsHashedSecret(kAlterHash4711));
    EXPECT_FALSE(p::IsHashedSecret("1"));
    // Both are stored anew once the clear text is known; an empty code stays empty.
    EXPECT_TRUE(p::SecretNeedsRehash(kAlterHash4711));
    EXPECT_TRUE(p::SecretNeedsRehash("1"));
    EXPECT_FALSE(p::SecretNeedsRehash(""));
}

// Every form compares the whole entry: a difference in the first, a middle or the last
// character, or in the length, is found the same way (the compare has no early exit, so
// its time does not tell how much was right).
TEST(PlatformSecret, EveryDifferenceIsFoundInEveryForm)
{
    const QString richtig = QStringLiteral("geheim");
    const struct { const char* name; QString stored; } formen[] = {
        {"argon2id", p::HashSecret(richtig)},
        {"klar", richtig},
    };
    for (const auto& f : formen) {
        SCOPED_TRACE(f.name);
        EXPECT_TRUE(p::VerifySecret(f.stored, richtig));
        for (const char* falsch : {"Geheim", "gehEim", "geheiM", "geheimx", "gehei", "", "geheim\n"})
            EXPECT_FALSE(p::VerifySecret(f.stored, falsch)) << falsch;
    }
    for (const char* falsch : {"5711", "4611", "4712", "47111", "471"})
        EXPECT_FALSE(p::VerifySecret(kAlterHash4711, falsch)) << falsch;
}

TEST(PlatformSecret, MalformedHashesVerifyNothing)
{
    const QString gut = p::HashSecret("");
    EXPECT_TRUE(p::VerifySecret(gut, ""));
    EXPECT_FALSE(p::VerifySecret(gut, "0"));
    const QString bad[] = {
        "$rux1$", "$rux1$zz$00", "$rux1$00112233445566778899aabbccddeeff$abcd",
        "$rux1$$0000000000000000000000000000000000000000000000000000000000000000",
        "$argon2id$", "$argon2id$v=19$m=8,t=1,p=1$", gut.left(gut.size() - 1), gut + "A",
        gut + QString(200, QLatin1Char('A')), QString(gut).replace("m=", "m=x"),
    };
    for (const QString& b : bad)
        EXPECT_FALSE(p::VerifySecret(b, "")) << b.toStdString();
}
