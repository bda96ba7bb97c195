/*
 * Puts cards into a box layout in batches, one batch per turn of the event loop, and holds off a
 * list's rebuild until the next turn. sync() sets m_step, and runTurn() calls it until it reports
 * Done or kNewCardsPerTurn new cards are made, then restarts a zero-interval single-shot timer.
 * Cards taken off are hidden and kept in m_takenOff so that takeBack() can reuse them; they are
 * deleted only once no build is running. ReloadHold keeps one pending rebuild and runs it from its
 * own timer.
 */
#include "card_column_sync.h"

#include <QTimer>

CardColumnSync::CardColumnSync(QBoxLayout *layout, QObject *parent)
    : QObject(parent)
    , m_layout(layout)
{
    m_nextTurn = new QTimer(this);
    m_nextTurn->setSingleShot(true);
    m_nextTurn->setInterval(0);
    connect(m_nextTurn, &QTimer::timeout, this, &CardColumnSync::runTurn);
}

void CardColumnSync::cancel()
{
    // Clearing m_step ends the build; cards already placed stay in the layout.
    m_nextTurn->stop();
    m_step = nullptr;
}

bool CardColumnSync::isBuilding() const
{
    return bool(m_step);
}

void CardColumnSync::runTurn()
{
    int made = 0;
    while (m_step) {
        // Only new cards count: with 8 per turn, 20 new rows take three turns (8, 8, 4), and cards
        // taken back never end a turn.
        if (made >= kNewCardsPerTurn) {
            m_nextTurn->start();
            return;
        }
        switch (m_step()) {
        case Step::Made:
            ++made;
            break;
        case Step::TakenBack:
            break;
        case Step::Done:
            finished();
            return;
        }
    }
}

void CardColumnSync::finished()
{
    m_step = nullptr;
    if (!m_takenOff.isEmpty())
        deleteTakenOffLater();
}

void CardColumnSync::takeOff(QWidget *card)
{
    m_layout->removeWidget(card);
    card->hide();
    // Prepending, while sync() takes cards off from the last one up, keeps one sync's cards in
    // column order, ahead of those taken off earlier.
    m_takenOff.prepend(card);
}

QWidget *CardColumnSync::takeBack(const std::function<bool(QWidget *)> &matches)
{
    for (qsizetype i = 0; i < m_takenOff.size(); ++i)
        if (matches(m_takenOff.at(i)))
            return m_takenOff.takeAt(i);
    return nullptr;
}

void CardColumnSync::place(int index, QWidget *card, bool takenBack)
{
    m_layout->insertWidget(index, card);
    // Only a taken-back card was hidden by takeOff(), so only it is shown again here.
    if (takenBack)
        card->show();
}

void CardColumnSync::deleteTakenOffLater()
{
    // Only one deletion is queued per turn, however often a build finishes.
    if (m_deleteQueued)
        return;
    m_deleteQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_deleteQueued = false;
        // Cards still to come may take back cards taken off: those wait until every row has its card.
        if (isBuilding())
            return;
        for (QWidget *card : std::as_const(m_takenOff))
            card->deleteLater();
        m_takenOff.clear();
    });
}

// ---- ReloadHold

ReloadHold::ReloadHold(QObject *parent)
    : QObject(parent)
{
    m_nextTurn = new QTimer(this);
    m_nextTurn->setSingleShot(true);
    m_nextTurn->setInterval(0);
    connect(m_nextTurn, &QTimer::timeout, this, [this] {
        const std::function<void()> rebuild = std::move(m_rebuild);
        m_rebuild = nullptr;
        // While the rebuild runs, hold() answers false, so the page rebuilds its list instead of
        // holding again.
        m_rebuilding = true;
        if (rebuild)
            rebuild();
        m_rebuilding = false;
    });
}

bool ReloadHold::hold(bool reloading, bool showingCards, std::function<void()> rebuild)
{
    // A call outside a reload drops any pending rebuild.
    if (!reloading) {
        m_nextTurn->stop();
        m_rebuild = nullptr;
        return false;
    }
    if (m_rebuilding)
        return false;
    // Later calls during the same reload keep holding without replacing the stored rebuild.
    if (m_nextTurn->isActive())
        return true;
    // A list not showing cards has nothing to keep, so it switches at once.
    if (!showingCards)
        return false;
    m_rebuild = std::move(rebuild);
    m_nextTurn->start();
    return true;
}
