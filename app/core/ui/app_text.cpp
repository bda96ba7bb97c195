/*
 * Lays out plain text into wrapped lines, limited and ended with an ellipsis on request, and draws
 * them in a QLabel subclass that replaces the label's painting and sizing. AppText keeps a mutable
 * cache of what the current text measures in its font (line spacing, widest paragraph on one line)
 * and of the lines laid out at the last four widths. measures() refills it when text() differs
 * from the measured text or when a style or font change marks it stale. Size hints,
 * heightForWidth, painting, displayedLines and isTruncated all take their lines from linesFor(),
 * so they agree.
 */
#include "app_text.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>

namespace {

const QString kEllipsis = QStringLiteral("\u2026");

// Ends `line` with the ellipsis, dropping characters from its end until both fit in `width`.
QString withEllipsis(QString line, const QFontMetrics &fm, int width)
{
    // Trailing spaces go first, so the ellipsis follows the last word rather than a gap.
    while (!line.isEmpty() && line.back().isSpace())
        line.chop(1);
    // If not even the ellipsis fits, the line empties and the ellipsis alone is returned, wider
    // than `width`.
    while (!line.isEmpty() && fm.horizontalAdvance(line + kEllipsis) > width)
        line.chop(1);
    return line + kEllipsis;
}

} // namespace

qreal fittedFontSize(const QFont &font, int naturalSize, const QString &text, int width)
{
    QFont natural = font;
    natural.setPixelSize(naturalSize);
    const int advance = QFontMetrics(natural).horizontalAdvance(text);
    // An advance of 0 keeps the natural size and avoids a division by zero. Example: size 20, text
    // 200 px wide, width 150 gives 20 * 150 / 200 = 15; the result never goes below 1.
    if (advance <= width || advance == 0)
        return naturalSize;
    return qMax<qreal>(1, naturalSize * qreal(width) / advance);
}

TextLines layoutTextLines(const QString &text, const QFont &font, int width, int maxLines, bool ellipsis)
{
    TextLines result;
    if (text.isEmpty())
        return result;
    QString flow = text;
    // Newlines become Unicode line separators, which QTextLayout breaks at inside one paragraph;
    // both are one character, so the spans below index the original text too.
    flow.replace(QLatin1Char('\n'), QChar::LineSeparator);

    QTextLayout layout(flow, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<QPair<int, int>> spans;
    // Lines get a width of at least 1 pixel, even when the text is given zero or less.
    const qreal lineWidth = qMax(1, width);
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        spans.append({line.textStart(), line.textLength()});
    }
    layout.endLayout();

    auto lineText = [&](int i) {
        QString s = text.mid(spans[i].first, spans[i].second);
        // The break character that ends a forced line is whitespace and is dropped here together
        // with trailing spaces.
        while (!s.isEmpty() && (s.back().isSpace() || s.back() == QChar::LineSeparator))
            s.chop(1);
        return s;
    };

    // Example: 5 lines with maxLines 2 keep 2 and are truncated; maxLines 0 keeps all 5.
    const int keep = (maxLines > 0 && spans.size() > maxLines) ? maxLines : int(spans.size());
    result.truncated = keep < spans.size();
    for (int i = 0; i < keep; ++i)
        result.lines.append(lineText(i));

    if (result.truncated && ellipsis && keep > 0) {
        const QFontMetrics fm(font);
        // The ellipsis is placed by eliding everything from the start of the last kept line as one
        // line, so the cut falls where the width runs out. Example: lines "ab cd", "ef gh", "ij"
        // with maxLines 2 elide "ef gh ij".
        QString rest = text.mid(spans[keep - 1].first);
        rest.replace(QLatin1Char('\n'), QLatin1Char(' '));
        QString elided = fm.elidedText(rest, Qt::ElideRight, width);
        // When that rest fits without eliding, the ellipsis is still added to the kept last line,
        // trimmed to fit, so a cut stays visible.
        if (!elided.endsWith(kEllipsis))
            elided = withEllipsis(result.lines.last(), fm, width);
        result.lines.last() = elided;
    }
    return result;
}

AppText::AppText(const QString &text, QWidget *parent)
    : AppText(text, Style(), parent)
{
}

AppText::AppText(const QString &text, const Style &style, QWidget *parent)
    : QLabel(parent)
    , m_style(style)
{
    // Plain text keeps QLabel from reading markup; the lines are drawn by paintEvent in any case.
    setTextFormat(Qt::PlainText);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    // Height for width makes layouts call heightForWidth, whose answer grows with the number of
    // wrapped lines.
    setSizePolicy(policy);
    applyStyle();
    setText(text);
}

void AppText::setTextStyle(const Style &style)
{
    m_style = style;
    applyStyle();
}

void AppText::setFontSize(int size)
{
    m_style.fontSize = size;
    applyStyle();
}

void AppText::setFontWeight(int weight)
{
    m_style.fontWeight = weight;
    applyStyle();
}

void AppText::setColor(const QColor &color)
{
    m_style.color = color;
    // A colour changes no measurement, so only a repaint is needed; the cache and geometry stay.
    update();
}

void AppText::setTextAlign(Qt::Alignment alignment)
{
    m_style.textAlign = alignment;
    applyStyle();
}

void AppText::setOverflow(Overflow overflow)
{
    m_style.overflow = overflow;
    applyStyle();
}

void AppText::setMaxLines(int maxLines)
{
    // A negative limit is stored as 0, which means no limit.
    m_style.maxLines = qMax(0, maxLines);
    applyStyle();
}

