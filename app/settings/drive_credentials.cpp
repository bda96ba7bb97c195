/*
 * Reads the program's OAuth client identity from a bundled JSON asset, and turns a signed-in
 * account's credentials into one compact JSON text and back. readDriveClientIdentity takes the
 * "installed" member, or "web" when that is absent, and refuses an asset that names no client id.
 * toStoredText and fromStoredText are inverses. fromStoredText refuses text that lacks an access
 * token or a token type, or that has no valid expiry. Every refusal is a std::runtime_error with
 * an Italian reason.
 */
#include "drive_credentials.h"

#include "assets.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

DriveClientIdentity readDriveClientIdentity()
{
    const QByteArray bytes = Assets::read(kDriveClientConfigAsset);
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    // Text that cannot be parsed and JSON whose top level is not an object are both refused here.
    if (!document.isObject())
        throw std::runtime_error(
            (kDriveClientConfigAsset + QStringLiteral(" non è un file JSON valido: ") + parseError.errorString())
                .toStdString());
    const QJsonObject root = document.object();
    // When neither member exists, value() is undefined and toObject() gives an empty object, so
    // clientId ends up empty and the check below throws.
    const QJsonObject client = root.contains(QStringLiteral("installed"))
        ? root.value(QStringLiteral("installed")).toObject()
        : root.value(QStringLiteral("web")).toObject();
    DriveClientIdentity identity;
    // Trimmed, so an id made only of spaces counts as missing. The secret is kept as given and may
    // be empty.
    identity.clientId = client.value(QStringLiteral("client_id")).toString().trimmed();
    identity.clientSecret = client.value(QStringLiteral("client_secret")).toString();
    if (identity.clientId.isEmpty())
        throw std::runtime_error((QStringLiteral("manca il client_id di Google in ") + kDriveClientConfigAsset
            + QStringLiteral(": la configurazione del client OAuth non è stata fornita con il programma"))
                                     .toStdString());
    return identity;
}

QString DriveCredentials::toStoredText() const
{
    QJsonObject object;
    object.insert(QStringLiteral("accessToken"), accessToken);
    // Converted to UTC before formatting, so the text always carries the UTC marker and
    // fromStoredText reads back the same instant.
    object.insert(QStringLiteral("expiry"), expiry.toUTC().toString(Qt::ISODateWithMs));
    // A null refresh token is written as JSON null, which fromStoredText skips, leaving the field
    // null again.
    object.insert(QStringLiteral("refreshToken"), refreshToken.isNull() ? QJsonValue() : QJsonValue(refreshToken));
    object.insert(QStringLiteral("scopes"), QJsonArray::fromStringList(scopes));
    object.insert(QStringLiteral("tokenType"), tokenType);
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

DriveCredentials DriveCredentials::fromStoredText(const QString &text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        throw std::runtime_error("le credenziali salvate non sono un oggetto JSON");
    const QJsonObject object = document.object();
    DriveCredentials credentials;
    credentials.accessToken = object.value(QStringLiteral("accessToken")).toString();
    // A missing or malformed "expiry" yields an invalid QDateTime, which the check further down
    // refuses.
    credentials.expiry = QDateTime::fromString(object.value(QStringLiteral("expiry")).toString(), Qt::ISODateWithMs);
    const QJsonValue refresh = object.value(QStringLiteral("refreshToken"));
    if (refresh.isString())
        credentials.refreshToken = refresh.toString();
    // A missing or non-array "scopes" gives an empty list, and non-string entries become empty
    // strings.
    for (const QJsonValue &scope : object.value(QStringLiteral("scopes")).toArray())
        credentials.scopes.append(scope.toString());
    credentials.tokenType = object.value(QStringLiteral("tokenType")).toString();
    // Only the access token and token type are required; the refresh token and scopes may be
    // absent.
    if (credentials.accessToken.isEmpty() || credentials.tokenType.isEmpty())
        throw std::runtime_error("le credenziali salvate sono incomplete");
    if (!credentials.expiry.isValid())
        throw std::runtime_error("la scadenza delle credenziali salvate non è una data valida");
    return credentials;
}
