#pragma once

#include "app_data_state.h"

#include <QList>
#include <QStackedWidget>

#include <functional>

class AppText;
class CardColumnSync;
class ReloadHold;
class QScrollArea;
class QVBoxLayout;

// The list part of the two job pages, rebuilt from a paged list of joined quote rows: a centred progress
// indicator while the first page is on its way, a centred empty text (with an icon above it when one is given)
// when there are no rows, otherwise one card per row in list order followed, while more rows exist, by an entry
// holding a progress indicator. Cards that still show the same row in the same place are kept, and the cards are
// put in a batch per turn of the event loop (see CardColumnSync).
class JobListView : public QStackedWidget
{
    Q_OBJECT
public:
    using CardBuilder = std::function<QWidget *(const ColumnMap &row)>;
    // The row a card of the list shows.
    using RowOfCard = std::function<ColumnMap(const QWidget *card)>;

    JobListView(const QString &emptyText, const QString &emptyIconName, CardBuilder buildCard, RowOfCard rowOf,
        QWidget *parent = nullptr);

    void showList(const PagedList<ColumnMap> &list);

    QScrollArea *scrollArea() const { return m_scroll; }
    QList<QWidget *> cards() const { return m_cards; }
    bool isShowingProgress() const;
    bool isShowingEmptyView() const;
    bool isShowingMoreEntry() const;
    QString emptyText() const;

private:
    CardBuilder m_buildCard;
    RowOfCard m_rowOf;
    QWidget *m_progressView = nullptr;
    QWidget *m_emptyView = nullptr;
    AppText *m_emptyText = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QWidget *m_moreEntry = nullptr;
    QList<QWidget *> m_cards;
    CardColumnSync *m_sync = nullptr;
    ReloadHold *m_hold = nullptr;
};
