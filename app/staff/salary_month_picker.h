#pragma once

#include "app_dialog.h"

#include <QDate>
#include <QList>

class AppText;
class QPushButton;
class QToolButton;

// "Seleziona Periodo": the year between two arrows (no bounds) over a grid of the twelve months, "Gen" to "Dic",
// four to a row. It opens on the current year; the current month's cell is filled blue in every year shown. A tap
// on a month closes the picker with the first day of that month in the year shown (chosenMonth()); closing it in
// any other way gives nothing.
class SalaryMonthPicker : public AppDialog
{
    Q_OBJECT
public:
    static constexpr int kCellGap = 8;

    explicit SalaryMonthPicker(QWidget *parent = nullptr);

    int shownYear() const { return m_year; }
    int highlightedMonth() const { return m_currentMonth; }
    QToolButton *previousYearButton() const { return m_previous; }
    QToolButton *nextYearButton() const { return m_next; }
    AppText *yearView() const { return m_yearView; }
    // The cells for the months 1 to 12, in order.
    const QList<QPushButton *> &monthCells() const { return m_cells; }
    // The month chosen, once a cell was tapped.
    QDate chosenMonth() const { return m_chosen; }

    // Opens a picker over `parent`; `onChosen` runs with the first day of the chosen month, and never when the
    // picker is closed without a choice.
    static SalaryMonthPicker *pick(QWidget *parent, std::function<void(const QDate &)> onChosen);

signals:
    void monthChosen(const QDate &firstDay);

private:
    void showYear(int year);

    int m_year;
    int m_currentMonth;
    QDate m_chosen;
    AppText *m_yearView = nullptr;
    QToolButton *m_previous = nullptr;
    QToolButton *m_next = nullptr;
    QList<QPushButton *> m_cells;
};
