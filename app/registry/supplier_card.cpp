/*
 * Builds the card for one supplier: the avatar, a column with the name and the optional lines, and
 * the edit and history buttons from CardParts, all inside a content widget set as the card's
 * child. m_lines keeps each line widget it adds so that lines() can read their texts back in
 * order. The card holds its own copy of the supplier and emits that copy with each request.
 */
#include "supplier_card.h"

#include "app_colors.h"
#include "app_text.h"
#include "card_parts.h"
#include "icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

SupplierCard::SupplierCard(const Supplier &supplier, QWidget *parent)
    : AppCard(nullptr, QColor(AppColors::grey300), parent)
    , m_supplier(supplier)
{
    setClickable(true);
    setAccessibleName(supplier.name);
    setCursor(Qt::PointingHandCursor);

    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(16, 10, 8, 10);
    row->setSpacing(16);
    row->addWidget(CardParts::roundAvatar(QStringLiteral("business"), 24, content), 0, Qt::AlignVCenter);

    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    m_name = CardParts::cardText(supplier.name, 17, QFont::Bold, QColor(), content, 1);
    column->addWidget(m_name);
    // The pairs' order is the lines' order, contact before phone; an empty value adds no line, so
    // a supplier with only a phone gets the single line "Tel: " plus the phone.
    for (const auto &[prefix, value] : {std::pair {QStringLiteral("Ref: "), supplier.contactPerson},
             std::pair {QStringLiteral("Tel: "), supplier.phone}}) {
        if (value.isEmpty())
            continue;
        AppText *line = CardParts::cardText(prefix + value, 18, QFont::Normal, QColor(AppColors::grey700), content);
        column->addWidget(line);
        m_lines << line;
    }
    row->addLayout(column, 1);

    // Fills m_edit and m_history through the pointers; the connects below need them, so this call
    // must come first.
    CardParts::addEditAndOpenButtons(
        row, QStringLiteral("Modifica Fornitore"), QStringLiteral("Storico Fatture"), &m_edit, &m_history, content);
    setChild(content);

    connect(m_edit, &QToolButton::clicked, this, [this] { emit editRequested(m_supplier); });
    connect(m_history, &QToolButton::clicked, this, [this] { emit historyRequested(m_supplier); });
    connect(this, &AppCard::clicked, this, [this] { emit historyRequested(m_supplier); });
}

QStringList SupplierCard::lines() const
{
    QStringList texts;
    for (const AppText *line : m_lines)
        texts << line->text();
    return texts;
}
