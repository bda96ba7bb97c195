/*
 * A dimming layer over the window that holds a panel of notification rows. The list is rebuilt
 * from NotificationsState when the panel is built and on each changed signal, and placePanel sizes
 * the panel to the current list. A delete goes from the item's deleteRequested to the state's
 * deleteNotification, whose reload emits changed and so rebuilds the list. open shows the layer;
 * close hides it, emits closed and deletes the panel.
 */
#include "notifications_panel.h"

#include "app_colors.h"
#include "app_text.h"
#include "holder_registry.h"
#include "icons.h"
#include "notification_list_item.h"
#include "notifications_state.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A one-pixel grey line used under the header and between rows.
QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(QColor(AppColors::grey300).name()));
    return line;
}

} // namespace

NotificationsPanel::NotificationsPanel(QWidget *context)
    : WindowLayer(context, QStringLiteral("Notifiche di Sistema"), kRadius)
    , m_state(holder<NotificationsState>())
{
    QWidget *box = panel();
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 14, 16, 14);
    header->setSpacing(10);
    header->addWidget(Icons::label(QStringLiteral("notifications_active"), QColor(AppColors::blue), 24, box));
    AppText::Style titleStyle;
    titleStyle.fontSize = 17;
    titleStyle.fontWeight = QFont::Bold;
    titleStyle.color = QColor(AppColors::darkText);
    header->addWidget(new AppText(QStringLiteral("Notifiche di Sistema"), titleStyle, box), 1);
    column->addLayout(header);
    column->addWidget(divider(box));

    m_scroll = new QScrollArea(box);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(m_scroll, 1);

    if (m_state)
        connect(m_state, &NotificationsState::changed, this, &NotificationsPanel::rebuild);
    // Builds the first list now, so that placePanel has a list to measure before open.
    rebuild();
}

void NotificationsPanel::rebuild()
{
    // Each rebuild makes a fresh list widget instead of editing the old one; it has no parent
    // until setWidget gives it to the scroll area.
    auto *list = new QWidget;
    list->setAutoFillBackground(false);
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    int shown = 0;
    // Without a state the loop sees no rows, and the empty text is shown.
    const Rows notifications = m_state ? m_state->notifications() : Rows();
    for (const ColumnMap &row : notifications) {
        // Backup reports count for the bell's dot but are not listed.
        if (row.value(QStringLiteral("title")).toString().contains(QStringLiteral("Backup")))
            continue;
        // Post-increment: the first row gets no divider and each later row gets one above it, so
        // shown ends as the number of rows listed.
        if (shown++ > 0)
            rows->addWidget(divider(list));
        auto *item = new NotificationListItem(row, list);
        connect(item, &NotificationListItem::deleteRequested, this, [this](qint64 id) {
            if (m_state)
                m_state->deleteNotification(id);
        });
        rows->addWidget(item);
    }
    // Also reached when every due row is a backup report.
    if (shown == 0) {
        AppText::Style style;
        style.fontSize = 15;
        style.color = QColor(AppColors::grey);
        style.textAlign = Qt::AlignCenter;
        auto *empty = new AppText(QStringLiteral("Nessuna notifica recente."), style, list);
        empty->setObjectName(QStringLiteral("emptyNotifications"));
        // The room around the text belongs to the list's layout, so that the panel's height counts it.
        rows->setContentsMargins(16, 28, 16, 28);
        rows->addWidget(empty);
    }
    // The trailing stretch keeps the rows at the top when the list is shorter than the scroll
    // area.
    rows->addStretch();
    // The row whose delete button asked for this rebuild is still in its press: the old list goes afterwards.
    if (QWidget *old = m_scroll->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    m_scroll->setWidget(list);
    m_list = list;
    fitToWindow();
}

QStringList NotificationsPanel::shownTitles() const
{
    // Collects the accessible names of the items, which are their titles; no items are found when
    // only the empty text is shown.
    QStringList titles;
    if (m_list)
        for (const NotificationListItem *item : m_list->findChildren<NotificationListItem *>())
            titles << item->accessibleName();
    return titles;
}

void NotificationsPanel::placePanel()
{
    // The width is kWidth, capped by the layer's width minus 20 on each side; a 400-wide window
    // gives 360.
    const int w = qMin(kWidth, qMax(0, width() - 2 * kRight));
    const QMargins m = panel()->layout()->contentsMargins();
    // The fixed part: the column's top and bottom margins, the header row's height, and the
    // one-pixel divider under it.
    const int chrome = m.top() + m.bottom() + panel()->layout()->itemAt(0)->sizeHint().height() + 1;
    // heightForWidth gives -1 when the list's layout has no height-for-width, and the size hint is
    // then used instead.
    const int listHeight = m_list ? m_list->heightForWidth(w) : 0;
    const int wanted = chrome + (listHeight > 0 ? listHeight : (m_list ? m_list->sizeHint().height() : 0));
    // The height is the least of what the list wants, 500, and the room below the top offset less
    // 20. For example, a fixed part of 60 and a list of 700 in a 900-high window give min(760,
    // 500, 814) = 500.
    const int h = std::min({wanted, int(kMaxHeight), qMax(0, height() - kTop - kRight)});
    // The panel is aligned 20 from the layer's right edge and 66 from its top.
    panel()->setGeometry(width() - kRight - w, kTop, w, h);
}

void NotificationsPanel::open()
{
    showOverWindow();
}

void NotificationsPanel::close()
{
    // When hideFromWindow returns false nothing more happens: no closed signal and no deletion.
    if (!hideFromWindow())
        return;
    emit closed();
    // Deletion waits for the event loop, so close can be called from the panel's own handlers such
    // as dismiss; the bell's QPointer clears then.
    deleteLater();
}
