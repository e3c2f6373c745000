#include "platform/Secret.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <sodium.h>

#include <atomic>
#include <cstring>

namespace rux::platform {

namespace {

std::atomic<SecretHashCost> kosten{SecretHashCost::Interactive};

bool sodiumBereit()
{
    static const bool bereit = sodium_init() >= 0;
    return bereit;
}

// The clear text as bytes, wiped when it goes out of scope.
class KlarBytes {
public:
    explicit KlarBytes(const QString& s) : b_(s.toUtf8()) {}
    ~KlarBytes() { sodium_memzero(b_.data(), size_t(b_.size())); }
    KlarBytes(const KlarBytes&) = delete;
    KlarBytes& operator=(const KlarBytes&) = delete;
    const QByteArray& bytes() const { return b_; }

private:
    QByteArray b_;
};

QByteArray digestOf(const QByteArray& salt, const QByteArray& clear)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(salt);
    hash.addData(clear);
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

bool verifyRux1(const QString& stored, const QByteArray& entered)
{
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

bool verifyArgon2(const QString& stored, const QByteArray& entered)
{
    if (!sodiumBereit())
        return false;
    // libsodium reads the hash from a buffer of its full size, terminated inside it.
    const QByteArray text = stored.toLatin1();
    if (text.size() >= qsizetype(crypto_pwhash_STRBYTES) || text.contains('\0'))
        return false;
    char buffer[crypto_pwhash_STRBYTES] = {};
    memcpy(buffer, text.constData(), size_t(text.size()));
    // Recomputes the hash with the parameters it carries and compares in constant time.
    return crypto_pwhash_str_verify(buffer, entered.constData(), (unsigned long long)entered.size()) == 0;
}

} // namespace

void SetSecretHashCost(SecretHashCost cost)
{
    kosten = cost;
}

QString HashSecret(const QString& clear)
{
    if (!sodiumBereit())
        return {};
    unsigned long long ops = kSecretInteractivePasses;
    size_t mem = kSecretInteractiveMemory;
    if (kosten == SecretHashCost::Minimum) {
        ops = crypto_pwhash_OPSLIMIT_MIN;
        mem = crypto_pwhash_MEMLIMIT_MIN;
    }
    const KlarBytes klar(clear);
    char out[crypto_pwhash_STRBYTES] = {};
    if (crypto_pwhash_str_alg(out, klar.bytes().constData(), (unsigned long long)klar.bytes().size(), ops, mem,
                              crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        return {};
    return QString::fromLatin1(out);
}

bool IsHashedSecret(const QString& stored)
{
    return stored.startsWith(QLatin1String(kSecretPrefix)) || stored.startsWith(QLatin1String(kSecretArgon2Prefix));
}

bool SecretNeedsRehash(const QString& stored)
{
    if (stored.isEmpty())
        return false;
    if (!stored.startsWith(QLatin1String(kSecretArgon2Prefix)))
        return true;
    // "$argon2id$v=19$m=<KiB>,...": a hash made with more memory than the lane now uses.
    static const QRegularExpression speicher(QStringLiteral(R"(^\$argon2id\$v=\d+\$m=(\d+),)"));
    const QRegularExpressionMatch m = speicher.match(stored);
    bool ok = false;
    const qulonglong kib = m.hasMatch() ? m.captured(1).toULongLong(&ok) : 0;
    return ok && kib > kSecretInteractiveMemory / 1024;
}

bool VerifySecret(const QString& stored, const QString& entered)
{
    const KlarBytes klar(entered);
    if (stored.startsWith(QLatin1String(kSecretArgon2Prefix)))
        return verifyArgon2(stored, klar.bytes());
    if (stored.startsWith(QLatin1String(kSecretPrefix)))
        return verifyRux1(stored, klar.bytes());
    // Older files hold the code in the clear; an empty stored code matches only an empty
    // entry (and an empty entry nothing else).
    return sameBytes(stored.toUtf8(), klar.bytes());
}

} // namespace rux::platform
