#include "job_list_view.h"

#include "app_colors.h"
#include "app_text.h"
#include "icons.h"
#include "progress_indicator.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

JobListView::JobListView(const QString &emptyText, const QString &emptyIconName, CardBuilder buildCard, QWidget *parent)
    : QStackedWidget(parent)
    , m_buildCard(std::move(buildCard))
{
    m_progressView = new QWidget(this);
    auto *progressLayout = new QVBoxLayout(m_progressView);
    progressLayout->addWidget(makeProgressIndicator(m_progressView), 0, Qt::AlignCenter);
    addWidget(m_progressView);

    m_emptyView = new QWidget(this);
    auto *emptyLayout = new QVBoxLayout(m_emptyView);
    emptyLayout->addStretch(1);
    if (!emptyIconName.isEmpty()) {
        QLabel *icon = Icons::label(emptyIconName, QColor(AppColors::grey400), 64, m_emptyView);
        icon->setAlignment(Qt::AlignCenter);
        emptyLayout->addWidget(icon, 0, Qt::AlignHCenter);
    }
    AppText::Style emptyStyle;
    emptyStyle.fontSize = 16;
    emptyStyle.color = QColor(AppColors::grey);
    emptyStyle.textAlign = Qt::AlignCenter;
    m_emptyText = new AppText(emptyText, emptyStyle, m_emptyView);
    m_emptyText->setObjectName(QStringLiteral("jobListEmptyText"));
    emptyLayout->addWidget(m_emptyText, 0, Qt::AlignHCenter);
    emptyLayout->addStretch(1);
    addWidget(m_emptyView);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("jobList"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto *list = new QWidget;
    m_listLayout = new QVBoxLayout(list);
    m_listLayout->setContentsMargins(0, 4, 0, 16);
    m_listLayout->setSpacing(0);
    m_moreEntry = makeProgressIndicator(list);
    m_moreEntry->setObjectName(QStringLiteral("jobListMoreEntry"));
    m_listLayout->addWidget(m_moreEntry);
    m_listLayout->addStretch(1);
    m_scroll->setWidget(list);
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
    while (m_cards.size() > keep) {
        QWidget *card = m_cards.takeLast();
        m_rows.removeLast();
        m_listLayout->removeWidget(card);
        card->hide();
        card->deleteLater();
    }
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
