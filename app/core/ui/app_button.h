#pragma once

#include <QColor>
#include <QPushButton>

#include <functional>

class AppText;
class QLabel;

// The program's filled button: corner radius 12, no elevation, `backgroundColor` fill (blue accent by default),
// the label as a bold AppText of size 17 in `foregroundColor` (white by default), and, when an icon is given,
// the icon (size 20, same colour) before the label. A press emits clicked() and runs the onPressed action.
// A button narrower than its label cuts the label with an ellipsis. It never acts as a dialog's default button: Enter
// in a field does not press it.
class AppButton : public QPushButton
{
    Q_OBJECT
public:
    explicit AppButton(const QString &label, QWidget *parent = nullptr);
    // `iconName` as for Icons::pixmap ("save", "outlined/add_circle_outline"); empty for none.
    AppButton(const QString &label, const QString &iconName, QWidget *parent = nullptr);

    void setLabel(const QString &label);
    QString label() const { return text(); }
    void setIconName(const QString &iconName);
    QString iconName() const { return m_iconName; }
    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const { return m_background; }
    void setForegroundColor(const QColor &color);
    QColor foregroundColor() const { return m_foreground; }
    // Replaces the action run on a press (clicked() is emitted as well).
    void setOnPressed(std::function<void()> onPressed);

    AppText *labelView() const { return m_label; }
    // The icon view; hidden when the button has no icon.
    QLabel *iconView() const { return m_icon; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override
    {
        return false;
    } // one line of label: the height never depends on the width

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void refreshColors();

    QString m_iconName;
    QColor m_background;
    QColor m_foreground;
    AppText *m_label = nullptr;
    QLabel *m_icon = nullptr;
    QMetaObject::Connection m_onPressed;
};
