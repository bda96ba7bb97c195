/*
 * Draws an outlined text field whose label rests inside the box and rises into a gap in the top
 * border when the field has focus or text, with optional prefix and suffix views and texts set in
 * the margins. relayout() works out the text margins and child geometry and runs after resizes,
 * showing, focus changes, text changes, prefix or suffix changes and a child's show, hide or
 * layout request. Keys, input method events, drops, mouse releases and the context menu are
 * handled under a UserEdit guard; only then does the installed Validator pass the inserted text
 * through the input filters before the caller's validator. Text changes reach the onChanged
 * callback and changed() only when the text differs from the last one seen.
 */
#include "app_text_field.h"

#include "app_colors.h"
#include "child_widgets.h"
#include "icons.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QValidator>

namespace {

constexpr int kLabelBand = 8; // the floating label is centred on the top border, this far down
constexpr int kSidePadding = 12; // space between the border and the text
constexpr int kPrefixSlot = 48; // room taken by a prefix view, which is centred in it
constexpr int kSuffixPadding = 4; // space between a suffix view and the border
// Pixel size of the field's text; the floating label uses the size below.
constexpr int kFieldFontSize = 16;
constexpr int kFloatingLabelSize = 12;
// Room left on either side of the floating label inside the gap in the border.
constexpr int kNotchPadding = 4;

const QColor kOutline(0x79, 0x74, 0x7E);
const QColor kOutlineHover(0x1C, 0x1B, 0x1F);
const QColor kLabelColor(0x49, 0x45, 0x4F);

// Text that the user inserted, as (position, length) in the new text, found from the text before the edit and
// the cursor after it.
struct Insertion
{
    int start = 0;
    int length = 0;
};

// Example: old "12", new "1a2", cursor 2: the tail "2" matches, limit is min(2, 1) = 1, the prefix
// stops at 1, and the insertion is {1, 1}, the "a".
Insertion findInsertion(const QString &oldText, const QString &newText, int cursor)
{
    const int oldLen = int(oldText.size());
    const int newLen = int(newText.size());
    // Usually the cursor stands right after what was inserted and the rest is the old tail.
    if (cursor >= 0 && cursor <= newLen) {
        const int tail = newLen - cursor;
        if (tail <= oldLen && QStringView(oldText).right(tail) == QStringView(newText).right(tail)) {
            // The limit keeps the common prefix from reaching into the tail that was already
            // matched.
            const int limit = qMin(cursor, oldLen - tail);
            int prefix = 0;
            while (prefix < limit && oldText.at(prefix) == newText.at(prefix))
                ++prefix;
            return {prefix, cursor - prefix};
        }
    }
    // Fallback when the cursor is out of range or the tail differs: the common prefix and suffix
    // frame the change. Example: "abc" to "aXbc" gives prefix 1, suffix 2, length 1.
    int prefix = 0;
    while (prefix < oldLen && prefix < newLen && oldText.at(prefix) == newText.at(prefix))
        ++prefix;
    int suffix = 0;
    while (suffix < oldLen - prefix && suffix < newLen - prefix
        && oldText.at(oldLen - 1 - suffix) == newText.at(newLen - 1 - suffix))
        ++suffix;
    // The suffix is bounded so it cannot overlap the prefix, so the length is never negative; a
    // plain deletion gives 0.
    return {prefix, newLen - prefix - suffix};
}

// The size a prefix or suffix view asks for, within its own limits.
QSize preferredSize(const QWidget *widget)
{
    return widget->sizeHint().expandedTo(widget->minimumSize()).boundedTo(widget->maximumSize());
}

} // namespace

// Runs the field's input filters on what the user inserts, then the caller's validator.
class AppTextField::Validator : public QValidator
{
public:
    explicit Validator(AppTextField *field)
        : QValidator(field)
        , m_field(field)
    {
    }

    State validate(QString &input, int &pos) const override
    {
        // Text inserted while no user edit is under way, as from code, is not filtered but still
        // meets the caller's validator.
        if (m_field->m_userEditing > 0)
            m_field->filterInsertion(input, pos);
        if (m_field->m_extraValidator)
            return m_field->m_extraValidator->validate(input, pos);
        // Without a caller's validator every filtered text is accepted.
        return Acceptable;
    }

    void fixup(QString &input) const override
    {
        if (m_field->m_extraValidator)
            m_field->m_extraValidator->fixup(input);
    }

private:
    AppTextField *m_field;
};

