/*
 * Paints a dashboard tile itself rather than with a style sheet, using three animations.
 * m_highlight eases a hover level between 0 and 1. m_ripple grows a circle from the press point,
 * and m_rippleFade fades it out after release. Each animation only stores its value and calls
 * update(); paintEvent combines the fill, the hover or focus tint and the ripple inside one
 * rounded clip. Taps go through QAbstractButton's clicked signal, to which setOnTap attaches at
 * most one handler.
 */
#include "dashboard_action_card.h"

#include "app_colors.h"
#include "app_text.h"
#include "icons.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QtMath>

namespace {

constexpr int kIconSize = 36;
constexpr int kPadding = 20;
// The ripple starts at 24 % white; the hover tint is 8 % white per unit of highlight level.
constexpr qreal kRippleOpacity = 0.24;
constexpr qreal kHoverOpacity = 0.08;

} // namespace

DashboardActionCard::DashboardActionCard(
    const QString &title, const QString &subtitle, const QString &iconName, const QColor &color, QWidget *parent)
    : QAbstractButton(parent)
    , m_iconName(iconName)
    , m_color(color)
{
    setCursor(Qt::PointingHandCursor);
    // Without WA_Hover the widget would get no HoverEnter and HoverLeave events, and event() would
    // never animate the highlight.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setText(title);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(0);

    m_icon = Icons::label(iconName, QColor(AppColors::white), kIconSize, this);
    // The icon and both texts let presses through so that the card itself receives them and draws
    // the ripple.
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);

    AppText::Style titleStyle;
    titleStyle.fontSize = 18;
    titleStyle.fontWeight = QFont::Bold;
    titleStyle.color = QColor(AppColors::white);
    titleStyle.textAlign = Qt::AlignHCenter;
    titleStyle.overflow = AppText::Overflow::Ellipsis;
    titleStyle.maxLines = 2;
    m_title = new AppText(title, titleStyle, this);

    AppText::Style subtitleStyle;
    subtitleStyle.fontSize = 12;
    subtitleStyle.color = AppColors::withOpacity(AppColors::white, 0.8);
    subtitleStyle.textAlign = Qt::AlignHCenter;
    subtitleStyle.overflow = AppText::Overflow::Ellipsis;
    subtitleStyle.maxLines = 2;
    m_subtitle = new AppText(subtitle, subtitleStyle, this);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_subtitle->setAttribute(Qt::WA_TransparentForMouseEvents);

    column->addWidget(m_icon, 0, Qt::AlignHCenter);
    column->addSpacing(10);
    column->addWidget(m_title);
    column->addSpacing(4);
    column->addWidget(m_subtitle);

    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(AppColors::withOpacity(color, 0.3));
    shadow->setOffset(0, 4);
    shadow->setBlurRadius(8);
    setGraphicsEffect(shadow);

    // Each animation only records its current value and asks for a repaint; paintEvent reads the
    // stored values.
    m_highlight = new QVariantAnimation(this);
    m_highlight->setDuration(kAnimationMs);
    connect(m_highlight, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_highlightLevel = v.toReal();
        update();
    });
    m_ripple = new QVariantAnimation(this);
    // The ripple grows from radius 0 to the card's diagonal over 300 ms, fast at first (OutCubic).
    m_ripple->setDuration(300);
    m_ripple->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_ripple, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_rippleRadius = v.toReal();
        update();
    });
    m_rippleFade = new QVariantAnimation(this);
    m_rippleFade->setDuration(kAnimationMs);
    connect(m_rippleFade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_rippleOpacity = v.toReal();
        update();
    });
}

QString DashboardActionCard::title() const
{
    return m_title->text();
}

QString DashboardActionCard::subtitle() const
{
    return m_subtitle->text();
}

void DashboardActionCard::setOnTap(std::function<void()> onTap)
{
    // Any earlier handler is dropped first, so calling setOnTap again replaces the handler rather
    // than adding one; an empty function leaves no handler, though clicked is still emitted.
    disconnect(m_onTap);
    if (onTap)
        m_onTap = connect(this, &QAbstractButton::clicked, this, [onTap] { onTap(); });
}

QSize DashboardActionCard::sizeHint() const
{
    // The natural layout size, but never narrower than 120.
    return layout()->sizeHint().expandedTo(QSize(120, 0));
}

QSize DashboardActionCard::minimumSizeHint() const
{
    const QSize hint = layout()->sizeHint();
    // The width may shrink to the layout's minimum, since both texts elide, but the height stays
    // at the natural height so that no line is squeezed.
    return QSize(layout()->minimumSize().width(), hint.height());
}

void DashboardActionCard::animateHighlight(qreal target)
{
    m_highlight->stop();
    // Starting from the current level rather than from 0 or 1 lets a hover that reverses
    // mid-animation turn back smoothly.
    m_highlight->setStartValue(m_highlightLevel);
    m_highlight->setEndValue(target);
    m_highlight->start();
}

void DashboardActionCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.fillPath(shape, isEnabled() ? m_color : QColor(AppColors::grey400));
    // The clip keeps the hover tint and the ripple inside the rounded corners.
    painter.setClipPath(shape);
    qreal level = m_highlightLevel;
    // While the card has keyboard focus it shows at least level 1.5, that is 12 % white, brighter
    // than a plain hover at 8 %.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange))
        level = qMax(level, 1.5);
    if (level > 0)
        painter.fillPath(shape, AppColors::withOpacity(AppColors::white, kHoverOpacity * level));
    if (m_rippleOpacity > 0 && m_rippleRadius > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::withOpacity(AppColors::white, m_rippleOpacity));
        painter.drawEllipse(m_rippleCenter, m_rippleRadius, m_rippleRadius);
    }
}

void DashboardActionCard::mousePressEvent(QMouseEvent *event)
{
    // The base class runs first so that pressed state and clicked work for every button; only the
    // left button starts a ripple.
    QAbstractButton::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_rippleCenter = event->position();
    // The diagonal is the farthest any point of the card can be from the press, so the circle
    // always covers the whole card. Example: 300 × 160 gives about 340.
    const qreal far = qSqrt(qreal(width()) * width() + qreal(height()) * height());
    m_rippleFade->stop();
    // The opacity is reset and any running fade is stopped, so a quick second press starts at full
    // strength.
    m_rippleOpacity = kRippleOpacity;
    m_ripple->stop();
    m_ripple->setStartValue(0.0);
    m_ripple->setEndValue(far);
    m_ripple->start();
}

void DashboardActionCard::mouseReleaseEvent(QMouseEvent *event)
{
    QAbstractButton::mouseReleaseEvent(event);
    m_rippleFade->stop();
    // The fade starts from the current opacity while the ripple may still be growing, so the two
    // overlap.
    m_rippleFade->setStartValue(m_rippleOpacity);
    m_rippleFade->setEndValue(0.0);
    m_rippleFade->start();
}

bool DashboardActionCard::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
        animateHighlight(1.0);
        break;
    case QEvent::HoverLeave:
        animateHighlight(0.0);
        break;
    default:
        break;
    }
    // Hover events are still passed on to the base class, which handles its own hover state.
    return QAbstractButton::event(event);
}
