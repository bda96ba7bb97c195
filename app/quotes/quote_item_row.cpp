/*
 * Builds one editor line as a clickable card whose texts are fixed at construction from the
 * QuoteItem passed in. The row keeps no copy of the line and has no setter, so showing a changed
 * line means building a new row. Its only outputs are editRequested, from a tap on the card or on
 * the edit button, and deleteRequested, from the delete button.
 */
#include "quote_item_row.h"

#include "amounts.h"
#include "app_colors.h"
#include "app_text.h"
#include "icons.h"
#include "quote_editor_helpers.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

using namespace QuoteEditorHelpers;

namespace {

QToolButton *rowButton(const QString &iconName, const QColor &color, const QString &toolTip, QWidget *parent)
{
    return Icons::toolButton(iconName, color, 22, toolTip, 36, parent);
}

} // namespace

QuoteItemRow::QuoteItemRow(const QuoteItem &line, QWidget *parent)
    : AppCard(nullptr, QColor(AppColors::grey300), parent)
{
    setObjectName(QStringLiteral("quoteItemRow"));
    setMargin(QMargins(16, 4, 16, 4));
    setClickable(true);
    setAccessibleName(line.description);

    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(16, 8, 8, 8);
    row->setSpacing(8);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    AppText::Style titleStyle;
    titleStyle.fontSize = 16;
    titleStyle.fontWeight = QFont::Bold;
    titleStyle.overflow = AppText::Overflow::Ellipsis;
    titleStyle.maxLines = 2;
    m_title = new AppText(line.description, titleStyle, content);
    AppText::Style subtitleStyle;
    subtitleStyle.fontSize = 14;
    subtitleStyle.color = QColor(AppColors::grey700);
    m_subtitle = new AppText(
        decimalWithPoint(line.quantity) + QStringLiteral(" x ") + euro(line.unitPrice), subtitleStyle, content);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);

    AppText::Style amountStyle;
    amountStyle.fontSize = 16;
    amountStyle.fontWeight = QFont::Bold;
    // The amount is quantity × unit price worked out here, e.g. 2 × 15.5 = 31, the same product
    // the state sums into the subtotal.
    m_amount = new AppText(euro(line.quantity * line.unitPrice), amountStyle, content);
    // Fixing the minimum width at the text's size hint keeps the amount whole; the texts column,
    // with stretch 1, gives up room instead and its title ellipsizes.
    m_amount->setMinimumWidth(m_amount->sizeHint().width());
    row->addWidget(m_amount, 0, Qt::AlignVCenter);

    m_edit = rowButton(QStringLiteral("edit"), QColor(AppColors::blue), QStringLiteral("Modifica Riga"), content);
    m_delete = rowButton(QStringLiteral("delete"), QColor(AppColors::red), QStringLiteral("Elimina Riga"), content);
    row->addWidget(m_edit, 0, Qt::AlignVCenter);
    row->addWidget(m_delete, 0, Qt::AlignVCenter);
    setChild(content);

    connect(this, &AppCard::clicked, this, &QuoteItemRow::editRequested);
    connect(m_edit, &QToolButton::clicked, this, &QuoteItemRow::editRequested);
    connect(m_delete, &QToolButton::clicked, this, &QuoteItemRow::deleteRequested);
}
