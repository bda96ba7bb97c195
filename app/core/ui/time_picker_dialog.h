#pragma once

#include "rounded_dialog.h"

#include <QTime>

#include <optional>

class QPushButton;
class QToolButton;
class TimeDial;

// The toolkit's time picker in dial mode, on a 24-hour dial: the hour and minute at the top (a press on
// either chooses which one the dial sets), the round dial (hours 00-11 on the outer ring, 12-23 on the inner
// one; minutes in steps of five, any minute by dragging), and "Cancel" and "OK". Choosing an hour moves on
// to the minutes. The arrow keys change the hour or minute shown. Its texts are the toolkit's own, in English.
class TimePickerDialog : public RoundedDialog
{
    Q_OBJECT
public:
    enum class Mode { Hour, Minute };

    explicit TimePickerDialog(const QTime &initial, QWidget *parent = nullptr);

    // Opens the picker over `parent`; the picked time, or none when it was cancelled.
    static std::optional<QTime> pick(const QTime &initial, QWidget *parent);

    QTime time() const { return m_time; }
    void setTime(const QTime &time);
    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    TimeDial *dial() const { return m_dial; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    void fitToWindow(const QSize &windowSize) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void refresh();

    QTime m_time;
    Mode m_mode = Mode::Hour;
    QToolButton *m_hour = nullptr;
    QToolButton *m_minute = nullptr;
    TimeDial *m_dial = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

// The round dial of the time picker.
class TimeDial : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSize = 256;

    explicit TimeDial(QWidget *parent = nullptr);

    void setValue(TimePickerDialog::Mode mode, int value);
    int value() const { return m_value; }
    // The value under a point of the dial (hours: the ring decides between 0-11 and 12-23).
    int valueAt(const QPointF &point) const;
    // Where a value sits on the dial.
    QPointF positionOf(int value) const;

signals:
    void valueChosen(int value, bool final);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TimePickerDialog::Mode m_mode = TimePickerDialog::Mode::Hour;
    int m_value = 0;
};
