/*
 * Checks that tests run with a QApplication on the offscreen platform.
 */
#include <QApplication>
#include <gtest/gtest.h>

TEST(Smoke, ApplicationIsOffscreen)
{
    ASSERT_NE(qApp, nullptr);
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
}
