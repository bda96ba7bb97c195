/*
 * Lays out one employee as a clickable card: an avatar, name and subtitle lines, and the edit and
 * history buttons. Each button and the card's own click emit a signal carrying the stored copy of
 * the employee. The page decides what to open from that signal.
 */
#include "employee_card.h"

#include "amounts.h"
#include "app_colors.h"
#include "app_text.h"
#include "card_parts.h"
#include "icons.h"
#include "staff_view_helpers.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

QString EmployeeCard::subtitleText(const Employee &employee)
{
    // An empty role still gives the separator, as " | Base: €0.00" for a new employee with no role
    // and no base.
    return employee.role + QStringLiteral(" | Base: ") + euroText(employee.baseSalary);
}

EmployeeCard::EmployeeCard(const Employee &employee, QWidget *parent)
    : AppCard(nullptr, QColor(AppColors::grey300), parent)
    , m_employee(employee)
{
    setClickable(true);
    setAccessibleName(employee.name);

    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(16, 10, 8, 10);
    row->setSpacing(16);
    row->addWidget(CardParts::roundAvatar(QStringLiteral("person"), 26, content), 0, Qt::AlignVCenter);

    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    m_name = makeOneLineText(employee.name, 17, QFont::Bold, QColor(), content);
    m_subtitle = makeOneLineText(subtitleText(employee), 15, QFont::Normal, QColor(AppColors::grey700), content);
    lines->addWidget(m_name);
    lines->addWidget(m_subtitle);
    row->addLayout(lines, 1);

    // Fills m_edit and m_history through the pointers, so this must run before the connects below.
    CardParts::addEditAndOpenButtons(
        row, QStringLiteral("Modifica Dipendente"), QStringLiteral("Storico Buste paga"), &m_edit, &m_history, content);
    setChild(content);

    connect(m_edit, &QToolButton::clicked, this, [this] { emit editRequested(m_employee); });
    connect(m_history, &QToolButton::clicked, this, [this] { emit historyRequested(m_employee); });
    // A tap anywhere on the card does the same as the history arrow.
    connect(this, &AppCard::clicked, this, [this] { emit historyRequested(m_employee); });
}
