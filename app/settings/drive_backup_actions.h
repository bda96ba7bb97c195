#pragma once

#include <QObject>
#include <QPointer>

class DriveBackupCard;
class SettingsScreen;

// The operations behind the cloud-drive card of the settings screen: connecting Google Drive, and on a connected
// drive the dialog that backs the database up at once, restores the newest backup or disconnects the account.
// The work on the drive is the service's; these turn its answers into the screen's state and message bars, each
// shown only while the screen is.
class DriveBackupActions : public QObject
{
    Q_OBJECT
public:
    DriveBackupActions(SettingsScreen *screen, DriveBackupCard *card);

    void connectDrive();
    void openDriveManageDialog();
    void backupToCloudNow();
    void restoreFromCloud();
    void confirmDisconnectDrive();

    // Where the restore puts the download: "temp_cloud_restore.db" in the system's temporary folder.
    static QString cloudRestoreFile();

private:
    QPointer<SettingsScreen> m_screen;
};
