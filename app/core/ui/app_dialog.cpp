#include "app_dialog.h"

#include "app_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int kTitleGap = 16;
constexpr int kActionsPadding = 8;

} // namespace

AppDialog::AppDialog(const QString &title, QWidget *parent)
    : AppDialog(title, nullptr, parent)
{
}

AppDialog::AppDialog(const QString &title, QWidget *content, QWidget *parent)
    : RoundedDialog(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding - kActionsPadding);
    m_layout->setSpacing(0);

    AppText::Style titleStyle;
    titleStyle.fontSize = 20;
    titleStyle.fontWeight = QFont::Bold;
    m_title = new AppText(title, titleStyle, this);
    m_layout->addWidget(m_title);
    m_layout->addSpacing(kTitleGap);

    m_scroll = makeScrollArea(this);
    m_layout->addWidget(m_scroll, 0, Qt::AlignLeft);

    m_actionsRow = new QWidget(this);
    m_actionsLayout = new QHBoxLayout(m_actionsRow);
    m_actionsLayout->setContentsMargins(0, kPadding - kActionsPadding, 0, 0);
    m_actionsLayout->setSpacing(8);
    m_layout->addWidget(m_actionsRow);
    m_actionsRow->hide();

    setWindowTitle(title);
    setAccessibleName(title);
    setContent(content);
}

int AppDialog::contentWidth(int windowWidth)
{
    return qMax(0, qMin(qRound(windowWidth * 0.6), kMaxContentWidth));
}

void AppDialog::setTitle(const QString &title)
{
    m_title->setText(title);
    setWindowTitle(title);
    setAccessibleName(title);
}

QString AppDialog::title() const
{
    return m_title->text();
}

void AppDialog::setContent(QWidget *content)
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

void AppDialog::setActions(const QList<QWidget *> &actions)
{
    m_actions = actions;
    rebuildActions();
}

void AppDialog::addActionWidget(QWidget *action)
{
    m_actions.append(action);
    rebuildActions();
}

void AppDialog::addActionStretch()
{
    m_actions.append(nullptr);
    rebuildActions();
}

QList<QWidget *> AppDialog::actionWidgets() const
{
    QList<QWidget *> widgets;
    for (QWidget *w : m_actions)
        if (w)
            widgets.append(w);
    return widgets;
}

void AppDialog::rebuildActions()
{
    while (QLayoutItem *item = m_actionsLayout->takeAt(0))
        delete item;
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
    m_actionsRow->setVisible(!actionWidgets().isEmpty());
    refit();
}

void AppDialog::fitToWindow(const QSize &windowSize)
{
    const int maxWidth = qMax(0, windowSize.width() - 2 * kInsetHorizontal);
    const int content = qMin(contentWidth(windowSize.width()), qMax(0, maxWidth - 2 * kPadding));
    const int width = content + 2 * kPadding;
    const int maxHeight = qMax(0, windowSize.height() - 2 * kInsetVertical);

    const QMargins m = m_layout->contentsMargins();
    int chrome = m.top() + m.bottom() + kTitleGap + m_title->heightForWidth(content);
    if (!m_actionsRow->isHidden())
        chrome += m_actionsRow->sizeHint().height();
    else
        chrome += kActionsPadding;

    int wanted = contentHeight(m_content, content);
    const int available = qMax(0, maxHeight - chrome);
    if (wanted > available && m_content)
        wanted = contentHeight(m_content, content - m_scroll->verticalScrollBar()->sizeHint().width());
    const int scrollHeight = qMin(wanted, available);
    m_scroll->setFixedSize(content, scrollHeight);
    setFixedSize(width, qMin(maxHeight, chrome + scrollHeight));
}

bool AppDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_content && event->type() == QEvent::LayoutRequest && isVisible())
        refit();
    return RoundedDialog::eventFilter(watched, event);
}
