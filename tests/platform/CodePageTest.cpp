/*
 * Checks the conversion between Unicode strings and bytes in a code page, and the way from a
 * charset number to a page name. SetCodePage() changes a setting shared by the whole process that
 * ToAnsi() and FromAnsi() then use, so the first test saves the old page and restores it at the
 * end. FromCodePage() and ToCodePage() take the page as an argument instead.
 */
#include "platform/CodePage.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

namespace p = rux::platform;

TEST(PlatformCodePage, StationCodePageConverts)
{
    const QString old = p::CodePage();
    p::SetCodePage("windows-1252");
    EXPECT_EQ(p::ToAnsi(QString::fromUtf8("M\u00fcller \u20ac")), QByteArray("M\xfcller \x80"));
    EXPECT_EQ(p::FromAnsi("M\xfcller \x80"), QString::fromUtf8("M\u00fcller \u20ac"));
    // Bytes the code page leaves undefined survive a round trip.
    const QByteArray undefined("\x81\x8d\x8f\x90\x9d");
    EXPECT_EQ(p::ToAnsi(p::FromAnsi(undefined)), undefined);

    p::SetCodePage("windows-1250");
    EXPECT_EQ(p::CodePage(), QStringLiteral("windows-1250"));
    EXPECT_EQ(p::FromAnsi("\x8a"), QString(QChar(0x0160)));
    // An unknown name selects windows-1252; it does not keep the windows-1250 set before.
    p::SetCodePage("kein-code");
    EXPECT_EQ(p::CodePage(), QStringLiteral("windows-1252"));
    p::SetCodePage(old);
}

TEST(PlatformCodePage, CharsetNumbers)
{
    struct Case { int charset; const char* page; };
    const Case cases[] = {
        {0, "windows-1252"}, {1, "windows-1252"}, {238, "windows-1250"}, {204, "windows-1251"},
        {161, "windows-1253"}, {162, "windows-1254"}, {186, "windows-1257"}, {128, "CP932"}, {134, "GBK"},
        {999, "windows-1252"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(p::CodePageOfCharset(c.charset), QString::fromLatin1(c.page)) << c.charset;
    // Every named page is one the converters know.
    for (int charset = 0; charset < 256; ++charset)
        EXPECT_TRUE(QStringDecoder(p::CodePageOfCharset(charset).toLatin1().constData()).isValid()) << charset;
    // Two bytes become one character here, so this covers the multi-byte pages too.
    EXPECT_EQ(p::FromCodePage("\x82\xa0", p::CodePageOfCharset(128)), QString(QChar(0x3042)));
    EXPECT_EQ(p::ToCodePage(QString(QChar(0x4e2d)), p::CodePageOfCharset(134)), QByteArray("\xd6\xd0"));
}
