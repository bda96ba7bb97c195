#pragma once

#include "app_card.h"

class AppText;
class QToolButton;

// One salary payment in a list: a green check on a light green tile, the title in bold, the worked hours and the
// day of registration under it, and the amount in bold green at the right ("€ 1500.00"); with a delete tooltip, a
// red delete button after the amount (the pages give one to administrators only).
class SalaryPaymentRow : public AppCard
{
    Q_OBJECT
public:
    SalaryPaymentRow(const QString &title, double workedHours, const QString &dueDate, double amount,
        const QString &deleteToolTip, QWidget *parent = nullptr);

    AppText *titleView() const { return m_title; }
    AppText *subtitleView() const { return m_subtitle; }
    AppText *amountView() const { return m_amount; }
    // Null when the row offers no delete.
    QToolButton *deleteButton() const { return m_delete; }

signals:
    void deleteRequested();

private:
    AppText *m_title = nullptr;
    AppText *m_subtitle = nullptr;
    AppText *m_amount = nullptr;
    QToolButton *m_delete = nullptr;
};
