/*
 * Provides the frameless dialog base: a white rounded rectangle over a DialogBackdrop, sized and
 * centred against the root window it was opened over. A filter on that window refits the dialog
 * when the window resizes or moves. A filter on the dialog's own native window refreshes the
 * backdrop and re-sends its position, a few times at most, until the window system reports it
 * where it is shown. ContentDialog adds a title, a scrolling content area and a row of actions,
 * and refits after each change. Accepting a dialog withdraws its error and warning bars.
 */
#include "rounded_dialog.h"

#include "app_colors.h"
#include "app_text.h"
#include "dialog_backdrop.h"
#include "icons.h"
#include "message_bars.h"
#include "root_window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

AppText *makeDialogTitle(const QString &title, QWidget *parent)
{
    AppText::Style style;
    style.fontSize = 17;
    style.fontWeight = QFont::Bold;
    style.color = QColor(AppColors::blueGrey);
    style.overflow = AppText::Overflow::Ellipsis;
    // Long titles wrap to two lines, then end in an ellipsis.
    style.maxLines = 2;
    return new AppText(title, style, parent);
}

QToolButton *makeDialogCloseButton(QWidget *parent)
{
    auto *close = new QToolButton(parent);
    close->setIcon(Icons::icon(QStringLiteral("close"), QColor(AppColors::grey700), 20));
    close->setIconSize(QSize(20, 20));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setFixedSize(28, 28);
    close->setAccessibleName(QStringLiteral("Chiudi"));
    return close;
}

RoundedDialog::RoundedDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // X11 shows transparent window pixels only under a compositor; a shape mask works everywhere there.
    m_useMask = QGuiApplication::platformName() == QLatin1String("xcb");
    // Elsewhere a translucent background leaves the corners outside the painted rounded path
    // transparent.
    if (!m_useMask)
        setAttribute(Qt::WA_TranslucentBackground);
    m_window = rootWindow(parent);
    if (m_window)
        m_window->installEventFilter(this);
    // The dimmed barrier behind the dialog and its shadow.
    m_backdrop = new DialogBackdrop(this, kRadius);
}

QSize RoundedDialog::windowSize() const
{
    if (m_window)
        return m_window->size();
    // Without a root window the primary screen's free area is used, and a fixed 1024x768 when
    // there is no screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry().size();
    return QSize(1024, 768);
}

void RoundedDialog::refit()
{
    // fitToWindow can resize content and raise a LayoutRequest that calls refit again; the flag
    // stops that recursion.
    if (m_fitting)
        return;
    m_fitting = true;
    fitToWindow(windowSize());
    m_fitting = false;
    if (isVisible())
        centre();
}

void RoundedDialog::centre()
{
    QRect area;
    // Global coordinates, since move() on a top-level window uses screen positions. A window at
    // (100, 50), 800x600, with a 400x300 dialog, places it at (300, 200).
    if (m_window)
        area = QRect(m_window->mapToGlobal(QPoint(0, 0)), m_window->size());
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isEmpty())
        return;
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

QScrollArea *RoundedDialog::makeScrollArea(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

int RoundedDialog::contentHeight(QWidget *content, int width)
{
    if (!content)
        return 0;
    // heightForWidth is preferred; -1 means none, so the size hint is used. The result is never
    // below the minimum size hint.
    int h = content->hasHeightForWidth() ? content->heightForWidth(width) : -1;
    if (h < 0)
        h = content->sizeHint().height();
    return qMax(h, content->minimumSizeHint().height());
}

void RoundedDialog::done(int result)
{
    // Only acceptance withdraws the bars; a rejected dialog leaves them.
    if (result == QDialog::Accepted)
        withdrawRefusals(this);
    QDialog::done(result);
}

void RoundedDialog::showEvent(QShowEvent *event)
{
    // Each showing gets its own three place retries.
    m_replacements = 0;
    refit();
    QDialog::showEvent(event);
    centre();
    if (QWindow *handle = windowHandle(); handle && isWindow()) {
        // Removing first keeps one installation on a handle that may be shown again. The check is
        // queued so it runs after the window system has handled the show.
        handle->removeEventFilter(this);
        handle->installEventFilter(this);
        QMetaObject::invokeMethod(this, &RoundedDialog::confirmPlace, Qt::QueuedConnection);
    }
}

void RoundedDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.fillPath(shape, Qt::white);
}

void RoundedDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (m_useMask) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
        // The mask depends on the size, so it is rebuilt on every resize; the painted corners are
        // clipped by it.
        setMask(QRegion(shape.toFillPolygon().toPolygon()));
    }
}

