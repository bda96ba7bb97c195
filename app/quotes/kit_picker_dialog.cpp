/*
 * Lists the kits as flat buttons; a click passes a copy of the kit to importKitItems. That method
 * closes the picker and shows the success message on the editor. It then reads the kit's items and
 * turns each one into a QuoteItem with a fresh id and the editor's quote id. The editor gets all
 * the lines in one call. The editor is held by QPointer and checked again after each step that
 * could outlive it.
 */
#include "kit_picker_dialog.h"

#include "app_colors.h"
#include "database_helper.h"
#include "icons.h"
#include "message_bars.h"
#include "navigator.h"
#include "quote_editor_screen.h"
#include "uuid.h"

#include <QPushButton>
#include <QVBoxLayout>

KitPickerDialog::KitPickerDialog(QuoteEditorScreen *editor, const QList<StandardJob> &kits)
    : AppDialog(QStringLiteral("Scegli Kit da Importare"), static_cast<QWidget *>(nullptr), editor)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("kitPickerDialog"));
    auto *list = new QWidget;
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    // One style sheet is shared by all rows; the AppColors values become #rrggbb strings through
    // QColor::name.
    const QString style = QStringLiteral("QPushButton { text-align: left; font-weight: bold; font-size: 16px; "
                                         "padding: 12px 8px; border: none; border-radius: 8px; color: %1; }"
                                         "QPushButton:hover { background: %2; }")
                              .arg(QColor(AppColors::darkText).name(), QColor(AppColors::blueGrey50).name());
    for (const StandardJob &kit : kits) {
        auto *row
            = new QPushButton(Icons::icon(QStringLiteral("add_circle"), QColor(AppColors::blue), 24), kit.name, list);
        row->setIconSize(QSize(24, 24));
        row->setFlat(true);
        // Inside a dialog, a push button is auto-default unless told otherwise; this stops Enter
        // from importing a kit.
        row->setAutoDefault(false);
        row->setCursor(Qt::PointingHandCursor);
        row->setStyleSheet(style);
        row->setAccessibleName(kit.name);
        // The kit is captured by value, so each button keeps its own copy beyond the loop.
        connect(row, &QPushButton::clicked, this, [this, kit] { importKitItems(kit); });
        column->addWidget(row);
        m_rows.append(row);
    }
    setContent(list);
}

void KitPickerDialog::importKitItems(const StandardJob &kit)
{
    // A local copy of the pointer is taken before accept(), and it is checked after closing and
    // again before appending.
    QPointer<QuoteEditorScreen> editor = m_editor;
    accept();
    if (!stillShown(editor))
        return;
    showSuccessSnack(editor, QStringLiteral("Kit Aggiunto"));

    QList<QuoteItem> lines;
    try {
        // Items arrive in the order the query returns them, and that order becomes the line order.
        const Rows rows = DatabaseHelper::instance().queryStandardJobItems(kit.id);
        for (const ColumnMap &row : rows) {
            const StandardJobItem item = StandardJobItem::fromMap(row);
            QuoteItem line;
            line.id = newUuid();
            line.quoteId = editor->quoteIdForNewLines();
            line.description = item.name;
            line.quantity = item.quantity;
            line.unitPrice = item.price;
            lines.append(line);
        }
    } catch (const std::exception &) {
        return;
    }
    if (!stillShown(editor))
        return;
    // A single call, so the kit's lines land as one change of the editor.
    editor->appendQuoteLines(lines);
}
