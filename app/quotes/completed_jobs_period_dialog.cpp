/*
 * Shows a year drop-down and a month drop-down, both starting from the completed-jobs period that
 * AppDataState holds. On Applica it hands the chosen pair back to AppDataState as a filter, then
 * closes. Each item stores its number in its data, so apply reads numbers rather than labels, with
 * 0 standing for no choice.
 */
#include "completed_jobs_period_dialog.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_data_state.h"
#include "app_text.h"
#include "clock.h"
#include "debug_log.h"
#include "holder_registry.h"
#include "quote_editor_helpers.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLocale>

namespace {

constexpr int kYears = 10;

AppText *caption(const QString &text, QWidget *parent)
{
    AppText::Style style;
    style.fontSize = 16;
    style.fontWeight = QFont::Bold;
    return new AppText(text, style, parent);
}

} // namespace

QString CompletedJobsPeriodDialog::monthName(int month)
{
    // The year and the day only make the date valid; for 3 the Italian long name gives MARZO.
    return QLocale(QLocale::Italian, QLocale::Italy).toString(QDate(2000, month, 1), QStringLiteral("MMMM")).toUpper();
}

CompletedJobsPeriodDialog::CompletedJobsPeriodDialog(QWidget *parent)
    : AppDialog(QStringLiteral("Filtra per Periodo"), nullptr, parent)
{
    setObjectName(QStringLiteral("completedJobsPeriodDialog"));
    const AppDataState *data = holder<AppDataState>();
    const std::optional<int> year = data ? data->completedYear() : std::nullopt;
    const std::optional<int> month = data ? data->completedMonth() : std::nullopt;

    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(12);

    m_year = new QComboBox(content);
    m_year->setAccessibleName(QStringLiteral("Anno"));
    const int currentYear = Clock::now().date().year();
    // With the clock in 2025 the items run from 2025 down to 2016, newest first.
    for (int y = currentYear; y > currentYear - kYears; --y)
        m_year->addItem(QString::number(y), y);
    // A year outside the ten offered leaves the choice empty.
    m_year->setCurrentIndex(year ? m_year->findData(*year) : -1);
    grid->addWidget(caption(QStringLiteral("Anno:"), content), 0, 0);
    grid->addWidget(m_year, 0, 1);

    m_month = new QComboBox(content);
    m_month->setAccessibleName(QStringLiteral("Mese"));
    m_month->setPlaceholderText(QStringLiteral("Tutti i mesi"));
    m_month->addItem(QStringLiteral("Tutti i mesi"), 0);
    for (int m = 1; m <= 12; ++m)
        m_month->addItem(monthName(m), m);
    // Item 0 carries 0 and items 1 to 12 carry their month, so the index equals the month. A
    // missing month picks Tutti i mesi; one outside 1 to 12 leaves the box on its placeholder.
    m_month->setCurrentIndex(month ? m_month->findData(*month) : 0);
    grid->addWidget(caption(QStringLiteral("Mese:"), content), 1, 0);
    grid->addWidget(m_month, 1, 1);
    grid->setColumnStretch(1, 1);
    setContent(content);

    m_apply = new AppButton(QStringLiteral("Applica"));
    m_apply->setObjectName(QStringLiteral("applyPeriodButton"));
    m_apply->setBackgroundColor(QColor(AppColors::green));
    m_apply->setOnPressed([this] { apply(); });
    setActions({m_apply});
    new DialogBarrier(this);
}

void CompletedJobsPeriodDialog::apply()
{
    CompletedJobsFilter filter;
    // An empty year box sends 0; the month sends 0 both when its box is empty and when Tutti i
    // mesi is chosen.
    filter.year = m_year->currentIndex() < 0 ? 0 : m_year->currentData().toInt();
    filter.month = m_month->currentIndex() < 0 ? 0 : m_month->currentData().toInt();
    runOrLogFailure(QStringLiteral("Errore nel caricamento dei lavori completati: "), [&filter] {
        if (AppDataState *data = holder<AppDataState>())
            data->setCompletedJobsFilter(filter);
    });
    // The dialog closes once the filter call returns, whether or not the holder existed.
    accept();
}
