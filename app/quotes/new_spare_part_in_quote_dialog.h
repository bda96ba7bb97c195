#pragma once

#include "form_dialog.h"

#include <QPointer>

class AppButton;
class AppTextField;
class QPushButton;
class QuoteEditorScreen;

// "Nuovo Ricambio": a part that the catalogue search did not find, stored in the catalogue at once (brand "",
// purchase price 0, stock 0) and added to the quote as a line of quantity 1 at its sale price.
class NewSparePartInQuoteDialog : public FormDialog
{
    Q_OBJECT
public:
    NewSparePartInQuoteDialog(QuoteEditorScreen *editor, const QString &name);

    // "SALVA E AGGIUNGI": an unreadable or empty price counts as 0; nothing happens while the name is empty;
    // a failed write of the part ends the action and adds nothing.
    void saveNewPartAndAddLine();

    AppTextField *nameField() const { return m_name; }
    AppTextField *codeField() const { return m_code; }
    AppTextField *priceField() const { return m_price; }
    QPushButton *cancelButton() const { return m_cancel; }
    AppButton *saveButton() const { return m_save; }
    bool isTwoColumn() const { return m_twoColumn; }

private:
    QPointer<QuoteEditorScreen> m_editor;
    AppTextField *m_name = nullptr;
    AppTextField *m_code = nullptr;
    AppTextField *m_price = nullptr;
    QPushButton *m_cancel = nullptr;
    AppButton *m_save = nullptr;
    bool m_twoColumn = false;
};
