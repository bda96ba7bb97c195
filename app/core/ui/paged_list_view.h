#pragma once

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

    // Brings the cards in line with `rows`: the leading cards whose row (read by `rowOf`) is still the same stay,
    // the rest is taken off and made again with `make`. The cards of an empty list are all taken off. A card taken
    // off is deleted once the event loop runs again: until then a row equal to its own takes it back instead of a
    // new card, so that a reload that brings the same rows (a search key that leaves the results as they were, which
    // empties the list before its first page comes in) shows the cards it had.
    template<class Card, class Row, class RowOf, class Make>
    void syncCards(QList<Card *> &cards, const QList<Row> &rows, RowOf rowOf, Make make)
    {
        qsizetype keep = 0;
        while (keep < cards.size() && keep < rows.size() && rowOf(cards.at(keep)) == rows.at(keep))
            ++keep;
        for (qsizetype i = cards.size() - 1; i >= keep; --i) {
            Card *card = cards.takeLast();
            m_listLayout->removeWidget(card);
            card->hide();
            m_takenOff.prepend(card);
        }
        for (qsizetype i = keep; i < rows.size(); ++i) {
            Card *card = nullptr;
            for (qsizetype j = 0; j < m_takenOff.size() && !card; ++j)
                if (rowOf(static_cast<Card *>(m_takenOff.at(j))) == rows.at(i))
                    card = static_cast<Card *>(m_takenOff.takeAt(j));
            if (card) {
                insertCard(int(i), card);
                card->show();
            } else {
                card = make(rows.at(i));
                insertCard(int(i), card);
            }
            cards.append(card);
        }
        if (!m_takenOff.isEmpty())
            deleteTakenOffLater();
    }

private:
    void insertCard(int index, QWidget *card);
    // Deletes the cards taken off once the event loop runs again.
    void deleteTakenOffLater();

    QWidget *m_progressView = nullptr;
    QWidget *m_emptyPage = nullptr;
    AppText *m_emptyView = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QWidget *m_moreEntry = nullptr;
    QList<QWidget *> m_takenOff; // cards taken off the list, deleted when the event loop runs again
    bool m_deleteQueued = false;
};
