/*
 * Builds the full-window search layer on WindowLayer. The constructor lays out the title row,
 * header and body in the panel, and placePanel sizes the panel against the layer's width. open(),
 * exec() and close() drive one show-then-finish cycle, and exec() spins a local event loop until
 * finished() arrives. A Show event fits the layer to the window and lifts the window's message bar
 * above it.
 */
#include "page_dialog.h"

#include "app_text.h"
#include "message_bars.h"
#include "rounded_dialog.h"

#include <QEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

constexpr int kPanelPadding = 16;
constexpr int kHeaderGap = 10;

} // namespace

PageDialog::PageDialog(const QString &title, QWidget *header, QWidget *body, QWidget *context)
    : WindowLayer(context, title, kRadius)
    , m_header(header)
    , m_body(body)
{
    auto *column = new QVBoxLayout(panel());
    column->setContentsMargins(kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding);
    column->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    m_title = makeDialogTitle(title, panel());
    m_close = makeDialogCloseButton(panel());
    connect(m_close, &QToolButton::clicked, this, [this] { close(); });
    top->addWidget(m_title, 1);
    top->addWidget(m_close, 0, Qt::AlignTop);
    column->addLayout(top);
    if (header) {
        column->addSpacing(8);
        column->addWidget(header);
    }
    column->addSpacing(kHeaderGap);
    if (body)
        column->addWidget(body, 1);
    else
        column->addStretch(1);
}

int PageDialog::panelWidth(int windowWidth)
{
    // Examples: 1000 wide gives 650, 700 gives 665 (95 % rounded), 600 gives 570.
    return windowWidth > kWideWindow ? kPanelWidth : qMax(0, qRound(windowWidth * 0.95));
}

void PageDialog::placePanel()
{
    const int w = panelWidth(width());
    // The panel takes the layer's height minus 80, clamped at zero for tiny windows.
    const int h = qMax(0, height() - kTopGap - kBottomGap);
    panel()->setGeometry((width() - w) / 2, kTopGap, w, h);
}

void PageDialog::open()
{
    if (isOpen())
        return;
    // Clears the last result so result() after a reopen is not stale.
    m_result = QVariant();
    showOverWindow();
}

QVariant PageDialog::exec()
{
    QPointer<PageDialog> guard(this);
    QEventLoop loop;
    QVariant result;
    connect(this, &PageDialog::finished, &loop, [&](const QVariant &r) {
        result = r;
        loop.quit();
    });
    open();
    // The loop is entered only if the layer still exists and is open after open(); otherwise the
    // invalid result is returned at once.
    if (guard && isOpen())
        loop.exec(QEventLoop::DialogExec);
    return result;
}

void PageDialog::close(const QVariant &result)
{
    // A layer that was not open emits nothing, so a second close() has no effect.
    if (!hideFromWindow())
        return;
    m_result = result;
    emit finished(result);
    if (m_deleteOnClose)
        deleteLater();
}

void PageDialog::wheelEvent(QWheelEvent *event)
{
    // Accepted wheel events do not propagate to the parent widgets under the layer.
    event->accept();
}

bool PageDialog::event(QEvent *event)
{
    if (event->type() == QEvent::Show) {
        fitToWindow();
        if (coveredWindow())
            MessageBarHost::raiseIfPresent(coveredWindow());
    }
    return WindowLayer::event(event);
}
