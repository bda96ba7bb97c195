#pragma once

#include <QBoxLayout>
#include <QList>
#include <QObject>
#include <QWidget>

#include <functional>

class QTimer;

// Keeps the cards of a scrolling column in line with the rows of its list.
//
// The leading cards whose row is still the same stay where they are; the rest is taken off and the missing cards
// are put in, a card taken off earlier coming back when its row comes back (a search key that leaves the results as
// they were empties the list before its first page comes in). Making a card, polishing it and laying it out costs
// about half a millisecond: a page of fifty cards made at once kept the window from answering for several frames.
// So the cards are put in a batch at a time: the first batch at once (it fills the view), each next one on the
// following turn of the event loop, until every row has its card. A new sync drops the batches not run yet.
class CardColumnSync : public QObject
{
    Q_OBJECT
public:
    // New cards made in one turn of the event loop (cards taken back cost nothing and are not counted).
    static constexpr int kNewCardsPerTurn = 8;

    // `layout`: the column, whose first items are the cards (anything after them, such as a progress entry or a
    // stretch, stays after them).
    explicit CardColumnSync(QBoxLayout *layout, QObject *parent = nullptr);

    // Brings `cards` in line with `rows`, reading each card's row with `rowOf` and making a new card with `make`.
    // `cards` must live as long as this object (a member of the same page) and change only through it.
    template<class Card, class Row, class RowOf, class Make>
    void sync(QList<Card *> &cards, const QList<Row> &rows, RowOf rowOf, Make make)
    {
        cancel();
        qsizetype keep = 0;
        while (keep < cards.size() && keep < rows.size() && rowOf(cards.at(keep)) == rows.at(keep))
            ++keep;
        while (cards.size() > keep)
            takeOff(cards.takeLast());
        if (cards.size() == rows.size()) {
            finished();
            return;
        }
        m_step = [this, &cards, rows, rowOf, make]() -> Step {
            const qsizetype index = cards.size();
            if (index >= rows.size())
                return Step::Done;
            const Row &row = rows.at(index);
            auto *card
                = static_cast<Card *>(takeBack([&](QWidget *off) { return rowOf(static_cast<Card *>(off)) == row; }));
            const bool made = !card;
            if (made)
                card = make(row);
            place(int(index), card, !made);
            cards.append(card);
            return made ? Step::Made : Step::TakenBack;
        };
        runTurn();
    }

    // Drops the batches not run yet (the cards already in stay).
    void cancel();
    // Whether cards are still to come on the next turns of the event loop.
    bool isBuilding() const;

private:
    enum class Step { Made, TakenBack, Done };

    void runTurn();
    void finished();
    void takeOff(QWidget *card);
    // The first card taken off for which `matches` holds, out of the list of cards taken off; null when none.
    QWidget *takeBack(const std::function<bool(QWidget *)> &matches);
    void place(int index, QWidget *card, bool takenBack);
    // Deletes the cards taken off and not taken back once the event loop runs again.
    void deleteTakenOffLater();

    QBoxLayout *m_layout = nullptr;
    QTimer *m_nextTurn = nullptr;
    std::function<Step()> m_step;
    QList<QWidget *> m_takenOff;
    bool m_deleteQueued = false;
};

// A list that shows cards and starts loading again (its rows emptied while the first page of a new load is on its
// way, as a search key does) keeps its cards as they are until the event loop runs again. The loads read the
// database on this thread, so the first page is in by then: the cards are brought in line with it in place, the
// cards of equal rows kept, instead of the list switching to its progress indicator and back within the same turn,
// which showed the user nothing and cost a frame. When the turn comes and the load is still running, the page shows
// what it shows while loading.
class ReloadHold : public QObject
{
    Q_OBJECT
public:
    explicit ReloadHold(QObject *parent = nullptr);

    // Whether the page leaves its list as it is for now. True while `reloading` when the list was `showingCards` at
    // the first such call; `rebuild` then runs on the next turn of the event loop (and then gets false). Any call
    // that is not `reloading` ends the hold.
    bool hold(bool reloading, bool showingCards, std::function<void()> rebuild);

private:
    QTimer *m_nextTurn = nullptr;
    std::function<void()> m_rebuild;
    bool m_rebuilding = false;
};
