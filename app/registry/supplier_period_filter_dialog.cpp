/*
 * Builds the period filter of a supplier page: a year choice of this year and the nine before, and
 * a month choice whose item data is 0 for the whole year and 1 to 12 for the months. "APPLICA"
 * accepts the dialog; year and month then read the current items' data, with 0 becoming no month.
 */
#include "supplier_period_filter_dialog.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_text.h"
#include "clock.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLocale>

namespace {

// Both row labels share this style with font size 18.
AppText *rowLabel(const QString &text, QWidget *parent)
{
    AppText::Style style;
    style.fontSize = 18;
    return new AppText(text, style, parent);
}

} // namespace

QString SupplierPeriodFilterDialog::monthName(int month)
{
    // Names come from the Italian locale in long form and in capitals, whatever the system locale
    // is.
    return QLocale(QLocale::Italian, QLocale::Italy).monthName(month, QLocale::LongFormat).toUpper();
}

SupplierPeriodFilterDialog::SupplierPeriodFilterDialog(int year, std::optional<int> month, QWidget *parent)
    : AppDialog(QStringLiteral("Filtra per Periodo"), static_cast<QWidget *>(nullptr), parent)
{
    setObjectName(QStringLiteral("supplierPeriodFilterDialog"));
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(20);
    m_year = new QComboBox(content);
    m_year->setObjectName(QStringLiteral("yearChoice"));
    m_year->setAccessibleName(QStringLiteral("Anno"));
    const int currentYear = Clock::now().date().year();
    // Ten years, counting down: in 2026 the items run from 2026 to 2017, each carrying its number
    // as data.
    for (int y = currentYear; y > currentYear - 10; --y)
        m_year->addItem(QString::number(y), y);
    // findData gives -1 for a year outside the range, such as 2010 in 2026, and qMax turns that
    // into index 0, the current year.
    m_year->setCurrentIndex(qMax(0, m_year->findData(year)));
    m_month = new QComboBox(content);
    m_month->setObjectName(QStringLiteral("monthChoice"));
    m_month->setAccessibleName(QStringLiteral("Mese"));
    m_month->addItem(QStringLiteral("Tutti i mesi"), 0);
    for (int m = 1; m <= 12; ++m)
        m_month->addItem(monthName(m), m);
    // The index equals the month number because "Tutti i mesi" sits at 0, so March is index 3; no
    // month gives 0, and out-of-range values are clamped into 0 to 12.
    m_month->setCurrentIndex(month ? qBound(0, *month, 12) : 0);
    for (QComboBox *choice : {m_year, m_month}) {
        choice->setMinimumHeight(40);
        choice->setMinimumWidth(180);
    }
    grid->addWidget(rowLabel(QStringLiteral("Anno:"), content), 0, 0);
    grid->addWidget(m_year, 0, 1);
    grid->addWidget(rowLabel(QStringLiteral("Mese:"), content), 1, 0);
    grid->addWidget(m_month, 1, 1);
    grid->setColumnStretch(2, 1);
    setContent(content);

    m_apply = new AppButton(QStringLiteral("APPLICA"));
    m_apply->setBackgroundColor(QColor(AppColors::blueGrey));
    m_apply->setOnPressed([this] { accept(); });
    setActions({m_apply});
}

int SupplierPeriodFilterDialog::year() const
{
    return m_year->currentData().toInt();
}

std::optional<int> SupplierPeriodFilterDialog::month() const
{
    const int m = m_month->currentData().toInt();
    // Data 0 is the whole-year item and becomes nullopt, matching what the page's loader and
    // periodLabel expect.
    return m == 0 ? std::nullopt : std::optional<int>(m);
}
