#pragma once

#include <QColor>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QRegularExpression>

#include <functional>

class QLabel;
class QValidator;

// The program's one-line form field: an outlined border (corner radius 4 by default) with a floating label that
// rests inside the field while it is empty and unfocused and sits on the top border otherwise; a hint shown while
// the field is empty (and the label, if any, floats); an optional prefix icon or view at the left, prefix and
// suffix texts, and a suffix view at the right (a clear button in the searches).
//
// What the user inserts (typed, pasted, dropped) passes through the input filters; texts set by the program
// through setText() are kept as given. The capitalisation, like the keyboard type, is a hint to an on-screen
// keyboard only: the field never changes the letters typed. The keyboard type only describes the expected input
// (input-method hints), except the decimal type, whose fields accept only 0-9, point and comma unless the input
// filters are set explicitly (setInputFilters({}) lets every character through).
class AppTextField : public QLineEdit
{
    Q_OBJECT
public:
    enum class Capitalization { None, Words, Sentences, Characters };
    enum class KeyboardType { Text, Number, Decimal, Phone, Email };

    // Applied to each piece of text the user inserts; returns what is kept of it.
    using InputFilter = std::function<QString(const QString &inserted)>;
    // Keeps only the characters matching `character` (a one-character pattern such as "[0-9]").
    static InputFilter allowOnly(const QRegularExpression &character);
    // 0-9, point and comma: the amount fields.
    static InputFilter amountCharacters();
    // 0-9 only.
    static InputFilter digitsOnly();

    static constexpr int kHeight = 56;

    explicit AppTextField(QWidget *parent = nullptr);
    explicit AppTextField(const QString &label, QWidget *parent = nullptr);

    void setLabel(const QString &label);
    QString label() const { return m_label; }
    void setHint(const QString &hint);
    QString hint() const { return m_hint; }

    // The prefix view: an icon by name (grey, size 24), or any widget (the field takes ownership).
    void setPrefixIcon(const QString &iconName);
    void setPrefixWidget(QWidget *widget);
    QWidget *prefixWidget() const { return m_prefix; }
    // The suffix view at the right end (the field takes ownership); its visibility may change at any time.
    void setSuffix(QWidget *widget);
    QWidget *suffix() const { return m_suffix; }
    // Texts shown before and after the typed text while the label floats (for example "€ " and "%").
    void setPrefixText(const QString &text);
    QString prefixText() const { return m_prefixText; }
    void setSuffixText(const QString &text);
    QString suffixText() const { return m_suffixText; }

    void setTextCapitalization(Capitalization capitalization);
    Capitalization textCapitalization() const { return m_capitalization; }
    void setKeyboardType(KeyboardType type);
    KeyboardType keyboardType() const { return m_keyboardType; }
    void setInputFilters(const QList<InputFilter> &filters);
    void addInputFilter(const InputFilter &filter);
    // A validator checked after the filters (hides QLineEdit::setValidator, whose slot the field uses itself).
    void setValidator(const QValidator *validator);

    // Takes the keyboard focus the first time the field is shown.
    void setTakeFocus(bool takeFocus);
    bool takeFocus() const { return m_takeFocus; }
    void setFilled(bool filled);
    bool isFilled() const { return m_filled; }
    void setFillColor(const QColor &color);
    QColor fillColor() const { return m_fillColor; }
    void setObscureText(bool obscure);
    bool obscureText() const { return echoMode() == QLineEdit::Password; }
    void setBorderRadius(int radius);
    int borderRadius() const { return m_radius; }

    // Run after every change of the text (the changed() signal carries the same).
    void setOnChanged(std::function<void(const QString &)> onChanged);
    // Run on every tap (the tapped() signal as well).
    void setOnTap(std::function<void()> onTap);

    // Whether the label stands on the top border (focused or not empty).
    bool isLabelFloating() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void changed(const QString &text);
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Validator;
    friend class Validator;

    void init();
    void relayout();
    void refreshPlaceholder();
    QList<InputFilter> effectiveFilters() const;
    // Turns what the user inserted between `oldText` and `input` into what the field keeps.
    void filterInsertion(QString &input, int &cursor) const;
    int prefixSlotWidth() const;

    QString m_label;
    QString m_hint;
    QString m_prefixText;
    QString m_suffixText;
    QPointer<QWidget> m_prefix;
    QPointer<QWidget> m_suffix;
    Capitalization m_capitalization = Capitalization::None;
    KeyboardType m_keyboardType = KeyboardType::Text;
    QList<InputFilter> m_filters;
    bool m_filtersExplicit = false;
    QPointer<const QValidator> m_extraValidator;
    Validator *m_validator = nullptr;
    bool m_takeFocus = false;
    bool m_focusTaken = false;
    bool m_filled = false;
    QColor m_fillColor;
    int m_radius = 4;
    int m_userEditing = 0;
    QString m_lastText;
    std::function<void(const QString &)> m_onChanged;
    std::function<void()> m_onTap;
    bool m_pressInside = false;
    int m_baseRightMargin = 0;
};
