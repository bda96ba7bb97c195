#pragma once

#include <QColor>
#include <QWidget>

class QHBoxLayout;

// One figure of a salary header: the caption in capitals, small and bold, over the value, large, in the heaviest
// weight and the cell's colour, scaled down when it does not fit the cell's width.
class StatCell : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCaptionSize = 12;
    static constexpr int kValueSize = 22;

    StatCell(const QString &caption, const QString &value, const QColor &color, QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setValue(const QString &value);
    QString value() const { return m_value; }
    QColor color() const { return m_color; }
    // The font size the value is drawn at, at the cell's current width.
    qreal valueFontSize() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont captionFont() const;
    QFont valueFont(qreal size) const;

    QString m_caption;
    QString m_value;
    QColor m_color;
};

// The band of StatCells at the top of a salary page: the cells side by side, sharing the width, with a thin
// vertical divider between two cells.
class StatCellRow : public QWidget
{
    Q_OBJECT
public:
    explicit StatCellRow(QWidget *parent = nullptr);

    StatCell *addCell(const QString &caption, const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QHBoxLayout *m_layout = nullptr;
    int m_cells = 0;
};
