#include "page_dialog.h"

#include "app_colors.h"
#include "app_text.h"
#include "message_bars.h"
#include "root_window.h"
#include "rounded_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kPanelPadding = 16;
constexpr int kHeaderGap = 10;

// The white rounded panel of the layer.
class PagePanel : public QWidget
{
public:
    explicit PagePanel(QWidget *parent)
        : QWidget(parent)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), PageDialog::kRadius, PageDialog::kRadius);
        painter.fillPath(shape, Qt::white);
    }
    // Presses on the panel stay on the panel: only the dimmed area closes the layer.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
};

} // namespace

PageDialog::PageDialog(const QString &title, QWidget *header, QWidget *body, QWidget *context)
    : QWidget(rootWindow(context))
    , m_header(header)
    , m_body(body)
{
    m_window = parentWidget();
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(title);
    hide();

    m_panel = new PagePanel(this);
    auto *shadow = new QGraphicsDropShadowEffect(m_panel);
    shadow->setColor(AppColors::withOpacity(AppColors::black, 0.25));
    shadow->setOffset(0, 6);
    shadow->setBlurRadius(24);
    m_panel->setGraphicsEffect(shadow);

    auto *column = new QVBoxLayout(m_panel);
    column->setContentsMargins(kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding);
    column->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    m_title = makeDialogTitle(title, m_panel);
    m_close = makeDialogCloseButton(m_panel);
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

    if (m_window)
        m_window->installEventFilter(this);
}

int PageDialog::panelWidth(int windowWidth)
{
    return windowWidth > kWideWindow ? kPanelWidth : qMax(0, qRound(windowWidth * 0.95));
}

void PageDialog::fitToWindow()
{
    if (!m_window)
        return;
    setGeometry(m_window->rect());
    const int w = panelWidth(width());
    const int h = qMax(0, height() - kTopGap - kBottomGap);
    m_panel->setGeometry((width() - w) / 2, kTopGap, w, h);
}

void PageDialog::open()
{
    if (m_open)
        return;
    m_open = true;
    m_result = QVariant();
    fitToWindow();
    show();
    raise();
    if (m_window)
        MessageBarHost::raiseIfPresent(m_window);
    if (!m_panel->isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::PopupFocusReason);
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
    if (guard && m_open)
        loop.exec(QEventLoop::DialogExec);
    return result;
}

void PageDialog::close(const QVariant &result)
{
    if (!m_open)
        return;
    m_open = false;
    m_result = result;
    hide();
    emit finished(result);
    if (m_deleteOnClose)
        deleteLater();
}

void PageDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(AppColors::black54));
}

void PageDialog::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_panel->geometry().contains(event->position().toPoint()))
        close();
}

void PageDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    event->accept(); // keys stay inside the layer
}

void PageDialog::wheelEvent(QWheelEvent *event)
{
    event->accept();
}

bool PageDialog::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange) {
        // Put over another window than the one it was made for (or made without one): cover that one.
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = parentWidget();
        if (m_window)
            m_window->installEventFilter(this);
    } else if (event->type() == QEvent::Show) {
        fitToWindow();
        if (m_window)
            MessageBarHost::raiseIfPresent(m_window);
    }
    return QWidget::event(event);
}

bool PageDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize && m_open)
        fitToWindow();
    return QWidget::eventFilter(watched, event);
}
