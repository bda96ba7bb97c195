#include "employee_card.h"

#include "app_colors.h"
#include "app_text.h"
#include "icons.h"
#include "staff_view_helpers.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kAvatarSize = 44;

} // namespace

QString EmployeeCard::subtitleText(const Employee &employee)
{
    return employee.role + QStringLiteral(" | Base: €") + QString::number(employee.baseSalary, 'f', 2);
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
    row->addWidget(makeIconAvatar(QStringLiteral("person"), QColor(AppColors::blueGrey700),
                       QColor(AppColors::blueGrey100), kAvatarSize, content),
        0, Qt::AlignVCenter);

    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    m_name = makeOneLineText(employee.name, 17, QFont::Bold, QColor(), content);
    m_subtitle = makeOneLineText(subtitleText(employee), 15, QFont::Normal, QColor(AppColors::grey700), content);
    lines->addWidget(m_name);
    lines->addWidget(m_subtitle);
    row->addLayout(lines, 1);

    m_edit = Icons::toolButton(
        QStringLiteral("edit"), QColor(AppColors::blueGrey), 22, QStringLiteral("Modifica Dipendente"), 40, content);
    m_history = Icons::toolButton(QStringLiteral("arrow_forward_ios"), QColor(AppColors::grey600), 22,
        QStringLiteral("Storico Buste paga"), 40, content);
    row->addWidget(m_edit, 0, Qt::AlignVCenter);
    row->addWidget(m_history, 0, Qt::AlignVCenter);
    setChild(content);

    connect(m_edit, &QToolButton::clicked, this, [this] { emit editRequested(m_employee); });
    connect(m_history, &QToolButton::clicked, this, [this] { emit historyRequested(m_employee); });
    connect(this, &AppCard::clicked, this, [this] { emit historyRequested(m_employee); });
}
