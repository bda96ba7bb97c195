#pragma once

#include "app_dialog.h"

// Tells that a newer version exists; "Scarica Ora" opens the product's web site in the browser.
class UpdateAvailableDialog : public AppDialog
{
    Q_OBJECT
public:
    UpdateAvailableDialog(const QString &latestVersion, QWidget *parent = nullptr);
    QString message() const { return m_message; }
    void openDownloadPage();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_message;
};
