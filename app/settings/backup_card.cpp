/*
 * Builds a card with an icon and a bold title in a row and a wrapped grey description beneath, all
 * in one column that callers can add widgets to.
 */
#include "backup_card.h"

#include "app_colors.h"
#include "app_text.h"
#include "icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

BackupCard::BackupCard(
    const QString &iconName, const QColor &iconColor, const QString &title, const QString &description, QWidget *parent)
    : AppCard(parent)
{
    setMargin(QMargins(0, 8, 0, 8));
    setAccessibleName(title);
    auto *content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(20, 20, 20, 20);
    m_column->setSpacing(12);

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(12);
    titleRow->addWidget(Icons::label(iconName, iconColor, 28, content));
    AppText::Style titleStyle;
    titleStyle.fontSize = 18;
    titleStyle.fontWeight = QFont::Bold;
    m_title = new AppText(title, titleStyle, content);
    titleRow->addWidget(m_title, 1);
    m_column->addLayout(titleRow);

    AppText::Style textStyle;
    textStyle.fontSize = 15;
    textStyle.color = QColor(AppColors::grey700);
    m_description = new AppText(description, textStyle, content);
    m_description->setWordWrap(true);
    m_column->addWidget(m_description);
    setChild(content);
}

void BackupCard::insertUnderTitle(QWidget *widget)
{
    // Index 1 is just after the title row, so the widget lands above the description. A second
    // call puts its widget above the first one.
    m_column->insertWidget(1, widget);
}
