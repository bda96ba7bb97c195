#pragma once

#include "app_card.h"

class AppText;
class QVBoxLayout;

// A card of the "Backup Database" section: an icon and a bold title in a row, a grey description under them, and
// below that whatever the card adds to its column.
class BackupCard : public AppCard
{
    Q_OBJECT
public:
    BackupCard(const QString &iconName, const QColor &iconColor, const QString &title, const QString &description,
        QWidget *parent = nullptr);

    AppText *titleView() const { return m_title; }
    AppText *descriptionView() const { return m_description; }

protected:
    // Adds a row after the title, before the description.
    void insertUnderTitle(QWidget *widget);
    QVBoxLayout *column() const { return m_column; }

private:
    AppText *m_title = nullptr;
    AppText *m_description = nullptr;
    QVBoxLayout *m_column = nullptr;
};
