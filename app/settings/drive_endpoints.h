#pragma once

#include <QString>
#include <QUrl>

// Where the cloud-drive backup talks to Google: the build settings, which tests point at servers on 127.0.0.1.
struct DriveEndpoints
{
    QUrl authorization; // the consent page
    QUrl token; // the OAuth 2.0 token endpoint
    QUrl api; // Drive v3, e.g. https://www.googleapis.com/drive/v3
    QUrl upload; // Drive v3 uploads
    QString connectivityHost; // the public host name that the connectivity test looks up
};

DriveEndpoints driveEndpoints();
void setDriveEndpoints(const DriveEndpoints &endpoints);
// Back to the build settings.
void resetDriveEndpoints();