namespace {

// Marks the span in which the field handles the user's own input.
class UserEdit
{
public:
    explicit UserEdit(int &counter)
        : m_counter(counter)
    {
        // A counter, not a flag, so that guarded spans may nest and the outer one stays in force
        // until it ends.
        ++m_counter;
    }
    ~UserEdit() { --m_counter; }

private:
    int &m_counter;
};

} // namespace

AppTextField::InputFilter AppTextField::allowOnly(const QRegularExpression &character)
{
    // Each inserted character is tested alone and kept in order when it matches; digitsOnly turns
    // "1a2" into "12".
    return [character](const QString &inserted) {
        QString kept;
        kept.reserve(inserted.size());
        for (const QChar c : inserted) {
            const QString one(c);
            if (character.match(one).hasMatch())
                kept.append(c);
        }
        return kept;
    };
}

AppTextField::InputFilter AppTextField::amountCharacters()
{
    return allowOnly(QRegularExpression(QStringLiteral("^[0-9.,]$")));
}

AppTextField::InputFilter AppTextField::digitsOnly()
{
    return allowOnly(QRegularExpression(QStringLiteral("^[0-9]$")));
}

AppTextField::AppTextField(QWidget *parent)
    : QLineEdit(parent)
{
    init();
}

AppTextField::AppTextField(const QString &label, QWidget *parent)
    : QLineEdit(parent)
{
    init();
    setLabel(label);
}

void AppTextField::init()
{
    setFrame(false);
    QFont f = font();
    f.setPixelSize(kFieldFontSize);
    setFont(f);
    QPalette p = palette();
    // A transparent base lets the outline and fill painted underneath show through the text area.
    p.setColor(QPalette::Base, Qt::transparent);
    setPalette(p);
    // The field draws its own outline and label under the text; the style must not paint a panel over
    // them, also while an application style sheet is in force.
    setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    setAttribute(Qt::WA_Hover);
    // The height is fixed at kHeight, which sizeHint and minimumSizeHint report; only the width
    // stretches.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_validator = new Validator(this);
    // The base class's setValidator is called directly because this class's own setValidator only
    // records the caller's validator for the wrapper to run.
    QLineEdit::setValidator(m_validator);
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        // m_lastText is also the text before an edit for filterInsertion, so it moves on only once
        // a change has gone through.
        if (text == m_lastText)
            return;
        m_lastText = text;
        refreshPlaceholder();
        relayout();
        if (m_onChanged)
            m_onChanged(text);
        emit changed(text);
    });
    relayout();
}

void AppTextField::setLabel(const QString &label)
{
    m_label = label;
    // Without a label, screen readers get the hint as the field's name.
    setAccessibleName(label.isEmpty() ? m_hint : label);
    refreshPlaceholder();
    update();
}

void AppTextField::setHint(const QString &hint)
{
    m_hint = hint;
    if (m_label.isEmpty())
        setAccessibleName(hint);
    refreshPlaceholder();
}

void AppTextField::setPrefixIcon(const QString &iconName)
{
    setPrefixWidget(iconName.isEmpty() ? nullptr : Icons::label(iconName, QColor(AppColors::grey600), 24));
}

void AppTextField::setPrefixWidget(QWidget *widget)
{
    // The replaced view is deleted later, unless the same widget is passed again.
    if (m_prefix && m_prefix != widget)
        m_prefix->deleteLater();
    m_prefix = widget;
    if (widget) {
        widget->setParent(this);
        // The filter lets the field lay itself out again when the view is shown, hidden or asks
        // for a new layout.
        widget->installEventFilter(this);
        showWithParent(this, widget);
    }
    relayout();
}

void AppTextField::setSuffix(QWidget *widget)
{
    if (m_suffix && m_suffix != widget)
        m_suffix->deleteLater();
    m_suffix = widget;
    if (widget) {
        // setParent hides a widget, so whether the caller had hidden it on purpose is read first
        // and restored after.
        const bool hidden = widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
        widget->setParent(this);
        widget->installEventFilter(this);
        // An arrow cursor over the suffix view in place of the field's text cursor.
        widget->setCursor(Qt::ArrowCursor);
        widget->setVisible(!hidden);
    }
    relayout();
}

void AppTextField::setPrefixText(const QString &text)
{
    m_prefixText = text;
    relayout();
}

void AppTextField::setSuffixText(const QString &text)
{
    m_suffixText = text;
    relayout();
}

