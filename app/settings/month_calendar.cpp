/*
 * Draws a Sunday-first month page of day buttons, bounded by a first and last day, with arrows, a
 * title and up to kMaxMarkers dots per day. m_focusedDay picks the month. buildPage replaces every
 * cell when that month changes, and refresh asks m_markerCount again for each cell. DayCell paints
 * itself from the calendar's selected day, today as Clock gives it, and its own dot count. A click
 * emits daySelected with that day twice and leaves selection to the owner through setSelectedDay.
 */
#include "month_calendar.h"

#include "app_colors.h"
#include "clock.h"
#include "icons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QLocale &english()
{
    // Built once, so day names, titles and accessible names are in US English whatever the system
    // locale.
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// The Sunday on or before the day.
QDate weekStart(const QDate &day)
{
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), so % 7 makes Sunday 0. A Wednesday (3) goes
    // back three days, and a Sunday stays.
    return day.addDays(-(day.dayOfWeek() % 7));
}

} // namespace

class MonthCalendar::DayCell : public QAbstractButton
{
public:
    // outside marks a day of the neighbouring month that fills the first or last week, drawn in
    // grey.
    DayCell(MonthCalendar *calendar, const QDate &day, bool outside)
        : QAbstractButton(calendar)
        , m_calendar(calendar)
        , m_day(day)
        , m_outside(outside)
    {
        setCursor(Qt::PointingHandCursor);
        // Tab focus only, so clicking a cell does not take the keyboard focus.
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setText(QString::number(day.day()));
    }

    QDate day() const { return m_day; }
    void setMarkers(int markers)
    {
        m_markers = markers;
        // ", 1 event" or ", N events" is appended only when there are markers, so a day with none
        // reads as the date alone.
        QString name = english().toString(m_day, QStringLiteral("dddd, MMMM d, yyyy"));
        if (markers > 0)
            name += markers == 1 ? QStringLiteral(", 1 event") : QStringLiteral(", %1 events").arg(markers);
        setAccessibleName(name);
        update();
    }
    QSize sizeHint() const override { return QSize(40, m_calendar->rowHeight()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool selected = m_day == m_calendar->selectedDay();
        const bool today = m_day == Clock::now().date();
        // The circle is the smallest of height - 12, width - 4 and 40. A 48 by 60 cell gives
        // min(36, 40) = 36.
        const qreal diameter = qMin<qreal>(height() - 12, qMin(width() - 4, 40));
        const QRectF circle(
            (width() - diameter) / 2.0, (height() - diameter) / 2.0 - (m_markers > 0 ? 3 : 0), diameter, diameter);
        QColor text(m_outside ? AppColors::grey : AppColors::darkText);
        // A disabled day's grey replaces the outside colour, and selection replaces both with
        // white.
        if (!isEnabled())
            text = QColor(AppColors::grey300);
        // Selected wins over today. The hover or focus fill appears only on a day that is neither.
        if (selected || today) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(selected ? QColor(AppColors::blueGrey) : QColor(AppColors::blueGrey100));
            painter.drawEllipse(circle);
            if (selected)
                text = Qt::white;
        } else if (hasFocus() || underMouse()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(AppColors::grey200));
            painter.drawEllipse(circle);
        }
        painter.setPen(text);
        painter.drawText(circle, Qt::AlignCenter, this->text());
        const int markers = qMin(m_markers, MonthCalendar::kMaxMarkers);
        if (markers > 0) {
            constexpr qreal dot = 6;
            constexpr qreal gap = 2;
            // The dot row is centred: three dots are 3 * 6 + 2 * 2 = 22 px wide.
            const qreal total = markers * dot + (markers - 1) * gap;
            qreal x = (width() - total) / 2.0;
            // The dots sit just under the circle, but are clamped to stay inside the cell.
            const qreal y = qMin<qreal>(circle.bottom() + 1, height() - dot - 1);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(AppColors::blueGrey900));
            for (int i = 0; i < markers; ++i, x += dot + gap)
                painter.drawEllipse(QRectF(x, y, dot, dot));
        }
    }
    // paintEvent reads underMouse(), so a repaint is needed each time the pointer enters or
    // leaves.
    void enterEvent(QEnterEvent *event) override
    {
        QAbstractButton::enterEvent(event);
        update();
    }
    void leaveEvent(QEvent *event) override
    {
        QAbstractButton::leaveEvent(event);
        update();
    }

private:
    MonthCalendar *m_calendar;
    QDate m_day;
    bool m_outside;
    int m_markers = 0;
};

