#pragma once

#include <QAbstractButton>
#include <QDate>
#include <QList>
#include <QWidget>

#include <functional>

class QLabel;
class QGridLayout;
class QToolButton;

// A month calendar as the toolkit draws it, with its own labels in English: a header with the month's title and
// arrows to the previous and next month, the weekday names from Sunday, and the weeks of the month shown (days
// of the neighbouring months in grey). The selected day is a filled circle, today a light one; under each day
// up to four markers. Days outside the calendar's range cannot be chosen.
class MonthCalendar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxMarkers = 4;

    MonthCalendar(const QDate &firstDay, const QDate &lastDay, const QDate &focusedDay, QWidget *parent = nullptr);

    // How many markers a day shows (at most four are drawn).
    void setMarkerCount(std::function<int(const QDate &)> markerCount);
    void setRowHeight(int height);
    int rowHeight() const { return m_rowHeight; }

    QDate focusedDay() const { return m_focusedDay; }
    // Shows the month of `day` (emits pageChanged when that is another month).
    void setFocusedDay(const QDate &day);
    QDate selectedDay() const { return m_selectedDay; }
    void setSelectedDay(const QDate &day);

    QString title() const;
    void showPreviousMonth();
    void showNextMonth();
    // Redraws the markers and the marks of the days.
    void refresh();

    // The button of a day on the page shown, or null.
    QAbstractButton *dayButton(const QDate &day) const;
    QToolButton *previousButton() const { return m_previous; }
    QToolButton *nextButton() const { return m_next; }

signals:
    // A day was pressed: the day chosen and the day the calendar is to show.
    void daySelected(const QDate &selectedDay, const QDate &focusedDay);
    // The month shown changed; the day given is the calendar's new focused day.
    void pageChanged(const QDate &focusedDay);

private:
    class DayCell;
    void buildPage();
    void showMonthOf(const QDate &day);

    QDate m_firstDay;
    QDate m_lastDay;
    QDate m_focusedDay;
    QDate m_selectedDay;
    int m_rowHeight = 52;
    std::function<int(const QDate &)> m_markerCount;
    QLabel *m_title = nullptr;
    QToolButton *m_previous = nullptr;
    QToolButton *m_next = nullptr;
    QGridLayout *m_grid = nullptr;
    QList<DayCell *> m_cells;
};
