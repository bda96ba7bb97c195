/*
 * Builds the payment or refund dialog for one quote and records the amount through the app's data
 * state. The constructor reads the quote's figures to decide whether it is over-paid. That one
 * flag picks the title, captions, colours, button text and the sign of the recorded amount. The
 * amount field starts at the size of the difference, and the method radios start from the quote's
 * stored method and write back into m_method through bindPaymentMethodChoice. registerPayment
 * reads the field when save is pressed and closes the dialog only after the write succeeds while
 * the page is still shown.
 */
#include "payment_dialog.h"

#include "amounts.h"
#include "app_button.h"
#include "app_colors.h"
#include "app_data_state.h"
#include "app_text.h"
#include "app_text_field.h"
#include "debug_log.h"
#include "holder_registry.h"
#include "message_bars.h"
#include "navigator.h"
#include "quote_editor_helpers.h"
#include "quote_figures.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace {

// These refer to the editor helpers' method names, which are compared with the quote's stored
// method below.
const QString &kElectronic = QuoteEditorHelpers::kElectronicPayment;
const QString &kCash = QuoteEditorHelpers::kCashPayment;

} // namespace

using namespace QuoteEditorHelpers;

PaymentDialog::PaymentDialog(const Quote &quote, QWidget *page)
    : AppDialog(QString(), static_cast<QWidget *>(nullptr), page)
    , m_quote(quote)
    , m_page(page)
{
    setObjectName(QStringLiteral("paymentDialog"));
    const QuoteFigures figures = QuoteFigures::of(quote);
    m_refund = figures.overPaid;
    // A quote with no stored method starts on the electronic choice.
    m_method = quote.paymentMethod.value_or(kElectronic);
    setTitle(m_refund ? QStringLiteral("Registra Reso") : QStringLiteral("Registra Pagamento"));
    const QColor accent(m_refund ? AppColors::orange : AppColors::red);
    // Only the size of the difference is shown, so a difference of -40 or of 40 gives the same
    // text; the refund flag alone says which way the money goes.
    const QString amount = amountText(std::abs(figures.difference));

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(
        styledText(QStringLiteral("Totale Lavoro: ") + euro(quote.total), 16, QFont::Normal, QColor(), content));
    column->addWidget(styledText(QStringLiteral("Già Pagato: ") + euro(quote.paidAmount), 16, QFont::Normal,
        QColor(AppColors::green700), content));
    auto *divider = new QFrame(content);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(AppColors::grey300).name()));
    column->addWidget(divider);
    m_remaining
        = styledText((m_refund ? QStringLiteral("Da Rimborsare: € ") : QStringLiteral("Rimanente: € ")) + amount, 18,
            QFont::Bold, accent, content);
    m_remaining->setObjectName(QStringLiteral("remainingText"));
    column->addWidget(m_remaining);
    column->addSpacing(12);

    const QString amountCaption
        = m_refund ? QStringLiteral("Importo restituito oggi:") : QStringLiteral("Importo da incassare oggi:");
    column->addWidget(styledText(amountCaption, 16, QFont::Bold, QColor(), content));
    m_amount = new AppTextField(content);
    // The caption above stands for the field's label.
    m_amount->setAccessibleName(amountCaption.chopped(1));
    m_amount->setObjectName(QStringLiteral("paymentAmount"));
    m_amount->setPrefixText(QStringLiteral("€ "));
    m_amount->setKeyboardType(AppTextField::KeyboardType::Decimal);
    m_amount->setInputFilters({AppTextField::amountCharacters()});
    // The field is pre-filled with the same text as the remaining line, so saving without edits
    // records the whole difference.
    m_amount->setText(amount);
    column->addWidget(m_amount);
    column->addSpacing(8);

    column->addWidget(
        styledText(m_refund ? QStringLiteral("Metodo di rimborso:") : QStringLiteral("Metodo di pagamento:"), 16,
            QFont::Bold, QColor(), content));
    auto *choices = new QHBoxLayout;
    m_electronic = new QRadioButton(QStringLiteral("Carta/Bancomat"), content);
    m_electronic->setObjectName(QStringLiteral("electronicChoice"));
    m_cash = new QRadioButton(kCash, content);
    m_cash->setObjectName(QStringLiteral("cashChoice"));
    // In a refund, both choices take the orange accent for their text.
    if (m_refund) {
        for (QRadioButton *choice : {m_electronic, m_cash}) {
            QPalette palette = choice->palette();
            palette.setColor(QPalette::Text, accent);
            palette.setColor(QPalette::WindowText, accent);
            choice->setPalette(palette);
        }
    }
    // A stored method that is neither choice leaves both unselected.
    const QString stored = m_method;
    // The binding gets m_method to write into, so the copy made above keeps the second comparison
    // on the stored value even if checking the first button changed m_method.
    bindPaymentMethodChoice(this, m_electronic, m_cash, &m_method);
    m_electronic->setChecked(stored == kElectronic);
    m_cash->setChecked(stored == kCash);
    choices->addWidget(m_electronic);
    choices->addWidget(m_cash);
    choices->addStretch(1);
    column->addLayout(choices);
    setContent(content);

    QPushButton *cancel = cancelButton(this);
    m_save = new AppButton(m_refund ? QStringLiteral("SALVA RIMBORSO") : QStringLiteral("SALVA PAGAMENTO"));
    m_save->setObjectName(QStringLiteral("savePaymentButton"));
    m_save->setBackgroundColor(QColor(m_refund ? AppColors::amber : AppColors::green));
    m_save->setOnPressed([this] { registerPayment(); });
    setActions({cancel, m_save});
}

QStringList PaymentDialog::texts() const
{
    QStringList found;
    if (!content())
        return found;
    // Only AppText widgets parented directly to the content are read, in creation order, which
    // here matches the layout's order; the amount field's text is not among them.
    for (const AppText *text : content()->findChildren<AppText *>(QString(), Qt::FindDirectChildrenOnly))
        found << text->text();
    return found;
}

void PaymentDialog::registerPayment()
{
    // A refund is applied below as a negative amount: refunding 40 applies -40 to the quote.
    const double amount = parseAmount(m_amount->text()).value_or(0.0);
    // The negated comparison refuses NaN along with 0 and negative amounts; an unreadable text has
    // already become 0.
    if (!(amount > 0.0))
        return;
    // On a failure the dialog stays open with what was entered; nothing is shown.
    if (!runOrLogFailure(QStringLiteral("Errore nella registrazione del pagamento: "),
            [&] { holder<AppDataState>()->applyQuotePayment(m_quote, m_method, m_refund ? -amount : amount); }))
        return;
    // Past the write the payment is stored; if the page is no longer shown, the dialog is left as
    // it is.
    if (!stillShown(m_page))
        return;
    // The page and the refund flag are copied before accept(), so nothing after it reads the
    // dialog's members.
    const QPointer<QWidget> page = m_page;
    const bool refund = m_refund;
    accept();
    showSuccessSnack(page, refund ? QStringLiteral("Rimborso registrato!") : QStringLiteral("Pagamento registrato!"));
}
