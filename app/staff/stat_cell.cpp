#include "stat_cell.h"

#include "accessible_role.h"
#include "app_colors.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kGap = 4;

} // namespace

StatCell::StatCell(const QString &caption, const QString &value, const QColor &color, QWidget *parent)
    : QWidget(parent)
    , m_caption(caption)
    , m_color(color)
{
    setAccessibleRole(this, QAccessible::StaticText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setValue(value);
}

void StatCell::setValue(const QString &value)
{
    m_value = value;
    setAccessibleName(m_caption + QStringLiteral(": ") + value);
    update();
}

QFont StatCell::captionFont() const
{
    QFont f = font();
    f.setPixelSize(kCaptionSize);
    f.setBold(true);
    return f;
}

QFont StatCell::valueFont(qreal size) const
{
    QFont f = font();
    f.setPixelSize(qMax(1, qRound(size)));
    f.setWeight(QFont::Black);
    return f;
}

qreal StatCell::valueFontSize() const
{
    const int natural = QFontMetrics(valueFont(kValueSize)).horizontalAdvance(m_value);
    if (natural <= width() || natural == 0)
        return kValueSize;
    return qMax<qreal>(1, kValueSize * qreal(width()) / natural);
}

QSize StatCell::sizeHint() const
{
    const int w = qMax(QFontMetrics(captionFont()).horizontalAdvance(m_caption.toUpper()),
        QFontMetrics(valueFont(kValueSize)).horizontalAdvance(m_value));
    return {w, minimumSizeHint().height()};
}

QSize StatCell::minimumSizeHint() const
{
    return {0, QFontMetrics(captionFont()).height() + kGap + QFontMetrics(valueFont(kValueSize)).height()};
}

void StatCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFont caption = captionFont();
    const int captionHeight = QFontMetrics(caption).height();
    painter.setFont(caption);
    painter.setPen(QColor(AppColors::grey700));
    painter.drawText(QRect(0, 0, width(), captionHeight), Qt::AlignHCenter | Qt::AlignTop,
        QFontMetrics(caption).elidedText(m_caption.toUpper(), Qt::ElideRight, width()));

    // The value keeps its line's height and shrinks its font to the width, as a fitted box would.
    const QFont value = valueFont(valueFontSize());
    const QRect valueRect(0, captionHeight + kGap, width(), height() - captionHeight - kGap);
    painter.setFont(value);
    painter.setPen(m_color);
    painter.drawText(valueRect, Qt::AlignHCenter | Qt::AlignVCenter, m_value);
}

StatCellRow::StatCellRow(QWidget *parent)
    : QWidget(parent)
{
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(28, 18, 28, 18);
    m_layout->setSpacing(12);
}

StatCell *StatCellRow::addCell(const QString &caption, const QColor &color)
{
    if (m_cells > 0) {
        auto *divider = new QFrame(this);
        divider->setFrameShape(QFrame::VLine);
        divider->setFixedWidth(1);
        divider->setStyleSheet(QStringLiteral("color: %1; background: %1;").arg(QColor(AppColors::grey300).name()));
        m_layout->addWidget(divider);
    }
    auto *cell = new StatCell(caption, QString(), color, this);
    m_layout->addWidget(cell, 1);
    ++m_cells;
    return cell;
}

void StatCellRow::paintEvent(QPaintEvent *)
{
    // A white band with rounded corners and a light border, set off from the page.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Lined up with the cards of the list below it.
    const QRectF band = QRectF(rect()).adjusted(16.5, 8.5, -16.5, -8.5);
    QPainterPath shape;
    shape.addRoundedRect(band, 12, 12);
    painter.fillPath(shape, Qt::white);
    painter.setPen(QPen(QColor(AppColors::grey300), 1));
    painter.drawPath(shape);
}
