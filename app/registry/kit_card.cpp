/*
 * Builds the card for one standard job kit: a horizontal row with a badge, the name, an edit
 * button and an arrow, set as the card's child. Each callback is captured by value in a lambda
 * that checks for an empty function before calling it, so either one may be left empty.
 */
#include "kit_card.h"

#include "app_colors.h"
#include "app_text.h"
#include "card_parts.h"
#include "icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

KitCard::KitCard(const StandardJob &kit, std::function<void()> onOpen, std::function<void()> onEdit, QWidget *parent)
    : AppCard(nullptr, QColor(AppColors::grey300), parent)
    , m_kit(kit)
{
    setClickable(true);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(kit.name);

    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(16, 10, 8, 10);
    row->setSpacing(16);
    row->addWidget(CardParts::iconBadge(
                       QStringLiteral("work_history"), QColor(AppColors::purple), QColor(AppColors::purple50), content),
        0, Qt::AlignVCenter);
    m_name = CardParts::cardText(kit.name, 17, QFont::Bold, QColor(), content, 2);
    // The name gets stretch 1, so it takes the row's spare width and the two buttons stay at their
    // size at the right end.
    row->addWidget(m_name, 1, Qt::AlignVCenter);

    m_edit = Icons::toolButton(
        QStringLiteral("edit"), QColor(AppColors::blueGrey), 22, QStringLiteral("Modifica o Elimina Kit"), 40, content);
    m_open = Icons::toolButton(QStringLiteral("arrow_forward_ios"), QColor(AppColors::grey600), 22,
        QStringLiteral("Vedi Ricambi"), 40, content);
    row->addWidget(m_edit, 0, Qt::AlignVCenter);
    row->addWidget(m_open, 0, Qt::AlignVCenter);
    setChild(content);

    connect(m_edit, &QToolButton::clicked, this, [onEdit] {
        if (onEdit)
            onEdit();
    });
    // One lambda serves both the arrow and a click on the card, so both routes run the same
    // onOpen.
    const auto open = [onOpen] {
        if (onOpen)
            onOpen();
    };
    connect(m_open, &QToolButton::clicked, this, open);
    connect(this, &AppCard::clicked, this, open);
}
