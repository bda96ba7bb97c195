/*
 * Builds a modal 24-hour time picker. Two checkable header boxes show the hour and minute and
 * choose which one the dial edits, and a TimeDial turns clicks and drags into values it reports
 * through valueChosen. The dialog keeps the time in m_time. Every change goes through setTime or
 * setMode, which call refresh to push the texts, the checked box and the dial's value back out.
 */
#include "time_picker_dialog.h"

#include "accessible_role.h"
#include "app_colors.h"
#include "app_text.h"
#include "dialog_helpers.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>

namespace {

// Dial geometry in pixels: labels sit 104 from the centre on the outer ring and 68 on the inner
// one, and each label and the chosen-value circle have a radius of 20.
constexpr int kPadding = 24;
constexpr qreal kOuterRadius = 104;
constexpr qreal kInnerRadius = 68;
constexpr qreal kLabelCircle = 20;

// Zero-padded to two digits: 7 gives "07", and 12 stays "12".
QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QToolButton *valueBox(const QString &accessibleName, QWidget *parent)
{
    auto *box = new QToolButton(parent);
    box->setCheckable(true);
    box->setCursor(Qt::PointingHandCursor);
    box->setFixedSize(96, 72);
    box->setAccessibleName(accessibleName);
    QFont font = box->font();
    font.setPixelSize(46);
    box->setFont(font);
    // Unchecked boxes are grey; the checked one, which marks the field the dial edits, takes the
    // blue-grey colours.
    box->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 8px; background: %1; color: %2; }"
                                      "QToolButton:checked { background: %3; color: %4; }")
                           .arg(QColor(AppColors::grey200).name(), QColor(AppColors::darkText).name(),
                               QColor(AppColors::blueGrey100).name(), QColor(AppColors::blueGrey900).name()));
    return box;
}

} // namespace

