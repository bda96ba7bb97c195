#pragma once

#include "scaffold.h"

#include <QPointer>
#include <QToolButton>

class QToolButton;
class UpdateCheck;

// The home page of a signed-in user: the brand header, the three action tiles and the quick-access grid.
// After its first frame it looks for a newer release and starts the cloud-drive backup when it can.
class DashboardScreen : public Scaffold
{
    Q_OBJECT
public:
    explicit DashboardScreen(QWidget *parent = nullptr);
    // Starts reading the picture under the grid on another thread, so that the first dashboard finds it read.
    static void readPictureAhead();

    bool updateAvailable() const { return m_updateAvailable; }
    QString latestVersion() const { return m_latestVersion; }
    QToolButton *updateButton() const { return m_updateButton; }
    bool isCheckingForUpdate() const { return !m_updateCheck.isNull(); }

    void checkForUpdate();
    void startDriveBackupSilently();
    void showUpdateDialog();
    // Opens the end drawer on a new agenda panel.
    void openAgenda();

signals:
    // The start tasks have been started (once per page).
    void startTasksStarted();

private:
    QWidget *buildBody();
    QWidget *buildQuickAccessGrid();
    void open(const QString &screen, bool asDialog = false);

    bool m_updateAvailable = false;
    QString m_latestVersion;
    QPointer<QToolButton> m_updateButton;
    QPointer<UpdateCheck> m_updateCheck;
};
