#include "form_dialog.h"

#include "app_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kTitleGap = 10;
constexpr int kActionsGap = 16;

} // namespace

FormDialog::FormDialog(const QString &title, int width, QWidget *parent)
    : FormDialog(title, nullptr, width, parent)
{
}

FormDialog::FormDialog(const QString &title, QWidget *content, int width, QWidget *parent)
    : RoundedDialog(parent)
    , m_requestedWidth(width)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    m_layout->setSpacing(0);

    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    m_title = makeDialogTitle(title, this);
    m_close = makeDialogCloseButton(this);
    connect(m_close, &QToolButton::clicked, this, &QDialog::reject);
    top->addWidget(m_title, 1);
    top->addWidget(m_close, 0, Qt::AlignTop);
    m_layout->addLayout(top);
    m_layout->addSpacing(kTitleGap);

    m_scroll = makeScrollArea(this);
    m_layout->addWidget(m_scroll);

    m_actionsRow = new QWidget(this);
    m_actionsLayout = new QHBoxLayout(m_actionsRow);
    m_actionsLayout->setContentsMargins(0, kActionsGap, 0, 0);
    m_actionsLayout->setSpacing(8);
    m_layout->addWidget(m_actionsRow);
    m_actionsRow->hide();

    setWindowTitle(title);
    setAccessibleName(title);
    setContent(content);
}

int FormDialog::dialogWidth(int windowWidth, int requestedWidth)
{
    // 95 % of a narrow window already leaves about the side margins (15 at 600); a requested width is kept
    // within them.
    if (windowWidth <= kNarrowWindow)
        return qMax(0, qRound(windowWidth * 0.95));
    return qMax(0, qMin(requestedWidth, windowWidth - 2 * kSideMargin));
}

void FormDialog::setTitle(const QString &title)
{
    m_title->setText(title);
    setWindowTitle(title);
    setAccessibleName(title);
}

QString FormDialog::title() const
{
    return m_title->text();
}

void FormDialog::setContent(QWidget *content)
{
    if (m_content == content)
        return;
    if (m_content) {
        m_content->removeEventFilter(this);
        delete m_scroll->takeWidget();
    }
    m_content = content;
    if (content) {
        m_scroll->setWidget(content);
        content->setAutoFillBackground(false);
        content->installEventFilter(this);
    }
    refit();
}

void FormDialog::setActions(const QList<QWidget *> &actions)
{
    m_actions = actions;
    rebuildActions();
}

void FormDialog::addActionWidget(QWidget *action)
{
    m_actions.append(action);
    rebuildActions();
}

void FormDialog::addActionStretch()
{
    m_actions.append(nullptr);
    rebuildActions();
}

QList<QWidget *> FormDialog::actionWidgets() const
{
    QList<QWidget *> widgets;
    for (QWidget *w : m_actions)
        if (w)
            widgets.append(w);
    return widgets;
}

void FormDialog::rebuildActions()
{
    while (QLayoutItem *item = m_actionsLayout->takeAt(0))
        delete item;
    const bool hasStretch = m_actions.contains(nullptr);
    if (!hasStretch)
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
    m_actionsRow->setVisible(!actionWidgets().isEmpty());
    refit();
}

void FormDialog::fitToWindow(const QSize &windowSize)
{
    const int width = dialogWidth(windowSize.width(), m_requestedWidth);
    const int inner = width - 2 * kPadding;
    const int maxHeight = qMax(0, windowSize.height() - 2 * kTopBottomMargin);

    const QMargins m = m_layout->contentsMargins();
    int chrome = m.top() + m.bottom() + kTitleGap;
    chrome += qMax(m_title->heightForWidth(qMax(1, inner - m_close->width() - 8)), m_close->height());
    if (!m_actionsRow->isHidden())
        chrome += m_actionsRow->sizeHint().height();

    int wanted = contentHeight(m_content, inner);
    const int available = qMax(0, maxHeight - chrome);
    if (wanted > available && m_content) // a scroll bar takes part of the width
        wanted = contentHeight(m_content, inner - m_scroll->verticalScrollBar()->sizeHint().width());
    const int scrollHeight = qMin(wanted, available);
    m_scroll->setFixedHeight(scrollHeight);
    setFixedSize(width, qMin(maxHeight, chrome + scrollHeight));
}

bool FormDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_content && event->type() == QEvent::LayoutRequest && isVisible())
        refit();
    return RoundedDialog::eventFilter(watched, event);
}
