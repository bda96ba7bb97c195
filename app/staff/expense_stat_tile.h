#pragma once

#include <QColor>
#include <QWidget>

// One detail figure of the balance page: a white tile with a light grey border holding the icon in the tile's
// colour, the label in bold grey and the amount in a heavy weight, scaled down when it does not fit the width.
class ExpenseStatTile : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPadding = 16;
    static constexpr int kIconSize = 28;
    static constexpr int kLabelSize = 14;
    static constexpr int kValueSize = 22;

    ExpenseStatTile(const QString &label, const QString &icon, const QColor &color, QWidget *parent = nullptr);

    void setAmount(double amount);
    QString label() const { return m_label; }
    // The amount as shown ("€1500.00").
    QString valueText() const { return m_value; }
    QString iconName() const { return m_icon; }
    QColor color() const { return m_color; }
    // The font size the amount is drawn at, at the tile's current width.
    qreal valueFontSize() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;
    QFont valueFont(qreal size) const;
    int textWidth() const;

    QString m_label;
    QString m_icon;
    QColor m_color;
    QString m_value;
};
