/*
 * Converts between QString and bytes in a legacy code page. FromAnsi and ToAnsi use one
 * process-wide code page name guarded by a mutex, while FromCodePage and ToCodePage take the name
 * from the caller and leave that shared name alone. Both ways run through a converter cached per
 * thread, and windows-1252 steps in when a name cannot be opened.
 */
#include "platform/CodePage.h"

#include <QMutex>
#include <QStringDecoder>
#include <QStringEncoder>

namespace rux::platform {

namespace {

QMutex& codePageMutex()
{
    static QMutex m;
    return m;
}

QString& stationCodePage()
{
    static QString name = QStringLiteral("windows-1252");
    return name;
}

// Opening a converter costs more than converting a settings line, so each thread keeps
// the last one it used; the state is reset before every call.
struct DecoderCache {
    QString name;
    QStringDecoder decoder;
};
struct EncoderCache {
    QString name;
    QStringEncoder encoder;
};

// The cache belongs to the calling thread, so no lock is needed. The reference is good only until
// the next call on that thread, which resets the decoder or replaces it.
QStringDecoder& decoderFor(const QString& codePage)
{
    thread_local DecoderCache cache;
    if (cache.name != codePage || !cache.decoder.isValid()) {
        cache.decoder = QStringDecoder(codePage.toLatin1().constData());
        if (!cache.decoder.isValid())
            cache.decoder = QStringDecoder("windows-1252");
        // Stores the name asked for even when the fallback was opened, so an unknown name is not
        // looked up again on every call.
        cache.name = codePage;
    }
    cache.decoder.resetState();
    return cache.decoder;
}

QStringEncoder& encoderFor(const QString& codePage)
{
    thread_local EncoderCache cache;
    if (cache.name != codePage || !cache.encoder.isValid()) {
        cache.encoder = QStringEncoder(codePage.toLatin1().constData());
        if (!cache.encoder.isValid())
            cache.encoder = QStringEncoder("windows-1252");
        cache.name = codePage;
    }
    cache.encoder.resetState();
    return cache.encoder;
}

} // namespace

void SetCodePage(const QString& name)
{
    QMutexLocker lock(&codePageMutex());
    // An unknown name would silently turn every file into replacement characters.
    if (name.isEmpty() || !QStringDecoder(name.toLatin1().constData()).isValid())
        stationCodePage() = QStringLiteral("windows-1252");
    else
        stationCodePage() = name;
}

// Returns a copy made under the lock, so conversions run unlocked and a later SetCodePage does not
// disturb one already under way.
QString CodePage()
{
    QMutexLocker lock(&codePageMutex());
    return stationCodePage();
}

QString CodePageOfCharset(int charset)
{
    switch (charset) {
    case 0:   // ANSI
    case 1:   // default
        return QStringLiteral("windows-1252");
    case 128: return QStringLiteral("CP932");         // Shift-JIS as Windows has it
    case 129: return QStringLiteral("windows-949");   // Hangul
    case 134: return QStringLiteral("GBK");
    case 136: return QStringLiteral("Big5");
    case 161: return QStringLiteral("windows-1253");
    case 162: return QStringLiteral("windows-1254");
    case 163: return QStringLiteral("windows-1258");
    case 177: return QStringLiteral("windows-1255");
    case 178: return QStringLiteral("windows-1256");
    case 186: return QStringLiteral("windows-1257");
    case 204: return QStringLiteral("windows-1251");
    case 222: return QStringLiteral("windows-874");
    case 238: return QStringLiteral("windows-1250");
    // Unlisted numbers get the same answer as 0 and 1, so the result is never empty.
    default:  return QStringLiteral("windows-1252");
    }
}

QString FromCodePage(const QByteArray& bytes, const QString& codePage)
{
    if (bytes.isEmpty())
        return QString();
    return decoderFor(codePage).decode(bytes);
}

QByteArray ToCodePage(const QString& text, const QString& codePage)
{
    if (text.isEmpty())
        return QByteArray();
    return encoderFor(codePage).encode(text);
}

// Tells whether a byte opens a two-byte character. 0xB1 does in GBK, but in CP932 it lies between
// the two lead ranges and stands alone, so the answer there is false. For a code page not named
// here it is false for every byte.
bool IsLeadByte(char byte, const QString& codePage)
{
    // Where char is signed, 0x83 would be negative and fail the range test below.
    const auto b = static_cast<unsigned char>(byte);
    if (b < 0x81 || b == 0xFF)
        return false;
    if (codePage.compare(QLatin1String("CP932"), Qt::CaseInsensitive) == 0
        || codePage.compare(QLatin1String("Shift_JIS"), Qt::CaseInsensitive) == 0)
        return b <= 0x9F || (b >= 0xE0 && b <= 0xFC);
    for (const char* dbcs : {"GBK", "Big5", "windows-949", "windows-936", "windows-950", "GB2312"})
        if (codePage.compare(QLatin1String(dbcs), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString FromAnsi(const QByteArray& bytes)
{
    return FromCodePage(bytes, CodePage());
}

QByteArray ToAnsi(const QString& text)
{
    return ToCodePage(text, CodePage());
}

} // namespace rux::platform
