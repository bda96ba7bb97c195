#pragma once

#include "window_layer.h"

#include <QPointer>

class NotificationsState;
class QScrollArea;
class QVBoxLayout;

// The list of notifications that the bell opens: a layer over the main window that dims it and holds a
// panel at the top right (66 below the top, 20 from the right, 480 wide, at most 500 high). It shows the due
// rows, except those about backups, newest first. A tap outside the panel or Escape closes it; once closed
// it deletes itself.
class NotificationsPanel : public WindowLayer
{
    Q_OBJECT
public:
    static constexpr int kTop = 66;
    static constexpr int kRight = 20;
    static constexpr int kWidth = 480;
    static constexpr int kMaxHeight = 500;
    static constexpr int kRadius = 12;

    // `context`: any widget of the window the panel opens over.
    explicit NotificationsPanel(QWidget *context);

    void open();
    void close();
    // The titles of the rows shown, in order; empty while "Nessuna notifica recente." is shown.
    QStringList shownTitles() const;

signals:
    void closed();

protected:
    void placePanel() override;
    void dismiss() override { close(); }

private:
    void rebuild();

    QPointer<NotificationsState> m_state;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_list = nullptr;
};
