#pragma once

#include <QColor>
#include <QWidget>

class QTimer;

// A Material circular progress indicator of indeterminate progress: an arc that turns round while the
// indicator is shown (its timer runs only then). Screen readers see a progress bar with the given name.
class CircularProgressIndicator : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSize = 36;
    static constexpr int kStroke = 4;

    explicit CircularProgressIndicator(const QString &accessibleName, QWidget *parent = nullptr);

    void setColor(const QColor &color);
    QColor color() const { return m_color; }
    bool isTurning() const;

    QSize sizeHint() const override { return QSize(kSize, kSize); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer *m_timer;
    QColor m_color;
    int m_step = 0;
};
