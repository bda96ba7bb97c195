#include "job_list_view.h"

#include "app_colors.h"
#include "app_text.h"
#include "icons.h"
#include "paged_list_view.h"
#include "progress_indicator.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

JobListView::JobListView(const QString &emptyText, const QString &emptyIconName, CardBuilder buildCard, QWidget *parent)
    : QStackedWidget(parent)
    , m_buildCard(std::move(buildCard))
{
    m_progressView = makeProgressPage(this);
    addWidget(m_progressView);

    m_emptyView = new QWidget(this);
    auto *emptyLayout = new QVBoxLayout(m_emptyView);
    emptyLayout->addStretch(1);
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

    m_scroll = makeCardListArea(QStringLiteral("jobList"), &m_listLayout, this, 4, 16);
    m_moreEntry = makeProgressIndicator(m_scroll->widget());
    m_moreEntry->setObjectName(QStringLiteral("jobListMoreEntry"));
    m_listLayout->insertWidget(0, m_moreEntry);
    addWidget(m_scroll);
}

void JobListView::showList(const PagedList<ColumnMap> &list)
{
    if (list.rows.isEmpty()) {
        dropCards(0);
        setCurrentWidget(list.isLoading ? m_progressView : m_emptyView);
        return;
    }
    qsizetype keep = 0;
    while (keep < m_rows.size() && keep < list.rows.size() && m_rows.at(keep) == list.rows.at(keep))
        ++keep;
    dropCards(keep);
    for (qsizetype i = keep; i < list.rows.size(); ++i) {
        QWidget *card = m_buildCard(list.rows.at(i));
        m_listLayout->insertWidget(int(i), card);
        m_cards.append(card);
        m_rows.append(list.rows.at(i));
    }
    m_moreEntry->setVisible(list.hasMore);
    setCurrentWidget(m_scroll);
}

void JobListView::dropCards(qsizetype keep)
{
    ::dropCards(m_listLayout, m_cards, keep);
    m_rows.resize(m_cards.size());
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
    return currentWidget() == m_scroll && !m_moreEntry->isHidden();
}

QString JobListView::emptyText() const
{
    return isShowingEmptyView() ? m_emptyText->text() : QString();
}