MonthCalendar::MonthCalendar(const QDate &firstDay, const QDate &lastDay, const QDate &focusedDay, QWidget *parent)
    : QWidget(parent)
    , m_firstDay(firstDay)
    , m_lastDay(lastDay)
    , m_focusedDay(qBound(firstDay, focusedDay, lastDay))
{
    setAccessibleName(QStringLiteral("Calendar"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 4, 8, 8);
    column->setSpacing(4);

    auto *header = new QHBoxLayout;
    m_title = new QLabel(this);
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(17);
    m_title->setFont(titleFont);
    const QColor arrows(AppColors::darkText);
    m_previous
        = Icons::toolButton(QStringLiteral("chevron_left"), arrows, 24, QStringLiteral("Previous month"), 40, this);
    m_next = Icons::toolButton(QStringLiteral("chevron_right"), arrows, 24, QStringLiteral("Next month"), 40, this);
    connect(m_previous, &QToolButton::clicked, this, &MonthCalendar::showPreviousMonth);
    connect(m_next, &QToolButton::clicked, this, &MonthCalendar::showNextMonth);
    header->addWidget(m_previous);
    header->addWidget(m_title, 1, Qt::AlignCenter);
    header->addWidget(m_next);
    column->addLayout(header);

    auto *weekdays = new QHBoxLayout;
    weekdays->setSpacing(0);
    for (int i = 0; i < 7; ++i) {
        // QLocale numbers Sunday 7, so column 0 asks for day 7.
        const int dayOfWeek = i == 0 ? 7 : i; // Sunday first
        auto *name = new QLabel(english().dayName(dayOfWeek, QLocale::ShortFormat), this);
        name->setAlignment(Qt::AlignCenter);
        QPalette palette = name->palette();
        palette.setColor(QPalette::WindowText, QColor(AppColors::grey700));
        name->setPalette(palette);
        weekdays->addWidget(name, 1);
    }
    column->addLayout(weekdays);

    m_grid = new QGridLayout;
    m_grid->setSpacing(0);
    for (int c = 0; c < 7; ++c)
        m_grid->setColumnStretch(c, 1);
    column->addLayout(m_grid);
    column->addStretch(1);
    // buildPage needs the title, both arrows and the grid, so it runs last.
    buildPage();
}

void MonthCalendar::setMarkerCount(std::function<int(const QDate &)> markerCount)
{
    m_markerCount = std::move(markerCount);
    refresh();
}

void MonthCalendar::setRowHeight(int height)
{
    // Only existing cells are resized here. Cells made later by buildPage take m_rowHeight
    // themselves.
    if (m_rowHeight == height)
        return;
    m_rowHeight = height;
    for (DayCell *cell : m_cells)
        cell->setFixedHeight(height);
}

void MonthCalendar::setFocusedDay(const QDate &day)
{
    const QDate bounded = qBound(m_firstDay, day, m_lastDay);
    // Moving within the same month only records the day: no rebuild and no pageChanged.
    const bool otherMonth = bounded.year() != m_focusedDay.year() || bounded.month() != m_focusedDay.month();
    m_focusedDay = bounded;
    if (!otherMonth)
        return;
    buildPage();
    emit pageChanged(m_focusedDay);
}

void MonthCalendar::setSelectedDay(const QDate &day)
{
    m_selectedDay = day;
    refresh();
}

QString MonthCalendar::title() const
{
    return m_title->text();
}

void MonthCalendar::showPreviousMonth()
{
    const QDate first(m_focusedDay.year(), m_focusedDay.month(), 1);
    if (first > m_firstDay)
        setFocusedDay(first.addMonths(-1));
}

void MonthCalendar::showNextMonth()
{
    const QDate first(m_focusedDay.year(), m_focusedDay.month(), 1);
    // The next month is offered only if its 1st is still within range.
    if (first.addMonths(1) <= m_lastDay)
        setFocusedDay(first.addMonths(1));
}

void MonthCalendar::buildPage()
{
    // The cell pressed may be the one that asked for the new page: the old cells go once the press is over.
    for (DayCell *cell : std::as_const(m_cells)) {
        m_grid->removeWidget(cell);
        cell->hide();
        cell->deleteLater();
    }
    m_cells.clear();
    const QDate first(m_focusedDay.year(), m_focusedDay.month(), 1);
    const QDate last = first.addMonths(1).addDays(-1);
    m_title->setText(english().toString(first, QStringLiteral("MMMM yyyy")));
    const QDate start = weekStart(first);
    // Whole weeks from the starting Sunday through the last day. A 31-day month beginning on a
    // Saturday spans 6 + 30 = 36 days, so 36 / 7 + 1 = 6 rows. A 28-day month beginning on a
    // Sunday spans 27, giving 4 rows.
    const int weeks = int((start.daysTo(last) / 7) + 1);
    for (int i = 0; i < weeks * 7; ++i) {
        const QDate day = start.addDays(i);
        auto *cell = new DayCell(this, day, day.month() != first.month());
        cell->setFixedHeight(m_rowHeight);
        // Days outside the range are disabled, even when they belong to the month shown.
        cell->setEnabled(day >= m_firstDay && day <= m_lastDay);
        // The day is captured by value, so each cell's slot keeps its own date after the loop
        // moves on.
        connect(cell, &QAbstractButton::clicked, this, [this, day] { emit daySelected(day, day); });
        m_grid->addWidget(cell, i / 7, i % 7);
        m_cells.append(cell);
    }
    // The arrows use the same tests as showPreviousMonth and showNextMonth, so a disabled arrow
    // matches a click that would do nothing.
    m_previous->setEnabled(first > m_firstDay);
    m_next->setEnabled(first.addMonths(1) <= m_lastDay);
    refresh();
}

void MonthCalendar::refresh()
{
    for (DayCell *cell : m_cells)
        cell->setMarkers(m_markerCount ? m_markerCount(cell->day()) : 0);
}

QAbstractButton *MonthCalendar::dayButton(const QDate &day) const
{
    for (DayCell *cell : m_cells)
        if (cell->day() == day)
            return cell;
    return nullptr;
}
