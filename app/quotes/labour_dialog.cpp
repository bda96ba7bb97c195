/*
 * A form dialog for one free line, with a description, a unit price and a quantity, each filled in
 * beforehand. ANNULLA rejects the dialog; AGGIUNGI runs addLabourLine. That method validates the
 * fields, builds a QuoteItem and appends it to the editor, then closes the dialog and shows a
 * message on the editor. The checks run in a fixed order. An empty description and a gone editor
 * are ignored silently. Price and then quantity errors show on the dialog, which stays open.
 */
#include "labour_dialog.h"

#include "amounts.h"
#include "app_button.h"
#include "app_text_field.h"
#include "message_bars.h"
#include "navigator.h"
#include "quote_editor_helpers.h"
#include "quote_editor_screen.h"
#include "uuid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

LabourDialog::LabourDialog(QuoteEditorScreen *editor)
    : AppDialog(QStringLiteral("Aggiungi Manodopera / Altro"), static_cast<QWidget *>(nullptr), editor)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("labourDialog"));
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(12);

    m_description = new AppTextField(QStringLiteral("Descrizione"), form);
    m_description->setTextCapitalization(AppTextField::Capitalization::Sentences);
    m_description->setText(QStringLiteral("Manodopera"));
    column->addWidget(m_description);

    // Like every other price field: only digits, point and comma can be typed.
    m_price = new AppTextField(QStringLiteral("Prezzo Unitario (€)"), form);
    m_price->setKeyboardType(AppTextField::KeyboardType::Decimal);
    m_price->setText(QStringLiteral("40"));
    m_quantity = new AppTextField(QStringLiteral("Quantità / Ore"), form);
    m_quantity->setKeyboardType(AppTextField::KeyboardType::Decimal);
    m_quantity->setText(QStringLiteral("1"));
    auto *numbers = new QHBoxLayout;
    numbers->setSpacing(10);
    numbers->addWidget(m_price, 1);
    numbers->addWidget(m_quantity, 1);
    column->addLayout(numbers);
    setContent(form);

    // Cancel is a text button and add a filled AppButton; setActions receives them in that order.
    m_cancel = QuoteEditorHelpers::textButton(QStringLiteral("ANNULLA"));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_add = new AppButton(QStringLiteral("AGGIUNGI"));
    connect(m_add, &AppButton::clicked, this, &LabourDialog::addLabourLine);
    setActions({m_cancel, m_add});
}

void LabourDialog::addLabourLine()
{
    const QString description = m_description->text();
    // The text is not trimmed, so a description of only spaces counts as filled and is stored as
    // typed.
    if (description.isEmpty())
        return;
    // The QPointer is null once the editor is destroyed; the dialog then stays open and nothing is
    // added.
    if (!stillShown(m_editor))
        return;
    // An empty field takes the usual figure; a text that reads as no number is refused, never taken as 0 or 1.
    const std::optional<double> price = parseAmountOr(m_price->text(), 0.0);
    if (!price) {
        showErrorSnack(this, QStringLiteral("ATTENZIONE: Prezzo non valido!"));
        return;
    }
    // An empty quantity becomes 1.0; unreadable text stops here, after the price has already
    // passed.
    const std::optional<double> quantity = parseAmountOr(m_quantity->text(), 1.0);
    if (!quantity) {
        showErrorSnack(this, QStringLiteral("ATTENZIONE: Quantità non valida! Deve essere maggiore di 0."));
        return;
    }
    QuoteItem line;
    line.id = newUuid();
    line.quoteId = m_editor->quoteIdForNewLines();
    line.description = description; // as typed
    line.quantity = *quantity;
    line.unitPrice = *price;
    // The line is appended before closing. The message goes to the editor, not to this dialog, so
    // it stays visible after accept().
    m_editor->appendQuoteLine(line);
    accept();
    showSuccessSnack(m_editor, QStringLiteral("Manodopera Aggiunta"));
}
