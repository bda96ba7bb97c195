#include "password_hash.h"

#include <QByteArray>
#include <QLibrary>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/opensslv.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace {

constexpr int kDefaultIterations = 600000;
// A stored work factor outside these bounds is refused: a hash written with billions of rounds would hold the
// sign-in for minutes.
constexpr int kMinIterations = 1000;
constexpr int kMaxIterations = 10000000;
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
const QString kScheme = QStringLiteral("pbkdf2-sha256");

int &configuredIterations()
{
    static int iterations = kDefaultIterations;
    return iterations;
}

int &derivations()
{
    static int count = 0;
    return count;
}

// What is taken from OpenSSL's libcrypto. The library is loaded the first time a password is hashed or checked,
// not with the program: most starts check none (a shop that asks for no login), and loading it is a good part
// of the start otherwise.
struct Crypto
{
    decltype(&PKCS5_PBKDF2_HMAC) pbkdf2HmacSha = nullptr;
    decltype(&EVP_sha256) sha256 = nullptr;
    decltype(&RAND_bytes) randomBytes = nullptr;
    decltype(&CRYPTO_memcmp) constantTimeCompare = nullptr;
};

const Crypto &crypto()
{
    static const Crypto loaded = [] {
        QLibrary library(QStringLiteral("crypto"), OPENSSL_VERSION_MAJOR);
        Crypto c;
        c.pbkdf2HmacSha = reinterpret_cast<decltype(c.pbkdf2HmacSha)>(library.resolve("PKCS5_PBKDF2_HMAC"));
        c.sha256 = reinterpret_cast<decltype(c.sha256)>(library.resolve("EVP_sha256"));
        c.randomBytes = reinterpret_cast<decltype(c.randomBytes)>(library.resolve("RAND_bytes"));
        c.constantTimeCompare = reinterpret_cast<decltype(c.constantTimeCompare)>(library.resolve("CRYPTO_memcmp"));
        return c;
    }();
    if (!loaded.pbkdf2HmacSha || !loaded.sha256 || !loaded.randomBytes || !loaded.constantTimeCompare)
        throw std::runtime_error("OpenSSL's libcrypto could not be loaded");
    return loaded;
}

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    ++derivations();
    const QByteArray secret = password.toUtf8();
    QByteArray key(kKeyBytes, '\0');
    const Crypto &c = crypto();
    if (c.pbkdf2HmacSha(secret.constData(), int(secret.size()),
            reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()), iterations, c.sha256(),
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

enum class Form { Hash, MalformedHash, Clear };

// A value is a hash when every piece is well formed. One whose scheme, salt and key are well formed but whose
// work factor is not a number within the bounds is a malformed hash: never a clear password.
Form parse(const QString &stored, ParsedHash &out)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != kScheme)
        return Form::Clear;
    const auto salt = QByteArray::fromBase64Encoding(parts.at(2).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto key = QByteArray::fromBase64Encoding(parts.at(3).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !key || salt.decoded.size() != kSaltBytes || key.decoded.size() != kKeyBytes)
        return Form::Clear;
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    if (!ok || iterations < kMinIterations || iterations > kMaxIterations || parts.at(1) != QString::number(iterations))
        return Form::MalformedHash;
    out = {iterations, salt.decoded, key.decoded};
    return Form::Hash;
}

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, '\0');
    if (crypto().randomBytes(reinterpret_cast<unsigned char *>(bytes.data()), count) != 1)
        throw std::runtime_error("no random bytes for the password salt");
    return bytes;
}

} // namespace

int passwordHashIterations()
{
    return configuredIterations();
}

void setPasswordHashIterations(int iterations)
{
    configuredIterations() = iterations >= kMinIterations ? qMin(iterations, kMaxIterations) : kDefaultIterations;
}

int passwordDerivationCount()
{
    return derivations();
}

QString hashPassword(const QString &password)
{
    const QByteArray salt = randomBytes(kSaltBytes);
    const int iterations = configuredIterations();
    return kScheme + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$')
        + QString::fromLatin1(salt.toBase64()) + QLatin1Char('$')
        + QString::fromLatin1(derive(password, salt, iterations).toBase64());
}

bool isPasswordHash(const QString &stored)
{
    ParsedHash parsed;
    return parse(stored, parsed) == Form::Hash;
}

bool verifyPassword(const QString &password, const QString &stored)
{
    ParsedHash parsed;
    switch (parse(stored, parsed)) {
    case Form::Hash: {
        const QByteArray key = derive(password, parsed.salt, parsed.iterations);
        return crypto().constantTimeCompare(key.constData(), parsed.key.constData(), size_t(kKeyBytes)) == 0;
    }
    case Form::MalformedHash:
        spendPasswordCheck(password);
        return false;
    case Form::Clear:
        break;
    }
    // A value written before passwords were hashed: compared as it stands, after the same work as a hash
    // takes, so that the time of an answer tells nothing of how the password is stored.
    spendPasswordCheck(password);
    const QByteArray a = password.toUtf8();
    const QByteArray b = stored.toUtf8();
    return a.size() == b.size() && crypto().constantTimeCompare(a.constData(), b.constData(), size_t(a.size())) == 0;
}

void spendPasswordCheck(const QString &password)
{
    // A derivation at the current work factor against a random salt: the cost of checking a real hash.
    derive(password, randomBytes(kSaltBytes), configuredIterations());
}
