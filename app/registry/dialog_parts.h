#pragma once

#include "column_map.h"
#include "debug_log.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QGridLayout;
class QWidget;

// The end of a dialog's write on a page that keeps its own list: runs `write` (a failure is logged after
// `failureText` and leaves the dialog open), then, while `page` is shown, runs `reload` and closes `dialog`.
// The answer tells whether the dialog was closed.
bool writeReloadAndClose(QDialog *dialog, QWidget *page, const QString &failureText, const std::function<void()> &write,
    const std::function<void()> &reload);

// The grid of a form dialog's fields on `content`: two columns of equal width, 16 apart across and down.
QGridLayout *twoColumnFormGrid(QWidget *content);

// Opens a dialog made for a page; it deletes itself once closed.
template<class Dialog> Dialog *openOnPage(Dialog *dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

// The rows of `query` read as records; a failure is logged after `failureText` and gives no value, so that the page
// keeps the list it shows.
template<class Record, class Query> std::optional<QList<Record>> readRecords(const QString &failureText, Query &&query)
{
    QList<Record> records;
    if (!runOrLogFailure(failureText, [&] {
            for (const ColumnMap &row : query())
                records.append(Record::fromMap(row));
        }))
        return std::nullopt;
    return records;
}
