/*
 * Builds one collapsible question card: a checkable flat row holding the wrapped question and an
 * arrow, above an answer box shown only while open. The row's toggled signal drives setExpanded,
 * which keeps the check state, the arrow pixmap, the answer's visibility and the accessible
 * description in step with m_expanded, so opening from code and opening by a tap end in the same
 * state.
 */
#include "faq_entry_tile.h"

#include "app_colors.h"
#include "app_text.h"
#include "icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A flat button whose height follows the wrapped text of the row it holds.
class RowButton : public QPushButton
{
public:
    using QPushButton::QPushButton;
    // Every hint is read from the row layout installed on the button, so that layout must be in
    // place before any size is asked for; the constructor adds it right after creating the button.
    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->totalMinimumSize(); }
    // Reporting height-for-width lets the wrapped question make the row taller when the card
    // narrows, instead of keeping one line's height.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return layout()->totalHeightForWidth(width); }
};
} // namespace

FaqEntryTile::FaqEntryTile(const QString &question, const QString &answer, QWidget *parent)
    : AppCard(parent)
    , m_question(question)
    , m_answer(answer)
{
    setMargin(QMargins(0, 0, 0, 12));
    setAccessibleName(question);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_header = new RowButton(body);
    m_header->setObjectName(QStringLiteral("faqQuestion"));
    m_header->setAccessibleName(question);
    m_header->setCursor(Qt::PointingHandCursor);
    m_header->setFlat(true);
    m_header->setAutoDefault(false);
    // Checkable so the checked state carries open or closed; each click flips it and emits
    // toggled.
    m_header->setCheckable(true);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The policy must carry height-for-width as well, or layouts ignore the button's
    // heightForWidth.
    policy.setHeightForWidth(true);
    m_header->setSizePolicy(policy);
    m_header->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; border-radius: 12px; }"
                                           "QPushButton:checked { background: transparent; }"
                                           "QPushButton:hover { background: rgba(0, 0, 0, 8); }"));
    auto *row = new QHBoxLayout(m_header);
    row->setContentsMargins(16, 12, 12, 12);
    row->setSpacing(12);
    AppText::Style questionStyle;
    questionStyle.fontSize = 17;
    questionStyle.fontWeight = QFont::Bold;
    questionStyle.color = QColor(AppColors::blueGrey);
    auto *questionText = new AppText(question, questionStyle, m_header);
    questionText->setWordWrap(true);
    // The question text and the arrow both let the mouse through, so a press anywhere on the row
    // reaches the button and toggles it.
    questionText->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(questionText, 1);
    m_arrow = new QLabel(m_header);
    m_arrow->setFixedSize(24, 24);
    m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_arrow, 0, Qt::AlignVCenter);
    column->addWidget(m_header);

    m_answerBox = new QWidget(body);
    m_answerBox->setObjectName(QStringLiteral("faqAnswer"));
    // A plain QWidget paints a style-sheet background only with WA_StyledBackground; the selector
    // by object name keeps that background from spreading to the answer text inside.
    m_answerBox->setAttribute(Qt::WA_StyledBackground);
    m_answerBox->setStyleSheet(QStringLiteral("#faqAnswer { background: %1; border-bottom-left-radius: 11px; "
                                              "border-bottom-right-radius: 11px; }")
                                   .arg(QColor(AppColors::blueGrey50).name()));
    auto *answerLayout = new QVBoxLayout(m_answerBox);
    answerLayout->setContentsMargins(16, 16, 16, 16);
    AppText::Style answerStyle;
    answerStyle.fontSize = 18;
    answerStyle.color = QColor(AppColors::darkText);
    auto *answerText = new AppText(answer, answerStyle, m_answerBox);
    answerText->setWordWrap(true);
    answerLayout->addWidget(answerText);
    column->addWidget(m_answerBox);
    setChild(body);

    // Connected before the first setExpanded call; that call finds the row already unchecked, so
    // setChecked is skipped and no signal fires.
    connect(m_header, &QPushButton::toggled, this, &FaqEntryTile::setExpanded);
    setExpanded(false);
}

void FaqEntryTile::setExpanded(bool expanded)
{
    m_expanded = expanded;
    // Changing the check only when it differs ends the loop: setChecked emits toggled, which calls
    // setExpanded again, and there the states already match.
    if (m_header->isChecked() != expanded)
        m_header->setChecked(expanded);
    m_answerBox->setVisible(expanded);
    m_arrow->setPixmap(Icons::pixmap(expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"),
        QColor(expanded ? AppColors::blueGrey : AppColors::grey), 24));
    m_header->setAccessibleDescription(
        expanded ? QStringLiteral("Risposta aperta") : QStringLiteral("Risposta chiusa"));
}
