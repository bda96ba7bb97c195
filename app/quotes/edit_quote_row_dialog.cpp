/*
 * Builds the "Modifica Riga" form for the line at a given index of the editor's quote. On "APPLICA
 * MODIFICA", it writes the checked values back through the editor's replaceQuoteLine. The fields
 * start from the line's own description, unit price and quantity. A note spans the top of the
 * grid. On a wide window, description sits beside price with quantity below. Otherwise,
 * description spans the full width and price sits beside quantity. The editor is a QPointer,
 * checked through stillShown before any field is read.
 */
#include "edit_quote_row_dialog.h"

#include "amounts.h"
#include "app_button.h"
#include "app_colors.h"
#include "app_text.h"
#include "app_text_field.h"
#include "dialog_helpers.h"
#include "message_bars.h"
#include "navigator.h"
#include "quote_editor_helpers.h"
#include "quote_editor_screen.h"

#include <QGridLayout>
#include <QPushButton>

using namespace QuoteEditorHelpers;

EditQuoteRowDialog::EditQuoteRowDialog(QuoteEditorScreen *editor, int index, const QuoteItem &line)
    : FormDialog(QStringLiteral("Modifica Riga"), formDialogWidth(editor), editor)
    , m_editor(editor)
    , m_index(index)
    , m_line(line)
    , m_twoColumn(isWideWindow(editor))
{
    setObjectName(QStringLiteral("editQuoteRowDialog"));
    auto *form = new QWidget;
    AppText::Style noteStyle;
    noteStyle.fontSize = 14;
    noteStyle.color = QColor(AppColors::grey600);
    m_note
        = new AppText(QStringLiteral("Queste modifiche avranno effetto solo su questo preventivo."), noteStyle, form);
    m_description = new AppTextField(QStringLiteral("Descrizione *"), form);
    m_description->setTextCapitalization(AppTextField::Capitalization::Sentences);
    m_description->setText(line.description);
    m_price = new AppTextField(QStringLiteral("Prezzo Unitario (€)"), form);
    m_price->setKeyboardType(AppTextField::KeyboardType::Decimal);
    m_price->setText(amountText(line.unitPrice));
    m_quantity = new AppTextField(QStringLiteral("Quantità"), form);
    m_quantity->setKeyboardType(AppTextField::KeyboardType::Decimal);
    // The quantity is shown through quantityText, while the price uses amountText. Both are read
    // back by parseAmount.
    m_quantity->setText(quantityText(line.quantity));

    auto *grid = new QGridLayout(form);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(14);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->addWidget(m_note, 0, 0, 1, 2);
    if (m_twoColumn) {
        grid->addWidget(m_description, 1, 0);
        grid->addWidget(m_price, 1, 1);
        // In the two-column layout, the quantity sits alone in the left column of the third row.
        grid->addWidget(m_quantity, 2, 0);
    } else {
        grid->addWidget(m_description, 1, 0, 1, 2);
        grid->addWidget(m_price, 2, 0);
        grid->addWidget(m_quantity, 2, 1);
    }
    setContent(form);

    m_cancel = textButton(QStringLiteral("ANNULLA"));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_apply = new AppButton(QStringLiteral("APPLICA MODIFICA"));
    connect(m_apply, &AppButton::clicked, this, &EditQuoteRowDialog::applyQuoteRowEdit);
    setActions({m_cancel, m_apply});
}

void EditQuoteRowDialog::applyQuoteRowEdit()
{
    // If the editor screen has closed meanwhile, nothing is read or replaced.
    if (!stillShown(m_editor))
        return;
    const QString description = m_description->text().trimmed();
    // An empty or blank description is refused with an error bar here, whereas the customize
    // dialog uses a warning for the same case.
    if (description.isEmpty()) {
        showErrorSnack(this, QStringLiteral("La descrizione è obbligatoria!"));
        return;
    }
    const std::optional<double> price = parseAmount(m_price->text());
    // A unit price of 0 is accepted, but a negative or unreadable price is refused.
    if (!price || *price < 0) {
        showErrorSnack(this, QStringLiteral("ATTENZIONE: Prezzo unitario non valido!"));
        return;
    }
    const std::optional<double> quantity = parseAmount(m_quantity->text());
    // A quantity of exactly 0 is refused as well as a negative one.
    if (!quantity || *quantity <= 0) {
        showErrorSnack(this, QStringLiteral("ATTENZIONE: Quantità non valida! Deve essere maggiore di 0."));
        return;
    }
    // Only three fields change. Everything else is the line as it was when the dialog opened, not
    // as the editor may hold it now.
    QuoteItem changed = m_line;
    changed.description = description;
    changed.quantity = *quantity;
    changed.unitPrice = *price;
    // m_index is the position the line had when the dialog was opened.
    m_editor->replaceQuoteLine(m_index, changed);
    accept();
    // The bar goes to the editor because this dialog has just been accepted.
    showSuccessSnack(m_editor, QStringLiteral("Riga modificata!"));
}
