#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class AppText;
class DialogBackdrop;
class QHBoxLayout;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

// The title of a dialog's top row: size 17, bold, blue grey.
AppText *makeDialogTitle(const QString &title, QWidget *parent);
// The compact close cross (size 20) of a dialog's top row.
QToolButton *makeDialogCloseButton(QWidget *parent);

// Base of the program's dialogs: a frameless window with a white panel of corner radius 16, centred over the
// main window it was opened from (see rootWindow), sized from that window's size each time it is shown and when
// that window is resized. Until the window system reports it where it was placed (a window manager may report a
// new window at its frame's origin), it is placed again, so that what maps from it (assistive technology, popups,
// the shadow below it) finds it where it is shown. While it is shown the windows below it are dimmed and it casts a
// shadow on them (DialogBackdrop). Escape closes it with no result; Enter in a field does not press any of its buttons.
class RoundedDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kRadius = 16;

    explicit RoundedDialog(QWidget *parent = nullptr);

    // Size of the main window the dialog is measured against (the primary screen's when there is none).
    QSize windowSize() const;
    // What dims the windows below the dialog while it is shown.
    DialogBackdrop *backdrop() const { return m_backdrop; }
    // Accepted, the dialog's action has gone through: the bars that refused its values before go (withdrawRefusals).
    void done(int result) override;

protected:
    // Sets the dialog's size for a main window of the given size.
    virtual void fitToWindow(const QSize &windowSize) = 0;
    // Fits and centres the dialog again (after a change of its content).
    void refit();
    // A vertically scrolling, transparent area for a dialog's content.
    static QScrollArea *makeScrollArea(QWidget *parent);
    // Height `content` wants at `width`.
    static int contentHeight(QWidget *content, int width);

    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void centre();
    void confirmPlace();

    QPointer<QWidget> m_window;
    DialogBackdrop *m_backdrop = nullptr;
    bool m_useMask = false;
    bool m_fitting = false;
    // How often since it was shown the window system had the dialog elsewhere and it was placed again.
    int m_replacements = 0;
};

// A rounded dialog with a title, a scrolling content area and a row of actions: the part that the
// simple dialogs and the form dialogs share. Subclasses build the layout around these pieces.
class ContentDialog : public RoundedDialog
{
    Q_OBJECT
public:
    explicit ContentDialog(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    // The dialog takes ownership of the content.
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }
    // The action row, left to right; a null entry stands for a flexible gap (which pushes what follows to the
    // right). Without a gap the actions are aligned to the right.
    void setActions(const QList<QWidget *> &actions);
    void addActionWidget(QWidget *action);
    void addActionStretch();
    QList<QWidget *> actionWidgets() const;

    AppText *titleView() const { return m_title; }
    QScrollArea *scrollArea() const { return m_scroll; }

protected:
    // Makes the action row (hidden while it is empty) with `topGap` above the actions.
    QWidget *makeActionsRow(int topGap);
    // Height of the scrolling area for content `width` wide when `available` is left for it; the width
    // narrows by a scroll bar when the content does not fit.
    int scrollHeightFor(int width, int available) const;
    bool eventFilter(QObject *watched, QEvent *event) override;

    AppText *m_title = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_actionsRow = nullptr;
    QVBoxLayout *m_layout = nullptr;

private:
    void rebuildActions();

    QHBoxLayout *m_actionsLayout = nullptr;
    QList<QWidget *> m_actions;
};
