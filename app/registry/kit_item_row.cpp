/*
 * Builds one row card for a kit item. On the left, the title sits over a subtitle with the
 * quantity and the unit price. On the right are the line total and an edit button. The row and the
 * button share one lambda that owns the moved callback and runs it only when it is set.
 */
#include "kit_item_row.h"

#include "amounts.h"
#include "app_colors.h"
#include "app_text.h"
#include "card_parts.h"
#include "icons.h"
#include "quote_editor_helpers.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

using CardParts::cardText;
using namespace QuoteEditorHelpers;

KitItemRow::KitItemRow(const StandardJobItem &item, std::function<void()> onEdit, QWidget *parent)
    : AppCard(nullptr, QColor(AppColors::grey300), parent)
    , m_item(item)
{
    setMargin(QMargins(16, 4, 16, 4));
    setClickable(true);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(item.name);

    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(16, 8, 8, 8);
    row->setSpacing(8);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = cardText(item.name, 16, QFont::Bold, QColor(), content, 2);
    m_subtitle = cardText(decimalWithPoint(item.quantity) + QStringLiteral(" x € ") + amountText(item.price), 14,
        QFont::Normal, QColor(AppColors::grey700), content);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);

    // The total is worked out here from the item and is not read from storage. For example,
    // quantity 2 and price 15.5 give euro(31.0).
    m_total = cardText(euro(item.quantity * item.price), 16, QFont::Bold, QColor(), content);
    // Pinning the minimum width to the text's current size hint keeps the total from being
    // narrowed when the title needs room.
    m_total->setMinimumWidth(m_total->sizeHint().width());
    row->addWidget(m_total, 0, Qt::AlignVCenter);
    m_edit = Icons::toolButton(
        QStringLiteral("edit"), QColor(AppColors::blueGrey), 22, QStringLiteral("Modifica o Elimina"), 36, content);
    row->addWidget(m_edit, 0, Qt::AlignVCenter);
    setChild(content);

    // Each connect stores its own copy of this lambda, so the button and the card each hold a copy
    // of the callback.
    const auto edit = [onEdit = std::move(onEdit)] {
        if (onEdit)
            onEdit();
    };
    connect(m_edit, &QToolButton::clicked, this, edit);
    connect(this, &AppCard::clicked, this, edit);
}
