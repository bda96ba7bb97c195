/*
 * Paints a fixed-size checkable button as a pill-shaped track with a round thumb. It repaints on
 * every toggled() so the drawing follows the checked state at once.
 */
#include "toggle_switch.h"

#include "app_colors.h"

#include <QPainter>

namespace {
// Shared by setFixedSize and sizeHint so layouts never stretch or shrink the switch.
constexpr int kWidth = 52;
constexpr int kHeight = 32;
} // namespace

ToggleSwitch::ToggleSwitch(QWidget *parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(kWidth, kHeight);
    // qOverload picks the no-argument update(), since QWidget::update is overloaded and toggled's
    // bool would not fit the others.
    connect(this, &QAbstractButton::toggled, this, qOverload<>(&QWidget::update));
}

QSize ToggleSwitch::sizeHint() const
{
    return QSize(kWidth, kHeight);
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel so the off state's 2px border, centred on the edge, stays inside the
    // widget; the track is then 50×30, with radius 15 for fully round ends.
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = track.height() / 2;
    if (isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(AppColors::blueGrey));
    } else {
        painter.setPen(QPen(QColor(AppColors::grey600), 2));
        painter.setBrush(QColor(AppColors::grey200));
    }
    painter.drawRoundedRect(track, radius, radius);
    // The thumb: large and white at the right while on, smaller and grey at the left while off.
    const qreal thumb = isChecked() ? 24 : 16;
    // The thumb centre sits one radius in from the end. With the 50×30 track starting at x=1, that
    // is x=36 when on and x=16 when off. A 24px thumb leaves a 3px rim.
    const qreal centreX = isChecked() ? track.right() - radius : track.left() + radius;
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? QColor(Qt::white) : QColor(AppColors::grey600));
    painter.drawEllipse(QPointF(centreX, track.center().y()), thumb / 2, thumb / 2);
    // The focus ring uses the full rect inset by half a pixel, with radius+1 so it stays
    // concentric with the track.
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(AppColors::withOpacity(AppColors::blueGrey, 0.5), 2));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius + 1, radius + 1);
    }
}
