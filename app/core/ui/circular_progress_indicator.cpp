/*
 * Draws an indeterminate spinner by hand: a timer advances one step counter every 16 ms, and each
 * paint derives from that counter both the arc's rotation and its sweep. The timer runs only
 * between showEvent and hideEvent, so a hidden indicator costs no repaints. setColor repaints at
 * once, and isTurning reports whether the timer is running.
 */
#include "circular_progress_indicator.h"

#include "accessible_role.h"
#include "app_colors.h"

#include <QPainter>
#include <QTimer>

namespace {
constexpr int kFrameMs = 16;
// At 16 ms a step, 90 steps make one turn in 1.44 s.
constexpr int kStepsPerTurn = 90; // about one and a half turns a second
} // namespace

CircularProgressIndicator::CircularProgressIndicator(const QString &accessibleName, QWidget *parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
    , m_color(AppColors::blueGrey)
{
    setObjectName(QStringLiteral("circularProgress"));
    setFixedSize(kSize, kSize);
    setAccessibleName(accessibleName);
    setAccessibleRole(this, QAccessible::ProgressBar);
    m_timer->setInterval(kFrameMs);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // 360 is a multiple of both the 90-step turn and the 180-step breathing cycle, so the wrap
        // to 0 causes no visible jump.
        m_step = (m_step + 1) % (kStepsPerTurn * 4);
        update();
    });
}

void CircularProgressIndicator::setColor(const QColor &color)
{
    m_color = color;
    update();
}

bool CircularProgressIndicator::isTurning() const
{
    return m_timer->isActive();
}

void CircularProgressIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half the stroke plus one pixel keeps the round-capped pen entirely inside the 36 × 36
    // widget.
    const qreal inset = kStroke / 2.0 + 1;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // The arc turns steadily and breathes between a short and a long sweep, as the Material indicator does.
    const qreal turn = 360.0 * (m_step % kStepsPerTurn) / kStepsPerTurn;
    // Example: at step 45, turn is 180°, phase is 0.25 and sweep is 40 + 220 × 0.5 = 150°; at step
    // 90 the sweep peaks at 260°.
    const qreal phase = (m_step % (kStepsPerTurn * 2)) / qreal(kStepsPerTurn * 2);
    const qreal sweep = 40.0 + 220.0 * (phase < 0.5 ? phase * 2 : (1.0 - phase) * 2);
    QPen pen(m_color, kStroke, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    // Qt angles are in sixteenths of a degree. Starting at 12 o'clock minus the turn, with a
    // negative span, draws the arc clockwise.
    painter.drawArc(box, int((90.0 - turn) * 16), int(-sweep * 16));
}

void CircularProgressIndicator::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_timer->start();
}

void CircularProgressIndicator::hideEvent(QHideEvent *event)
{
    m_timer->stop();
    QWidget::hideEvent(event);
}
