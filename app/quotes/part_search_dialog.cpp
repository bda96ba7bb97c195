/*
 * Shows the quote editor's catalogue search as a page layer, with a search field in the header and
 * a body rebuilt for each state. Each text change restarts a single-shot timer. When the timer
 * fires, the text typed last is searched in the database within the same call, and the parts found
 * replace the shown results. rebuildResults tears the body down and draws it again as a spinner, a
 * scrollable list of matches, or an empty view. Tapping a match or the create button closes this
 * dialog and hands the part or the typed text to the editor.
 */
#include "part_search_dialog.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_list_tile.h"
#include "app_text.h"
#include "app_text_field.h"
#include "circular_progress_indicator.h"
#include "database_helper.h"
#include "icons.h"
#include "navigator.h"
#include "quote_editor_helpers.h"
#include "quote_editor_screen.h"

#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

AppTextField *makeSearchField()
{
    auto *field = new AppTextField;
    field->setHint(QStringLiteral("Nome o Codice ricambio..."));
    field->setPrefixIcon(QStringLiteral("search"));
    field->setTakeFocus(true);
    field->setObjectName(QStringLiteral("partSearchField"));
    return field;
}

} // namespace

PartSearchDialog::PartSearchDialog(QuoteEditorScreen *editor, const QList<SparePart> &startingResults)
    : PageDialog(QStringLiteral("Cerca Ricambio"), makeSearchField(), new QWidget, editor)
    , m_editor(editor)
    , m_results(startingResults)
{
    setObjectName(QStringLiteral("partSearchDialog"));
    // The header is the field built by makeSearchField in the constructor's base call, and it is
    // cast back here to reach its text and its changed signal.
    m_field = static_cast<AppTextField *>(header());
    m_resultsView = body();
    m_resultsLayout = new QVBoxLayout(m_resultsView);
    m_resultsLayout->setContentsMargins(0, 0, 0, 0);
    m_resultsLayout->setSpacing(0);

    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(kSearchPauseMs);
    // The timer fires once, 300 ms after its last start: typing "fi", "fil", "filt" in quick
    // succession starts it three times and searches only "filt".
    connect(m_timer, &QTimer::timeout, this, [this] { runPartSearch(m_lastTyped); });
    connect(m_field, &AppTextField::changed, this, &PartSearchDialog::onTextChanged);

    rebuildResults();
}

QList<SparePart> PartSearchDialog::searchParts(const QString &text)
{
    QList<SparePart> parts;
    // Database exceptions are not caught here; runPartSearch catches them.
    const Rows rows = DatabaseHelper::instance().searchSpareParts(text);
    for (const ColumnMap &row : rows)
        parts.append(SparePart::fromMap(row));
    return parts;
}

void PartSearchDialog::onTextChanged(const QString &text)
{
    // The search runs only after a pause in the typing, with the text typed last.
    m_lastTyped = text;
    m_timer->start();
}

void PartSearchDialog::runPartSearch(const QString &text)
{
    m_isSearching = true;
    // The body switches to the spinner before the query runs.
    rebuildResults();
    QList<SparePart> parts;
    try {
        parts = searchParts(text);
    } catch (const std::exception &) {
        // The results stay as they were.
        m_isSearching = false;
        rebuildResults();
        return;
    }
    // When the editor is gone after the query, nothing more is set or drawn.
    if (!stillShown(m_editor))
        return;
    m_results = parts;
    m_isSearching = false;
    rebuildResults();
}

void PartSearchDialog::rebuildResults()
{
    // Old widgets are hidden at once so they leave the view now, and they are deleted later from
    // the event loop rather than here.
    while (QLayoutItem *item = m_resultsLayout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // The tile list and the create button are reset because the widgets they point to are being
    // removed.
    m_tiles.clear();
    m_create = nullptr;

    if (m_isSearching) {
        auto *progress = new CircularProgressIndicator(QStringLiteral("Ricerca in corso"), m_resultsView);
        progress->setObjectName(QStringLiteral("searchProgress"));
        m_resultsLayout->addStretch(1);
        m_resultsLayout->addWidget(progress, 0, Qt::AlignHCenter);
        m_resultsLayout->addStretch(1);
        return;
    }

    if (!m_results.isEmpty()) {
        AppText::Style headingStyle;
        headingStyle.fontSize = 13;
        headingStyle.fontWeight = QFont::Bold;
        headingStyle.color = QColor(AppColors::grey600);
        auto *heading = new AppText(QStringLiteral("ARTICOLI TROVATI"), headingStyle, m_resultsView);
        heading->setObjectName(QStringLiteral("resultsHeading"));
        heading->setContentsMargins(4, 0, 4, 6);
        m_resultsLayout->addWidget(heading);

        auto *scroll = new QScrollArea(m_resultsView);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *list = new QWidget;
        auto *column = new QVBoxLayout(list);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        // Each tile shows the name and "Cod: <code> | <sale price>". The part is captured by
        // value, so a tap still has it after the results change.
        for (const SparePart &part : std::as_const(m_results)) {
            auto *tile = new AppListTile(QStringLiteral("inventory_2"), part.name,
                QStringLiteral("Cod: ") + part.code + QStringLiteral(" | ") + QuoteEditorHelpers::euro(part.priceSell),
                list);
            tile->setOnTap([this, part] {
                // The editor is copied into a local pointer before close(), so the call after
                // close() reads no member of the dialog.
                QPointer<QuoteEditorScreen> editor = m_editor;
                close();
                if (editor)
                    editor->openCustomizeRow(part);
            });
            column->addWidget(tile);
            m_tiles.append(tile);
        }
        column->addStretch(1);
        scroll->setWidget(list);
        // A stretch factor of 1 lets the list take the height left under the heading.
        m_resultsLayout->addWidget(scroll, 1);
        return;
    }

    m_resultsLayout->addStretch(1);
    QLabel *icon = Icons::label(QStringLiteral("inventory_2"), QColor(AppColors::grey400), 64, m_resultsView);
    m_resultsLayout->addWidget(icon, 0, Qt::AlignHCenter);
    AppText::Style emptyStyle;
    emptyStyle.fontSize = 16;
    emptyStyle.color = QColor(AppColors::grey600);
    emptyStyle.textAlign = Qt::AlignHCenter;
    auto *none = new AppText(QStringLiteral("Nessun match in catalogo."), emptyStyle, m_resultsView);
    none->setObjectName(QStringLiteral("noMatchText"));
    m_resultsLayout->addSpacing(8);
    m_resultsLayout->addWidget(none);
    // The create button needs a typed text, so empty starting results seen before any typing show
    // only the message.
    if (!m_lastTyped.isEmpty()) {
        m_create = new AppButton(QStringLiteral("CREA NUOVO E AGGIUNGI"), QStringLiteral("add"), m_resultsView);
        m_create->setObjectName(QStringLiteral("createPartButton"));
        m_create->setOnPressed([this] {
            // The name and the editor are copied out before close(), as in a tile tap.
            const QString name = m_lastTyped;
            QPointer<QuoteEditorScreen> editor = m_editor;
            close();
            if (editor)
                editor->openNewPartInQuote(name);
        });
        m_resultsLayout->addSpacing(16);
        m_resultsLayout->addWidget(m_create, 0, Qt::AlignHCenter);
    }
    m_resultsLayout->addStretch(1);
}
