#include "local_restore_confirm_dialog.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_text.h"
#include "dialog_helpers.h"

#include <QPushButton>

LocalRestoreConfirmDialog::LocalRestoreConfirmDialog(QWidget *parent)
    : AppDialog(QStringLiteral("ATTENZIONE: Sovrascrittura Dati"), nullptr, parent)
{
    setObjectName(QStringLiteral("localRestoreConfirmDialog"));
    AppText::Style style;
    style.fontSize = 16;
    style.fontWeight = QFont::Bold;
    style.color = QColor(AppColors::red);
    auto *text = new AppText(QStringLiteral("Il ripristino cancellerà TUTTI i dati attuali di questo tablet e li "
                                            "sostituirà con quelli del backup.\n\n"
                                            "L'applicazione verrà CHIUSA AUTOMATICAMENTE per completare l'operazione "
                                            "in sicurezza.\n\n"
                                            "Vuoi davvero procedere?"),
        style);
    text->setWordWrap(true);
    setContent(text);
    m_cancel = makeTextButton(QStringLiteral("ANNULLA"), QColor(AppColors::grey700));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_confirm = new AppButton(QStringLiteral("SÌ, RIPRISTINA E CHIUDI"));
    m_confirm->setBackgroundColor(QColor(AppColors::red));
    connect(m_confirm, &QPushButton::clicked, this, &QDialog::accept);
    setActions({m_cancel, m_confirm});
}
