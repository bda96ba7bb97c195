/*
 * Builds the "Personalizza Riga" form from a catalogue part and, on "AGGIUNGI", turns what was
 * typed into a new quote line handed to the editor screen. The constructor fills the fields from
 * the part, with quantity starting at 1, and lays them out for a wide or a narrow window.
 * addCustomizedPartLine reads the fields back, checks them, and calls the editor's
 * quoteIdForNewLines and appendQuoteLine. The editor is held through a QPointer and checked with
 * stillShown before anything is read.
 */
#include "customize_row_dialog.h"

#include "amounts.h"
#include "app_button.h"
#include "app_text_field.h"
#include "dialog_helpers.h"
#include "message_bars.h"
#include "navigator.h"
#include "quote_editor_helpers.h"
#include "quote_editor_screen.h"
#include "uuid.h"

#include <QGridLayout>
#include <QPushButton>

using namespace QuoteEditorHelpers;

CustomizeRowDialog::CustomizeRowDialog(QuoteEditorScreen *editor, const SparePart &part)
    : FormDialog(QStringLiteral("Personalizza Riga"), formDialogWidth(editor), editor)
    , m_editor(editor)
    , m_part(part)
    , m_twoColumn(isWideWindow(editor))
{
    setObjectName(QStringLiteral("customizeRowDialog"));
    auto *form = new QWidget;
    m_description = new AppTextField(QStringLiteral("Descrizione / Nome *"), form);
    m_description->setTextCapitalization(AppTextField::Capitalization::Sentences);
    m_description->setText(part.name);
    m_code = new AppTextField(QStringLiteral("Codice Articolo"), form);
    m_code->setTextCapitalization(AppTextField::Capitalization::Characters);
    m_code->setText(part.code);
    m_price = new AppTextField(QStringLiteral("Prezzo (€) *"), form);
    m_price->setKeyboardType(AppTextField::KeyboardType::Decimal);
    // The field starts from the part's selling price, formatted by amountText.
    m_price->setText(amountText(part.priceSell));
    m_quantity = new AppTextField(QStringLiteral("Quantità *"), form);
    m_quantity->setKeyboardType(AppTextField::KeyboardType::Decimal);
    m_quantity->setText(QStringLiteral("1"));

    // Both columns stretch equally, so on a wide window each field takes half the width.
    auto *grid = new QGridLayout(form);
    grid->setContentsMargins(0, 6, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(14);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // Wide window: description beside code, then price beside quantity. Narrow window: description
    // and code each span both columns, and price and quantity share the third row.
    if (m_twoColumn) {
        grid->addWidget(m_description, 0, 0);
        grid->addWidget(m_code, 0, 1);
        grid->addWidget(m_price, 1, 0);
        grid->addWidget(m_quantity, 1, 1);
    } else {
        grid->addWidget(m_description, 0, 0, 1, 2);
        grid->addWidget(m_code, 1, 0, 1, 2);
        grid->addWidget(m_price, 2, 0);
        grid->addWidget(m_quantity, 2, 1);
    }
    setContent(form);

    m_cancel = textButton(QStringLiteral("ANNULLA"));
    // Cancelling rejects the dialog without touching the editor's lines.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_add = new AppButton(QStringLiteral("AGGIUNGI"));
    connect(m_add, &AppButton::clicked, this, &CustomizeRowDialog::addCustomizedPartLine);
    setActions({m_cancel, m_add});
}

void CustomizeRowDialog::addCustomizedPartLine()
{
    // The editor may have closed while the dialog was open. In that case the click does nothing.
    if (!stillShown(m_editor))
        return;
    const QString description = m_description->text().trimmed();
    if (description.isEmpty()) {
        showWarningSnack(this, QStringLiteral("La descrizione del ricambio è obbligatoria!"));
        return;
    }
    const std::optional<double> price = parseAmount(m_price->text());
    // A price of exactly 0 passes, for a part given away. A negative or unreadable price stops
    // here.
    if (!price || *price < 0) {
        showErrorSnack(this, QStringLiteral("ATTENZIONE: Prezzo non valido!"));
        return;
    }
    const std::optional<double> quantity = parseAmount(m_quantity->text());
    // The quantity must be strictly above 0, so "0" is refused while "0,5" passes this check.
    if (!quantity || *quantity <= 0) {
        showErrorSnack(this, QStringLiteral("ATTENZIONE: Quantità non valida! Deve essere maggiore di 0."));
        return;
    }
    QuoteItem line;
    line.id = newUuid();
    line.quoteId = m_editor->quoteIdForNewLines();
    // The line keeps the catalogue part's id as its link. The code field is shown but never read
    // here.
    line.sparePartId = m_part.id;
    line.description = description;
    line.quantity = *quantity;
    line.unitPrice = *price;
    m_editor->appendQuoteLine(line);
    // The dialog is accepted first and the success bar goes to the editor, so the message stays
    // visible after this dialog has closed.
    accept();
    showSuccessSnack(m_editor, QStringLiteral("Articolo aggiunto!"));
}
