#pragma once

#include "form_dialog.h"
#include "records.h"

#include <QPointer>

class AppButton;
class AppTextField;
class QPushButton;
class QuoteEditorScreen;

// "Personalizza Riga": a catalogue part found by the search, adjusted before it becomes a line: description,
// code (not taken over: a line has no code), price and quantity, the last two read with a comma as the
// decimal point. The price may be 0, the quantity must be above 0.
class CustomizeRowDialog : public FormDialog
{
    Q_OBJECT
public:
    CustomizeRowDialog(QuoteEditorScreen *editor, const SparePart &part);

    // "AGGIUNGI": checks description, price and quantity in this order; the first failure shows its message
    // bar and leaves the dialog open. Otherwise the line is added, the dialog closes and "Articolo aggiunto!"
    // is shown.
    void addCustomizedPartLine();

    AppTextField *descriptionField() const { return m_description; }
    AppTextField *codeField() const { return m_code; }
    AppTextField *priceField() const { return m_price; }
    AppTextField *quantityField() const { return m_quantity; }
    QPushButton *cancelButton() const { return m_cancel; }
    AppButton *addButton() const { return m_add; }
    bool isTwoColumn() const { return m_twoColumn; }

private:
    QPointer<QuoteEditorScreen> m_editor;
    SparePart m_part;
    AppTextField *m_description = nullptr;
    AppTextField *m_code = nullptr;
    AppTextField *m_price = nullptr;
    AppTextField *m_quantity = nullptr;
    QPushButton *m_cancel = nullptr;
    AppButton *m_add = nullptr;
    bool m_twoColumn = false;
};
