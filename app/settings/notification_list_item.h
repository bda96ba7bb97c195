#pragma once

#include "column_map.h"

#include <QWidget>

class AppText;
class QToolButton;

// One row of the notifications list: a round icon (an orange calendar for an appointment, a blue bell
// otherwise), the title in bold, the message and, except for appointments, the time the row was added; a red
// button at the right deletes the row.
class NotificationListItem : public QWidget
{
    Q_OBJECT
public:
    explicit NotificationListItem(const ColumnMap &row, QWidget *parent = nullptr);

    qint64 id() const { return m_id; }
    // The date line as shown ("dd/MM/yyyy - HH:mm" or "Data sconosciuta"); empty when the row has none.
    QString dateText() const;
    QToolButton *deleteButton() const { return m_delete; }

signals:
    void deleteRequested(qint64 id);

private:
    qint64 m_id = 0;
    AppText *m_date = nullptr;
    QToolButton *m_delete = nullptr;
};
