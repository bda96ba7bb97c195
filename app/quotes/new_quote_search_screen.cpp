/*
 * A page for starting a new quote by plate or customer name. Once typing pauses, runQuoteSearch
 * queries clients (at most kClientsLimit) and vehicles by plate, in the same call. It stores the
 * results and rebuilds. rebuild replaces the whole body with one of five views chosen from the
 * page's state: searching, prompt, failed, results or nothing found. A tapped vehicle opens its
 * job history and a tapped customer opens its vehicles page. Nothing found offers a quick-add
 * dialog filled in with the search text. m_view, m_headings and the tile lists record what the
 * latest rebuild produced.
 */
#include "new_quote_search_screen.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_list_tile.h"
#include "app_text.h"
#include "app_text_field.h"
#include "circular_progress_indicator.h"
#include "database_helper.h"
#include "debug_log.h"
#include "icons.h"
#include "list_screen_controllers.h"
#include "navigator.h"
#include "quick_add_client_vehicle_dialog.h"
#include "screen_registry.h"
#include "vehicle_history_screen.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Used for the prompt and the two message views: 16 px grey text, centred.
AppText *greyText(const QString &text, QWidget *parent)
{
    AppText::Style style;
    style.fontSize = 16;
    style.color = QColor(AppColors::grey);
    style.textAlign = Qt::AlignCenter;
    return new AppText(text, style, parent);
}

// The bold blue-grey heading above each result group, with its own margins.
AppText *sectionHeading(const QString &text, QWidget *parent)
{
    AppText::Style style;
    style.fontSize = 14;
    style.fontWeight = QFont::Bold;
    style.color = QColor(AppColors::blueGrey);
    auto *heading = new AppText(text, style, parent);
    heading->setContentsMargins(16, 12, 16, 4);
    return heading;
}

} // namespace

NewQuoteSearchScreen::NewQuoteSearchScreen(QWidget *context)
    : PageDialog(QStringLiteral("Nuovo Preventivo"), new QWidget, new QWidget, context)
{
    setObjectName(QStringLiteral("newQuoteSearchScreen"));
    m_controllers = new ListScreenControllers(this);

    auto *headerLayout = new QVBoxLayout(header());
    headerLayout->setContentsMargins(0, 0, 0, 0);
    m_search = new AppTextField(header());
    m_search->setObjectName(QStringLiteral("quoteSearchField"));
    m_search->setHint(QStringLiteral("Targa o Nome Cliente..."));
    m_search->setPrefixIcon(QStringLiteral("search"));
    m_search->setTextCapitalization(AppTextField::Capitalization::Characters);
    m_search->setTakeFocus(true);
    m_clear = Icons::toolButton(QStringLiteral("clear"), QColor(AppColors::grey700), 20, QStringLiteral("Cancella"));
    m_search->setSuffix(m_clear);
    // Hidden until the field holds more than spaces; onQuoteSearchChanged toggles it.
    m_clear->hide();
    headerLayout->addWidget(m_search);
    connect(m_search, &QLineEdit::textChanged, this, &NewQuoteSearchScreen::onQuoteSearchChanged);
    // Emptying the field runs the search action with the empty text.
    connect(m_clear, &QToolButton::clicked, m_search, &QLineEdit::clear);

    m_bodyHost = body();
    m_bodyLayout = new QVBoxLayout(m_bodyHost);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);

    // The field starts empty, so the first build shows the prompt.
    rebuild();
}

NewQuoteSearchScreen::~NewQuoteSearchScreen()
{
    // A pending search never fires on a page that has gone.
    disposeListScreenControllers(*m_controllers);
}

QStringList NewQuoteSearchScreen::sectionHeadings() const
{
    return m_headings;
}

