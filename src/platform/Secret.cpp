#include "platform/Secret.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace rux::platform {

namespace {

constexpr int kSaltBytes = 16;

QByteArray digestOf(const QByteArray& salt, const QString& clear)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(salt);
    hash.addData(clear.toUtf8());
    return hash.result();
}

// Compares every byte whatever the first difference, so the time taken does not tell
// how much of an entry was right.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    unsigned diff = unsigned(a.size() ^ b.size());
    const qsizetype n = qMax(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char x = i < a.size() ? uchar(a.at(i)) : 0;
        const unsigned char y = i < b.size() ? uchar(b.at(i)) : 0;
        diff |= unsigned(x ^ y);
    }
    return diff == 0;
}

} // namespace

QString HashSecret(const QString& clear)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
    return QLatin1String(kSecretPrefix) + QString::fromLatin1(salt.toHex()) + QLatin1Char('$')
        + QString::fromLatin1(digestOf(salt, clear).toHex());
}

bool IsHashedSecret(const QString& stored)
{
    return stored.startsWith(QLatin1String(kSecretPrefix));
}

bool VerifySecret(const QString& stored, const QString& entered)
{
    if (!IsHashedSecret(stored)) {
        // Older files hold the code in the clear; an empty stored code matches only an
        // empty entry (and an empty entry nothing else).
        return sameBytes(stored.toUtf8(), entered.toUtf8());
    }
    const QString body = stored.mid(qsizetype(qstrlen(kSecretPrefix)));
    const qsizetype dollar = body.indexOf(QLatin1Char('$'));
    if (dollar <= 0)
        return false;
    const QByteArray salt = QByteArray::fromHex(body.left(dollar).toLatin1());
    const QByteArray expected = QByteArray::fromHex(body.mid(dollar + 1).toLatin1());
    if (salt.isEmpty() || expected.size() != 32)
        return false;
    return sameBytes(digestOf(salt, entered), expected);
}

} // namespace rux::platform
