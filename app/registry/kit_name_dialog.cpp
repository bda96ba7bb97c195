/*
 * Builds the one-field name form shared by the kit naming dialogs. Subclasses are expected to call
 * nameOrWarn on confirm, then writeAndClose only when the returned name is not empty. The kits
 * page is held as a QPointer, and the reload passed to writeReloadAndClose calls the page's
 * loadKits.
 */
#include "kit_name_dialog.h"

#include "app_colors.h"
#include "app_text_field.h"
#include "dialog_helpers.h"
#include "dialog_parts.h"
#include "message_bars.h"
#include "standard_jobs_screen.h"

#include <QPushButton>
#include <QVBoxLayout>

KitNameDialog::KitNameDialog(const QString &title, const QString &label, const QString &name, StandardJobsScreen *page)
    : FormDialog(title, 500, page)
    , m_page(page)
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 8, 0, 0);
    m_name = new AppTextField(label, content);
    m_name->setTextCapitalization(AppTextField::Capitalization::Words);
    m_name->setText(name);
    m_name->setTakeFocus(true);
    layout->addWidget(m_name);
    setContent(content);
    m_cancel = makeTextButton(QStringLiteral("ANNULLA"), QColor(AppColors::grey700));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString KitNameDialog::nameOrWarn(const QString &emptyText)
{
    // Trimming first means a name of blanks only counts as empty. For example, "  Tagliando Base "
    // becomes "Tagliando Base".
    const QString name = m_name->text().trimmed();
    if (name.isEmpty())
        showWarningSnack(this, emptyText);
    return name;
}

bool KitNameDialog::writeAndClose(const QString &failureText, const std::function<void()> &write)
{
    return writeReloadAndClose(this, m_page, failureText, write, [this] { m_page->loadKits(); });
}
