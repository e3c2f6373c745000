#include "platform/Secret.h"

#include <gtest/gtest.h>

namespace p = rux::platform;

TEST(PlatformSecret, HashRoundTrip)
{
    const QString stored = p::HashSecret("4711");
    EXPECT_TRUE(stored.startsWith(p::kSecretPrefix));
    EXPECT_TRUE(p::IsHashedSecret(stored));
    EXPECT_FALSE(stored.contains("4711"));
    // "$rux1$" + 32 hex salt + "$" + 64 hex digest
    EXPECT_EQ(stored.size(), 6 + 32 + 1 + 64);
    EXPECT_TRUE(p::VerifySecret(stored, "4711"));
    EXPECT_FALSE(p::VerifySecret(stored, "4712"));
    EXPECT_FALSE(p::VerifySecret(stored, "47110"));
    EXPECT_FALSE(p::VerifySecret(stored, ""));
    // A fresh salt each time.
    EXPECT_NE(p::HashSecret("4711"), stored);
}

TEST(PlatformSecret, ClearValuesOfOlderFiles)
{
    struct Case { const char* stored; const char* entered; bool match; };
    const Case cases[] = {
        {"1", "1", true}, {"1", "2", false}, {"1", "", false}, {"1", "11", false},
        {"", "", true}, {"", "1", false}, {"abc", "ABC", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(p::VerifySecret(c.stored, c.entered), c.match) << c.stored << "/" << c.entered;
    EXPECT_FALSE(p::IsHashedSecret("1"));
}

TEST(PlatformSecret, HashOfEmptyAndMalformedHashes)
{
    const QString empty = p::HashSecret("");
    EXPECT_TRUE(p::VerifySecret(empty, ""));
    EXPECT_FALSE(p::VerifySecret(empty, "0"));
    for (const char* bad : {"$rux1$", "$rux1$zz$00", "$rux1$00112233445566778899aabbccddeeff$abcd",
                            "$rux1$$0000000000000000000000000000000000000000000000000000000000000000"})
        EXPECT_FALSE(p::VerifySecret(bad, "")) << bad;
}
