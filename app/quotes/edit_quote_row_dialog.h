#pragma once

#include "form_dialog.h"
#include "records.h"

#include <QPointer>

class AppButton;
class AppText;
class AppTextField;
class QPushButton;
class QuoteEditorScreen;

// "Modifica Riga": the description, unit price and quantity of one line of the quote (the catalogue part
// itself is not touched). The changed line keeps its id, quoteId and part link.
class EditQuoteRowDialog : public FormDialog
{
    Q_OBJECT
public:
    EditQuoteRowDialog(QuoteEditorScreen *editor, int index, const QuoteItem &line);

    // "APPLICA MODIFICA": checks description, price and quantity in this order; the first failure shows its
    // message bar and leaves the dialog open. Otherwise the line is replaced, the dialog closes and
    // "Riga modificata!" is shown.
    void applyQuoteRowEdit();

    AppText *noteView() const { return m_note; }
    AppTextField *descriptionField() const { return m_description; }
    AppTextField *priceField() const { return m_price; }
    AppTextField *quantityField() const { return m_quantity; }
    QPushButton *cancelButton() const { return m_cancel; }
    AppButton *applyButton() const { return m_apply; }
    bool isTwoColumn() const { return m_twoColumn; }

private:
    QPointer<QuoteEditorScreen> m_editor;
    int m_index;
    QuoteItem m_line;
    AppText *m_note = nullptr;
    AppTextField *m_description = nullptr;
    AppTextField *m_price = nullptr;
    AppTextField *m_quantity = nullptr;
    QPushButton *m_cancel = nullptr;
    AppButton *m_apply = nullptr;
    bool m_twoColumn = false;
};
