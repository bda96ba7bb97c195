/*
 * Two custom-painted widgets for figure headers. StatCell stores a caption, a value and two
 * colours; each setter stores its value and calls update(), and paintEvent() draws the caption
 * uppercased and cut to the width, then the value in a font sized by fittedFontSize() to the
 * current width. Its size hints ask for the wider of caption and full-size value, and the height
 * of one caption line, the gap and one full-size value line; with a minimum width of 0 and an
 * Ignored horizontal policy, the layout may squeeze the cell and the value font shrinks instead.
 * StatCellRow lines cells up in a horizontal layout with equal stretch, puts a one-pixel divider
 * before each cell after the first, and paints its own rounded band behind them.
 */
#include "stat_cell.h"

#include "accessible_role.h"
#include "app_colors.h"
#include "app_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// Space between caption line and value line, used by minimumSizeHint() and paintEvent() alike so
// measured and painted heights agree.
constexpr int kGap = 4;

} // namespace

QFont captionFontOf(const QFont &base, int pixelSize)
{
    QFont f = base;
    f.setPixelSize(pixelSize);
    f.setBold(true);
    return f;
}

QFont figureFontOf(const QFont &base, qreal size)
{
    QFont f = base;
    // Sizes under 0.5 would round to 0; at least 1 keeps setPixelSize() valid.
    f.setPixelSize(qMax(1, qRound(size)));
    f.setWeight(QFont::Black);
    return f;
}

StatCell::StatCell(const QString &caption, const QString &value, const QColor &color, QWidget *parent)
    : QWidget(parent)
    , m_caption(caption)
    , m_color(color)
    , m_captionColor(AppColors::grey700)
{
    setAccessibleRole(this, QAccessible::StaticText);
    // Ignored lets the row hand out width regardless of sizeHint(); Fixed holds the height at
    // sizeHint().
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setValue(value);
}

void StatCell::setValue(const QString &value)
{
    m_value = value;
    // Read aloud as "caption: value".
    setAccessibleName(m_caption + QStringLiteral(": ") + value);
    update();
}

void StatCell::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void StatCell::setCaptionColor(const QColor &color)
{
    m_captionColor = color;
    update();
}

QFont StatCell::captionFont() const
{
    return captionFontOf(font(), kCaptionSize);
}

QFont StatCell::valueFont(qreal size) const
{
    return figureFontOf(font(), size);
}

qreal StatCell::valueFontSize() const
{
    // Recomputed on each call from width(), so the value's size follows every resize.
    return fittedFontSize(valueFont(kValueSize), kValueSize, m_value, width());
}

QSize StatCell::sizeHint() const
{
    // The caption is measured uppercased, as it is painted.
    const int w = qMax(QFontMetrics(captionFont()).horizontalAdvance(m_caption.toUpper()),
        QFontMetrics(valueFont(kValueSize)).horizontalAdvance(m_value));
    // Height taken from minimumSizeHint() so both hints agree.
    return {w, minimumSizeHint().height()};
}

QSize StatCell::minimumSizeHint() const
{
    // Uses the full value size, so the cell's height does not change when the value is shrunk to
    // fit.
    return {0, QFontMetrics(captionFont()).height() + kGap + QFontMetrics(valueFont(kValueSize)).height()};
}

void StatCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFont caption = captionFont();
    const int captionHeight = QFontMetrics(caption).height();
    painter.setFont(caption);
    painter.setPen(m_captionColor);
    // The caption is cut with an ellipsis rather than shrunk.
    painter.drawText(QRect(0, 0, width(), captionHeight), Qt::AlignHCenter | Qt::AlignTop,
        QFontMetrics(caption).elidedText(m_caption.toUpper(), Qt::ElideRight, width()));

    // The value keeps its line's height and shrinks its font to the width, as a fitted box would.
    const QFont value = valueFont(valueFontSize());
    // From under the caption and gap down to the bottom; the value is centred vertically in it.
    const QRect valueRect(0, captionHeight + kGap, width(), height() - captionHeight - kGap);
    painter.setFont(value);
    painter.setPen(m_color);
    painter.drawText(valueRect, Qt::AlignHCenter | Qt::AlignVCenter, m_value);
}

StatCellRow::StatCellRow(QWidget *parent, Look look)
    : QWidget(parent)
    , m_look(look)
{
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(28, 18, 28, 18);
    // Margins 28 by 18 against the band's inset of 16.5 by 8.5 leave about 12 pixels of band
    // beside the cells and 10 above and below.
    m_layout->setSpacing(12);
}

StatCell *StatCellRow::addCell(const QString &caption, const QColor &color)
{
    // Dividers only between cells: three cells get two.
    if (m_cells > 0) {
        auto *divider = new QFrame(this);
        divider->setFrameShape(QFrame::VLine);
        divider->setFixedWidth(1);
        const QColor line
            = m_look == Look::Dark ? AppColors::withOpacity(AppColors::white, 0.3) : QColor(AppColors::grey300);
        // HexArgb keeps the alpha of the dark divider, which plain #RRGGBB would drop.
        divider->setStyleSheet(QStringLiteral("color: %1; background: %1;").arg(line.name(QColor::HexArgb)));
        m_layout->addWidget(divider);
    }
    // Cells start with no value; the caller fills them through setValue().
    auto *cell = new StatCell(caption, QString(), color, this);
    if (m_look == Look::Dark)
        cell->setCaptionColor(QColor::fromRgba(AppColors::white70));
    // Equal stretch splits the width evenly among cells.
    m_layout->addWidget(cell, 1);
    ++m_cells;
    return cell;
}

void StatCellRow::paintEvent(QPaintEvent *)
{
    // A band with rounded corners, set off from the page: white with a light border, or a dark blue-grey gradient.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Lined up with the cards of the list below it.
    const QRectF band = QRectF(rect()).adjusted(16.5, 8.5, -16.5, -8.5);
    QPainterPath shape;
    shape.addRoundedRect(band, 12, 12);
    if (m_look == Look::Dark) {
        QLinearGradient gradient(band.topLeft(), band.bottomRight());
        gradient.setColorAt(0.0, QColor(AppColors::blueGrey900));
        gradient.setColorAt(1.0, QColor(AppColors::blueGrey700));
        painter.fillPath(shape, gradient);
        // The dark band has no border.
        return;
    }
    painter.fillPath(shape, Qt::white);
    painter.setPen(QPen(QColor(AppColors::grey300), 1));
    painter.drawPath(shape);
}
