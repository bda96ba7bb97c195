/*
 * Builds the pieces of the list pages: a search field whose clear button appears with text, a
 * centred progress page, a centred empty-text page and a frameless scrolling card column.
 * PagedListView stacks these three pages and switches among them. It leaves card building to
 * CardColumnSync and reload holding to ReloadHold, both owned by the view. The more-entry
 * indicator lives inside the card column, and showList toggles it.
 */
#include "paged_list_view.h"

#include "app_colors.h"
#include "app_text.h"
#include "app_text_field.h"
#include "card_column_layout.h"
#include "icons.h"
#include "progress_indicator.h"

#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

// ---- ListSearchField

ListSearchField::ListSearchField(const QString &label, const QString &objectName, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    // The margins set the field off from the list below it.
    layout->setContentsMargins(16, 12, 16, 8);
    m_field = new AppTextField(label, this);
    m_field->setObjectName(objectName);
    m_field->setPrefixIcon(QStringLiteral("search"));
    m_field->setFilled(true);
    m_field->setFillColor(QColor(AppColors::grey100));
    m_clear = Icons::toolButton(QStringLiteral("clear"), QColor(AppColors::grey700), 20, QStringLiteral("Cancella"));
    m_field->setSuffix(m_clear);
    // The clear button is hidden until the field holds text.
    m_clear->hide();
    layout->addWidget(m_field);

    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &text) {
        // The clear button is visible exactly while the text is non-empty.
        m_clear->setVisible(!text.isEmpty());
        emit textChanged(text);
    });
    // Emptying the field runs the same action as typing an empty text.
    connect(m_clear, &QToolButton::clicked, m_field, &QLineEdit::clear);
}

QString ListSearchField::text() const
{
    return m_field->text();
}

// ---- list page pieces

QWidget *makeProgressPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(makeProgressIndicator(page), 0, Qt::AlignCenter);
    return page;
}

AppText *makeEmptyListText(const QString &text, QWidget *parent, int fontSize)
{
    AppText::Style style;
    style.fontSize = fontSize;
    style.color = QColor(AppColors::grey);
    style.textAlign = Qt::AlignCenter;
    return new AppText(text, style, parent);
}

QWidget *makeEmptyTextPage(const QString &text, AppText **label, QWidget *parent, int fontSize)
{
    auto *page = new QWidget(parent);
    auto *layout = new QVBoxLayout(page);
    AppText *view = makeEmptyListText(text, page, fontSize);
    layout->addWidget(view, 0, Qt::AlignCenter);
    // The label is optional; pass null when the caller does not need the view.
    if (label)
        *label = view;
    return page;
}

QScrollArea *makeCardListArea(const QString &objectName, QVBoxLayout **cards, QWidget *parent, int top, int bottom)
{
    auto *area = new QScrollArea(parent);
    area->setObjectName(objectName);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // Created without a parent; setWidget hands it to the scroll area.
    auto *list = new QWidget;
    auto *layout = new CardColumnLayout(list);
    layout->setContentsMargins(0, top, 0, bottom);
    layout->setSpacing(0);
    // The trailing stretch keeps few cards at the top instead of spread over the viewport.
    layout->addStretch(1);
    area->setWidget(list);
    if (cards)
        *cards = layout;
    return area;
}

// ---- PagedListView

PagedListView::PagedListView(const QString &name, QWidget *parent)
    : QStackedWidget(parent)
{
    // The progress page is added first, so a new view starts on it: a QStackedWidget shows its
    // first added widget.
    m_progressView = makeProgressPage(this);
    addWidget(m_progressView);

    m_emptyPage = makeEmptyTextPage(QString(), &m_emptyView, this);
    m_emptyView->setObjectName(name + QStringLiteral("EmptyText"));
    addWidget(m_emptyPage);

    m_scroll = makeCardListArea(name + QStringLiteral("List"), &m_listLayout, this);
    m_moreEntry = makeProgressIndicator(m_scroll->widget());
    m_moreEntry->setObjectName(name + QStringLiteral("MoreEntry"));
    // Inserted ahead of the column's closing stretch.
    m_listLayout->insertWidget(0, m_moreEntry);
    addWidget(m_scroll);
    m_sync = new CardColumnSync(m_listLayout, this);
    m_hold = new ReloadHold(this);
}

QString PagedListView::emptyText() const
{
    // Gives an empty text on the other pages even if a text was set earlier.
    return currentWidget() == m_emptyPage ? m_emptyView->text() : QString();
}

bool PagedListView::isShowingProgress() const
{
    return currentWidget() == m_progressView;
}

bool PagedListView::isShowingMoreEntry() const
{
    // isHidden reflects only the explicit setVisible from showList, so the answer does not depend
    // on whether the view itself is on screen.
    return currentWidget() == m_scroll && !m_moreEntry->isHidden();
}

void PagedListView::showProgress()
{
    setCurrentWidget(m_progressView);
}

void PagedListView::showEmptyText(const QString &text)
{
    m_emptyView->setText(text);
    setCurrentWidget(m_emptyPage);
}

void PagedListView::showList(bool hasMore)
{
    // The entry's visibility is set before the list page is shown, so it does not appear stale.
    m_moreEntry->setVisible(hasMore);
    setCurrentWidget(m_scroll);
}

bool PagedListView::holdWhileReloading(bool reloading, bool hasCards, std::function<void()> rebuild)
{
    // Cards count only while the list page is current. For example, with cards built but the empty
    // text showing, ReloadHold gets false.
    return m_hold->hold(reloading, hasCards && currentWidget() == m_scroll, std::move(rebuild));
}

bool PagedListView::isBuildingCards() const
{
    return m_sync->isBuilding();
}