void AppTextField::setTextCapitalization(Capitalization capitalization)
{
    // A hint to an on-screen keyboard, as on a phone: a physical keyboard types what it types, and the field
    // keeps the text exactly so.
    m_capitalization = capitalization;
    // Both capitalization hints are cleared first; Characters sets one, None the other, and any
    // other value leaves both off.
    Qt::InputMethodHints hints = inputMethodHints() & ~(Qt::ImhPreferUppercase | Qt::ImhNoAutoUppercase);
    if (capitalization == Capitalization::Characters)
        hints |= Qt::ImhPreferUppercase;
    else if (capitalization == Capitalization::None)
        hints |= Qt::ImhNoAutoUppercase;
    setInputMethodHints(hints);
}

void AppTextField::setKeyboardType(KeyboardType type)
{
    m_keyboardType = type;
    // All four keyboard hints are cleared first, so a change of type leaves none of the old one
    // behind.
    Qt::InputMethodHints hints = inputMethodHints()
        & ~(Qt::ImhDigitsOnly | Qt::ImhFormattedNumbersOnly | Qt::ImhDialableCharactersOnly
            | Qt::ImhEmailCharactersOnly);
    switch (type) {
    case KeyboardType::Text:
        break;
    case KeyboardType::Number:
        hints |= Qt::ImhDigitsOnly;
        break;
    case KeyboardType::Decimal:
        hints |= Qt::ImhFormattedNumbersOnly;
        break;
    case KeyboardType::Phone:
        hints |= Qt::ImhDialableCharactersOnly;
        break;
    case KeyboardType::Email:
        hints |= Qt::ImhEmailCharactersOnly;
        break;
    }
    setInputMethodHints(hints);
}

void AppTextField::setInputFilters(const QList<InputFilter> &filters)
{
    m_filters = filters;
    m_filtersExplicit = true;
}

void AppTextField::addInputFilter(const InputFilter &filter)
{
    // A first added filter starts from the defaults, so a Decimal field keeps its amount filter;
    // after that the keyboard type supplies no defaults.
    if (!m_filtersExplicit)
        m_filters = effectiveFilters();
    m_filters.append(filter);
    m_filtersExplicit = true;
}

QList<AppTextField::InputFilter> AppTextField::effectiveFilters() const
{
    if (m_filtersExplicit)
        return m_filters;
    // A Decimal keyboard filters to digits, dots and commas unless filters were set explicitly.
    if (m_keyboardType == KeyboardType::Decimal)
        return {amountCharacters()};
    return {};
}

void AppTextField::setValidator(const QValidator *validator)
{
    // Stored for the wrapper Validator, which passes validate and fixup on to it.
    m_extraValidator = validator;
}

void AppTextField::setTakeFocus(bool takeFocus)
{
    m_takeFocus = takeFocus;
}

void AppTextField::setFilled(bool filled)
{
    m_filled = filled;
    update();
}

void AppTextField::setFillColor(const QColor &color)
{
    m_fillColor = color;
    update();
}

void AppTextField::setObscureText(bool obscure)
{
    setEchoMode(obscure ? QLineEdit::Password : QLineEdit::Normal);
}

void AppTextField::setBorderRadius(int radius)
{
    m_radius = qMax(0, radius);
    update();
}

void AppTextField::setOnChanged(std::function<void(const QString &)> onChanged)
{
    m_onChanged = std::move(onChanged);
}

void AppTextField::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
}

bool AppTextField::isLabelFloating() const
{
    // The floating state decides the placeholder, the prefix and suffix margins and where the
    // label is painted.
    return hasFocus() || !text().isEmpty();
}

QSize AppTextField::sizeHint() const
{
    return QSize(QLineEdit::sizeHint().width(), kHeight);
}

QSize AppTextField::minimumSizeHint() const
{
    return QSize(QLineEdit::minimumSizeHint().width(), kHeight);
}

void AppTextField::filterInsertion(QString &input, int &cursor) const
{
    const Insertion ins = findInsertion(m_lastText, input, cursor);
    // Deletions and unchanged text have nothing inserted to filter.
    if (ins.length <= 0)
        return;
    const QString inserted = input.mid(ins.start, ins.length);
    QString kept = inserted;
    // The filters run in order, each on what the previous one kept.
    for (const InputFilter &filter : effectiveFilters())
        kept = filter(kept);
    if (kept == inserted)
        return;
    input.replace(ins.start, ins.length, kept);
    // Example: old "12", paste "a3" at the end: input "12a3", cursor 4, insertion {2, 2}; digits
    // keep "3", delta is -1, and the cursor moves to 3, after "123".
    const int delta = int(kept.size()) - ins.length;
    if (cursor >= ins.start + ins.length)
        cursor += delta;
    else if (cursor > ins.start)
        cursor = qMin(cursor, ins.start + int(kept.size()));
}

