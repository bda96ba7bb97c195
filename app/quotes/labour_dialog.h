#pragma once

#include "app_dialog.h"

#include <QPointer>

class AppButton;
class AppTextField;
class QPushButton;
class QuoteEditorScreen;

// "Aggiungi Manodopera / Altro": a labour or other free line with a description ("Manodopera"), a unit price
// ("40") and a quantity or hours ("1"). The two number fields take only digits, point and comma (so no letter and
// no minus sign); a comma counts as the decimal point. An unreadable price is 0, an unreadable quantity 1; a zero
// is taken as typed.
class LabourDialog : public AppDialog
{
    Q_OBJECT
public:
    explicit LabourDialog(QuoteEditorScreen *editor);

    // "AGGIUNGI": nothing happens while the description is empty; otherwise the line is added to the editor,
    // the dialog closes and "Manodopera Aggiunta" is shown.
    void addLabourLine();

    AppTextField *descriptionField() const { return m_description; }
    AppTextField *priceField() const { return m_price; }
    AppTextField *quantityField() const { return m_quantity; }
    QPushButton *cancelButton() const { return m_cancel; }
    AppButton *addButton() const { return m_add; }

private:
    QPointer<QuoteEditorScreen> m_editor;
    AppTextField *m_description = nullptr;
    AppTextField *m_price = nullptr;
    AppTextField *m_quantity = nullptr;
    QPushButton *m_cancel = nullptr;
    AppButton *m_add = nullptr;
};