// Seconds are dropped from the initial time, and an invalid one starts at 00:00. The mode starts
// at Hour, and refresh at the end fills the boxes and the dial from these.
TimePickerDialog::TimePickerDialog(const QTime &initial, QWidget *parent)
    : RoundedDialog(parent)
    , m_time(initial.isValid() ? QTime(initial.hour(), initial.minute()) : QTime(0, 0))
{
    setWindowTitle(QStringLiteral("Select time"));
    setAccessibleName(QStringLiteral("Select time"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPadding, kPadding, kPadding, 12);
    layout->setSpacing(0);

    AppText::Style caption;
    caption.fontSize = 13;
    caption.color = QColor(AppColors::grey700);
    layout->addWidget(new AppText(QStringLiteral("Select time"), caption, this));
    layout->addSpacing(20);

    auto *header = new QHBoxLayout;
    header->setSpacing(6);
    header->addStretch();
    m_hour = valueBox(QStringLiteral("Hour"), this);
    m_minute = valueBox(QStringLiteral("Minute"), this);
    auto *colon = new QLabel(QStringLiteral(":"), this);
    QFont colonFont = colon->font();
    colonFont.setPixelSize(46);
    colon->setFont(colonFont);
    header->addWidget(m_hour);
    header->addWidget(colon);
    header->addWidget(m_minute);
    header->addStretch();
    layout->addLayout(header);
    layout->addSpacing(24);

    m_dial = new TimeDial(this);
    layout->addWidget(m_dial, 0, Qt::AlignHCenter);
    layout->addSpacing(16);

    auto *actions = new QHBoxLayout;
    actions->addStretch();
    m_cancel = makeTextButton(QStringLiteral("Cancel"), QColor(AppColors::blueGrey700), this);
    m_ok = makeTextButton(QStringLiteral("OK"), QColor(AppColors::blueGrey700), this);
    actions->addWidget(m_cancel);
    actions->addWidget(m_ok);
    layout->addLayout(actions);

    connect(m_hour, &QToolButton::clicked, this, [this] { setMode(Mode::Hour); });
    connect(m_minute, &QToolButton::clicked, this, [this] { setMode(Mode::Minute); });
    // Presses and drags only move the value; the final release on an hour also switches the dial
    // to minutes. In minute mode `final` changes nothing.
    connect(m_dial, &TimeDial::valueChosen, this, [this](int value, bool final) {
        if (m_mode == Mode::Hour) {
            setTime(QTime(value, m_time.minute()));
            if (final)
                setMode(Mode::Minute);
        } else {
            setTime(QTime(m_time.hour(), value));
        }
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    refresh();
}

// Runs the dialog modally on the stack; the time is returned only when OK accepted it.
std::optional<QTime> TimePickerDialog::pick(const QTime &initial, QWidget *parent)
{
    TimePickerDialog dialog(initial, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.time();
}

void TimePickerDialog::setTime(const QTime &time)
{
    // Invalid times such as QTime(24, 0) are ignored, leaving the current time and display as they
    // are.
    if (!time.isValid())
        return;
    m_time = QTime(time.hour(), time.minute());
    refresh();
}

void TimePickerDialog::setMode(Mode mode)
{
    m_mode = mode;
    refresh();
}

void TimePickerDialog::refresh()
{
    m_hour->setText(twoDigits(m_time.hour()));
    m_minute->setText(twoDigits(m_time.minute()));
    m_hour->setChecked(m_mode == Mode::Hour);
    m_minute->setChecked(m_mode == Mode::Minute);
    // The dial gets the mode with the value, so it knows the ring layout and the range, 0-23 or
    // 0-59.
    m_dial->setValue(m_mode, m_mode == Mode::Hour ? m_time.hour() : m_time.minute());
}

void TimePickerDialog::fitToWindow(const QSize &)
{
    // The window size is ignored: the dialog keeps its size hint, widened to at least 328 pixels.
    setFixedSize(sizeHint().expandedTo(QSize(328, 0)));
}

void TimePickerDialog::keyPressEvent(QKeyEvent *event)
{
    const int step = event->key() == Qt::Key_Up ? 1 : event->key() == Qt::Key_Down ? -1 : 0;
    if (step == 0) {
        RoundedDialog::keyPressEvent(event);
        return;
    }
    // Up and Down wrap within the edited field only: hour 0 with Down gives 23, and minute 59 with
    // Up gives 0 and leaves the hour alone.
    if (m_mode == Mode::Hour)
        setTime(QTime((m_time.hour() + step + 24) % 24, m_time.minute()));
    else
        setTime(QTime(m_time.hour(), (m_time.minute() + step + 60) % 60));
    event->accept();
}

TimeDial::TimeDial(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(kSize, kSize);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Clock dial"));
    setAccessibleRole(this, QAccessible::Dial);
}

void TimeDial::setValue(TimePickerDialog::Mode mode, int value)
{
    m_mode = mode;
    m_value = value;
    setAccessibleDescription(twoDigits(value));
    update();
}

// Angles start at twelve o'clock and run clockwise, hence sine for x and minus cosine for y. On
// the 256-pixel dial, hour 15 is on the inner ring at a quarter turn, so it sits at (196, 128);
// minute 30 is at half a turn, at (128, 232).
QPointF TimeDial::positionOf(int value) const
{
    const QPointF centre(width() / 2.0, height() / 2.0);
    qreal radius = kOuterRadius;
    qreal turn = 0;
    if (m_mode == TimePickerDialog::Mode::Hour) {
        radius = value >= 12 ? kInnerRadius : kOuterRadius;
        turn = (value % 12) / 12.0;
    } else {
        turn = value / 60.0;
    }
    const qreal angle = turn * 2 * M_PI;
    return centre + QPointF(radius * qSin(angle), -radius * qCos(angle));
}

int TimeDial::valueAt(const QPointF &point) const
{
    const QPointF d = point - QPointF(width() / 2.0, height() / 2.0);
    // atan2(x, -y) measures from straight up and runs clockwise, matching positionOf; negative
    // angles are moved into 0..2π.
    qreal angle = qAtan2(d.x(), -d.y());
    if (angle < 0)
        angle += 2 * M_PI;
    const qreal turn = angle / (2 * M_PI);
    if (m_mode == TimePickerDialog::Mode::Minute)
        return qRound(turn * 60) % 60;
    const int hour = qRound(turn * 12) % 12;
    const qreal distance = qSqrt(d.x() * d.x() + d.y() * d.y());
    // The ring boundary is halfway between the radii, at 86 pixels: a point 98 above the centre
    // picks 0, and one 58 above picks 12.
    return distance < (kOuterRadius + kInnerRadius) / 2 ? hour + 12 : hour;
}

void TimeDial::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, height() / 2.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(AppColors::grey200));
    painter.drawEllipse(centre, kSize / 2.0, kSize / 2.0);

    // The hand and the circle on the chosen value.
    const QColor accent(AppColors::blueGrey);
    const QPointF tip = positionOf(m_value);
    painter.setPen(QPen(accent, 2));
    painter.drawLine(centre, tip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    painter.drawEllipse(centre, 4, 4);
    painter.drawEllipse(tip, kLabelCircle, kLabelCircle);

    QFont font = painter.font();
    auto drawLabel = [&](int value, const QString &text, int pixelSize) {
        font.setPixelSize(pixelSize);
        painter.setFont(font);
        // The chosen value's label is drawn white on the accent circle; the others use dark text.
        painter.setPen(value == m_value ? Qt::white : QColor(AppColors::darkText));
        const QPointF at = positionOf(value);
        painter.drawText(QRectF(at.x() - kLabelCircle, at.y() - kLabelCircle, 2 * kLabelCircle, 2 * kLabelCircle),
            Qt::AlignCenter, text);
    };
    if (m_mode == TimePickerDialog::Mode::Hour) {
        for (int h = 0; h < 12; ++h)
            drawLabel(h, h == 0 ? QStringLiteral("00") : QString::number(h), 16);
        for (int h = 12; h < 24; ++h)
            drawLabel(h, QString::number(h), 13);
    } else {
        for (int m = 0; m < 60; m += 5)
            drawLabel(m, twoDigits(m), 16);
        if (m_value % 5 != 0) {
            // A minute between the labels: a small dot in the chosen circle.
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::white);
            painter.drawEllipse(tip, 2.5, 2.5);
        }
    }
}

void TimeDial::mousePressEvent(QMouseEvent *event)
{
    emit valueChosen(valueAt(event->position()), false);
}

void TimeDial::mouseMoveEvent(QMouseEvent *event)
{
    // Drags report only while the left button is held; any release reports a final value.
    if (event->buttons() & Qt::LeftButton)
        emit valueChosen(valueAt(event->position()), false);
}

void TimeDial::mouseReleaseEvent(QMouseEvent *event)
{
    emit valueChosen(valueAt(event->position()), true);
}
