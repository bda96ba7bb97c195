#pragma once

#include "app_dialog.h"

class AppButton;
class QPushButton;

// The last question before an action that cannot be undone: the warning, then "ANNULLA" (closes it rejected)
// and a red button that closes it accepted. Any other way of closing it counts as no.
class WarningConfirmDialog : public AppDialog
{
    Q_OBJECT
public:
    enum class TextStyle { Plain, BoldRed };
    WarningConfirmDialog(const QString &title, const QString &text, TextStyle style, const QString &confirmLabel,
        QWidget *parent = nullptr);

    QPushButton *cancelButton() const { return m_cancel; }
    AppButton *confirmButton() const { return m_confirm; }

private:
    QPushButton *m_cancel = nullptr;
    AppButton *m_confirm = nullptr;
};
