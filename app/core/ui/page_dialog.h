#pragma once

#include "window_layer.h"

#include <QVariant>

class AppText;
class QToolButton;
class QVBoxLayout;

// A full-window search dialog: a layer over the whole main window that dims it (black at 54 %) and holds a white
// panel (corner radius 16, soft shadow), 650 wide when the window is wider than 700, otherwise 95 % of the
// window's width, centred, 60 below the window's top and 20 above its bottom.
// In the panel: the title row (title 17, bold, blue grey; a close cross), `header`, a gap of 10 and `body`
// filling the rest. The close cross, Escape and a tap on the dimmed area outside the panel close the layer with
// no result. Once closed the layer deletes itself (unless setDeleteOnClose(false)).
class PageDialog : public WindowLayer
{
    Q_OBJECT
public:
    static constexpr int kWideWindow = 700;
    static constexpr int kPanelWidth = 650;
    static constexpr int kTopGap = 60;
    static constexpr int kBottomGap = 20;
    static constexpr int kRadius = 16;

    // `context`: any widget of the window the layer is to cover. The layer takes ownership of header and body.
    PageDialog(const QString &title, QWidget *header, QWidget *body, QWidget *context);

    // Width of the panel in a main window `windowWidth` wide.
    static int panelWidth(int windowWidth);

    // Shows the layer over the window and gives it the keyboard focus (unless a field of it takes it itself).
    void open();
    // Opens the layer and waits until it is closed; gives the result it was closed with (invalid for none).
    QVariant exec();
    // Closes the layer with `result` (none by default) and emits finished().
    void close(const QVariant &result = QVariant());

    QVariant result() const { return m_result; }
    void setDeleteOnClose(bool deleteOnClose) { m_deleteOnClose = deleteOnClose; }

    QWidget *header() const { return m_header; }
    QWidget *body() const { return m_body; }
    AppText *titleView() const { return m_title; }
    QToolButton *closeButton() const { return m_close; }

signals:
    void finished(const QVariant &result);

protected:
    void placePanel() override;
    void dismiss() override { close(); }
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;

private:
    QWidget *m_header = nullptr;
    QWidget *m_body = nullptr;
    AppText *m_title = nullptr;
    QToolButton *m_close = nullptr;
    bool m_deleteOnClose = true;
    QVariant m_result;
};