int AppTextField::prefixSlotWidth() const
{
    // A visible prefix view takes a 48 px slot; without one the text starts after the 12 px
    // padding.
    return (m_prefix && !m_prefix->isHidden()) ? kPrefixSlot : kSidePadding;
}

void AppTextField::relayout()
{
    const int boxTop = kLabelBand;
    // The box starts under the band that the floating label takes, and children are centred in the
    // box.
    const int boxHeight = height() - boxTop;
    int left = prefixSlotWidth();
    if (m_prefix && !m_prefix->isHidden()) {
        const QSize s = preferredSize(m_prefix).boundedTo(QSize(kPrefixSlot, boxHeight));
        m_prefix->setGeometry(
            (kPrefixSlot - s.width()) / 2, boxTop + (boxHeight - s.height()) / 2, s.width(), s.height());
    }
    int right = kSidePadding;
    if (m_suffix && !m_suffix->isHidden()) {
        // A suffix view takes at most half the field's width.
        const QSize s = preferredSize(m_suffix).boundedTo(QSize(width() / 2, boxHeight));
        m_suffix->setGeometry(
            width() - kSuffixPadding - s.width(), boxTop + (boxHeight - s.height()) / 2, s.width(), s.height());
        // The suffix view is padded on both sides: a 24 px view leaves a 32 px right margin.
        right = kSuffixPadding + s.width() + kSuffixPadding;
    }
    // The margin before any suffix text is kept so that paintEvent can end the suffix text just
    // left of the suffix view.
    m_baseRightMargin = right;
    const QFontMetrics fm(font());
    // Prefix and suffix texts take room only while the label floats, leaving the whole box to the
    // resting label.
    if (!m_prefixText.isEmpty() && isLabelFloating())
        left += fm.horizontalAdvance(m_prefixText);
    if (!m_suffixText.isEmpty() && isLabelFloating())
        right += fm.horizontalAdvance(m_suffixText);
    // The top margin keeps the text in the box, below the label band.
    setTextMargins(left, boxTop, right, 0);
    update();
}

void AppTextField::refreshPlaceholder()
{
    // With a label, the hint shows only once the label has floated, so the two never cover each
    // other; without a label the hint is always shown.
    const bool showHint = m_label.isEmpty() || isLabelFloating();
    const QString wanted = showHint ? m_hint : QString();
    if (placeholderText() != wanted)
        setPlaceholderText(wanted);
}

void AppTextField::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool focused = hasFocus();
        const bool floating = isLabelFloating();
        const qreal penWidth = (focused && isEnabled()) ? 2.0 : 1.0;
        // The outline is inset by half the pen width so that the stroke, 2 px with focus, stays
        // inside the widget.
        const QRectF box = QRectF(0, kLabelBand, width(), height() - kLabelBand)
                               .adjusted(penWidth / 2, penWidth / 2, -penWidth / 2, -penWidth / 2);
        QPainterPath outline;
        outline.addRoundedRect(box, m_radius, m_radius);

        if (m_filled)
            painter.fillPath(outline, m_fillColor.isValid() ? m_fillColor : QColor(AppColors::grey100));

        QFont labelFont = font();
        labelFont.setPixelSize(kFloatingLabelSize);
        const QFontMetrics labelMetrics(labelFont);
        QRect notch;
        QString floatingLabel;
        if (floating && !m_label.isEmpty()) {
            // The floating label is elided to the width less the side padding and notch padding on
            // both sides.
            const int available = width() - 2 * kSidePadding - 2 * kNotchPadding;
            floatingLabel = labelMetrics.elidedText(m_label, Qt::ElideRight, qMax(0, available));
            const int w = labelMetrics.horizontalAdvance(floatingLabel);
            // The gap is 17 px tall from the top, enough to cover the top border stroke at either
            // pen width.
            notch = QRect(kSidePadding - kNotchPadding, 0, w + 2 * kNotchPadding, 2 * kLabelBand + 1);
        }

        QColor border = kOutline;
        if (!isEnabled())
            border = QColor::fromRgba(AppColors::black12);
        else if (focused)
            border = palette().color(QPalette::Highlight);
        else if (underMouse())
            border = kOutlineHover;
        painter.save();
        // The border is drawn with the gap cut out, leaving the top line open where the floating
        // label stands.
        if (!notch.isNull())
            painter.setClipRegion(QRegion(rect()).subtracted(QRegion(notch)));
        painter.setPen(QPen(border, penWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(outline);
        painter.restore();

        QColor labelColor = focused ? palette().color(QPalette::Highlight) : kLabelColor;
        if (!isEnabled())
            labelColor = palette().color(QPalette::Disabled, QPalette::Text);
        if (!floatingLabel.isEmpty()) {
            painter.setFont(labelFont);
            painter.setPen(labelColor);
            painter.drawText(
                QRect(kSidePadding, 0, notch.width(), 2 * kLabelBand), Qt::AlignLeft | Qt::AlignVCenter, floatingLabel);
        } else if (!m_label.isEmpty()) {
            // The resting label stands where the text would be.
            painter.setFont(font());
            painter.setPen(isEnabled() ? kLabelColor : labelColor);
            const QMargins m = textMargins();
            // The resting label sits between the text margins, 2 px in on each side, over the
            // whole box height.
            const QRect area(m.left() + 2, kLabelBand, width() - m.left() - m.right() - 4, height() - kLabelBand);
            painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                fontMetrics().elidedText(m_label, Qt::ElideRight, area.width()));
        }

        // Prefix and suffix texts are drawn only while floating, matching the margins relayout()
        // gave them.
        if (floating && (!m_prefixText.isEmpty() || !m_suffixText.isEmpty())) {
            painter.setFont(font());
            painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
            const QRect band(0, kLabelBand, width(), height() - kLabelBand);
            // The prefix text starts 2 px after the prefix slot; the suffix text ends 2 px before
            // the base right margin, just left of any suffix view.
            if (!m_prefixText.isEmpty())
                painter.drawText(
                    band.adjusted(prefixSlotWidth() + 2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_prefixText);
            if (!m_suffixText.isEmpty())
                painter.drawText(
                    band.adjusted(0, 0, -m_baseRightMargin - 2, 0), Qt::AlignRight | Qt::AlignVCenter, m_suffixText);
        }
    }
    // The base class then paints the text, cursor, selection and placeholder over the outline.
    QLineEdit::paintEvent(event);
}

