/*
 * A tool button that follows the shared NotificationsState. Each changed signal recomputes whether
 * any row is unread, recolours the bell and sets the flag that paintEvent uses to draw a red dot.
 * A press marks everything read and opens at most one NotificationsPanel at a time, tracked
 * through a QPointer that clears once the panel deletes itself.
 */
#include "notifications_bell.h"

#include "app_colors.h"
#include "holder_registry.h"
#include "icons.h"
#include "notifications_panel.h"
#include "notifications_state.h"

#include <QPainter>

namespace {
// The usual colour of the app bar's icons.
const QColor kBarIconColor(0x1C, 0x1B, 0x1F);
} // namespace

NotificationsBell::NotificationsBell(QWidget *parent)
    : QToolButton(parent)
    , m_state(holder<NotificationsState>())
{
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(kSize, kSize);
    setIconSize(QSize(kIconSize, kIconSize));
    setToolTip(QStringLiteral("Notifiche"));
    setAccessibleName(QStringLiteral("Notifiche"));
    if (m_state)
        connect(m_state, &NotificationsState::changed, this, &NotificationsBell::refresh);
    connect(this, &QToolButton::clicked, this, &NotificationsBell::openPanel);
    // Called once directly so the icon is right before the first changed signal arrives.
    refresh();
}

void NotificationsBell::refresh()
{
    // Without a state the dot stays hidden.
    m_showsDot = m_state && m_state->hasUnread();
    setIcon(
        Icons::icon(QStringLiteral("notifications"), m_showsDot ? QColor(AppColors::blue) : kBarIconColor, kIconSize));
    setAccessibleDescription(m_showsDot ? QStringLiteral("Notifiche non lette") : QString());
    update();
}

NotificationsPanel *NotificationsBell::panel() const
{
    return m_panel;
}

void NotificationsBell::openPanel()
{
    // Marking read runs on each press, even while a panel is already open; the state itself skips
    // it when nothing is unread.
    if (m_state)
        m_state->markAllNotificationsAsRead();
    // m_panel becomes null again after the panel's close deletes it, so the next press opens a new
    // panel.
    if (m_panel)
        return;
    m_panel = new NotificationsPanel(this);
    m_panel->open();
}

void NotificationsBell::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    if (!m_showsDot)
        return;
    // A small red dot on the bell's upper right.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(AppColors::red));
    // The dot sits 7 pixels right of and above the centre; on the 40-pixel button that is (27,
    // 13), with a radius of 4.5.
    const QPointF centre(width() / 2.0 + 7, height() / 2.0 - 7);
    painter.drawEllipse(centre, 4.5, 4.5);
}
