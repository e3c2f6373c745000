// The field reader asks its device for what the device holds, never for a whole block:
// Qt reserves the full size of a read before it reads, so a few bytes must not cost a
// block each time the buffer is refilled.
#include "config/TextDatei.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// A buffer that notes the largest read it was asked for.
class MessPuffer : public QBuffer {
public:
    qint64 groessteAnfrage = 0;

protected:
    qint64 readData(char* daten, qint64 max) override
    {
        groessteAnfrage = std::max(groessteAnfrage, max);
        return QBuffer::readData(daten, max);
    }
};

TEST(SeqFeldLeser, AsksTheDeviceOnlyForWhatItHolds)
{
    for (const QByteArray& inhalt : {QByteArray("\"a\",b\r\n12\r\n"), QByteArray(100 * 1024, 'x')}) {
        MessPuffer puffer;
        puffer.setData(inhalt);
        ASSERT_TRUE(puffer.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        rux::SeqFeldLeser leser(&puffer);
        rux::SeqFeld feld;
        qsizetype bytes = 0;
        int felder = 0;
        while (leser.Naechstes(feld)) {
            bytes += feld.Roh.size();
            ++felder;
        }
        EXPECT_LE(puffer.groessteAnfrage, std::min<qint64>(inhalt.size(), 64 * 1024)) << inhalt.size();
        EXPECT_EQ(felder, inhalt.size() > 100 ? 1 : 3);
        EXPECT_EQ(bytes, inhalt.size() > 100 ? inhalt.size() : 4);
    }
}

} // namespace
