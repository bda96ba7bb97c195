/*
 * Delivers a quote's car. The dialog proposes an amount to collect, offers the include-VAT choice
 * and a payment method, and on "CONSEGNA" passes the quote, method and amount to
 * AppDataState::markQuoteDelivered. The VAT rate comes from SettingsState when one is registered.
 * The include-VAT flag is read from a stored preference and written back on every toggle.
 * bindPaymentMethodChoice keeps m_method in step with the two radio buttons. After success, the
 * dialog closes and confirms on the page only while that page is still shown.
 */
#include "delivery_dialog.h"

#include "amounts.h"
#include "app_button.h"
#include "app_colors.h"
#include "app_data_state.h"
#include "app_text.h"
#include "app_text_field.h"
#include "debug_log.h"
#include "dialog_helpers.h"
#include "holder_registry.h"
#include "include_vat_preference.h"
#include "message_bars.h"
#include "navigator.h"
#include "quote_editor_helpers.h"
#include "settings_state.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>

namespace {

// These are references to the shared method strings, so the value stored by delivery matches what
// the editor helpers use elsewhere.
const QString &kElectronic = QuoteEditorHelpers::kElectronicPayment;
const QString &kCash = QuoteEditorHelpers::kCashPayment;

AppText *boldText(const QString &value, QWidget *parent)
{
    AppText::Style style;
    style.fontSize = 16;
    style.fontWeight = QFont::Bold;
    return new AppText(value, style, parent);
}

} // namespace

DeliveryDialog::DeliveryDialog(const Quote &quote, QWidget *page)
    : FormDialog(QStringLiteral("Consegna Auto"), formDialogWidth(page), page)
    , m_quote(quote)
    , m_page(page)
    , m_landscape(isWideWindow(page))
    , m_method(kElectronic)
{
    setObjectName(QStringLiteral("deliveryDialog"));
    // When no SettingsState is registered, the holder is null and the rate falls back to the
    // initial shop settings.
    const SettingsState *settings = holder<SettingsState>();
    m_vatRate = settings ? settings->settings().vatRate : ShopSettings::initial().vatRate;
    m_includeVat = readIncludeVatFlag();

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);

    AppText::Style greyStyle;
    greyStyle.fontSize = 14;
    greyStyle.color = QColor(AppColors::grey700);
    auto *intro = new AppText(
        QStringLiteral("Il lavoro verrà segnato come completato e la data di consegna verrà registrata ad oggi."),
        greyStyle, content);
    intro->setObjectName(QStringLiteral("deliveryIntro"));
    column->addWidget(intro);

    // What the customer pays today.
    auto *payment = new QWidget(content);
    auto *paymentColumn = new QVBoxLayout(payment);
    paymentColumn->setContentsMargins(0, 0, 0, 0);
    paymentColumn->setSpacing(10);
    paymentColumn->addWidget(boldText(QStringLiteral("Quanto paga il cliente oggi?"), payment));
    auto *vatRow = new QHBoxLayout;
    // The rate is written through vatRateText, and the same text also becomes the checkbox's
    // accessible name.
    const QString vatLabel = QStringLiteral("Includi IVA (") + vatRateText(m_vatRate) + QStringLiteral("%)");
    AppText::Style labelStyle;
    labelStyle.fontSize = 15;
    auto *vatText = new AppText(vatLabel, labelStyle, payment);
    vatText->setObjectName(QStringLiteral("includeVatLabel"));
    vatRow->addWidget(vatText);
    m_includeVatBox = new QCheckBox(payment);
    m_includeVatBox->setObjectName(QStringLiteral("includeVatBox"));
    // The checkbox has no text of its own. Its visible label is the separate AppText beside it, so
    // the accessible name carries that label.
    m_includeVatBox->setAccessibleName(vatLabel);
    m_includeVatBox->setChecked(m_includeVat);
    connect(m_includeVatBox, &QCheckBox::toggled, this, &DeliveryDialog::includeVatToggled);
    vatRow->addWidget(m_includeVatBox);
    vatRow->addStretch(1);
    paymentColumn->addLayout(vatRow);
    m_amount = new AppTextField(QStringLiteral("Importo Incassato"), payment);
    m_amount->setObjectName(QStringLiteral("deliveryAmount"));
    m_amount->setPrefixText(QStringLiteral("€ "));
    m_amount->setKeyboardType(AppTextField::KeyboardType::Decimal);
    // The filter limits typing to amount characters. The field can still be emptied, and
    // deliverQuote treats an empty field as 0.
    m_amount->setInputFilters({AppTextField::amountCharacters()});
    // This must come after m_vatRate and m_includeVat are set above, because proposedAmount reads
    // both.
    m_amount->setText(proposedAmount());
    paymentColumn->addWidget(m_amount);

    // How the customer pays.
    auto *method = new QWidget(content);
    auto *methodColumn = new QVBoxLayout(method);
    methodColumn->setContentsMargins(0, 0, 0, 0);
    methodColumn->setSpacing(10);
    methodColumn->addWidget(boldText(QStringLiteral("Metodo di pagamento:"), method));
    auto *choices = new QHBoxLayout;
    // The card choice is labelled more briefly when the window is wider than tall, where the two
    // choices share half the width.
    m_electronic = new QRadioButton(m_landscape ? QStringLiteral("Carta") : QStringLiteral("Carta/Bancomat"), method);
    m_electronic->setObjectName(QStringLiteral("electronicChoice"));
    m_cash = new QRadioButton(kCash, method);
    m_cash->setObjectName(QStringLiteral("cashChoice"));
    QuoteEditorHelpers::bindPaymentMethodChoice(this, m_electronic, m_cash, &m_method);
    // The card choice is always checked at the start, whatever method the quote stored, matching
    // m_method's start value.
    m_electronic->setChecked(true);
    choices->addWidget(m_electronic);
    choices->addWidget(m_cash);
    choices->addStretch(1);
    methodColumn->addLayout(choices);
    methodColumn->addStretch(1);

    // Landscape puts the payment block beside the method block, each taking half the width and
    // aligned to the top. Otherwise the blocks are stacked.
    if (m_landscape) {
        auto *sideBySide = new QHBoxLayout;
        sideBySide->setSpacing(16);
        sideBySide->addWidget(payment, 1, Qt::AlignTop);
        sideBySide->addWidget(method, 1, Qt::AlignTop);
        column->addLayout(sideBySide);
    } else {
        column->addWidget(payment);
        column->addWidget(method);
    }
    setContent(content);

    QPushButton *cancel = QuoteEditorHelpers::cancelButton(this);
    m_deliver = new AppButton(QStringLiteral("CONSEGNA"));
    m_deliver->setObjectName(QStringLiteral("deliverButton"));
    m_deliver->setBackgroundColor(QColor(AppColors::green));
    m_deliver->setOnPressed([this] { deliverQuote(); });
    setActions({cancel, m_deliver});
}

