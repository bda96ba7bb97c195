#include "password_hash.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace {

constexpr int kDefaultIterations = 600000;
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
const QString kScheme = QStringLiteral("pbkdf2-sha256");

int &configuredIterations()
{
    static int iterations = kDefaultIterations;
    return iterations;
}

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    const QByteArray secret = password.toUtf8();
    QByteArray key(kKeyBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()),
            reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()), iterations, EVP_sha256(),
            kKeyBytes, reinterpret_cast<unsigned char *>(key.data()))
        != 1)
        throw std::runtime_error("PBKDF2 failed");
    return key;
}

struct ParsedHash
{
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

bool parse(const QString &stored, ParsedHash &out)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != kScheme)
        return false;
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    if (!ok || iterations < 1 || parts.at(1) != QString::number(iterations))
        return false;
    const auto salt = QByteArray::fromBase64Encoding(parts.at(2).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto key = QByteArray::fromBase64Encoding(parts.at(3).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !key || salt.decoded.size() != kSaltBytes || key.decoded.size() != kKeyBytes)
        return false;
    out = {iterations, salt.decoded, key.decoded};
    return true;
}

} // namespace

int passwordHashIterations()
{
    return configuredIterations();
}

void setPasswordHashIterations(int iterations)
{
    configuredIterations() = iterations >= 1 ? iterations : kDefaultIterations;
}

QString hashPassword(const QString &password)
{
    QByteArray salt(kSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), kSaltBytes) != 1)
        throw std::runtime_error("no random bytes for the password salt");
    const int iterations = configuredIterations();
    return kScheme + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$')
        + QString::fromLatin1(salt.toBase64()) + QLatin1Char('$')
        + QString::fromLatin1(derive(password, salt, iterations).toBase64());
}

bool isPasswordHash(const QString &stored)
{
    ParsedHash parsed;
    return parse(stored, parsed);
}

bool verifyPassword(const QString &password, const QString &stored)
{
    ParsedHash parsed;
    if (!parse(stored, parsed)) {
        // A value written before passwords were hashed: compared as it stands.
        const QByteArray a = password.toUtf8();
        const QByteArray b = stored.toUtf8();
        return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
    }
    const QByteArray key = derive(password, parsed.salt, parsed.iterations);
    return CRYPTO_memcmp(key.constData(), parsed.key.constData(), size_t(kKeyBytes)) == 0;
}
