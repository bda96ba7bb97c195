/*
 * Creates a kit. The id is drawn once in the constructor. createKit checks the name, then inserts
 * the kit's row through writeAndClose.
 */
#include "new_kit_dialog.h"

#include "app_button.h"
#include "database_helper.h"
#include "records.h"
#include "uuid.h"

NewKitDialog::NewKitDialog(StandardJobsScreen *page)
    : KitNameDialog(QStringLiteral("Nuovo Kit"), QStringLiteral("Nome Kit (es. Tagliando Base) *"), QString(), page)
    , m_newKitId(newUuid())
{
    setObjectName(QStringLiteral("newKitDialog"));
    m_create = new AppButton(QStringLiteral("CREA"));
    connect(m_create, &QPushButton::clicked, this, &NewKitDialog::createKit);
    setActions({cancelButton(), m_create});
}

void NewKitDialog::createKit()
{
    const QString name = nameOrWarn(QStringLiteral("Il nome del Kit è obbligatorio!"));
    if (name.isEmpty())
        return;
    // Every press builds the kit with the same m_newKitId, so a retry after a failure uses the
    // same key.
    const StandardJob kit {m_newKitId, name};
    writeAndClose(QStringLiteral("Errore nella creazione del kit: "),
        [&] { DatabaseHelper::instance().insertStandardJobRow(kit.toMap()); });
}
