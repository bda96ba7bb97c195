/*
 * Builds one clickable row of the completed-jobs list from a database row. The constructor reads
 * the total, the paid amount, the dates and the payment method from the ColumnMap. Whether the job
 * is paid in full picks green or red. It lays out an icon badge, three text lines and an arrow
 * inside a content widget handed to AppCard. The row is kept so a click can open the vehicle
 * history, and the accessors read back the built texts and the chosen icon names.
 */
#include "completed_job_card.h"

#include "amounts.h"
#include "app_colors.h"
#include "app_text.h"
#include "icons.h"
#include "job_rows.h"
#include "quote_editor_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace QuoteEditorHelpers;

CompletedJobCard::CompletedJobCard(const ColumnMap &row, QWidget *parent)
    : AppCard(parent)
    , m_row(row)
{
    setObjectName(QStringLiteral("completedJobCard"));
    setClickable(true);
    setCursor(Qt::PointingHandCursor);
    const double total = row.value(QStringLiteral("total")).toDouble();
    const double paid = row.value(QStringLiteral("paidAmount")).toDouble();
    // This one flag sets the border, the badge, the leading icon and the colour of the collected
    // line together.
    m_paidInFull = JobRows::isPaidInFull(paid, total);
    setBorderColor(QColor(m_paidInFull ? AppColors::green100 : AppColors::red100));
    const QColor color(m_paidInFull ? AppColors::green700 : AppColors::red);

    auto *content = new QWidget;
    // Mouse events pass through the content, so a click on a label still reaches the card and the
    // clicked signal fires anywhere on the row.
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *line = new QHBoxLayout(content);
    line->setContentsMargins(16, 10, 12, 10);
    line->setSpacing(16);

    m_leadingIcon = m_paidInFull ? QStringLiteral("check_circle") : QStringLiteral("warning");
    QLabel *leading = Icons::badge(m_leadingIcon, QColor(m_paidInFull ? AppColors::green : AppColors::red), 24,
        QColor(m_paidInFull ? AppColors::green50 : AppColors::red50), 44, 22, content);
    line->addWidget(leading, 0, Qt::AlignVCenter);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    m_title = styledText(JobRows::titleText(row), 17, QFont::Bold, QColor(AppColors::darkText), content);
    m_title->setOverflow(AppText::Overflow::Ellipsis);
    m_title->setMaxLines(1);
    texts->addWidget(m_title);
    const QVariant delivered = row.value(QStringLiteral("deliveryDate"));
    // A null delivery date falls back to the quote's date column; a delivered row shows its
    // delivery date.
    const QString date = delivered.isNull() ? row.value(QStringLiteral("date")).toString() : delivered.toString();
    m_date = styledText(
        QStringLiteral("Consegnata il: ") + shownDate(date), 14, QFont::Normal, QColor(AppColors::grey700), content);
    texts->addWidget(m_date);

    auto *payment = new QHBoxLayout;
    payment->setSpacing(6);
    m_collected
        = styledText(QStringLiteral("Incassato: €") + amountText(paid) + QStringLiteral(" / €") + amountText(total), 14,
            QFont::Bold, color, content);
    payment->addWidget(m_collected);
    const QVariant method = row.value(QStringLiteral("paymentMethod"));
    // Only the cash method gets the payments icon. Any other value, including a missing method,
    // shows the card icon, so a null method reads N/D beside a card icon.
    m_methodIcon = method.toString() == kCashPayment ? QStringLiteral("payments") : QStringLiteral("credit_card");
    payment->addSpacing(8);
    payment->addWidget(Icons::label(m_methodIcon, QColor(AppColors::grey600), 16, content));
    m_method = styledText(method.isNull() ? QStringLiteral("N/D") : method.toString(), 12, QFont::Normal,
        QColor(AppColors::grey600), content);
    payment->addWidget(m_method);
    payment->addStretch(1);
    texts->addLayout(payment);
    line->addLayout(texts, 1);

    line->addWidget(Icons::label(QStringLiteral("arrow_forward_ios"), QColor(AppColors::grey500), 16, content), 0,
        Qt::AlignVCenter);
    setChild(content);

    // Built last, once every text exists, from the same strings the accessors return.
    setAccessibleName(titleText() + QStringLiteral(", ") + dateText() + QStringLiteral(", ") + collectedText());
    connect(this, &AppCard::clicked, this, [this] { openVehicleHistoryFromRow(this, m_row); });
}

QString CompletedJobCard::titleText() const
{
    return m_title->text();
}

QString CompletedJobCard::dateText() const
{
    return m_date->text();
}

QString CompletedJobCard::collectedText() const
{
    return m_collected->text();
}

QColor CompletedJobCard::collectedColor() const
{
    return m_collected->color();
}

QString CompletedJobCard::methodText() const
{
    return m_method->text();
}
