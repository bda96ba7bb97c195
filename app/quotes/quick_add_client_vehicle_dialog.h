#pragma once

#include "form_dialog.h"
#include "records.h"

#include <QPointer>

class AppButton;
class AppTextField;
class NewQuoteSearchScreen;
class QPushButton;

// "Nuovo Cliente e Auto", opened from the new-quote search when nothing is found: name and plate pre-filled with
// the search text as typed, phone and brand empty. "SALVA E CONTINUA" stores the customer and the car together
// (both or neither), closes this dialog and the search, and opens the new customer's vehicles.
class QuickAddClientVehicleDialog : public FormDialog
{
    Q_OBJECT
public:
    QuickAddClientVehicleDialog(const QString &searchText, NewQuoteSearchScreen *searchPage);

    AppTextField *nameField() const { return m_name; }
    AppTextField *plateField() const { return m_plate; }
    AppTextField *phoneField() const { return m_phone; }
    AppTextField *brandField() const { return m_brand; }
    QPushButton *cancelButton() const { return m_cancel; }
    AppButton *saveButton() const { return m_save; }

    void quickAddClientAndVehicle();

private:
    QPointer<NewQuoteSearchScreen> m_searchPage;
    AppTextField *m_name = nullptr;
    AppTextField *m_plate = nullptr;
    AppTextField *m_phone = nullptr;
    AppTextField *m_brand = nullptr;
    QPushButton *m_cancel = nullptr;
    AppButton *m_save = nullptr;
};
