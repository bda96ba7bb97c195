#pragma once

#include "app_button.h"
#include "page_dialog.h"
#include "records.h"

#include <QList>
#include <QPointer>

class AppListTile;
class AppTextField;
class QTimer;
class QVBoxLayout;
class QuoteEditorScreen;

// "Cerca Ricambio": the catalogue search of the quote editor. It opens with the starting results (the first
// parts by name); each change of the search text restarts a pause of 300 ms, after which the parts whose name
// or code contain the text replace the results. A tap on a part closes the search and opens
// CustomizeRowDialog; with no match for a typed text, "CREA NUOVO E AGGIUNGI" closes it and opens
// NewSparePartInQuoteDialog with that text.
class PartSearchDialog : public PageDialog
{
    Q_OBJECT
public:
    static constexpr int kSearchPauseMs = 300;

    PartSearchDialog(QuoteEditorScreen *editor, const QList<SparePart> &startingResults);

    // The parts of searchSpareParts for a text (at most 50), as records.
    static QList<SparePart> searchParts(const QString &text);

    void runPartSearch(const QString &text);

    AppTextField *searchField() const { return m_field; }
    QTimer *searchTimer() const { return m_timer; }
    QString lastTypedText() const { return m_lastTyped; }
    const QList<SparePart> &results() const { return m_results; }
    bool isSearching() const { return m_isSearching; }
    QList<AppListTile *> resultTiles() const { return m_tiles; }
    // "CREA NUOVO E AGGIUNGI", while it is shown.
    AppButton *createButton() const { return m_create; }

private:
    void onTextChanged(const QString &text);
    void rebuildResults();

    QPointer<QuoteEditorScreen> m_editor;
    AppTextField *m_field = nullptr;
    QWidget *m_resultsView = nullptr;
    QVBoxLayout *m_resultsLayout = nullptr;
    QTimer *m_timer = nullptr;
    QString m_lastTyped;
    QList<SparePart> m_results;
    bool m_isSearching = false;
    QList<AppListTile *> m_tiles;
    QPointer<AppButton> m_create;
};
