#pragma once

#include "app_data_state.h"

#include <QObject>
#include <QPointer>

class QWidget;

// Tells AppDataState which of its parts a screen shows while the screen is on screen: a stale part is
// loaded when the screen is shown (also when it comes back from a page pushed over it), and a change made
// while it is on screen reloads the part at once. Owned by the screen:
//
//     new ShownDataViews(this, DataView::CompletedJobs);
//
// The screen still starts its own first load as before; this only keeps the part fresh afterwards.
class ShownDataViews : public QObject
{
    Q_OBJECT
public:
    ShownDataViews(QWidget *screen, DataViews views, AppDataState *state = nullptr);
    ~ShownDataViews() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setShown(bool shown);

    QPointer<AppDataState> m_state;
    DataViews m_views;
    bool m_shown = false;
};
