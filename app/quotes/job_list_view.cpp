/*
 * Builds a stack of three pages (a progress page, an empty page and a scrolling card list) and
 * picks one of them in showList from the state of a paged list. The cards are kept in step with
 * the rows by CardColumnSync, using the builder and row-of-card functions that the owning page
 * passes in. ReloadHold can put off a list that starts over while cards are on screen. It later
 * runs showList again with a copy of that same list.
 */
#include "job_list_view.h"

#include "app_colors.h"
#include "app_text.h"
#include "card_column_sync.h"
#include "icons.h"
#include "paged_list_view.h"
#include "progress_indicator.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

JobListView::JobListView(
    const QString &emptyText, const QString &emptyIconName, CardBuilder buildCard, RowOfCard rowOf, QWidget *parent)
    : QStackedWidget(parent)
    , m_buildCard(std::move(buildCard))
    , m_rowOf(std::move(rowOf))
{
    // Pages are told apart by pointer in the isShowing methods, so their order in the stack does
    // not matter.
    m_progressView = makeProgressPage(this);
    addWidget(m_progressView);

    m_emptyView = new QWidget(this);
    auto *emptyLayout = new QVBoxLayout(m_emptyView);
    emptyLayout->addStretch(1);
    // With no icon name, only the text sits between the two stretches, which keep it centred
    // vertically.
    if (!emptyIconName.isEmpty()) {
        QLabel *icon = Icons::label(emptyIconName, QColor(AppColors::grey400), 64, m_emptyView);
        icon->setAlignment(Qt::AlignCenter);
        emptyLayout->addWidget(icon, 0, Qt::AlignHCenter);
    }
    m_emptyText = makeEmptyListText(emptyText, m_emptyView);
    m_emptyText->setObjectName(QStringLiteral("jobListEmptyText"));
    emptyLayout->addWidget(m_emptyText, 0, Qt::AlignHCenter);
    emptyLayout->addStretch(1);
    addWidget(m_emptyView);

    // Fills m_listLayout through the out-pointer. The more entry and CardColumnSync below both
    // need that layout, so this call must come first.
    m_scroll = makeCardListArea(QStringLiteral("jobList"), &m_listLayout, this, 4, 16);
    m_moreEntry = makeProgressIndicator(m_scroll->widget());
    m_moreEntry->setObjectName(QStringLiteral("jobListMoreEntry"));
    m_listLayout->insertWidget(0, m_moreEntry);
    addWidget(m_scroll);
    m_sync = new CardColumnSync(m_listLayout, this);
    m_hold = new ReloadHold(this);
}

void JobListView::showList(const PagedList<ColumnMap> &list)
{
    // When the hold applies, the current cards stay and this list, captured by value, is shown
    // later through the lambda.
    if (m_hold->hold(
            list.isStartingOver(), currentWidget() == m_scroll && !m_cards.isEmpty(), [this, list] { showList(list); }))
        return;
    // The sync runs before a page is chosen, so m_cards matches list.rows even when the progress
    // or empty page is shown next.
    m_sync->sync(m_cards, list.rows, m_rowOf, m_buildCard);
    if (list.rows.isEmpty()) {
        // With no rows, a load still running shows the progress page; otherwise the empty text
        // shows, as after a search with no match.
        setCurrentWidget(list.isLoading ? m_progressView : m_emptyView);
        return;
    }
    m_moreEntry->setVisible(list.hasMore);
    setCurrentWidget(m_scroll);
}

bool JobListView::isShowingProgress() const
{
    return currentWidget() == m_progressView;
}

bool JobListView::isShowingEmptyView() const
{
    return currentWidget() == m_emptyView;
}

bool JobListView::isShowingMoreEntry() const
{
    // isHidden reads the entry's own flag, which does not depend on which page the stack shows;
    // the page is checked separately.
    return currentWidget() == m_scroll && !m_moreEntry->isHidden();
}

QString JobListView::emptyText() const
{
    // Gives an empty string whenever another page is current.
    return isShowingEmptyView() ? m_emptyText->text() : QString();
}
