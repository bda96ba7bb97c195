#pragma once

#include <QColor>
#include <QMargins>
#include <QWidget>

// A white card without shadow: corner radius 12, a 1-pixel border in `borderColor`, placed with `margin`
// around it (16 left and right, 8 top and bottom by default), showing `child`. A clickable card emits clicked()
// on a tap and reports itself as a button to screen readers.
class AppCard : public QWidget
{
    Q_OBJECT
public:
    static constexpr QMargins kDefaultMargin {16, 8, 16, 8};
    static constexpr int kRadius = 12;

    explicit AppCard(QWidget *parent = nullptr);
    AppCard(QWidget *child, const QColor &borderColor, QWidget *parent = nullptr);

    void setChild(QWidget *child);
    QWidget *child() const { return m_child; }
    void setBorderColor(const QColor &color);
    QColor borderColor() const { return m_borderColor; }
    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const { return m_background; }
    void setMargin(const QMargins &margin);
    QMargins margin() const { return m_margin; }
    void setClickable(bool clickable);
    bool isClickable() const { return m_clickable; }

    // The card's own rectangle, inside the margin.
    QRect cardRect() const;

public slots:
    void click();

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void applyMargins();

    QWidget *m_child = nullptr;
    QColor m_borderColor;
    QColor m_background = Qt::white;
    QMargins m_margin = kDefaultMargin;
    bool m_clickable = false;
    bool m_pressed = false;
};
