/*
 * Gives the addresses the drive backup talks to: the build settings, unless setDriveEndpoints has
 * stored an override in a function-local static, which resetDriveEndpoints clears.
 */
#include "drive_endpoints.h"

#include "build_settings.h"

#include <optional>

namespace {
std::optional<DriveEndpoints> &endpointsOverride()
{
    static std::optional<DriveEndpoints> endpoints;
    return endpoints;
}
} // namespace

DriveEndpoints driveEndpoints()
{
    // Once set, the override replaces every address at once, not single fields.
    if (endpointsOverride())
        return *endpointsOverride();
    return DriveEndpoints {
        QUrl(QString::fromUtf8(BuildSettings::oauthAuthorizationAddress)),
        QUrl(QString::fromUtf8(BuildSettings::oauthTokenAddress)),
        QUrl(QString::fromUtf8(BuildSettings::driveApiAddress)),
        QUrl(QString::fromUtf8(BuildSettings::driveUploadAddress)),
        QString::fromUtf8(BuildSettings::connectivityHost),
    };
}

void setDriveEndpoints(const DriveEndpoints &endpoints)
{
    endpointsOverride() = endpoints;
}

void resetDriveEndpoints()
{
    endpointsOverride().reset();
}
