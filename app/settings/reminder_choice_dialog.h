#pragma once

#include "app_dialog.h"

#include <optional>

class QPushButton;

// "Promemoria notifica": the four reminder choices as options; choosing one closes the dialog with its key,
// closing it otherwise gives none.
class ReminderChoiceDialog : public AppDialog
{
    Q_OBJECT
public:
    explicit ReminderChoiceDialog(QWidget *parent = nullptr);

    static std::optional<QString> choose(QWidget *parent);

    std::optional<QString> chosenKey() const { return m_chosen; }
    // The option with that label, or null.
    QPushButton *option(const QString &label) const;

private:
    std::optional<QString> m_chosen;
    QList<QPushButton *> m_options;
};
