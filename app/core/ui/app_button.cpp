/*
 * A filled push button with custom painting. The constructor lays out an optional icon and a
 * one-line AppText between two stretches, so the pair stays centred, and the setters push the
 * label, icon and colours into those child views. refreshColors is the one place that works out
 * the foreground shown: it switches to a fixed grey while the button is disabled and redraws the
 * icon pixmap in that colour. changeEvent calls it whenever the enabled state changes. paintEvent
 * fills a rounded rectangle and, while the button is enabled, lays a translucent tint of the
 * foreground over it.
 */
#include "app_button.h"

#include "app_colors.h"
#include "app_text.h"
#include "icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

// The same radius is used for x and y, so each corner is a quarter circle.
constexpr int kRadius = 12;
constexpr int kIconSize = 20;
constexpr int kLabelSize = 17;
// kMinHeight and kMinWidth are floors for both size hints: a short label still gives at least 64
// by 40.
constexpr int kMinHeight = 40;
constexpr int kMinWidth = 64;

QColor disabledBackground()
{
    return QColor::fromRgba(AppColors::black12);
}

QColor disabledForeground()
{
    return QColor::fromRgba(0x61000000); // black at 38 %
}

} // namespace

AppButton::AppButton(const QString &label, QWidget *parent)
    : AppButton(label, QString(), parent)
{
}

AppButton::AppButton(const QString &label, const QString &iconName, QWidget *parent)
    : QPushButton(parent)
    , m_background(QColor(AppColors::blueAccent))
    , m_foreground(QColor(AppColors::white))
{
    // Neither auto-default nor default, so Enter pressed in a dialog field never reaches this
    // button.
    setAutoDefault(false);
    setDefault(false);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    // WA_Hover repaints the widget when the mouse enters and leaves, which the underMouse tint in
    // paintEvent depends on.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(8);
    row->addStretch(1);
    m_icon = new QLabel(this);
    m_icon->setFixedSize(kIconSize, kIconSize);
    // The child views let mouse events through, so a press on the icon or the label lands on the
    // button itself.
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    AppText::Style style;
    style.fontSize = kLabelSize;
    style.fontWeight = QFont::Bold;
    style.textAlign = Qt::AlignCenter;
    style.overflow = AppText::Overflow::Ellipsis;
    style.maxLines = 1;
    m_label = new AppText(QString(), style, this);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    row->addWidget(m_label, 0, Qt::AlignVCenter);
    row->addStretch(1);

    // These setters run last because they use m_label and m_icon, which exist only from here on.
    setLabel(label);
    setIconName(iconName);
}

void AppButton::setLabel(const QString &label)
{
    // The text is kept in three places: the QPushButton text that label() reads back, the drawn
    // AppText, and the accessible name.
    setText(label);
    m_label->setText(label);
    setAccessibleName(label);
    updateGeometry();
}

void AppButton::setIconName(const QString &iconName)
{
    m_iconName = iconName;
    // An empty name hides the icon view, and the stretches then centre the label alone.
    m_icon->setVisible(!iconName.isEmpty());
    refreshColors();
    updateGeometry();
}

void AppButton::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

void AppButton::setForegroundColor(const QColor &color)
{
    m_foreground = color;
    refreshColors();
}

void AppButton::setOnPressed(std::function<void()> onPressed)
{
    // The previous connection is dropped first, so each call replaces the action rather than
    // adding one. An empty function leaves no action connected.
    disconnect(m_onPressed);
    if (onPressed)
        m_onPressed = connect(this, &QPushButton::clicked, this, [onPressed] { onPressed(); });
}

void AppButton::refreshColors()
{
    // While the button is disabled, this colour overrides the chosen foreground for both the label
    // and the icon.
    const QColor fg = isEnabled() ? m_foreground : disabledForeground();
    m_label->setColor(fg);
    if (!m_iconName.isEmpty())
        m_icon->setPixmap(Icons::pixmap(m_iconName, fg, kIconSize));
    update();
}

QSize AppButton::sizeHint() const
{
    // The hints come from the layout (margins, icon, spacing, label) and are only ever raised by
    // the minimums.
    QSize hint = layout()->sizeHint();
    return hint.expandedTo(QSize(kMinWidth, kMinHeight));
}

QSize AppButton::minimumSizeHint() const
{
    QSize hint = layout()->minimumSize();
    return hint.expandedTo(QSize(kMinWidth, kMinHeight));
}

void AppButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.fillPath(shape, isEnabled() ? m_background : disabledBackground());
    // A disabled button gets no state tint.
    if (!isEnabled())
        return;
    // Only one tint applies, picked in this order: pressed 0.24, keyboard focus 0.12, hover 0.08.
    // The focus tint needs the window to have seen a keyboard focus change, so focus gained by a
    // click draws none.
    qreal overlay = 0;
    if (isDown())
        overlay = 0.24;
    else if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange))
        overlay = 0.12;
    else if (underMouse())
        overlay = 0.08;
    if (overlay > 0)
        painter.fillPath(shape, AppColors::withOpacity(m_foreground, overlay));
}

void AppButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    // The base class runs first so that isEnabled already reports the new state when the colours
    // are worked out again.
    if (event->type() == QEvent::EnabledChange)
        refreshColors();
}
