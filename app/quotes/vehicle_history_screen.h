#pragma once

#include "records.h"
#include "scaffold.h"

#include <QList>

class AppButton;
class QuoteCard;
class QVBoxLayout;
class QWidget;

// "Storico: <plate>": the quotes, jobs and invoices of one vehicle, newest first, as expandable cards, under a
// header with the vehicle and its customer; "Nuovo Preventivo" opens the quote editor for the vehicle. The list
// is the vehicle's documents held by AppDataState, loaded after the page's first frame and shown again each time
// they change. The cards' actions (delete, deliver, payment or refund, preview) open their dialogs here.
class VehicleHistoryScreen : public Scaffold
{
    Q_OBJECT
public:
    VehicleHistoryScreen(const Vehicle &vehicle, const Client &client, QWidget *parent = nullptr);

    const Vehicle &vehicle() const { return m_vehicle; }
    const Client &client() const { return m_client; }

    // The cards shown, in the list's order.
    QList<QuoteCard *> cards() const { return m_cards; }
    // The card of the document with that id, or null.
    QuoteCard *card(const QString &quoteId) const;
    bool isShowingEmptyView() const;
    QWidget *header() const { return m_header; }
    AppButton *newQuoteButton() const { return m_newQuote; }

    // Reads the document's lines and opens its PDF preview.
    void openDocumentPreview(const Quote &quote);
    // The quote editor for a new quote of the vehicle.
    void openNewQuote();
    // The cards' actions: each opens its dialog for the document and waits for it.
    void deleteDocument(const Quote &quote);
    void deliver(const Quote &quote);
    void cashIn(const Quote &quote);

private:
    void loadQuotes();
    void showQuotes();
    template<class Dialog> void runDialog(const Quote &quote);

    Vehicle m_vehicle;
    Client m_client;
    QList<Quote> m_shown;
    bool m_built = false;

    QWidget *m_header = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QWidget *m_scroll = nullptr;
    QWidget *m_empty = nullptr;
    AppButton *m_newQuote = nullptr;
    QList<QuoteCard *> m_cards;
};
