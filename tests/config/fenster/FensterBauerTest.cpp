// The window builder: every kind of control carries its name and its place in twips,
// relative to the container it was placed into, and is found by its name.
#include "config/fenster/Fenster.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using rux::FensterBauer;
using rux::Form;

namespace {

class FensterBauerTest : public ::testing::Test {
protected:
    QWidget fenster;
};

// One control of each kind, placed at the same twips: found by name, of its kind, at the
// pixel rectangle the twips give.
TEST_F(FensterBauerTest, JedeArtTraegtNameUndPlatz)
{
    FensterBauer b(&fenster);
    b.Knopf(QStringLiteral("cmdOK"), 150, 300, 1500, 450, QStringLiteral("OK"));
    b.Beschriftung(QStringLiteral("lblStatus"), 150, 300, 1500, 450, QStringLiteral("Bereit"));
    b.Feld(QStringLiteral("txtName"), 150, 300, 1500, 450, QStringLiteral("Meier"));
    b.Kasten(QStringLiteral("chkFunk"), 150, 300, 1500, 450, QStringLiteral("Funk"));
    b.Option(QStringLiteral("optRahmen_0"), 150, 300, 1500, 450, QStringLiteral("4S-O"));
    b.Liste(QStringLiteral("lstParameter"), 150, 300, 1500, 450);
    b.Auswahl(QStringLiteral("cmbHitList"), 150, 300, 1500, 450);
    b.Rahmen(QStringLiteral("fraMonitor"), 150, 300, 1500, 450, QStringLiteral("Monitor"));
    b.Element<QScrollBar>(QStringLiteral("hsbComAbfrage"), 150, 300, 1500, 450, Qt::Horizontal);

    const QRect platz = Form::TwRect(150, 300, 1500, 450);
    struct Fall {
        const char* name;
        const char* klasse;
        QString text;
    };
    const Fall faelle[] = {
        {"cmdOK", "QPushButton", QStringLiteral("OK")},      {"lblStatus", "QLabel", QStringLiteral("Bereit")},
        {"txtName", "QLineEdit", QStringLiteral("Meier")},   {"chkFunk", "QCheckBox", QStringLiteral("Funk")},
        {"optRahmen_0", "QRadioButton", QStringLiteral("4S-O")}, {"lstParameter", "QListWidget", QString()},
        {"cmbHitList", "QComboBox", QString()},              {"fraMonitor", "QGroupBox", QStringLiteral("Monitor")},
        {"hsbComAbfrage", "QScrollBar", QString()},
    };
    for (const Fall& f : faelle) {
        auto* w = fenster.findChild<QWidget*>(QString::fromLatin1(f.name));
        ASSERT_NE(w, nullptr) << f.name;
        EXPECT_STREQ(w->metaObject()->className(), f.klasse) << f.name;
        EXPECT_EQ(w->geometry(), platz) << f.name;
        EXPECT_EQ(w->parentWidget(), &fenster) << f.name;
        QString text;
        if (auto* k = qobject_cast<QAbstractButton*>(w))
            text = k->text();
        else if (auto* l = qobject_cast<QLabel*>(w))
            text = l->text();
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            text = e->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            text = g->title();
        EXPECT_EQ(text, f.text) << f.name;
    }
    EXPECT_EQ(fenster.findChild<QScrollBar*>(QStringLiteral("hsbComAbfrage"))->orientation(), Qt::Horizontal);
}

// 15 twips are one pixel at 96 dpi (the offscreen screen's).
TEST_F(FensterBauerTest, TwipsWerdenPixel)
{
    FensterBauer b(&fenster);
    b.Groesse(3750, 1545);
    auto* ok = b.Knopf(QStringLiteral("cmdOK"), 495, 1020, 1140, 390, QStringLiteral("OK"));
    EXPECT_EQ(fenster.size(), QSize(250, 103));
    EXPECT_EQ(fenster.minimumSize(), fenster.maximumSize()) << "a window's size is fixed";
    EXPECT_EQ(ok->geometry(), QRect(33, 68, 76, 26));
}

// A control placed into a frame lies inside the frame, at twips from the frame's corner,
// and is still found from the window.
TEST_F(FensterBauerTest, InEinemRahmen)
{
    FensterBauer b(&fenster);
    QGroupBox* r = b.Rahmen(QStringLiteral("frmAddress"), 1500, 3000, 4455, 1260, QStringLiteral("Adresse"));
    EXPECT_EQ(b.In(r).Container(), r);
    QLineEdit* txt = b.In(r).Feld(QStringLiteral("txtAddress"), 150, 300, 555, 315);
    EXPECT_EQ(txt->parentWidget(), r);
    EXPECT_EQ(txt->geometry(), QRect(10, 20, 37, 21));
    EXPECT_EQ(txt->mapTo(&fenster, QPoint(0, 0)), QPoint(110, 220));
    EXPECT_EQ(fenster.findChild<QLineEdit*>(QStringLiteral("txtAddress")), txt);
}

// What the builder makes is an ordinary control: QTest drives it.
TEST_F(FensterBauerTest, QTestBedientDieElemente)
{
    FensterBauer b(&fenster);
    auto* knopf = b.Knopf(QStringLiteral("cmdOK"), 0, 0, 1140, 390, QStringLiteral("OK"));
    auto* feld = b.Feld(QStringLiteral("txtUserName"), 0, 600, 2325, 345);
    auto* kasten = b.Kasten(QStringLiteral("chkFunk"), 0, 1200, 1200, 255, QStringLiteral("Funk"));
    fenster.show();
    QSignalSpy klicks(knopf, &QPushButton::clicked);
    QTest::mouseClick(fenster.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    EXPECT_EQ(klicks.count(), 1);
    QTest::keyClicks(fenster.findChild<QLineEdit*>(QStringLiteral("txtUserName")), QStringLiteral("admin"));
    EXPECT_EQ(feld->text(), QStringLiteral("admin"));
    QTest::mouseClick(fenster.findChild<QCheckBox*>(QStringLiteral("chkFunk")), Qt::LeftButton);
    EXPECT_TRUE(kasten->isChecked());
}

} // namespace
