#pragma once

#include "kit_name_dialog.h"

// "Nuovo Kit": the name of a new kit; "CREA" runs createKit.
class NewKitDialog : public KitNameDialog
{
    Q_OBJECT
public:
    explicit NewKitDialog(StandardJobsScreen *page);

    AppButton *createButton() const { return m_create; }

    // Stores a kit with the typed name (a name of blanks only is refused with a warning), reloads the kits and
    // closes the dialog, without a message bar.
    void createKit();

private:
    // The key the new kit is stored under, fixed for the dialog: a second press after a failure meets the stored
    // row instead of storing the kit twice.
    QString m_newKitId;
    AppButton *m_create = nullptr;
};
