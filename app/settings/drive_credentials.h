#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The OAuth client of the program as the deployment configures it: the asset
// "assets/keys/client_secret_desktop.json" in the layout of Google's client-secret file, member "installed"
// (or "web" when it is absent). Read again at every sign-in and every restore of the sign-in.
struct DriveClientIdentity
{
    QString clientId;
    QString clientSecret; // may be empty
};

inline const QString kDriveClientConfigAsset = QStringLiteral("assets/keys/client_secret_desktop.json");

// Throws std::runtime_error with an Italian reason when the asset cannot be read or names no client id.
DriveClientIdentity readDriveClientIdentity();

// The credentials of a signed-in Google account. Stored once, right after an interactive sign-in, as one JSON
// object under "google_drive_token" in the secure store.
struct DriveCredentials
{
    QString accessToken;
    QDateTime expiry; // UTC
    QString refreshToken; // null when Google gave none
    QStringList scopes;
    QString tokenType;

    // {"accessToken", "expiry" (ISO-8601 UTC), "refreshToken" (text or null), "scopes", "tokenType"}
    QString toStoredText() const;
    // Throws std::runtime_error when the text is not such an object.
    static DriveCredentials fromStoredText(const QString &text);
};

inline const QString kDriveTokenKey = QStringLiteral("google_drive_token");
