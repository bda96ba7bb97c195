/*
 * A dialog choosing a year and an optional month with two combo boxes whose item data carries the
 * value. Index-change handlers copy each choice into m_year and m_month; "APPLICA" emits these and
 * then accepts. The public constructor delegates to the protected one with the default title and
 * the whole-year entry text.
 */
#include "salary_period_filter_dialog.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_text.h"
#include "choice_box.h"
#include "clock.h"
#include "salary_helpers.h"

#include <QComboBox>
#include <QGridLayout>

namespace {

AppText *caption(const QString &text, QWidget *parent)
{
    AppText::Style style;
    style.fontSize = 16;
    style.fontWeight = QFont::Bold;
    return new AppText(text, style, parent);
}

} // namespace

// Delegates so both constructors share a single build of the dialog.
SalaryPeriodFilterDialog::SalaryPeriodFilterDialog(int year, std::optional<int> month, QWidget *parent)
    : SalaryPeriodFilterDialog(
        QStringLiteral("Filtra per Periodo"), QStringLiteral("Tutti i mesi"), year, month, parent)
{
}

SalaryPeriodFilterDialog::SalaryPeriodFilterDialog(
    const QString &title, const QString &wholeYear, int year, std::optional<int> month, QWidget *parent)
    : AppDialog(title, static_cast<QWidget *>(nullptr), parent)
    , m_year(year)
    , m_month(month)
{
    setObjectName(QStringLiteral("salaryPeriodFilterDialog"));
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(16);

    m_yearChoice = new ChoiceBox(QString(), content);
    m_yearChoice->setAccessibleName(QStringLiteral("Anno"));
    const int currentYear = Clock::now().date().year();
    // Ten years, newest first: from the current year Y down to Y - 9.
    for (int y = currentYear; y > currentYear - 10; --y)
        m_yearChoice->addItem(QString::number(y), y);
    // A year outside those ten matches no item; findData() gives -1 and no entry is selected,
    // while m_year keeps the given year.
    m_yearChoice->setCurrentIndex(m_yearChoice->findData(year));

    m_monthChoice = new ChoiceBox(QString(), content);
    m_monthChoice->setAccessibleName(QStringLiteral("Mese"));
    // Shown when no month index is selected.
    m_monthChoice->setPlaceholderText(wholeYear);
    // Data 0 stands for "no month"; the change handler maps it back to nullopt.
    m_monthChoice->addItem(wholeYear, 0);
    for (int m = 1; m <= 12; ++m)
        m_monthChoice->addItem(SalaryHelpers::monthName(m).toUpper(), m);
    // value_or(0) turns an absent month into the whole-year entry.
    m_monthChoice->setCurrentIndex(m_monthChoice->findData(month.value_or(0)));

    grid->addWidget(caption(QStringLiteral("Anno:"), content), 0, 0);
    grid->addWidget(m_yearChoice, 0, 1);
    grid->addWidget(caption(QStringLiteral("Mese:"), content), 1, 0);
    grid->addWidget(m_monthChoice, 1, 1);
    grid->setColumnStretch(1, 1);
    setContent(content);

    // Connected only after the initial indices are set, so seeding the boxes does not overwrite
    // m_year and m_month.
    connect(
        m_yearChoice, &QComboBox::currentIndexChanged, this, [this] { m_year = m_yearChoice->currentData().toInt(); });
    connect(m_monthChoice, &QComboBox::currentIndexChanged, this, [this] {
        const int m = m_monthChoice->currentData().toInt();
        // Zero, including the 0 that toInt() gives for an empty selection, becomes nullopt.
        m_month = m ? std::optional<int>(m) : std::nullopt;
    });

    m_apply = new AppButton(QStringLiteral("APPLICA"));
    connect(m_apply, &QPushButton::clicked, this, [this] {
        // Emitted before accept(), so receivers act while the dialog still exists.
        emit applied(m_year, m_month);
        accept();
    });
    setActions({m_apply});
}
