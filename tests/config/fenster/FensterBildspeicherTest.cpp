// A hidden window gives back its native window, and with it the pixels of its backing
// store, once the lane is back in its event loop; shown again it is built anew and looks
// and sits as before.
#include "config/fenster/Fenster.h"
#include "platform/Paths.h"
#include "support/Warten.h"

#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

class Bildfenster : public rux::Form {
public:
    Bildfenster()
        : Form(QStringLiteral("BildspeicherTest"))
    {
        setWindowTitle(QStringLiteral("Bildspeicher"));
        auto* l = new QLabel(QStringLiteral("Ring 10,9"), this);
        l->setGeometry(12, 10, 150, 30);
        setGeometry(40, 50, 220, 130);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 96, 160));
        p.fillRect(QRect(20, 60, 90, 40), QColor(250, 210, 0));
    }
};

// What the screen shows of the window: its backing store as the platform composes it.
QImage AufDemSchirm(Bildfenster& f)
{
    QWindow* w = f.windowHandle();
    return w->screen()->grabWindow(w->winId()).toImage();
}

bool Gezeigt(Bildfenster& f)
{
    f.show();
    return QTest::qWaitForWindowExposed(&f) && ruxtest::WartenBis([&] { return f.backingStore() != nullptr; }, 30000);
}

TEST(FensterBildspeicher, VerborgenesFensterGibtSeinenBildspeicherAbUndSiehtWiederGleichAus)
{
    Bildfenster f;
    ASSERT_TRUE(Gezeigt(f));
    const QImage vorher = AufDemSchirm(f);
    ASSERT_FALSE(vorher.isNull());

    f.hide();
    EXPECT_TRUE(ruxtest::WartenBis([&] { return f.backingStore() == nullptr; }, 30000));
    EXPECT_EQ(f.windowHandle(), nullptr);
    EXPECT_FALSE(f.isVisible());

    ASSERT_TRUE(Gezeigt(f));
    EXPECT_EQ(AufDemSchirm(f), vorher);
    EXPECT_EQ(f.geometry(), QRect(40, 50, 220, 130));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Bildspeicher"));
    EXPECT_EQ(f.windowRole(), QStringLiteral("BildspeicherTest"));
    EXPECT_EQ(f.windowHandle()->geometry(), f.geometry());
}

// The native window stays while the window is visible, when it is shown again before the
// event loop comes back, and while a queue run of the lane is active (whoever hid it may
// still hold it); it goes once the run has ended.
TEST(FensterBildspeicher, NurVerborgenUndNurAusserhalbEinesWarteschlangenLaufs)
{
    Bildfenster f;
    ASSERT_TRUE(Gezeigt(f));
    const QWindow* nativ = f.windowHandle();
    QTest::qWait(100);
    EXPECT_EQ(f.windowHandle(), nativ);

    f.hide();
    f.show();
    QTest::qWait(100);
    EXPECT_EQ(f.windowHandle(), nativ);
    EXPECT_NE(f.backingStore(), nullptr);

    {
        const rux::platform::QueueRunScope lauf;
        f.hide();
        QTest::qWait(150);
        EXPECT_EQ(f.windowHandle(), nativ);
        EXPECT_NE(f.backingStore(), nullptr);
    }
    EXPECT_TRUE(ruxtest::WartenBis([&] { return f.backingStore() == nullptr; }, 30000));
    EXPECT_EQ(f.windowHandle(), nullptr);
}

} // namespace
