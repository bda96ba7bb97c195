/*
 * Follows the screen's Show and Hide events through an event filter and forwards each real change
 * to AppDataState, pairing every showing with a notShowing on hide or destruction.
 */
#include "shown_data_views.h"

#include "debug_log.h"
#include "holder_registry.h"

#include <QEvent>
#include <QWidget>

ShownDataViews::ShownDataViews(QWidget *screen, DataViews views, AppDataState *state)
    : QObject(screen)
    , m_state(state ? state : holder<AppDataState>())
    , m_views(views)
{
    screen->installEventFilter(this);
    // A screen already visible gets no further Show event, so it is counted as shown now.
    if (screen->isVisible())
        setShown(true);
}

ShownDataViews::~ShownDataViews()
{
    if (m_shown && m_state)
        m_state->notShowing(m_views);
}

bool ShownDataViews::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show)
        setShown(true);
    else if (event->type() == QEvent::Hide)
        setShown(false);
    return QObject::eventFilter(watched, event);
}

void ShownDataViews::setShown(bool shown)
{
    // Repeated Show or Hide events and a state object that is gone are ignored.
    if (shown == m_shown || !m_state)
        return;
    m_shown = shown;
    if (!shown) {
        m_state->notShowing(m_views);
        return;
    }
    // Loading what went stale reads the database: a failure is logged, the screen keeps what it shows.
    runOrLogFailure(QStringLiteral("Errore nel caricamento dei dati: "), [this] { m_state->showing(m_views); });
}
