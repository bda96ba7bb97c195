#pragma once

#include "app_card.h"
#include "column_map.h"

#include <QColor>

class AppText;
class QLabel;

// One delivered job or invoice in the completed-jobs list: a green check when it is paid in full, a red warning
// otherwise; the plate and the customer in bold; "Consegnata il: dd/MM/yyyy" (the delivery date, else the quote's
// date); "Incassato: €<paid> / €<total>" in green or red with the payment method ("N/D" when there is none);
// a forward arrow. A tap opens the vehicle's job history.
class CompletedJobCard : public AppCard
{
    Q_OBJECT
public:
    explicit CompletedJobCard(const ColumnMap &row, QWidget *parent = nullptr);

    const ColumnMap &row() const { return m_row; }
    bool isPaidInFull() const { return m_paidInFull; }
    QString titleText() const;
    QString dateText() const;
    QString collectedText() const;
    QColor collectedColor() const;
    QString methodText() const;
    QString methodIconName() const { return m_methodIcon; }
    QString leadingIconName() const { return m_leadingIcon; }

private:
    ColumnMap m_row;
    bool m_paidInFull = false;
    QString m_methodIcon;
    QString m_leadingIcon;
    AppText *m_title = nullptr;
    AppText *m_date = nullptr;
    AppText *m_collected = nullptr;
    AppText *m_method = nullptr;
};
