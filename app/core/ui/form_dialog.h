#pragma once

#include "rounded_dialog.h"

#include <QList>

class AppText;
class QHBoxLayout;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

// The add and edit dialogs. Width: `width` when the main window is wider than 600, otherwise 95 % of the
// window's width; a requested width is kept 16 from the window's sides. At most the window's height less 8 above
// and below. Top row: the title (17, bold, blue grey) and a close cross (20) that closes with no result
// (reject()); then, after 10, the content in a vertically scrolling area; then, when there are actions, after
// 16, the actions in a row aligned to the right.
class FormDialog : public RoundedDialog
{
    Q_OBJECT
public:
    static constexpr int kNarrowWindow = 600;
    static constexpr int kSideMargin = 16;
    static constexpr int kTopBottomMargin = 8;
    static constexpr int kPadding = 20;

    FormDialog(const QString &title, QWidget *content, int width, QWidget *parent = nullptr);
    FormDialog(const QString &title, int width, QWidget *parent = nullptr);

    // The dialog's width in a main window `windowWidth` wide, for the requested width.
    static int dialogWidth(int windowWidth, int requestedWidth);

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

    int requestedWidth() const { return m_requestedWidth; }
    AppText *titleView() const { return m_title; }
    QToolButton *closeButton() const { return m_close; }
    QScrollArea *scrollArea() const { return m_scroll; }

protected:
    void fitToWindow(const QSize &windowSize) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildActions();

    int m_requestedWidth;
    AppText *m_title = nullptr;
    QToolButton *m_close = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_actionsRow = nullptr;
    QHBoxLayout *m_actionsLayout = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QList<QWidget *> m_actions;
};
