#pragma once

#include <QColor>
#include <QWidget>

class QHBoxLayout;

// `base` at `pixelSize` in bold (the captions and labels of the figures), and at `size` (rounded, at least 1) in the
// heaviest weight (the figures themselves).
QFont captionFontOf(const QFont &base, int pixelSize);
QFont figureFontOf(const QFont &base, qreal size);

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
    void setColor(const QColor &color);
    QColor color() const { return m_color; }
    void setCaptionColor(const QColor &color);
    QColor captionColor() const { return m_captionColor; }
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
    QColor m_captionColor;
};

// The band of StatCells at the top of a staff page: the cells side by side, sharing the width, with a thin
// vertical divider between two cells. A light band is white with a light border and grey captions; a dark one is
// blue grey with light captions, for figures drawn in light colours.
class StatCellRow : public QWidget
{
    Q_OBJECT
public:
    enum class Look { Light, Dark };

    explicit StatCellRow(QWidget *parent = nullptr, Look look = Look::Light);

    StatCell *addCell(const QString &caption, const QColor &color);
    Look look() const { return m_look; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QHBoxLayout *m_layout = nullptr;
    Look m_look;
    int m_cells = 0;
};
