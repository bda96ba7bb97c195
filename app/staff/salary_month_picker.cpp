/*
 * A modal picker of one month in a year, made of a year row (two arrow buttons around the year's
 * text) over a four-column grid of twelve month cells. The arrows only move m_year and relabel it
 * through showYear(); the cells are built once, so the blue cell stays on the month read from the
 * clock at construction whatever year is shown. A tap reads m_year at that moment, stores the
 * first day of that month in m_chosen, emits monthChosen() and accepts the dialog. pick() builds a
 * picker that deletes itself on close, opens it without blocking and forwards the date to a
 * callback only while the calling widget still exists.
 */
#include "salary_month_picker.h"

#include "app_colors.h"
#include "app_text.h"
#include "clock.h"
#include "icons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Labels indexed by month minus one, so month 1 reads kShortNames[0].
const char *const kShortNames[] = {"Gen", "Feb", "Mar", "Apr", "Mag", "Giu", "Lug", "Ago", "Set", "Ott", "Nov", "Dic"};

// A month cell, twice as wide as it is high at any width.
class MonthCell : public QPushButton
{
public:
    MonthCell(const QString &text, QWidget *parent)
        : QPushButton(text, parent)
    {
        // Expanding horizontally with height-for-width set, so the grid's layout asks
        // heightForWidth() and the cell keeps its two-to-one shape as the dialog widens.
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        setMinimumWidth(56);
        setCursor(Qt::PointingHandCursor);
        // Without this a push button inside a dialog becomes an auto-default button, and Enter
        // would click whichever month cell has focus.
        setAutoDefault(false);
        setAccessibleName(text);
    }
    bool hasHeightForWidth() const override { return true; }
    // Integer halving: a cell laid out 96 wide is 48 high, one 57 wide is 28 high.
    int heightForWidth(int width) const override { return width / 2; }
    QSize sizeHint() const override { return {96, 48}; }
};

} // namespace

SalaryMonthPicker::SalaryMonthPicker(QWidget *parent)
    : AppDialog(QStringLiteral("Seleziona Periodo"), static_cast<QWidget *>(nullptr), parent)
    , m_year(Clock::now().date().year())
    , m_currentMonth(Clock::now().date().month())
{
    setObjectName(QStringLiteral("salaryMonthPicker"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto *yearRow = new QHBoxLayout;
    m_previous = Icons::toolButton(
        QStringLiteral("chevron_left"), QColor(AppColors::grey800), 28, QStringLiteral("Anno precedente"), 44, content);
    m_next = Icons::toolButton(QStringLiteral("chevron_right"), QColor(AppColors::grey800), 28,
        QStringLiteral("Anno successivo"), 44, content);
    AppText::Style yearStyle;
    yearStyle.fontSize = 20;
    yearStyle.fontWeight = QFont::Bold;
    yearStyle.textAlign = Qt::AlignCenter;
    m_yearView = new AppText(QString(), yearStyle, content);
    yearRow->addWidget(m_previous);
    yearRow->addWidget(m_yearView, 1);
    yearRow->addWidget(m_next);
    column->addLayout(yearRow);

    auto *grid = new QGridLayout;
    grid->setSpacing(kCellGap);
    for (int month = 1; month <= 12; ++month) {
        auto *cell = new MonthCell(QString::fromLatin1(kShortNames[month - 1]), content);
        // Compares the month only, not the year, which is why the same cell is filled in every
        // year shown.
        const bool current = month == m_currentMonth;
        cell->setStyleSheet(current ? QStringLiteral("QPushButton { background: %1; color: white; font-weight: bold; "
                                                     "border: none; border-radius: 8px; font-size: 15px; }")
                                          .arg(QColor(AppColors::blue).name())
                                    : QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; "
                                                     "border-radius: 8px; font-size: 15px; }"
                                                     "QPushButton:hover { background: %4; }")
                                          .arg(QColor(AppColors::grey100).name(), QColor(AppColors::grey900).name(),
                                              QColor(AppColors::grey400).name(), QColor(AppColors::grey200).name()));
        // `month` is captured by value and m_year is read at tap time: with the year moved back
        // once and the third cell tapped, the date is the first of March of the previous year.
        connect(cell, &QPushButton::clicked, this, [this, month] {
            m_chosen = QDate(m_year, month, 1);
            emit monthChosen(m_chosen);
            // Emitting before accept() lets monthChosen() handlers run while the picker is still
            // open and undeleted.
            accept();
        });
        // Row and column from the zero-based index: month 7 gives index 6, row 1, column 2.
        grid->addWidget(cell, (month - 1) / 4, (month - 1) % 4);
        // Appended in month order, which keeps monthCells() ordered 1 to 12.
        m_cells.append(cell);
    }
    column->addLayout(grid);
    setContent(content);

    connect(m_previous, &QToolButton::clicked, this, [this] { showYear(m_year - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { showYear(m_year + 1); });
    // The year's AppText was created empty; this first call gives it its text.
    showYear(m_year);
}

// No bounds on the year, and the cells are not restyled here.
void SalaryMonthPicker::showYear(int year)
{
    m_year = year;
    m_yearView->setText(QString::number(year));
}

SalaryMonthPicker *SalaryMonthPicker::pick(QWidget *parent, std::function<void(const QDate &)> onChosen)
{
    auto *picker = new SalaryMonthPicker(parent);
    // Each pick() makes a fresh picker, freed once it closes.
    picker->setAttribute(Qt::WA_DeleteOnClose);
    // A QPointer turns null when the parent is destroyed, so a late choice does not reach a
    // callback tied to a widget that is gone.
    const QPointer<QWidget> caller(parent);
    // With the picker as context, the connection dies with the picker.
    connect(picker, &SalaryMonthPicker::monthChosen, picker, [caller, onChosen](const QDate &firstDay) {
        // Both guards are needed: a destroyed caller, or an empty std::function, would otherwise
        // be called.
        if (caller && onChosen)
            onChosen(firstDay);
    });
    picker->open();
    return picker;
}
