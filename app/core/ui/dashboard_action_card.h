#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPointF>

#include <functional>

class AppText;
class QLabel;
class QVariantAnimation;

// One of the large tiles of the dashboard: filled with `color`, corner radius 20, casting a shadow in `color`
// at 30 % (4 down, blur 8); centred in a column the icon (36, white), the title (18, bold, white) and the
// subtitle (12, white at 80 %). A tap shows a ripple clipped to the tile, emits clicked() and runs onTap;
// hover and press changes animate over 200 ms.
class DashboardActionCard : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int kRadius = 20;
    static constexpr int kAnimationMs = 200;

    // `iconName` as for Icons::pixmap ("outlined/add_circle_outline").
    DashboardActionCard(const QString &title, const QString &subtitle, const QString &iconName, const QColor &color,
        QWidget *parent = nullptr);

    QString title() const;
    QString subtitle() const;
    QString iconName() const { return m_iconName; }
    QColor color() const { return m_color; }
    void setOnTap(std::function<void()> onTap);

    AppText *titleView() const { return m_title; }
    AppText *subtitleView() const { return m_subtitle; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void animateHighlight(qreal target);

    QString m_iconName;
    QColor m_color;
    QLabel *m_icon = nullptr;
    AppText *m_title = nullptr;
    AppText *m_subtitle = nullptr;
    QVariantAnimation *m_highlight = nullptr;
    QVariantAnimation *m_ripple = nullptr;
    QVariantAnimation *m_rippleFade = nullptr;
    qreal m_highlightLevel = 0;
    qreal m_rippleRadius = 0;
    qreal m_rippleOpacity = 0;
    QPointF m_rippleCenter;
    QMetaObject::Connection m_onTap;
};