QString DeliveryDialog::proposedAmount() const
{
    // With the flag on, the proposal is the total that VatTotals::of gives for the stored total
    // and rate. With the flag off, it is the stored total as is, formatted by amountText.
    return amountText(m_includeVat ? VatTotals::of(m_quote.total, m_vatRate).total : m_quote.total);
}

void DeliveryDialog::setIncludeVat(bool includeVat)
{
    // This goes through the checkbox, so the toggled signal runs includeVatToggled. Setting the
    // value the box already has emits nothing, so the field keeps its text.
    m_includeVatBox->setChecked(includeVat);
}

void DeliveryDialog::includeVatToggled(bool includeVat)
{
    m_includeVat = includeVat;
    // The preference is saved immediately, so it carries over to the next delivery even if this
    // dialog is cancelled.
    writeIncludeVatFlag(includeVat);
    // Whatever was typed gives way to the amount of the new choice.
    m_amount->setText(proposedAmount());
}

void DeliveryDialog::deliverQuote()
{
    // An empty field delivers with nothing paid; a text that does not read as an amount is refused, so that a
    // payment is never stored as 0 behind the user's back.
    const std::optional<double> parsed = parseAmountOr(m_amount->text(), 0.0);
    if (!parsed) {
        showWarningSnack(this, QStringLiteral("Importo non valido"));
        return;
    }
    const double amount = *parsed;
    // On a failure the dialog stays open with what was entered; nothing is shown.
    if (!runOrLogFailure(QStringLiteral("Errore durante la consegna: "),
            [&] { holder<AppDataState>()->markQuoteDelivered(m_quote, m_method, amount); }))
        return;
    // The quote is already delivered here. If the page has gone, the dialog simply stays without
    // accepting or confirming.
    if (!stillShown(m_page))
        return;
    const QPointer<QWidget> page = m_page;
    accept();
    showSuccessSnack(page, QStringLiteral("Auto Consegnata!"));
}
