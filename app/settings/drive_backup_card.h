#pragma once

#include "backup_card.h"

#include <functional>

class AppButton;
class AppText;
class QLabel;

// "Backup Cloud (Google Drive)": whether the automatic backups to the cloud drive run (a green dot and "Attivo"
// while the drive is connected, a grey one and "Non attivo" otherwise) and one button, "COLLEGA GOOGLE DRIVE" while
// not connected, "GESTISCI GOOGLE DRIVE" while connected. The cloud-drive service gives the actions of the two
// buttons through setOnConnect and setOnManage; a button whose action is not given stays disabled.
class DriveBackupCard : public BackupCard
{
    Q_OBJECT
public:
    explicit DriveBackupCard(QWidget *parent = nullptr);

    void setDriveConnected(bool connected);
    bool driveConnected() const { return m_connected; }
    void setOnConnect(std::function<void()> onConnect);
    void setOnManage(std::function<void()> onManage);

    QString statusText() const;
    AppButton *button() const { return m_button; }

private:
    void refresh();

    bool m_connected = false;
    std::function<void()> m_onConnect;
    std::function<void()> m_onManage;
    QLabel *m_dot = nullptr;
    AppText *m_status = nullptr;
    AppButton *m_button = nullptr;
};
