#pragma once

#include "rounded_dialog.h"

class QToolButton;

// The add and edit dialogs. Width: `width` when the main window is wider than 600, otherwise 95 % of the
// window's width; a requested width is kept 16 from the window's sides. At most the window's height less 8 above
// and below. Top row: the title (17, bold, blue grey) and a close cross (20) that closes with no result
// (reject()); then, after 10, the content in a vertically scrolling area; then, when there are actions, after
// 16, the actions in a row aligned to the right.
class FormDialog : public ContentDialog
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

    int requestedWidth() const { return m_requestedWidth; }
    QToolButton *closeButton() const { return m_close; }

protected:
    void fitToWindow(const QSize &windowSize) override;

private:
    int m_requestedWidth;
    QToolButton *m_close = nullptr;
};
