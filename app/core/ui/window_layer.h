#pragma once

#include <QPointer>
#include <QWidget>

// A layer over the whole main window that dims it (black at 54 %) and holds a white rounded panel with a soft
// shadow. The layer covers the window and follows its size; a tap on the dimmed area outside the panel and Escape
// ask it to go away (dismiss()); other keys stay inside it. The subclasses fill the panel and place it.
class WindowLayer : public QWidget
{
    Q_OBJECT
public:
    bool isOpen() const { return m_open; }
    QWidget *panel() const { return m_panel; }

protected:
    // `context`: any widget of the window the layer is to cover; `radius`: the panel's corner radius.
    WindowLayer(QWidget *context, const QString &accessibleName, int radius);

    // The window covered (gone when that window is).
    QWidget *coveredWindow() const { return m_window; }
    // Covers the window again and places the panel in the layer.
    void fitToWindow();
    // Sets the panel's geometry in the layer, which already covers the window.
    virtual void placePanel() = 0;
    // What a tap outside the panel or Escape does.
    virtual void dismiss() = 0;

    // Shows the layer fitted over the window, in front of all but the message bars, and gives it the keyboard focus
    // (unless a field of the panel takes it itself); false when it was open already.
    bool showOverWindow();
    // Hides the layer; false when it was not open.
    bool hideFromWindow();

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    QWidget *m_panel = nullptr;
    bool m_open = false;
};