void NewQuoteSearchScreen::onQuoteSearchChanged(const QString &text)
{
    // Each change cancels the pending search, so a search for older text never runs after the
    // field has changed.
    m_controllers->cancelSearchDebounce();
    // Text such as "   " counts as blank: the clear button hides, results and the failed flag are
    // dropped, and the prompt shows.
    const bool blank = text.trimmed().isEmpty();
    m_clear->setVisible(!blank);
    if (!blank) {
        // The search runs once the typing has paused, with the text as typed.
        m_controllers->restartSearchDebounce([this, text] { runQuoteSearch(text); });
        return;
    }
    m_clients.clear();
    m_vehicles.clear();
    m_isSearching = false;
    m_failed = false;
    rebuild();
}

void NewQuoteSearchScreen::runQuoteSearch(const QString &text)
{
    // Counts every search that actually runs, debounced or not.
    ++m_searchCount;
    m_isSearching = true;
    // The searching view is built before the queries run.
    rebuild();
    // Checked once the queries return; a page destroyed meanwhile is left untouched.
    const QPointer<NewQuoteSearchScreen> self(this);
    QList<Client> clients;
    Rows vehicles;
    bool failed = false;
    try {
        DatabaseHelper &db = DatabaseHelper::instance();
        // The first page of clients (offset 0, at most kClientsLimit) that queryClientsPage
        // matches against the text.
        for (const ColumnMap &row : db.queryClientsPage(kClientsLimit, text, 0))
            clients.append(Client::fromMap(row));
        vehicles = db.queryVehiclesByPlate(text);
    } catch (const std::exception &error) {
        debugLog(QStringLiteral("Errore nella ricerca per il nuovo preventivo: ") + QString::fromUtf8(error.what()));
        // Both lists are emptied, so client rows read before the failure never show beside the
        // error.
        clients.clear();
        vehicles.clear();
        failed = true;
    }
    if (!stillShown(self))
        return;
    // Results reach the page's state only here, together with the failed flag.
    m_clients = clients;
    m_vehicles = vehicles;
    m_failed = failed;
    m_isSearching = false;
    rebuild();
}

