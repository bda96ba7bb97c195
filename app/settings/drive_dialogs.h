#pragma once

#include "app_dialog.h"
#include "warning_confirm_dialog.h"

class AppButton;
class QPushButton;

// "Gestisci Google Drive": the three operations on a connected drive. Each button closes the dialog first; the
// settings screen then starts the operation.
class DriveManageDialog : public AppDialog
{
    Q_OBJECT
public:
    explicit DriveManageDialog(QWidget *parent = nullptr);

    AppButton *backupNowButton() const { return m_backupNow; }
    AppButton *restoreButton() const { return m_restore; }
    QPushButton *changeAccountButton() const { return m_changeAccount; }

signals:
    void backupNowChosen();
    void restoreChosen();
    void changeAccountChosen();

private:
    AppButton *m_backupNow = nullptr;
    AppButton *m_restore = nullptr;
    QPushButton *m_changeAccount = nullptr;
};

// A dialog that shows work in progress: a progress indicator, what is being done and "ANNULLA". The work closes
// it with finish(); "ANNULLA" closes it and asks the work to stop. It cannot be dismissed otherwise.
class CloudProgressDialog : public AppDialog
{
    Q_OBJECT
public:
    CloudProgressDialog(const QString &title, const QString &text, QWidget *parent = nullptr);
    void finish();
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    void cancelRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    QPushButton *m_cancel = nullptr;
    bool m_finishing = false;
};

// "Backup Cloud": the upload of a manual backup is on its way.
class CloudBackupProgressDialog : public CloudProgressDialog
{
    Q_OBJECT
public:
    explicit CloudBackupProgressDialog(QWidget *parent = nullptr);
};

// "Restore Cloud": the newest backup is being downloaded.
class CloudRestoreProgressDialog : public CloudProgressDialog
{
    Q_OBJECT
public:
    explicit CloudRestoreProgressDialog(QWidget *parent = nullptr);
};

// "ATTENZIONE: Sovrascrittura Cloud": the last question before the newest backup on the drive replaces the
// database and the program closes.
class CloudRestoreConfirmDialog : public WarningConfirmDialog
{
    Q_OBJECT
public:
    explicit CloudRestoreConfirmDialog(QWidget *parent = nullptr);
};

// "⚠️ ATTENZIONE: Scollega Account": the question before the Google account is disconnected.
class DisconnectDriveDialog : public WarningConfirmDialog
{
    Q_OBJECT
public:
    explicit DisconnectDriveDialog(QWidget *parent = nullptr);
};
