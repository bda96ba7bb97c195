#pragma once

#include "app_dialog.h"
#include "records.h"

#include <QList>
#include <QPointer>

class QPushButton;
class QuoteEditorScreen;

// "Scegli Kit da Importare": one row per standard job kit (an add icon and the kit's name in bold), no buttons.
// A tap on a kit closes the picker, shows "Kit Aggiunto" and appends one line per item of the kit, in the
// kit's order, in one change of the editor.
class KitPickerDialog : public AppDialog
{
    Q_OBJECT
public:
    KitPickerDialog(QuoteEditorScreen *editor, const QList<StandardJob> &kits);

    void importKitItems(const StandardJob &kit);

    QList<QPushButton *> kitRows() const { return m_rows; }

private:
    QPointer<QuoteEditorScreen> m_editor;
    QList<QPushButton *> m_rows;
};
