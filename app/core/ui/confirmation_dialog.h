#pragma once

#include <QString>

#include <functional>

class AppDialog;
class QWidget;

// A delete confirmation: an AppDialog over `over` with `title` and `text`, a grey "ANNULLA" that answers no and a
// red AppButton `yesLabel` that answers yes. Only yes runs `onYes`, after the confirmation has closed; "ANNULLA",
// Escape or any other way of closing it leaves everything as it is. The confirmation deletes itself once closed.
AppDialog *openDeleteConfirmation(
    QWidget *over, const QString &title, const QString &text, const QString &yesLabel, std::function<void()> onYes);
