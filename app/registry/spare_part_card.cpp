/*
 * Builds one clickable catalogue card for a spare part. It holds an icon badge, three text lines,
 * the right-aligned sale price and an edit button, all in one content widget handed to AppCard.
 * The card keeps a copy of the part and emits editRequested with it, both from the edit button and
 * from a click on the card itself.
 */
#include "spare_part_card.h"

#include "amounts.h"
#include "app_colors.h"
#include "app_text.h"
#include "card_parts.h"
#include "icons.h"
#include "quote_editor_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using CardParts::cardText;

SparePartCard::SparePartCard(const SparePart &part, QWidget *parent)
    : AppCard(nullptr, QColor(AppColors::grey300), parent)
    , m_part(part)
{
    setClickable(true);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(part.name);

    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(16, 10, 8, 10);
    row->setSpacing(16);
    row->addWidget(CardParts::iconBadge(QStringLiteral("inventory_2"), QColor(AppColors::orange800),
                       QColor(AppColors::orange50), content),
        0, Qt::AlignVCenter);

    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    m_name = cardText(part.name, 17, QFont::Bold, QColor(), content, 2);
    // An empty code shows "N/D".
    m_code = cardText(QStringLiteral("Codice: ") + (part.code.isEmpty() ? QStringLiteral("N/D") : part.code), 15,
        QFont::Normal, QColor(), content, 1);
    m_cost = cardText(QStringLiteral("Costo acquisto: €") + amountText(part.priceBuy), 14, QFont::Normal,
        QColor(AppColors::grey600), content, 1);
    lines->addWidget(m_name);
    lines->addWidget(m_code);
    lines->addWidget(m_cost);
    row->addLayout(lines, 1);

    auto *sale = new QVBoxLayout;
    sale->setSpacing(0);
    AppText *caption = cardText(QStringLiteral("Prezzo Vendita"), 12, QFont::Normal, QColor(AppColors::grey), content);
    caption->setTextAlign(Qt::AlignRight);
    m_price = cardText(
        QStringLiteral("€ ") + amountText(part.priceSell), 17, QFont::Bold, QColor(AppColors::green700), content);
    m_price->setTextAlign(Qt::AlignRight);
    // The price keeps at least the width of its own text, so a long name cannot squeeze it. The
    // name column, added with stretch 1, takes the extra space.
    m_price->setMinimumWidth(m_price->sizeHint().width());
    // The stretches above and below centre the caption and price vertically within the row.
    sale->addStretch(1);
    sale->addWidget(caption, 0, Qt::AlignRight);
    sale->addWidget(m_price, 0, Qt::AlignRight);
    sale->addStretch(1);
    row->addLayout(sale);

    m_edit = Icons::toolButton(
        QStringLiteral("edit"), QColor(AppColors::blueGrey), 22, QStringLiteral("Modifica"), 40, content);
    row->addWidget(m_edit, 0, Qt::AlignVCenter);
    setChild(content);

    connect(m_edit, &QToolButton::clicked, this, [this] { emit editRequested(m_part); });
    connect(this, &AppCard::clicked, this, [this] { emit editRequested(m_part); });
}
