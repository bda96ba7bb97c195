/*
 * Collects a new spare part's name, article code and sale price for the quote editor, stores the
 * part in the catalogue on save and adds it to the open quote as a line. The name starts as the
 * text handed in, while code and price start empty. Saving runs in a fixed order: price check,
 * name check, catalogue write, editor check, catalogue reload, new quote line, then close and
 * confirm. The editor is held by a QPointer, so the steps after the write stop if it is no longer
 * shown.
 */
#include "new_spare_part_in_quote_dialog.h"

#include "amounts.h"
#include "app_button.h"
#include "app_data_state.h"
#include "app_text_field.h"
#include "database_helper.h"
#include "dialog_helpers.h"
#include "holder_registry.h"
#include "message_bars.h"
#include "navigator.h"
#include "quote_editor_helpers.h"
#include "quote_editor_screen.h"
#include "uuid.h"

#include <QGridLayout>
#include <QPushButton>

using namespace QuoteEditorHelpers;

NewSparePartInQuoteDialog::NewSparePartInQuoteDialog(QuoteEditorScreen *editor, const QString &name)
    : FormDialog(QStringLiteral("Nuovo Ricambio"), formDialogWidth(editor), editor)
    , m_editor(editor)
    , m_twoColumn(isWideWindow(editor))
{
    setObjectName(QStringLiteral("newSparePartInQuoteDialog"));
    auto *form = new QWidget;
    m_name = new AppTextField(QStringLiteral("Nome Ricambio *"), form);
    m_name->setTextCapitalization(AppTextField::Capitalization::Sentences);
    m_name->setText(name);
    m_code = new AppTextField(QStringLiteral("Codice Articolo (Opzionale)"), form);
    m_code->setTextCapitalization(AppTextField::Capitalization::Characters);
    m_price = new AppTextField(QStringLiteral("Prezzo Vendita (€) *"), form);
    m_price->setKeyboardType(AppTextField::KeyboardType::Decimal);

    auto *grid = new QGridLayout(form);
    grid->setContentsMargins(0, 6, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(14);
    // A wide window puts name and code side by side with the price under the name; otherwise the
    // three fields stack in one column.
    if (m_twoColumn) {
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
        grid->addWidget(m_name, 0, 0);
        grid->addWidget(m_code, 0, 1);
        grid->addWidget(m_price, 1, 0);
    } else {
        grid->addWidget(m_name, 0, 0);
        grid->addWidget(m_code, 1, 0);
        grid->addWidget(m_price, 2, 0);
    }
    setContent(form);

    m_cancel = textButton(QStringLiteral("ANNULLA"));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_save = new AppButton(QStringLiteral("SALVA E AGGIUNGI"));
    connect(m_save, &AppButton::clicked, this, &NewSparePartInQuoteDialog::saveNewPartAndAddLine);
    setActions({m_cancel, m_save});
}

void NewSparePartInQuoteDialog::saveNewPartAndAddLine()
{
    // An empty price is a part sold at 0; a price that reads as no number is refused, so that no part is stored
    // at a price nobody typed.
    const std::optional<double> typedPrice = parseAmountOr(m_price->text(), 0.0);
    if (!typedPrice) {
        showErrorSnack(this, QStringLiteral("ATTENZIONE: Prezzo non valido!"));
        return;
    }
    const double price = *typedPrice;
    // The name is checked only after the price, so an unreadable price is reported even while the
    // name is blank; a blank name then returns with no message.
    if (m_name->text().isEmpty())
        return;

    SparePart part;
    part.id = newUuid();
    part.name = m_name->text().trimmed();
    // An article code is kept in capitals, as plates and tax codes are (the field only hints at them).
    part.code = m_code->text().trimmed().toUpper();
    part.brand = QString(QLatin1String(""));
    part.priceBuy = 0.0;
    part.priceSell = price;
    part.quantity = 0;
    try {
        DatabaseHelper::instance().insertSparePartRow(part.toMap());
    } catch (const std::exception &) {
        // A failed insert returns with the dialog still open and the typed values kept, and no
        // line is added.
        return;
    }
    // From here on the part is stored: if the editor is no longer shown, the part stays in the
    // catalogue with no quote line.
    if (!stillShown(m_editor))
        return;

    // The catalogue list follows the new part; its reload does not hold the line back.
    if (AppDataState *data = holder<AppDataState>()) {
        try {
            data->loadSpareParts();
        } catch (const std::exception &) {
        }
    }
    QuoteItem line;
    line.id = newUuid();
    // The line takes its quote id from the editor, points at the new part by id and copies its
    // name; a price of 12.5 gives quantity 1 at unit price 12.5.
    line.quoteId = m_editor->quoteIdForNewLines();
    line.sparePartId = part.id;
    line.description = part.name;
    line.quantity = 1.0;
    line.unitPrice = price;
    m_editor->appendQuoteLine(line);
    accept();
    // The confirmation goes to the editor, because this dialog has just been accepted.
    showSuccessSnack(m_editor, QStringLiteral("Salvato e aggiunto!"));
}
