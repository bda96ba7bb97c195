#pragma once

#include "records.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <optional>

class AppTextField;
class AppointmentDayList;
class AppointmentsState;
class EditAppointmentDialog;
class MonthCalendar;
class QBoxLayout;
class QFrame;
class CircularProgressIndicator;
class QScrollArea;
class QToolButton;

// The agenda in the dashboard's end drawer: the month calendar, and the selected day's appointments under a
// field that adds one. Side by side (four tenths and six) when the window is wider than tall, the calendar on
// top otherwise. Each opening of the drawer makes a new panel on today.
class AgendaPanel : public QWidget
{
    Q_OBJECT
public:
    static const QDate kFirstDay;
    static const QDate kLastDay;

    explicit AgendaPanel(QWidget *parent = nullptr);

    QDateTime focusedDay() const { return m_focusedDay; }
    QDateTime selectedDay() const { return m_selectedDay; }
    bool isWideLayout() const { return m_wide; }

    void onCalendarDaySelected(const QDateTime &selectedDay, const QDateTime &focusedDay);
    void onCalendarPageChanged(const QDateTime &focusedDay);
    void addAppointmentFromField();
    std::optional<QTime> pickAppointmentTime(const QTime &initial);
    void openEditDialog(const Appointment &appointment);
    void saveEditedAppointment(EditAppointmentDialog *dialog);
    void deleteAppointment(const Appointment &appointment);

    MonthCalendar *calendar() const { return m_calendar; }
    AppTextField *field() const { return m_field; }
    QToolButton *addButton() const { return m_add; }
    AppointmentDayList *dayList() const { return m_dayList; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void applyOrientation();
    bool stillShown() const;

    QPointer<AppointmentsState> m_state;
    QDateTime m_focusedDay;
    QDateTime m_selectedDay;
    bool m_wide = true;
    bool m_firstShow = true;
    QBoxLayout *m_layout = nullptr;
    QScrollArea *m_calendarArea = nullptr;
    MonthCalendar *m_calendar = nullptr;
    QFrame *m_divider = nullptr;
    QWidget *m_dayPart = nullptr;
    AppTextField *m_field = nullptr;
    QToolButton *m_add = nullptr;
    CircularProgressIndicator *m_progress = nullptr;
    AppointmentDayList *m_dayList = nullptr;
};
