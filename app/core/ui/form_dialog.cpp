/*
 * Lays out the add and edit dialog, a title row with a close cross, a scroll area for the content
 * and an actions row, and sizes it to the main window. fitToWindow takes the width from
 * dialogWidth, measures the fixed parts (margins, gap, the title wrapped beside the cross, the
 * actions row when shown) and gives the scroll area what scrollHeightFor allows within the rest of
 * the window's height.
 */
#include "form_dialog.h"

#include "app_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// kTitleGap is also counted into the fixed height in fitToWindow, so the spacing and that sum stay
// in step through this one constant.
constexpr int kTitleGap = 10;
constexpr int kActionsGap = 16;

} // namespace

FormDialog::FormDialog(const QString &title, int width, QWidget *parent)
    : FormDialog(title, nullptr, width, parent)
{
}

FormDialog::FormDialog(const QString &title, QWidget *content, int width, QWidget *parent)
    : ContentDialog(parent)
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
    m_layout->addWidget(makeActionsRow(kActionsGap));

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
    // Example: a 1000-wide window with a request of 700 gives min(700, 968) = 700; a 700-wide
    // window gives min(700, 668) = 668; a 500-wide one takes the branch above and gives 475.
    return qMax(0, qMin(requestedWidth, windowWidth - 2 * kSideMargin));
}

void FormDialog::fitToWindow(const QSize &windowSize)
{
    const int width = dialogWidth(windowSize.width(), m_requestedWidth);
    const int inner = width - 2 * kPadding;
    const int maxHeight = qMax(0, windowSize.height() - 2 * kTopBottomMargin);

    const QMargins m = m_layout->contentsMargins();
    int chrome = m.top() + m.bottom() + kTitleGap;
    // The title wraps in the width left beside the cross and the row's spacing of 8; the row is as
    // tall as the taller of the two, and qMax(1, …) keeps the wrap width above zero.
    chrome += qMax(m_title->heightForWidth(qMax(1, inner - m_close->width() - 8)), m_close->height());
    if (!m_actionsRow->isHidden())
        chrome += m_actionsRow->sizeHint().height();

    // The content gets only what maxHeight leaves after the fixed parts, never less than zero.
    const int scrollHeight = scrollHeightFor(inner, qMax(0, maxHeight - chrome));
    m_scroll->setFixedHeight(scrollHeight);
    // Capped at maxHeight for the case where the fixed parts alone are taller than the window
    // allows.
    setFixedSize(width, qMin(maxHeight, chrome + scrollHeight));
}
