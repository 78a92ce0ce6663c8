/*
 * Turns passwords into salted hash texts and checks entered passwords against stored ones.
 * pwMakeHash writes four parts joined by "$", and pwMatches parses them and derives again with the
 * stored salt and count, so kPwHashIterations can change without breaking older hashes.
 */
#include "database/password_hash.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {

const QString kPrefix = QStringLiteral("pbkdf2-sha256");
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// A larger stored count is taken as damage; without a ceiling one bad value could keep a login
// computing for very long.
constexpr int kMaxIterations = 10000000;

QByteArray derive(const QString& password, const QByteArray& salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              kHashBytes);
}

// Compares without stopping at the first difference.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

struct ParsedHash {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

bool parse(const QString& stored, ParsedHash& out) {
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kPrefix)
        return false;
    bool ok = false;
    out.iterations = parts[1].toInt(&ok);
    if (!ok || out.iterations < 1 || out.iterations > kMaxIterations)
        return false;
    // Decoding stops at a bad character; the lenient default would skip it and yield different
    // bytes.
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // derive gives 32 bytes, so a hash of another length could not match.
    if (!salt || !hash || salt.decoded.isEmpty() || hash.decoded.size() != kHashBytes)
        return false;
    out.salt = salt.decoded;
    out.hash = hash.decoded;
    return true;
}

}  // namespace

bool pwIsHash(const QString& stored) { return stored.startsWith(kPrefix + QLatin1Char('$')); }

QString pwMakeHash(const QString& password, int iterations) {
    QByteArray salt(kSaltBytes, '\0');
    // Fills 16 / 4 = 4 words of 32 bits; kSaltBytes has to stay a multiple of 4.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
    return kPrefix + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$') +
           QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') +
           QString::fromLatin1(derive(password, salt, iterations).toBase64());
}

bool pwMatches(const QString& stored, const QString& entered) {
    if (stored.isEmpty())
        return false;
    // An older clear value is compared directly; replacing it is left to the caller.
    if (!pwIsHash(stored))
        return sameBytes(stored.toUtf8(), entered.toUtf8());
    ParsedHash h;
    if (!parse(stored, h))
        return false;
    return sameBytes(derive(entered, h.salt, h.iterations), h.hash);
}
