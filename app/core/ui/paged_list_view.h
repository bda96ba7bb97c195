#pragma once

#include "card_column_sync.h"
#include "progress_indicator.h"

#include <QList>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidget>

class AppText;
class AppTextField;
class QScrollArea;
class QToolButton;

// ---- Pieces of the list pages (PagedListView is built from them; pages laid out their own way use them directly)

// A page with the progress indicator in its centre: a list's view while its first rows are on their way.
QWidget *makeProgressPage(QWidget *parent);
// The grey centred text a list page shows instead of an empty list.
AppText *makeEmptyListText(const QString &text, QWidget *parent, int fontSize = 16);
// A page with that text in its centre; `label` (when given) receives the text's view.
QWidget *makeEmptyTextPage(const QString &text, AppText **label, QWidget *parent, int fontSize = 16);
// A frameless scrolling column of cards, `top` above the first and `bottom` under the last (by default room for
// the floating button); `cards` (when given) receives the column's layout, which ends in a stretch.
QScrollArea *makeCardListArea(
    const QString &objectName, QVBoxLayout **cards, QWidget *parent, int top = 0, int bottom = 88);

// Takes the cards after the first `keep` off the column and deletes them.
template<class Card> void dropCards(QVBoxLayout *layout, QList<Card *> &cards, qsizetype keep = 0)
{
    while (cards.size() > keep) {
        Card *card = cards.takeLast();
        layout->removeWidget(card);
        card->hide();
        card->deleteLater();
    }
}

// The search field of a searched list page: filled, with `label`, a search icon in front and, while it holds any
// text, a clear button at its end that empties it.
class ListSearchField : public QWidget
{
    Q_OBJECT
public:
    ListSearchField(const QString &label, const QString &objectName, QWidget *parent = nullptr);

    AppTextField *field() const { return m_field; }
    QToolButton *clearButton() const { return m_clear; }
    QString text() const;

signals:
    // Every change of the text, each keystroke and the clear button included.
    void textChanged(const QString &text);

private:
    AppTextField *m_field = nullptr;
    QToolButton *m_clear = nullptr;
};

// The body of a paged list page: a centred progress indicator while a first page is on its way, a centred grey
// text when there are no rows, or the scrolling list of cards with, while more rows exist, a progress entry after
// the last card. The cards are laid out in list order; the page keeps the cards that still show the same rows.
class PagedListView : public QStackedWidget
{
    Q_OBJECT
public:
    // `name`: the prefix of the object names ("clients" gives "clientsList", "clientsEmptyText", "clientsMoreEntry").
    explicit PagedListView(const QString &name, QWidget *parent = nullptr);

    QScrollArea *scrollArea() const { return m_scroll; }
    // The centred text shown instead of the list, or an empty text while the list or the progress indicator shows.
    QString emptyText() const;
    bool isShowingProgress() const;
    bool isShowingMoreEntry() const;

    void showProgress();
    void showEmptyText(const QString &text);
    // Shows the list of the cards given so far, with the progress entry after them while `hasMore`.
    void showList(bool hasMore);

    // Brings the cards in line with `rows` (see CardColumnSync): the leading cards whose row (read by `rowOf`) is
    // still the same stay, the rest is taken off, and the missing cards are put in a batch per turn of the event
    // loop, made with `make` unless a card taken off shows the same row. The cards of an empty list are all taken
    // off; a card taken off and not taken back is deleted once every row has its card and the event loop has run.
    template<class Card, class Row, class RowOf, class Make>
    void syncCards(QList<Card *> &cards, const QList<Row> &rows, RowOf rowOf, Make make)
    {
        m_sync->sync(cards, rows, rowOf, make);
    }
    // Whether cards are still to come on the next turns of the event loop.
    bool isBuildingCards() const;
    // Whether the page leaves the list as it is for now while it is `reloading` (see ReloadHold): when the list shows
    // cards (`hasCards`), until the event loop runs again, when `rebuild` runs.
    bool holdWhileReloading(bool reloading, bool hasCards, std::function<void()> rebuild);

private:
    QWidget *m_progressView = nullptr;
    QWidget *m_emptyPage = nullptr;
    AppText *m_emptyView = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QWidget *m_moreEntry = nullptr;
    CardColumnSync *m_sync = nullptr;
    ReloadHold *m_hold = nullptr;
};
