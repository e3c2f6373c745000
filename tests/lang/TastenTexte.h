#pragma once
// The on-screen keyboards whose character keys type their own caption: a key's language
// text is at once what it shows and what it adds to the box being edited.
#include "support/Elemente.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace ruxtest {

struct TastenFall {
    const char* name;
    QByteArray datei;  // the language file
    int taste;
    const char* beschriftung;
    const char* getippt;  // the box after pressing the key on "AB"
};

inline void PrintTo(const TastenFall& f, std::ostream* os)
{
    *os << f.name;
}

inline std::string TastenFallName(const ::testing::TestParamInfo<TastenFall>& i)
{
    return i.param.name;
}

// Key Taste(c.taste) of window f shows c.beschriftung, and a press with box Feld holding
// "AB" leaves c.getippt in it.
inline void TasteTipptIhrenText(QWidget* f, const char* Feld, const TastenFall& c)
{
    auto* taste = Element<QAbstractButton>(f, QStringLiteral("Taste%1").arg(c.taste));
    EXPECT_EQ(taste->text(), QString::fromUtf8(c.beschriftung));
    auto* feld = Element<QLineEdit>(f, Feld);
    feld->setText(QStringLiteral("AB"));
    QTest::mouseClick(taste, Qt::LeftButton);
    EXPECT_EQ(feld->text(), QString::fromUtf8(c.getippt));
}

} // namespace ruxtest
