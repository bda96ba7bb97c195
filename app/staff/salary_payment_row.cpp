/*
 * A card row for one salary payment: a badge, a title over a subtitle, the amount, and an optional
 * delete button, all in one content widget handed to AppCard through setChild(). The subtitle text
 * comes from SalaryHelpers::paymentSubtitle() with the hours and date, the amount from
 * amountText() behind "€ ". The delete button exists only when a tooltip is given; its click is
 * forwarded as deleteRequested(), and m_delete stays null otherwise.
 */
#include "salary_payment_row.h"

#include "amounts.h"
#include "app_colors.h"
#include "app_text.h"
#include "card_parts.h"
#include "icons.h"
#include "salary_helpers.h"
#include "staff_view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

SalaryPaymentRow::SalaryPaymentRow(const QString &title, double workedHours, const QString &dueDate, double amount,
    const QString &deleteToolTip, QWidget *parent)
    : AppCard(nullptr, QColor(AppColors::grey300), parent)
{
    // The title doubles as the card's accessible name.
    setAccessibleName(title);
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(12, 10, 8, 10);
    row->setSpacing(14);

    QLabel *tile = CardParts::iconBadge(
        QStringLiteral("check_circle"), QColor(AppColors::green), QColor(AppColors::green50), content);
    row->addWidget(tile, 0, Qt::AlignVCenter);

    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    m_title = makeOneLineText(title, 16, QFont::Bold, QColor(), content);
    m_subtitle = makeOneLineText(
        SalaryHelpers::paymentSubtitle(workedHours, dueDate), 14, QFont::Normal, QColor(AppColors::grey700), content);
    lines->addWidget(m_title);
    lines->addWidget(m_subtitle);
    // Stretch 1 gives the text column all spare width, so long titles are cut there rather than
    // pushing the amount out.
    row->addLayout(lines, 1);

    m_amount = makeOneLineText(
        QStringLiteral("€ ") + amountText(amount), 16, QFont::Bold, QColor(AppColors::green700), content);
    // Fixed width keeps the amount whole while the column beside it shrinks.
    m_amount->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    row->addWidget(m_amount, 0, Qt::AlignVCenter);
    // An empty tooltip is the signal for no delete button.
    if (!deleteToolTip.isEmpty()) {
        m_delete = Icons::toolButton(QStringLiteral("delete"), QColor(AppColors::red), 22, deleteToolTip, 40, content);
        // Signal-to-signal connection: the row only relays the click.
        connect(m_delete, &QToolButton::clicked, this, &SalaryPaymentRow::deleteRequested);
        row->addWidget(m_delete, 0, Qt::AlignVCenter);
    }
    setChild(content);
}
