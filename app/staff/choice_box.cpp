/*
 * Draws a combo box whose caption sits on its top border. The style sheet lowers the border by
 * half the caption's height plus two pixels, and paintEvent paints the caption over that gap after
 * the box itself. An empty caption gives no margin and no painted text.
 */
#include "choice_box.h"

#include "app_colors.h"
#include "icons.h"

#include <QPainter>

namespace {

// Used both for the style sheet's top margin and for the painted caption, so the two stay aligned.
constexpr int kLabelSize = 12;

} // namespace

ChoiceBox::ChoiceBox(const QString &label, QWidget *parent)
    : QComboBox(parent)
    , m_label(label)
{
    // Screen readers get the caption even though it is painted rather than a real label widget.
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    // Example: the 12px caption gives an 8px top margin (12/2 + 2), leaving 48px of the fixed 56
    // for the outlined box.
    setFixedHeight(kHeight);
    // The border stands lower than the widget's top by half the label's height, so that the label sits on it.
    setStyleSheet(QStringLiteral("QComboBox { border: 1px solid %1; border-radius: 4px; padding: 0px 12px; "
                                 "margin-top: %5px; font-size: 16px; background: white; color: %2; }"
                                 "QComboBox:focus { border: 2px solid %3; }"
                                 "QComboBox:disabled { background: #EEEEEE; color: #757575; }"
                                 "QComboBox::drop-down { border: none; width: 32px; }"
                                 "QComboBox::down-arrow { image: url(%4); width: 24px; height: 24px; }"
                                 "QComboBox QAbstractItemView { font-size: 16px; }")
                      .arg(QColor(AppColors::grey500).name(), QColor(AppColors::grey900).name(),
                          QColor(AppColors::blueGrey).name(), Icons::resourcePath(QStringLiteral("expand_more")))
                      .arg(label.isEmpty() ? 0 : kLabelSize / 2 + 2));
}

void ChoiceBox::paintEvent(QPaintEvent *event)
{
    // The box is painted first so the caption and its white backing land on top of the border.
    QComboBox::paintEvent(event);
    if (m_label.isEmpty())
        return;
    QPainter painter(this);
    QFont f = font();
    f.setPixelSize(kLabelSize);
    painter.setFont(f);
    const QFontMetrics metrics(f);
    // x=12 lines up with the 12px left padding; the extra 8px leaves 4px of white on each side of
    // the text.
    const QRect text(12, 0, metrics.horizontalAdvance(m_label) + 8, metrics.height());
    // The white fill hides the border line under the caption.
    painter.fillRect(text, Qt::white);
    // Follows focus in the same colour as the 2px focus border.
    painter.setPen(QColor(hasFocus() ? AppColors::blueGrey : AppColors::grey700));
    painter.drawText(text, Qt::AlignCenter, m_label);
}
