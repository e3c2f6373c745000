// The splash window: its frame, the drawn logo and the title, platform and version lines,
// each right-aligned inside the frame, placed as designed.
#include "app/frmSplash.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <gtest/gtest.h>

using namespace rux;

namespace {

class SplashTest : public ::testing::Test {
protected:
    // frmSplash() hands out a shared window, so it is unloaded by name after each test. Deferred
    // deletions wait for an event loop, which these tests do not run; sending them here removes
    // such objects before the next test.
    void TearDown() override
    {
        Fenster::Unload(QString::fromLatin1(frmSplashFenster::FormName));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Searches the window's children at every depth and gives nullptr when no QLabel has that
    // name, so check the result before using it.
    static QLabel* label(const char* name)
    {
        return frmSplash().findChild<QLabel*>(QString::fromLatin1(name));
    }
};

} // namespace

TEST_F(SplashTest, FrameAndLogoWhereTheDesignPutsThem)
{
    frmSplashFenster& s = frmSplash();
    EXPECT_EQ(s.size(), Form::TwRect(0, 0, 7350, 4245).size());
    auto* rahmen = s.findChild<QFrame*>(QStringLiteral("Frame1"));
    ASSERT_NE(rahmen, nullptr);
    EXPECT_EQ(rahmen->geometry(), Form::TwRect(120, 60, 7080, 4050));
    QLabel* logo = label("imgLogo");
    ASSERT_NE(logo, nullptr);
    // The logo's geometry below is relative to its parent, so it holds only if that parent is the
    // frame.
    EXPECT_EQ(logo->parentWidget(), rahmen);
    EXPECT_EQ(logo->geometry(), Form::TwRect(360, 795, 2415, 2385));
    EXPECT_FALSE(logo->pixmap().isNull()) << "the logo is drawn, no file needed";
}

TEST_F(SplashTest, TitlePlatformAndVersionEndInsideTheFrame)
{
    struct Zeile {
        const char* name;
        QString text;
        int oben;
    };
    const Zeile zeilen[] = {
        {"lblProductName", QStringLiteral("RUX"), 1200},
        {"lblPlatform", QStringLiteral("Windows 98/ME/XP Windows NT/2000"), 1980},
        {"lblVersion", QStringLiteral("Version RUX %1.%2.%3").arg(VersionMajor).arg(VersionMinor).arg(VersionRevision),
         2700},
    };
    // In design units the limit is 7080 - 120 = 6960, counted from the frame's left edge and not
    // the window's.
    const int rechterRand = Form::TwRect(120, 60, 7080, 4050).width() - Form::Tw(120);
    for (const Zeile& z : zeilen) {
        QLabel* l = label(z.name);
        ASSERT_NE(l, nullptr) << z.name;
        EXPECT_EQ(l->text(), z.text) << z.name;
        EXPECT_EQ(l->y(), Form::Tw(z.oben)) << z.name;
        EXPECT_TRUE(l->alignment() & Qt::AlignRight) << z.name;
        EXPECT_GE(l->x(), 0) << z.name;
        EXPECT_LE(l->geometry().right(), rechterRand) << z.name << ": ends inside the frame's margin";
        // A wrapping label needs more height the narrower it is, so it is asked for the height at
        // its actual width; for a single line the size hint is enough.
        const int noetig = l->wordWrap() ? l->heightForWidth(l->width()) : l->sizeHint().height();
        EXPECT_GE(l->height(), noetig) << z.name << ": no line cut off";
    }
    EXPECT_EQ(label("lblPlatform")->width(), Form::Tw(3600)) << "the wrapping line keeps its designed width";
}
