/*
 * Shared endings and layout for form dialogs: a guarded write, reload and close sequence, and a
 * standard two-column grid.
 */
#include "dialog_parts.h"

#include "debug_log.h"
#include "navigator.h"

#include <QDialog>
#include <QGridLayout>
#include <QPointer>

bool writeReloadAndClose(QDialog *dialog, QWidget *page, const QString &failureText, const std::function<void()> &write,
    const std::function<void()> &reload)
{
    // These are guarded pointers because write or reload may destroy the dialog or the page. When
    // that happens the dialog is not accepted and the answer is false.
    const QPointer<QDialog> self(dialog);
    const QPointer<QWidget> shown(page);
    if (!runOrLogFailure(failureText, write))
        return false;
    if (stillShown(shown))
        reload();
    if (!self || !stillShown(shown))
        return false;
    dialog->accept();
    return true;
}

QGridLayout *twoColumnFormGrid(QWidget *content)
{
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 8, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(16);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return grid;
}
