/*
 * Builds the standard dialog column (bold title, a fixed gap, a scroll area for the content, then
 * the actions row) and sizes it from the main window's size in fitToWindow.
 */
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
    : ContentDialog(parent)
{
    m_layout = new QVBoxLayout(this);
    // The bottom margin is 8 less than the others. fitToWindow adds those 8 back when the actions
    // row is hidden.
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
    m_layout->addWidget(makeActionsRow(kPadding - kActionsPadding));

    setWindowTitle(title);
    setAccessibleName(title);
    setContent(content);
}

int AppDialog::contentWidth(int windowWidth)
{
    // For example, a window 1000 wide gives 600, and one 1500 wide gives 900, capped to 700.
    // Negative widths give 0.
    return qMax(0, qMin(qRound(windowWidth * 0.6), kMaxContentWidth));
}

void AppDialog::fitToWindow(const QSize &windowSize)
{
    const int maxWidth = qMax(0, windowSize.width() - 2 * kInsetHorizontal);
    // The content is also limited so the dialog keeps 40 clear on each side. For example, a window
    // 800 wide gives min(480, 800 − 80 − 48) = 480, and the dialog is 528 wide.
    const int content = qMin(contentWidth(windowSize.width()), qMax(0, maxWidth - 2 * kPadding));
    const int width = content + 2 * kPadding;
    const int maxHeight = qMax(0, windowSize.height() - 2 * kInsetVertical);

    const QMargins m = m_layout->contentsMargins();
    // The chrome is every height except the scroll area: the margins, the title gap, the title
    // wrapped at the content width, and either the actions row or, when it is hidden, its 8 of
    // padding.
    int chrome = m.top() + m.bottom() + kTitleGap + m_title->heightForWidth(content);
    if (!m_actionsRow->isHidden())
        chrome += m_actionsRow->sizeHint().height();
    else
        chrome += kActionsPadding;

    const int scrollHeight = scrollHeightFor(content, qMax(0, maxHeight - chrome));
    m_scroll->setFixedSize(content, scrollHeight);
    // The height is capped so the dialog keeps 24 clear above and below inside the window.
    setFixedSize(width, qMin(maxHeight, chrome + scrollHeight));
}
