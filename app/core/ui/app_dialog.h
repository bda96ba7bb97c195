#pragma once

#include "rounded_dialog.h"

// A simple dialog: corner radius 16, the title in bold, the content in a vertically scrolling area that is 60 %
// of the main window's width wide (at most 700), and the actions in a row at the bottom, aligned to the right.
class AppDialog : public ContentDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxContentWidth = 700;
    static constexpr int kPadding = 24;
    static constexpr int kInsetHorizontal = 40;
    static constexpr int kInsetVertical = 24;

    explicit AppDialog(const QString &title, QWidget *parent = nullptr);
    AppDialog(const QString &title, QWidget *content, QWidget *parent = nullptr);

    // Width of the content area in a main window `windowWidth` wide.
    static int contentWidth(int windowWidth);

protected:
    void fitToWindow(const QSize &windowSize) override;
};