void AppTextField::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    relayout();
}

void AppTextField::showEvent(QShowEvent *event)
{
    QLineEdit::showEvent(event);
    relayout();
    // Focus is taken once, on the first show, on the next pass of the event loop after the show
    // ends, and only if the field is still visible then.
    if (m_takeFocus && !m_focusTaken) {
        m_focusTaken = true;
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                setFocus(Qt::OtherFocusReason);
        });
    }
}

void AppTextField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Gaining or losing focus can change the floating state, so the placeholder and margins are
    // worked out again.
    refreshPlaceholder();
    relayout();
}

void AppTextField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    refreshPlaceholder();
    relayout();
}

void AppTextField::keyPressEvent(QKeyEvent *event)
{
    // The guard spans the base handler, so the validator it runs treats the inserted text as the
    // user's.
    UserEdit edit(m_userEditing);
    QLineEdit::keyPressEvent(event);
}

void AppTextField::inputMethodEvent(QInputMethodEvent *event)
{
    UserEdit edit(m_userEditing);
    QLineEdit::inputMethodEvent(event);
}

void AppTextField::mousePressEvent(QMouseEvent *event)
{
    // A left press on the field is remembered so that the release can tell a tap.
    m_pressInside = event->button() == Qt::LeftButton;
    QLineEdit::mousePressEvent(event);
}

void AppTextField::mouseReleaseEvent(QMouseEvent *event)
{
    {
        UserEdit edit(m_userEditing); // a middle-button paste
        QLineEdit::mouseReleaseEvent(event);
    }
    // A tap needs a left press on the field and a left release inside it; dragging out before the
    // release is no tap. The callback runs before tapped() is emitted.
    const bool tap = m_pressInside && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressInside = false;
    if (tap) {
        if (m_onTap)
            m_onTap();
        emit tapped();
    }
}

void AppTextField::dropEvent(QDropEvent *event)
{
    UserEdit edit(m_userEditing);
    QLineEdit::dropEvent(event);
}

void AppTextField::contextMenuEvent(QContextMenuEvent *event)
{
    UserEdit edit(m_userEditing); // the menu's paste runs inside
    QLineEdit::contextMenuEvent(event);
}

bool AppTextField::eventFilter(QObject *watched, QEvent *event)
{
    // A prefix or suffix view that shows, hides or asks for a new layout changes the margins, so
    // the field lays itself out again.
    if ((watched == m_prefix || watched == m_suffix)
        && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent
            || event->type() == QEvent::LayoutRequest)) {
        relayout();
    }
    return QLineEdit::eventFilter(watched, event);
}
