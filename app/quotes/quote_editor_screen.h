#pragma once

#include "records.h"
#include "scaffold.h"

#include <QList>
#include <QPointer>

#include <optional>

class AppText;
class CustomizeRowDialog;
class EditQuoteRowDialog;
class KitPickerDialog;
class LabourDialog;
class NewSparePartInQuoteDialog;
class PartSearchDialog;
class QScrollArea;
class QVBoxLayout;
class QuoteEditorHeader;
class QuoteEditorScreenState;
class QuoteItemRow;
class QuoteTotalsPanel;
class UnsavedQuoteDialog;

// The page on which the lines of one quote for one vehicle are put together, priced and saved: "Nuovo
// Preventivo" for a new quote, "Modifica Preventivo" for a stored one (also a delivered job). Saving writes
// the quote and all its lines in one transaction and replaces the page by the document preview. The back
// arrow asks before it throws lines away.
class QuoteEditorScreen : public Scaffold
{
    Q_OBJECT
public:
    // A body at least this tall keeps the header at the top and the panel at the bottom, with only the lines
    // scrolling between them; a lower one scrolls as a whole.
    static constexpr int kTallBodyHeight = 550;

    QuoteEditorScreen(const Client &client, const Vehicle &vehicle, const std::optional<Quote> &quote = std::nullopt,
        QWidget *parent = nullptr);

    const Client &client() const { return m_client; }
    const Vehicle &vehicle() const { return m_vehicle; }
    const std::optional<Quote> &quote() const { return m_quote; }
    QuoteEditorScreenState *state() const { return m_state; }
    const QList<QuoteItem> &items() const;
    // The quoteId of lines added here: the edited quote's id, or the empty text for a new quote.
    QString quoteIdForNewLines() const;

    // The line operations the dialogs call; each recomputes the figures.
    void appendQuoteLine(const QuoteItem &line);
    void appendQuoteLines(const QList<QuoteItem> &lines);
    void replaceQuoteLine(int index, const QuoteItem &line);
    void removeQuoteLine(int index);

    // The dialogs that bring lines in; each gives the dialog it opened, or null when it opened none.
    LabourDialog *openLabourDialog();
    KitPickerDialog *openKitPicker();
    PartSearchDialog *openPartSearch();
    CustomizeRowDialog *openCustomizeRow(const SparePart &part);
    NewSparePartInQuoteDialog *openNewPartInQuote(const QString &name);
    EditQuoteRowDialog *openEditQuoteRow(int index, const QuoteItem &line);

    // "SALVA E ANTEPRIMA PDF".
    void saveQuote();
    // The back arrow: leaves at once while there is no line, otherwise asks (the dialog it opened, or null).
    UnsavedQuoteDialog *confirmLeaveQuoteEditor();

    // Whether only the line list scrolls (tall body) rather than the whole page.
    bool listScrollsByItself() const { return m_tall; }
    QuoteEditorHeader *header() const { return m_header; }
    QuoteTotalsPanel *totalsPanel() const { return m_panel; }
    QList<QuoteItemRow *> rows() const;
    AppText *emptyHint() const { return m_emptyHint; }
    QScrollArea *listScrollArea() const { return m_listScroll; }
    QScrollArea *pageScrollArea() const { return m_pageScroll; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildBody();
    void loadEditorData();
    void loadQuoteItems();
    void rebuildLines();
    void refreshFigures();
    void applyLayout(int bodyHeight);
    void leave();
    template<class Dialog> Dialog *showDialog(Dialog *dialog);

    Client m_client;
    Vehicle m_vehicle;
    std::optional<Quote> m_quote;
    QuoteEditorScreenState *m_state = nullptr;

    QWidget *m_bodyWidget = nullptr;
    QuoteEditorHeader *m_header = nullptr;
    QWidget *m_lines = nullptr;
    QVBoxLayout *m_linesLayout = nullptr;
    AppText *m_emptyHint = nullptr;
    QuoteTotalsPanel *m_panel = nullptr;
    QWidget *m_tallPane = nullptr;
    QVBoxLayout *m_tallLayout = nullptr;
    QScrollArea *m_listScroll = nullptr;
    QScrollArea *m_pageScroll = nullptr;
    QVBoxLayout *m_shortLayout = nullptr;
    QList<QuoteItemRow *> m_rows;
    bool m_tall = true;
    bool m_saved = false;
};
