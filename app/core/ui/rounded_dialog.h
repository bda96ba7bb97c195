#pragma once

#include <QDialog>
#include <QPointer>

class AppText;
class QScrollArea;
class QToolButton;

// The title of a dialog's top row: size 17, bold, blue grey.
AppText *makeDialogTitle(const QString &title, QWidget *parent);
// The compact close cross (size 20) of a dialog's top row.
QToolButton *makeDialogCloseButton(QWidget *parent);

// Base of the program's dialogs: a frameless window with a white panel of corner radius 16, centred over the
// main window it was opened from (see rootWindow), sized from that window's size each time it is shown and when
// that window is resized. Escape closes it with no result; Enter in a field does not press any of its buttons.
class RoundedDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kRadius = 16;

    explicit RoundedDialog(QWidget *parent = nullptr);

    // Size of the main window the dialog is measured against (the primary screen's when there is none).
    QSize windowSize() const;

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

    QPointer<QWidget> m_window;
    bool m_useMask = false;
    bool m_fitting = false;
};
