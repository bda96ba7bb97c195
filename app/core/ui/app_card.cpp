#include "app_card.h"

#include "accessible_role.h"
#include "app_colors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

AppCard::AppCard(QWidget *parent)
    : AppCard(nullptr, QColor(AppColors::grey300), parent)
{
}

AppCard::AppCard(QWidget *child, const QColor &borderColor, QWidget *parent)
    : QWidget(parent)
    , m_borderColor(borderColor)
{
    setAccessibleRole(this, QAccessible::Grouping);
    setAttribute(Qt::WA_Hover);
    auto *box = new QVBoxLayout(this);
    box->setSpacing(0);
    applyMargins();
    setChild(child);
}

void AppCard::setChild(QWidget *child)
{
    if (m_child == child)
        return;
    if (m_child) {
        layout()->removeWidget(m_child);
        m_child->deleteLater();
    }
    m_child = child;
    if (child) {
        layout()->addWidget(child);
        child->show();
    }
}

void AppCard::setBorderColor(const QColor &color)
{
    m_borderColor = color;
    update();
}

void AppCard::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

void AppCard::setMargin(const QMargins &margin)
{
    m_margin = margin;
    applyMargins();
}

void AppCard::applyMargins()
{
    layout()->setContentsMargins(m_margin + QMargins(1, 1, 1, 1));
    update();
}

void AppCard::setClickable(bool clickable)
{
    m_clickable = clickable;
    setAccessibleRole(this, clickable ? QAccessible::Button : QAccessible::Grouping);
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(clickable ? Qt::StrongFocus : Qt::NoFocus);
    update();
}

QRect AppCard::cardRect() const
{
    return rect().marginsRemoved(m_margin);
}

void AppCard::click()
{
    if (m_clickable && isEnabled())
        emit clicked();
}

void AppCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(cardRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(card, kRadius, kRadius);
    painter.fillPath(shape, m_background);
    if (m_clickable && isEnabled()) {
        qreal overlay = 0;
        if (m_pressed)
            overlay = 0.10;
        else if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange))
            overlay = 0.10;
        else if (underMouse())
            overlay = 0.04;
        if (overlay > 0)
            painter.fillPath(shape, AppColors::withOpacity(AppColors::black, overlay));
    }
    painter.setPen(QPen(m_borderColor, 1));
    painter.drawPath(shape);
}

void AppCard::mousePressEvent(QMouseEvent *event)
{
    if (m_clickable && event->button() == Qt::LeftButton && cardRect().contains(event->position().toPoint())) {
        m_pressed = true;
        update();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void AppCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressed && event->button() == Qt::LeftButton) {
        m_pressed = false;
        update();
        if (cardRect().contains(event->position().toPoint()))
            click();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void AppCard::keyPressEvent(QKeyEvent *event)
{
    if (m_clickable
        && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        click();
        return;
    }
    QWidget::keyPressEvent(event);
}