void AppText::applyStyle()
{
    QFont f = font();
    f.setPixelSize(qMax(1, m_style.fontSize));
    f.setWeight(static_cast<QFont::Weight>(m_style.fontWeight));
    setFont(f);
    // Only the horizontal part of textAlign counts here; none given means leading, and the
    // vertical part defaults to centred.
    Qt::Alignment align = m_style.textAlign & Qt::AlignHorizontal_Mask;
    if (!align)
        align = Qt::AlignLeading;
    const Qt::Alignment vertical = m_style.textAlign & Qt::AlignVertical_Mask;
    setAlignment(align | (vertical ? vertical : Qt::AlignVCenter));
    // A negative natural width makes the next measures() call measure again and clear the widths
    // laid out, which size, weight, alignment, overflow and line limit can all change.
    m_measures.natural = -1;
    updateGeometry();
    update();
}

const AppText::Measures &AppText::measures() const
{
    Measures &m = m_measures;
    const QString current = text();
    // setText cannot be overridden, so a changed text is found by comparing with the text measured
    // last.
    if (m.natural >= 0 && current == m.text)
        return m;
    m.text = current;
    m.laid.clear();
    const QFontMetrics fm(font());
    m.lineSpacing = fm.lineSpacing();
    m.averageCharWidth = fm.averageCharWidth();
    // Measured the way the lines are laid out, so that a text given its natural width never wraps.
    qreal widest = 0;
    for (const QString &paragraph : current.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid()) {
            line.setLineWidth(1e6);
            widest = qMax(widest, line.naturalTextWidth());
        }
        layout.endLayout();
    }
    m.natural = widest;
    // Any line or paragraph break makes the text multi-paragraph, which rules out linesFor's
    // one-line shortcut.
    m.singleParagraph = std::none_of(current.cbegin(), current.cend(), [](QChar c) {
        return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator;
    });
    return m;
}

const TextLines &AppText::linesFor(int width) const
{
    const Measures &m = measures();
    for (qsizetype i = 0; i < m.laid.size(); ++i) {
        if (m.laid.at(i).width == width) {
            // A found width moves to the front, so the list stays newest first and the one dropped
            // is the least recently used.
            if (i > 0)
                m_measures.laid.move(i, 0);
            return m_measures.laid.first().lines;
        }
    }
    TextLines lines;
    // Example: natural width 120.4 and width 121 give one line as is, trailing spaces trimmed,
    // without a full layout.
    if (m.singleParagraph && !m.text.isEmpty() && qMax(1, width) >= m.natural) {
        // One paragraph that fits on one line: what the full layout would give, without shaping the text again.
        QString line = m.text;
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        lines.lines.append(line);
    } else {
        lines = layoutTextLines(m.text, font(), width, m_style.maxLines, m_style.overflow == Overflow::Ellipsis);
    }
    constexpr qsizetype kWidthsKept = 4;
    // At most four widths are kept; the oldest one goes before the new one is put in front.
    if (m_measures.laid.size() >= kWidthsKept)
        m_measures.laid.removeLast();
    m_measures.laid.prepend({width, std::move(lines)});
    return m_measures.laid.first().lines;
}

int AppText::textWidth() const
{
    return contentsRect().width();
}

int AppText::naturalWidth() const
{
    // Rounding up and adding a pixel means a text given this width passes linesFor's test and
    // stays on one line: 120.4 gives 122.
    return qCeil(measures().natural) + 1;
}

QStringList AppText::displayedLines() const
{
    return linesFor(textWidth()).lines;
}

bool AppText::isTruncated() const
{
    return linesFor(textWidth()).truncated;
}

QSize AppText::sizeHint() const
{
    const QMargins m = contentsMargins();
    // The preferred width stops at 80 average characters; with an 8 px average a longer text asks
    // for 640 px and wraps there.
    const int width = qMin(naturalWidth(), measures().averageCharWidth * 80);
    return QSize(width + m.left() + m.right(), heightForWidth(width + m.left() + m.right()));
}

QSize AppText::minimumSizeHint() const
{
    const QMargins m = contentsMargins();
    // The minimum is about three characters wide and one line tall.
    const int width = qMin(naturalWidth(), measures().averageCharWidth * 3);
    return QSize(width + m.left() + m.right(), measures().lineSpacing + m.top() + m.bottom());
}

int AppText::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    // Even an empty text asks for the height of one line.
    const int lines = qMax(1, int(linesFor(width - m.left() - m.right()).lines.size()));
    return lines * measures().lineSpacing + m.top() + m.bottom();
}

void AppText::paintEvent(QPaintEvent *)
{
    const QRect area = contentsRect();
    const TextLines laid = linesFor(area.width()); // a copy: the cache may change while painting
    if (laid.lines.isEmpty())
        return;
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(m_style.color.isValid() ? m_style.color : palette().color(foregroundRole()));
    const int lineSpacing = measures().lineSpacing;
    const int blockHeight = int(laid.lines.size()) * lineSpacing;
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    int y = area.top();
    // The block of lines is centred, or put at the bottom, within the contents rectangle, as the
    // vertical alignment asks.
    if (align & Qt::AlignVCenter)
        y += (area.height() - blockHeight) / 2;
    else if (align & Qt::AlignBottom)
        y += area.height() - blockHeight;
    const Qt::Alignment horizontal = align & Qt::AlignHorizontal_Mask;
    // Lines that do not fit the contents rectangle are cut at its edges.
    painter.setClipRect(area);
    for (const QString &line : laid.lines) {
        // Each line gets its own row, one line spacing tall, and is centred in it vertically.
        painter.drawText(QRect(area.left(), y, area.width(), lineSpacing), horizontal | Qt::AlignVCenter, line);
        y += lineSpacing;
    }
}

void AppText::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    // A font change makes the cached measures stale; a new contents rectangle changes the width
    // for text, so both ask the layout for new geometry.
    if (event->type() == QEvent::FontChange)
        m_measures.natural = -1;
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ContentsRectChange)
        updateGeometry();
}
