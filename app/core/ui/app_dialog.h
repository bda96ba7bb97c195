#pragma once

#include "rounded_dialog.h"

#include <QList>

class AppText;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

// A simple dialog: corner radius 16, the title in bold, the content in a vertically scrolling area that is 60 %
// of the main window's width wide (at most 700), and the actions in a row at the bottom, aligned to the right.
class AppDialog : public RoundedDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxContentWidth = 700;
    static constexpr int kPadding = 24;
    static constexpr int kInsetHorizontal = 40;
    static constexpr int kInsetVertical = 24;

    explicit AppDialog(const QString &title, QWidget *parent = nullptr);
    AppDialog(const QString &title, QWidget *content, QWidget *parent);

    // Width of the content area in a main window `windowWidth` wide.
    static int contentWidth(int windowWidth);

    void setTitle(const QString &title);
    QString title() const;
    // The dialog takes ownership of the content.
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }
    // The action row, left to right; a null entry stands for a flexible gap. Without one the row is aligned to
    // the right.
    void setActions(const QList<QWidget *> &actions);
    void addActionWidget(QWidget *action);
    void addActionStretch();
    QList<QWidget *> actionWidgets() const;

    AppText *titleView() const { return m_title; }
    QScrollArea *scrollArea() const { return m_scroll; }

protected:
    void fitToWindow(const QSize &windowSize) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildActions();

    AppText *m_title = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_actionsRow = nullptr;
    QHBoxLayout *m_actionsLayout = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QList<QWidget *> m_actions;
};
