#pragma once
// Files compared whole, byte for byte, with a golden copy under tests/network/data/.
//
// The one thing a golden copy cannot hold is the station's regional date format (the
// result file writes the date of its heading and of a record's start as the system locale
// has it): the copy holds @DATUM@ there, which the comparison replaces with the fixed test date in the system's
// short format before it compares. With RUX_GOLDEN_SCHREIBEN set in the environment the
// test writes what it got as the new golden copy instead (review the difference before
// committing it).
#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <QString>
#include <gtest/gtest.h>
#include <string>

namespace ruxtest {

inline QString GoldenPfad(const QString& name)
{
    return QStringLiteral(RUX_SOURCE_DIR "/tests/network/data/") + name;
}

// The date the tests that compare with golden copies set the lane's clock to.
inline QDate GoldenDatum()
{
    return QDate(2026, 3, 14);
}

// Compares ist with the golden file name; the message shows both as text.
inline void MitGoldenVergleichen(const QByteArray& ist, const QString& name)
{
    const QByteArray datum = QLocale::system().toString(GoldenDatum(), QLocale::ShortFormat).toLatin1();
    const QString pfad = GoldenPfad(name);
    if (qEnvironmentVariableIsSet("RUX_GOLDEN_SCHREIBEN")) {
        QByteArray golden = ist;
        golden.replace(datum, "@DATUM@");
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << pfad.toStdString();
        f.write(golden);
        return;
    }
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "golden file missing: " << pfad.toStdString();
    QByteArray soll = f.readAll();
    soll.replace("@DATUM@", datum);
    EXPECT_EQ(std::string(ist.constData(), size_t(ist.size())), std::string(soll.constData(), size_t(soll.size())))
        << "differs from " << pfad.toStdString();
}

} // namespace ruxtest
