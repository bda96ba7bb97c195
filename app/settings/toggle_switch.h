#pragma once

#include <QAbstractButton>

// An on/off switch: a rounded track with a round thumb, filled in the theme's colour while on. It is a checkable
// button: a click or the space bar flips it and emits toggled().
class ToggleSwitch : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
