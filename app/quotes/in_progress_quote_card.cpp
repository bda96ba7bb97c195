/*
 * Draws one quote row, given as a column map, as a clickable card. The card has an icon badge and
 * a status badge coloured by status, a one-line title from JobRows::titleText, and a detail line
 * with the date and total. Clicking opens the vehicle history through openVehicleHistoryFromRow,
 * using the row stored at construction. quoteStatusColor picks the colour from the status text,
 * ignoring case.
 */
#include "in_progress_quote_card.h"

#include "amounts.h"
#include "app_colors.h"
#include "app_text.h"
#include "card_parts.h"
#include "icons.h"
#include "job_rows.h"
#include "quote_editor_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace QuoteEditorHelpers;

QColor quoteStatusColor(const QString &status)
{
    // Lowercasing lets "IN ATTESA" and "In attesa" both map to orange. Any other status, including
    // an empty one, maps to grey.
    const QString key = status.toLower();
    if (key == QLatin1String("in attesa"))
        return QColor(AppColors::orange);
    if (key == QLatin1String("in lavorazione"))
        return QColor(AppColors::blue);
    return QColor(AppColors::grey);
}

InProgressQuoteCard::InProgressQuoteCard(const ColumnMap &row, QWidget *parent)
    : AppCard(nullptr, QColor(AppColors::grey300), parent)
    , m_row(row)
{
    setObjectName(QStringLiteral("inProgressQuoteCard"));
    setClickable(true);
    setCursor(Qt::PointingHandCursor);
    const QString status = row.value(QStringLiteral("status")).toString();
    m_color = quoteStatusColor(status);

    auto *content = new QWidget;
    // Clicks pass through the content to the card, so the whole surface triggers AppCard::clicked.
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *line = new QHBoxLayout(content);
    line->setContentsMargins(16, 10, 12, 10);
    line->setSpacing(16);

    QLabel *leading = Icons::badge(
        QStringLiteral("assignment"), m_color, 24, AppColors::withOpacity(m_color, 0.15), 44, 22, content);
    line->addWidget(leading, 0, Qt::AlignVCenter);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    m_title = styledText(JobRows::titleText(row), 17, QFont::Bold, QColor(AppColors::darkText), content);
    m_title->setOverflow(AppText::Overflow::Ellipsis);
    // The title is cut to a single line with an ellipsis, so a long title never pushes the badge
    // or arrow away.
    m_title->setMaxLines(1);
    texts->addWidget(m_title);
    m_detail = styledText(QStringLiteral("Data: ") + shownDate(row.value(QStringLiteral("date")).toString())
            + QStringLiteral(" | Totale: €") + amountText(row.value(QStringLiteral("total")).toDouble()),
        14, QFont::Normal, QColor(AppColors::grey700), content);
    texts->addWidget(m_detail);
    line->addLayout(texts, 1);

    // The badge shows the status in upper case, so a row with no status gets an empty badge in
    // grey.
    m_badge = CardParts::textBadge(status.toUpper(), m_color, content);
    m_badge->setObjectName(QStringLiteral("statusBadge"));
    line->addWidget(m_badge, 0, Qt::AlignVCenter);
    line->addWidget(Icons::label(QStringLiteral("arrow_forward_ios"), QColor(AppColors::grey500), 16, content), 0,
        Qt::AlignVCenter);
    setChild(content);

    // Screen readers hear title, detail and badge joined by commas, in that order.
    setAccessibleName(titleText() + QStringLiteral(", ") + detailText() + QStringLiteral(", ") + badgeText());
    // The click uses m_row, the copy taken when the card was built, not any later state of the
    // list.
    connect(this, &AppCard::clicked, this, [this] { openVehicleHistoryFromRow(this, m_row); });
}

QString InProgressQuoteCard::titleText() const
{
    return m_title->text();
}

QString InProgressQuoteCard::detailText() const
{
    return m_detail->text();
}

QString InProgressQuoteCard::badgeText() const
{
    return m_badge->text();
}