void RoundedDialog::confirmPlace()
{
    // The window system's idea of where the dialog stands (what mapToGlobal(), assistive technology and the shadow
    // below it go by) is what the window manager last reported. One that placed the new window itself may have
    // reported its own frame's origin: ask for the dialog's place again, a few times at most, so that it reports
    // where the dialog is shown.
    QWindow *handle = windowHandle();
    const QPoint placed = geometry().topLeft();
    // Stops once the positions agree or after three tries.
    if (!handle || !isVisible() || handle->position() == placed || m_replacements >= 3)
        return;
    ++m_replacements;
    handle->setPosition(placed);
}

void RoundedDialog::keyPressEvent(QKeyEvent *event)
{
    // Swallowing Return and Enter keeps QDialog from triggering a default button with them.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool RoundedDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle() && (event->type() == QEvent::Move || event->type() == QEvent::Expose)) {
        // The shadow below follows where the window system has the dialog.
        for (QWidget *layer : m_backdrop->layers())
            layer->update();
        // Each move or expose queues another position check.
        QMetaObject::invokeMethod(this, &RoundedDialog::confirmPlace, Qt::QueuedConnection);
    }
    if (watched == m_window && (event->type() == QEvent::Resize || event->type() == QEvent::Move) && isVisible())
        refit();
    return QDialog::eventFilter(watched, event);
}

ContentDialog::ContentDialog(QWidget *parent)
    : RoundedDialog(parent)
{
}

void ContentDialog::setTitle(const QString &title)
{
    m_title->setText(title);
    setWindowTitle(title);
    setAccessibleName(title);
}

QString ContentDialog::title() const
{
    return m_title->text();
}

void ContentDialog::setContent(QWidget *content)
{
    if (m_content == content)
        return;
    if (m_content) {
        m_content->removeEventFilter(this);
        // The previous content is taken back from the scroll area and deleted, so the dialog owns
        // whatever content it holds.
        delete m_scroll->takeWidget();
    }
    m_content = content;
    if (content) {
        m_scroll->setWidget(content);
        content->setAutoFillBackground(false);
        // The filter refits the dialog when the content's layout changes.
        content->installEventFilter(this);
    }
    refit();
}

void ContentDialog::setActions(const QList<QWidget *> &actions)
{
    m_actions = actions;
    rebuildActions();
}

void ContentDialog::addActionWidget(QWidget *action)
{
    m_actions.append(action);
    rebuildActions();
}

void ContentDialog::addActionStretch()
{
    // A null entry stands for a stretch in the row.
    m_actions.append(nullptr);
    rebuildActions();
}

QList<QWidget *> ContentDialog::actionWidgets() const
{
    QList<QWidget *> widgets;
    for (QWidget *w : m_actions)
        if (w)
            widgets.append(w);
    return widgets;
}

QWidget *ContentDialog::makeActionsRow(int topGap)
{
    m_actionsRow = new QWidget(this);
    m_actionsLayout = new QHBoxLayout(m_actionsRow);
    m_actionsLayout->setContentsMargins(0, topGap, 0, 0);
    m_actionsLayout->setSpacing(8);
    m_actionsRow->hide();
    return m_actionsRow;
}

void ContentDialog::rebuildActions()
{
    // Deleting layout items leaves their widgets alive; only stretch items go.
    while (QLayoutItem *item = m_actionsLayout->takeAt(0))
        delete item;
    // With no explicit stretch, a leading one pushes the actions right. [OK, Cancel] becomes
    // stretch, OK, Cancel, while [Delete, null, OK] becomes Delete, stretch, OK.
    if (!m_actions.contains(nullptr))
        m_actionsLayout->addStretch(1);
    for (QWidget *w : m_actions) {
        if (w) {
            w->setParent(m_actionsRow);
            m_actionsLayout->addWidget(w);
            w->show();
        } else {
            m_actionsLayout->addStretch(1);
        }
    }
    // Stretches alone leave the row hidden.
    m_actionsRow->setVisible(!actionWidgets().isEmpty());
    refit();
}

int ContentDialog::scrollHeightFor(int width, int available) const
{
    int wanted = contentHeight(m_content, width);
    // When the content does not fit, it is measured again at the width left beside the scroll bar,
    // where wrapped text may grow. The result is then capped at `available`.
    if (wanted > available && m_content) // a scroll bar takes part of the width
        wanted = contentHeight(m_content, width - m_scroll->verticalScrollBar()->sizeHint().width());
    return qMin(wanted, available);
}

bool ContentDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A layout request from the visible content resizes the dialog to follow it.
    if (watched == m_content && event->type() == QEvent::LayoutRequest && isVisible())
        refit();
    return RoundedDialog::eventFilter(watched, event);
}
