#pragma once

#include "app_card.h"
#include "column_map.h"

#include <QColor>

class AppText;
class QLabel;

// The colour of a quote's status: grey for "bozza", orange for "in attesa", blue for "in lavorazione", in any
// letter case; grey for anything else.
QColor quoteStatusColor(const QString &status);

// One open quote in the jobs-in-progress list: a circle with an assignment icon in the status colour, the plate
// and the customer in bold, "Data: dd/MM/yyyy | Totale: €…" (the stored total, without VAT), the status as a
// badge and a forward arrow. A tap opens the vehicle's job history.
class InProgressQuoteCard : public AppCard
{
    Q_OBJECT
public:
    explicit InProgressQuoteCard(const ColumnMap &row, QWidget *parent = nullptr);

    const ColumnMap &row() const { return m_row; }
    QString titleText() const;
    QString detailText() const;
    QString badgeText() const;
    QColor statusColor() const { return m_color; }

private:
    ColumnMap m_row;
    QColor m_color;
    AppText *m_title = nullptr;
    AppText *m_detail = nullptr;
    QLabel *m_badge = nullptr;
};
