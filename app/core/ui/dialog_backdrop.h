#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QDialog;

// What sets an open dialog off from what lies under it, as a Material dialog's barrier and elevation do: every
// window below the dialog (the main window, and any dialog opened before it and still open) is dimmed with black
// at 54 %, and the dialog casts a soft shadow onto them. A dialog over a dialog therefore dims the one below, and
// the page under both is dimmed twice.
//
// The dimming is a layer inside each window below, not a window of its own, so it needs no compositor: it
// shows the same under X11 without one as on Windows. A press on the layer closes the dialog with no result
// (reject()), as a tap outside a dialog does wherever the dialog lets the other windows have the mouse.
class DialogBackdrop : public QObject
{
    Q_OBJECT
public:
    // Dims what lies under `dialog` while it is shown; `radius` is the corner radius of its panel.
    // The backdrop belongs to the dialog.
    DialogBackdrop(QDialog *dialog, int radius);
    ~DialogBackdrop() override;

    // The dimming layers now shown for this dialog, one for each window below it.
    QList<QWidget *> layers() const;

    // Opacity of the dimming, as a Material barrier has it.
    static constexpr qreal kBarrierOpacity = 0.54;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cover();
    void uncover();

    QDialog *m_dialog;
    int m_radius;
    QList<QPointer<QWidget>> m_layers;
};
