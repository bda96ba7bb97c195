/*
 * A dialog with one flat button per ReminderChoices entry, in their order. A click stores that
 * choice's key and accepts the dialog. choose runs the dialog modally and returns the stored key,
 * which stays empty when the dialog is closed without a click.
 */
#include "reminder_choice_dialog.h"

#include "app_colors.h"
#include "reminder_choices.h"

#include <QPushButton>
#include <QVBoxLayout>

ReminderChoiceDialog::ReminderChoiceDialog(QWidget *parent)
    : AppDialog(QStringLiteral("Promemoria notifica"), static_cast<QWidget *>(nullptr), parent)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const ReminderChoice &choice : ReminderChoices::all()) {
        auto *option = new QPushButton(choice.label, content);
        option->setFlat(true);
        option->setAutoDefault(false);
        option->setCursor(Qt::PointingHandCursor);
        option->setAccessibleName(choice.label);
        option->setStyleSheet(
            QStringLiteral("QPushButton { text-align: left; padding: 12px 8px; border: none; "
                           "border-radius: 8px; font-size: 16px; color: %1; background: transparent; }"
                           "QPushButton:hover, QPushButton:focus { background: %2; }")
                .arg(QColor(AppColors::darkText).name(), QColor(AppColors::grey100).name()));
        // The key is copied into the lambda so that each button reports its own choice.
        const QString key = choice.key;
        connect(option, &QPushButton::clicked, this, [this, key] {
            m_chosen = key;
            accept();
        });
        column->addWidget(option);
        m_options.append(option);
    }
    setContent(content);
}

std::optional<QString> ReminderChoiceDialog::choose(QWidget *parent)
{
    ReminderChoiceDialog dialog(parent);
    // exec's result is ignored; only whether a key was stored counts.
    dialog.exec();
    return dialog.chosenKey();
}

QPushButton *ReminderChoiceDialog::option(const QString &label) const
{
    // Matches by displayed text and returns the first match; since the labels in the choice list
    // differ, at most one button matches.
    for (QPushButton *button : m_options)
        if (button->text() == label)
            return button;
    return nullptr;
}
