/*
 * Implements the dimming layer. It becomes a child of the root window found from the context
 * widget and watches that window's resizes through an event filter, so it covers the window again
 * while open. showOverWindow and hideFromWindow guard against repeats with m_open; subclasses
 * decide the panel's geometry and what dismissal does.
 */
#include "window_layer.h"

#include "app_colors.h"
#include "message_bars.h"
#include "root_window.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// The white rounded panel of the layer.
class LayerPanel : public QWidget
{
public:
    LayerPanel(int radius, QWidget *parent)
        : QWidget(parent)
        , m_radius(radius)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), m_radius, m_radius);
        // Only the rounded shape is filled, so the layer's dimming shows at the corners.
        painter.fillPath(shape, Qt::white);
    }
    // Presses on the panel stay on the panel: only the dimmed area closes the layer.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }

private:
    int m_radius;
};

} // namespace

WindowLayer::WindowLayer(QWidget *context, const QString &accessibleName, int radius)
    : QWidget(rootWindow(context))
{
    // This may be null when the context has no root window, so every use of m_window checks for
    // that.
    m_window = parentWidget();
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(accessibleName);
    // The layer stays hidden until showOverWindow, so building it never covers the window.
    hide();

    m_panel = new LayerPanel(radius, this);
    auto *shadow = new QGraphicsDropShadowEffect(m_panel);
    shadow->setColor(AppColors::withOpacity(AppColors::black, 0.25));
    shadow->setOffset(0, 6);
    shadow->setBlurRadius(24);
    m_panel->setGraphicsEffect(shadow);

    if (m_window)
        m_window->installEventFilter(this);
}

void WindowLayer::fitToWindow()
{
    if (!m_window)
        return;
    setGeometry(m_window->rect());
    placePanel();
}

bool WindowLayer::showOverWindow()
{
    if (m_open)
        return false;
    m_open = true;
    fitToWindow();
    show();
    raise();
    // Message bars are raised after the layer, so they stay in front of it.
    if (m_window)
        MessageBarHost::raiseIfPresent(m_window);
    // Focus goes to the layer itself unless a widget inside the panel already holds it, so the
    // layer receives Escape.
    if (!m_panel->isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::PopupFocusReason);
    return true;
}

bool WindowLayer::hideFromWindow()
{
    if (!m_open)
        return false;
    m_open = false;
    hide();
    return true;
}

void WindowLayer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(AppColors::black54));
}

void WindowLayer::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    // The panel's geometry and the event position are both in the layer's coordinates, so this
    // detects presses on the dimmed area only.
    if (!m_panel->geometry().contains(event->position().toPoint()))
        dismiss();
}

void WindowLayer::keyPressEvent(QKeyEvent *event)
{
    event->accept(); // keys stay inside the layer
    if (event->key() == Qt::Key_Escape)
        dismiss();
}

bool WindowLayer::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange) {
        // Put over another window than the one it was made for (or made without one): cover that one.
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = parentWidget();
        if (m_window)
            m_window->installEventFilter(this);
    }
    return QWidget::event(event);
}

bool WindowLayer::eventFilter(QObject *watched, QEvent *event)
{
    // Resizes of the window refit the layer only while it is open; showOverWindow fits it again
    // when it opens.
    if (watched == m_window && event->type() == QEvent::Resize && m_open)
        fitToWindow();
    return QWidget::eventFilter(watched, event);
}
