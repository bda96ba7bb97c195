#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QStringList>

// The lines a text occupies at a given width: wrapped at word boundaries (anywhere when a word is longer than
// the width); with maxLines > 0 only that many are kept, the last one ending in "…" when `ellipsis` is set and
// something was cut.
struct TextLines
{
    QStringList lines;
    bool truncated = false;
};
TextLines layoutTextLines(const QString &text, const QFont &font, int width, int maxLines, bool ellipsis);

// The pixel size at which `text`, drawn in `font` at `naturalSize`, fits `width`: the natural size when it fits,
// else that size scaled down in proportion, as a fitted box scales its content.
qreal fittedFontSize(const QFont &font, int naturalSize, const QString &text, int width);

// A text with the given size, weight, colour, alignment, overflow rule and line limit. It wraps at the width it
// gets; a line limit keeps the first lines and, with the ellipsis rule, ends the last one with "…".
// text() always holds the whole text (it is also what screen readers read).
class AppText : public QLabel
{
    Q_OBJECT
public:
    enum class Overflow { None, Clip, Ellipsis };

    struct Style
    {
        int fontSize = 18;
        int fontWeight = QFont::Normal;
        QColor color; // invalid: the inherited text colour
        Qt::Alignment textAlign = Qt::AlignLeading;
        Overflow overflow = Overflow::None;
        int maxLines = 0; // 0: no limit
    };

    explicit AppText(const QString &text = QString(), QWidget *parent = nullptr);
    AppText(const QString &text, const Style &style, QWidget *parent = nullptr);

    void setTextStyle(const Style &style);
    Style textStyle() const { return m_style; }

    void setFontSize(int size);
    int fontSize() const { return m_style.fontSize; }
    void setFontWeight(int weight);
    int fontWeight() const { return m_style.fontWeight; }
    void setColor(const QColor &color);
    QColor color() const { return m_style.color; }
    void setTextAlign(Qt::Alignment alignment);
    Qt::Alignment textAlign() const { return m_style.textAlign; }
    void setOverflow(Overflow overflow);
    Overflow overflow() const { return m_style.overflow; }
    void setMaxLines(int maxLines);
    int maxLines() const { return m_style.maxLines; }

    // What is painted at the current width.
    QStringList displayedLines() const;
    bool isTruncated() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // What the text measures in its font, kept until the text, the font or the style changes: a layout asks for
    // the height at a few widths many times while a page is built, and every measurement shapes the whole text.
    struct Measures
    {
        QString text; // the text measured (QLabel::setText cannot be overridden, so it is compared)
        qreal natural = -1; // the widest paragraph laid out on one line; < 0: not measured yet
        int lineSpacing = 0;
        int averageCharWidth = 0;
        bool singleParagraph = false;
        struct Laid
        {
            int width;
            TextLines lines;
        };
        QList<Laid> laid; // the last widths asked for, the newest first
    };

    void applyStyle();
    const Measures &measures() const;
    const TextLines &linesFor(int width) const;
    int naturalWidth() const;
    int textWidth() const;

    Style m_style;
    mutable Measures m_measures;
};