void NewQuoteSearchScreen::rebuild()
{
    // The headings, tile lists and m_addNew are reset so they only ever point into the content
    // built below.
    m_headings.clear();
    m_vehicleTiles.clear();
    m_clientTiles.clear();
    m_addNew = nullptr;
    if (m_content) {
        m_bodyLayout->removeWidget(m_content);
        m_content->hide();
        // The old content leaves the layout and hides at once; the widget itself is deleted once
        // control returns to the event loop.
        m_content->deleteLater();
    }

    auto *content = new QWidget(m_bodyHost);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    // Order matters. Searching wins over everything, and a blank field wins over stale results or
    // failure. Failure wins over results, and an empty result set falls through to nothing found.
    if (m_isSearching) {
        m_view = View::Searching;
        column->addWidget(
            new CircularProgressIndicator(QStringLiteral("Ricerca in corso"), content), 0, Qt::AlignCenter);
    } else if (m_search->text().trimmed().isEmpty()) {
        m_view = View::Prompt;
        column->addWidget(greyText(QStringLiteral("Digita per cercare."), content), 0, Qt::AlignCenter);
    } else if (m_failed) {
        m_view = View::Failed;
        column->addStretch(1);
        column->addWidget(
            Icons::label(QStringLiteral("error_outline"), QColor(AppColors::grey), 48, content), 0, Qt::AlignHCenter);
        column->addWidget(greyText(QStringLiteral("Errore durante la ricerca."), content), 0, Qt::AlignHCenter);
        column->addStretch(1);
    } else if (!m_vehicles.isEmpty() || !m_clients.isEmpty()) {
        m_view = View::Results;
        auto *scroll = new QScrollArea(content);
        scroll->setObjectName(QStringLiteral("quoteSearchResults"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto *list = new QWidget;
        auto *rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        if (!m_vehicles.isEmpty()) {
            m_headings << QStringLiteral("VEICOLI TROVATI");
            rows->addWidget(sectionHeading(m_headings.last(), list));
            for (const ColumnMap &row : std::as_const(m_vehicles)) {
                Vehicle vehicle;
                try {
                    // An unreadable vehicle row is logged and skipped; its heading stays even if
                    // every row is skipped.
                    vehicle = Vehicle::fromMap(row);
                } catch (const std::exception &error) {
                    debugLog(QStringLiteral("Veicolo non leggibile: ") + QString::fromUtf8(error.what()));
                    continue;
                }
                auto *tile = new AppListTile(QStringLiteral("directions_car"), vehicle.plate,
                    vehicle.brand + QLatin1Char(' ') + vehicle.model, list);
                // The vehicle is captured by value; the tile, and with it the lambda, goes with
                // the next rebuild.
                tile->setOnTap([this, vehicle] { openFoundVehicle(vehicle); });
                rows->addWidget(tile);
                m_vehicleTiles.append(tile);
            }
        }
        if (!m_clients.isEmpty()) {
            m_headings << QStringLiteral("CLIENTI TROVATI");
            rows->addWidget(sectionHeading(m_headings.last(), list));
            for (const Client &client : std::as_const(m_clients)) {
                auto *tile = new AppListTile(QStringLiteral("person"), client.name, client.phone, list);
                tile->setOnTap([this, client] { openFoundClient(client); });
                rows->addWidget(tile);
                m_clientTiles.append(tile);
            }
        }
        rows->addStretch(1);
        scroll->setWidget(list);
        column->addWidget(scroll);
    } else {
        // The empty view also offers to add a new client and vehicle.
        m_view = View::NothingFound;
        column->addStretch(1);
        column->addWidget(
            Icons::label(QStringLiteral("search"), QColor(AppColors::grey), 48, content), 0, Qt::AlignHCenter);
        column->addWidget(greyText(QStringLiteral("Nessun cliente o auto trovato."), content), 0, Qt::AlignHCenter);
        column->addSpacing(16);
        m_addNew = new AppButton(QStringLiteral("AGGIUNGI NUOVO"), QStringLiteral("person_add"), content);
        m_addNew->setObjectName(QStringLiteral("addNewButton"));
        connect(m_addNew, &QPushButton::clicked, this, [this] { openQuickAddClientVehicle(); });
        column->addWidget(m_addNew, 0, Qt::AlignHCenter);
        column->addStretch(1);
    }
    m_content = content;
    m_bodyLayout->addWidget(content);
    content->show();
}

void NewQuoteSearchScreen::openFoundVehicle(const Vehicle &vehicle)
{
    Client client;
    try {
        // The customer is read before closing, so a missing customer or a read failure leaves the
        // page open.
        const std::optional<ColumnMap> row = DatabaseHelper::instance().queryClientById(vehicle.clientId);
        // A vehicle whose customer is missing cannot be opened from here.
        if (!row)
            return;
        client = Client::fromMap(*row);
    } catch (const std::exception &error) {
        debugLog(QStringLiteral("Errore nella lettura del cliente: ") + QString::fromUtf8(error.what()));
        return;
    }
    // The navigator is looked up while the page is still open, then used after close().
    Navigator *navigator = Navigator::of(this);
    close();
    if (navigator)
        navigator->push(new VehicleHistoryScreen(vehicle, client));
}

void NewQuoteSearchScreen::openFoundClient(const Client &client)
{
    Navigator *navigator = Navigator::of(this);
    close();
    if (!navigator)
        return;
    // The page is already closed here, so a null screen from the registry leaves nothing open in
    // its place.
    if (QWidget *page = ScreenRegistry::buildClientVehiclesScreen(client))
        navigator->push(page);
}

QuickAddClientVehicleDialog *NewQuoteSearchScreen::openQuickAddClientVehicle()
{
    // Filled in with the field's current text. WA_DeleteOnClose deletes the dialog when it closes,
    // which ends the validity of the returned pointer.
    auto *dialog = new QuickAddClientVehicleDialog(m_search->text(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}
