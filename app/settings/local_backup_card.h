#pragma once

#include "backup_card.h"

class AppButton;

// "Backup Locale": the export and the restore of the database file, as the row LocalBackupButtons of two equally
// wide buttons, "ESPORTA IN LOCALE" and "RIPRISTINA DA LOCALE".
class LocalBackupCard : public BackupCard
{
    Q_OBJECT
public:
    explicit LocalBackupCard(QWidget *parent = nullptr);

    AppButton *exportButton() const { return m_export; }
    AppButton *restoreButton() const { return m_restore; }

private:
    AppButton *m_export = nullptr;
    AppButton *m_restore = nullptr;
};
