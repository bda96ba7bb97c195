/*
 * Shows short-lived coloured message bars near the bottom of a top-level window. Each root window
 * gets one MessageBarHost, a direct child found by object name and created on first use. A bar
 * posted while another is showing waits in a first-in, first-out queue; when the timer ends,
 * finishCurrent hides the current bar and displays the next one. Each bar remembers the dialog it
 * was asked from, so withdrawRefusals can drop those bars. The host filters its window's events so
 * that it keeps its place and stays on top.
 */
#include "message_bars.h"

#include "accessible_role.h"
#include "app_colors.h"
#include "app_text.h"
#include "root_window.h"

#include <QAccessible>
#include <QDialog>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// This is the name by which find locates the host; the constructor sets the same name.
const char kHostName[] = "messageBarHost";
constexpr int kTextSize = 14;
constexpr int kPaddingH = 16;
constexpr int kPaddingV = 14;

// The dialog that a bar is asked for from, when `context` stands in one.
QWidget *askingDialog(QWidget *context)
{
    // The bar is tied to a dialog only when the context's window is a QDialog; otherwise the
    // origin is null.
    QWidget *window = context ? context->window() : nullptr;
    return qobject_cast<QDialog *>(window);
}

void post(QWidget *context, MessageBarHost::Kind kind, const QString &text)
{
    // Without a root window the message is dropped silently.
    if (MessageBarHost *host = MessageBarHost::of(context))
        host->post(kind, text, askingDialog(context));
}

} // namespace

void showErrorSnack(QWidget *context, const QString &text)
{
    post(context, MessageBarHost::Kind::Error, text);
}

void showWarningSnack(QWidget *context, const QString &text)
{
    post(context, MessageBarHost::Kind::Warning, text);
}

void showSuccessSnack(QWidget *context, const QString &text)
{
    post(context, MessageBarHost::Kind::Success, text);
}

void withdrawRefusals(QWidget *dialog)
{
    if (MessageBarHost *host = MessageBarHost::find(dialog))
        host->withdrawRefusals(dialog);
}

MessageBarHost *MessageBarHost::find(QWidget *context)
{
    QWidget *window = rootWindow(context);
    if (!window)
        return nullptr;
    // The search looks only at direct children, so it does not walk the window's whole widget
    // tree.
    return window->findChild<MessageBarHost *>(QLatin1String(kHostName), Qt::FindDirectChildrenOnly);
}

MessageBarHost *MessageBarHost::of(QWidget *context)
{
    QWidget *window = rootWindow(context);
    if (!window)
        return nullptr;
    if (MessageBarHost *host = find(window))
        return host;
    // The new host is parented to the window, so later calls find this same host.
    return new MessageBarHost(window);
}

void MessageBarHost::raiseIfPresent(QWidget *context)
{
    // The host is raised only while a bar is showing, because a hidden host has nothing to bring
    // forward.
    if (MessageBarHost *host = find(context); host && host->m_showing)
        host->raise();
}

QColor MessageBarHost::colorFor(Kind kind)
{
    // Success, and any value that falls out of the switch, gets green.
    switch (kind) {
    case Kind::Error:
        return QColor(AppColors::red800);
    case Kind::Warning:
        return QColor(AppColors::orange800);
    case Kind::Success:
        break;
    }
    return QColor(AppColors::green);
}

int MessageBarHost::durationFor(Kind kind)
{
    switch (kind) {
    case Kind::Error:
        return kErrorDurationMs;
    case Kind::Warning:
        return kWarningDurationMs;
    case Kind::Success:
        break;
    }
    return kSuccessDurationMs;
}

MessageBarHost::MessageBarHost(QWidget *window)
    : QWidget(window)
    , m_window(window)
{
    setObjectName(QLatin1String(kHostName));
    setAccessibleRole(this, QAccessible::AlertMessage);
    setAttribute(Qt::WA_NoSystemBackground);
    // The bar has no action: a press on it reaches what lies beneath (often the page's bottom button).
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(kPaddingH, kPaddingV, kPaddingH, kPaddingV);
    AppText::Style style;
    style.fontSize = kTextSize;
    style.fontWeight = QFont::Bold;
    style.color = QColor(AppColors::white);
    style.textAlign = Qt::AlignCenter;
    m_label = new AppText(QString(), style, this);
    box->addWidget(m_label);

    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &MessageBarHost::finishCurrent);

    // The window's resize and child-added events drive place() and raise() in eventFilter.
    window->installEventFilter(this);
}

void MessageBarHost::post(Kind kind, const QString &text, QWidget *origin)
{
    const Bar bar {kind, text, origin};
    // Only one bar is shown at a time; later posts are displayed in the order they arrived.
    if (m_showing)
        m_queue.append(bar);
    else
        display(bar);
}

void MessageBarHost::display(const Bar &bar)
{
    m_current = bar;
    m_showing = true;
    m_label->setText(bar.text);
    setAccessibleName(bar.text);
    place();
    show();
    raise();
    update();
    // The alert event makes screen readers announce the new text.
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    m_timer->start(durationFor(bar.kind));
    emit barShown(bar.text);
}

void MessageBarHost::finishCurrent()
{
    // The guard makes a second finish harmless, for example the timer firing after
    // withdrawRefusals has already ended the bar.
    if (!m_showing)
        return;
    m_timer->stop();
    m_showing = false;
    // The text is copied before hiding, so barHidden reports the bar that has just gone.
    const QString gone = m_current.text;
    hide();
    emit barHidden(gone);
    if (!m_queue.isEmpty())
        display(m_queue.takeFirst());
}

void MessageBarHost::withdrawRefusals(const QWidget *origin)
{
    // Queued bars are removed before the current one is finished, so finishCurrent never goes on
    // to display one of the withdrawn bars.
    m_queue.removeIf([&](const Bar &bar) { return bar.isRefusalOf(origin); });
    if (m_showing && m_current.isRefusalOf(origin))
        finishCurrent();
}

QString MessageBarHost::currentText() const
{
    return m_showing ? m_current.text : QString();
}

QStringList MessageBarHost::queuedTexts() const
{
    QStringList texts;
    for (const Bar &bar : m_queue)
        texts.append(bar.text);
    return texts;
}

void MessageBarHost::place()
{
    // The width is the smaller of kWidth and the window width minus both side margins, and never
    // below 0; the height comes from the layout for that width, so wrapped text fits.
    const int available = m_window->width() - 2 * kSideMargin;
    const int width = qMax(0, qMin(kWidth, available));
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : sizeHint().height();
    // The bar is centred horizontally, with its bottom edge kBottomMargin above the bottom of the
    // window.
    setGeometry((m_window->width() - width) / 2, m_window->height() - kBottomMargin - height, width, height);
}

void MessageBarHost::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    // The colour is taken from the current bar's kind on every paint.
    painter.fillPath(shape, colorFor(m_current.kind));
}

bool MessageBarHost::eventFilter(QObject *watched, QEvent *event)
{
    // Events are handled only while a bar is showing; a hidden bar is placed again in display().
    if (watched == m_window && m_showing) {
        if (event->type() == QEvent::Resize)
            place();
        else if (event->type() == QEvent::ChildAdded)
            QTimer::singleShot(0, this, [this] {
                if (m_showing)
                    raise();
            });
    }
    return QWidget::eventFilter(watched, event);
}
