#include "clients_screen.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_data_state.h"
#include "app_dialog.h"
#include "app_text.h"
#include "app_text_field.h"
#include "circular_progress_indicator.h"
#include "client_card.h"
#include "client_dialog.h"
#include "client_vehicles_screen.h"
#include "debug_log.h"
#include "dialog_helpers.h"
#include "holder_registry.h"
#include "icons.h"
#include "list_screen_controllers.h"
#include "message_bars.h"
#include "navigator.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// A centred progress indicator.
QWidget *progressIndicator(QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 16, 0, 16);
    layout->addWidget(new CircularProgressIndicator(QStringLiteral("Caricamento"), box), 0, Qt::AlignCenter);
    return box;
}

// Runs a load of the list; a database failure is logged and leaves the list as it is.
void guarded(const std::function<void()> &load)
{
    runOrLogFailure(QStringLiteral("Errore nel caricamento dei clienti: "), load);
}

} // namespace

// ---- ClientSearchField

ClientSearchField::ClientSearchField(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 8);
    m_field = new AppTextField(QStringLiteral("Cerca per nome o telefono..."), this);
    m_field->setObjectName(QStringLiteral("clientSearchField"));
    m_field->setPrefixIcon(QStringLiteral("search"));
    m_field->setFilled(true);
    m_field->setFillColor(QColor(AppColors::grey100));
    m_clear = Icons::toolButton(QStringLiteral("clear"), QColor(AppColors::grey700), 20, QStringLiteral("Cancella"));
    m_field->setSuffix(m_clear);
    m_clear->hide();
    layout->addWidget(m_field);

    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_clear->setVisible(!text.isEmpty());
        emit textChanged(text);
    });
    // Emptying the field runs the same action as typing an empty text.
    connect(m_clear, &QToolButton::clicked, m_field, &QLineEdit::clear);
}

QString ClientSearchField::text() const
{
    return m_field->text();
}

// ---- ClientsScreen

ClientsScreen::ClientsScreen(QWidget *parent)
    : Scaffold(QStringLiteral("Clienti Officina"), parent)
{
    setObjectName(QStringLiteral("clientsScreen"));
    m_controllers = new ListScreenControllers(this);

    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_search = new ClientSearchField(body);
    layout->addWidget(m_search);

    m_views = new QStackedWidget(body);
    m_progressView = new QWidget(m_views);
    auto *progressLayout = new QVBoxLayout(m_progressView);
    progressLayout->addWidget(progressIndicator(m_progressView), 0, Qt::AlignCenter);
    m_views->addWidget(m_progressView);

    AppText::Style emptyStyle;
    emptyStyle.fontSize = 16;
    emptyStyle.color = QColor(AppColors::grey);
    emptyStyle.textAlign = Qt::AlignCenter;
    auto *emptyPage = new QWidget(m_views);
    auto *emptyLayout = new QVBoxLayout(emptyPage);
    m_emptyView = new AppText(QString(), emptyStyle, emptyPage);
    m_emptyView->setObjectName(QStringLiteral("clientsEmptyText"));
    emptyLayout->addWidget(m_emptyView, 0, Qt::AlignCenter);
    m_views->addWidget(emptyPage);

    m_scroll = new QScrollArea(m_views);
    m_scroll->setObjectName(QStringLiteral("clientsList"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto *list = new QWidget;
    m_listLayout = new QVBoxLayout(list);
    m_listLayout->setContentsMargins(0, 0, 0, 88); // room for the floating button under the last card
    m_listLayout->setSpacing(0);
    m_moreEntry = progressIndicator(list);
    m_moreEntry->setObjectName(QStringLiteral("clientsMoreEntry"));
    m_listLayout->addWidget(m_moreEntry);
    m_listLayout->addStretch(1);
    m_scroll->setWidget(list);
    m_views->addWidget(m_scroll);
    layout->addWidget(m_views, 1);
    setBody(body);

    m_newClient = new AppButton(QStringLiteral("Nuovo Cliente"), QStringLiteral("person_add"));
    m_newClient->setObjectName(QStringLiteral("newClientButton"));
    connect(m_newClient, &QPushButton::clicked, this, [this] { openClientDialog(); });
    setFloatingButton(m_newClient);

    connect(m_search, &ClientSearchField::textChanged, this, &ClientsScreen::onSearchChanged);
    m_controllers->attachScrollBar(m_scroll->verticalScrollBar(), [this] { loadMore(); });
    if (AppDataState *data = holder<AppDataState>())
        connect(data, &AppDataState::changed, this, &ClientsScreen::rebuildList);
    // The first load starts after the first frame, unfiltered.
    connect(this, &Scaffold::firstFrameDrawn, this, [] {
        if (AppDataState *data = holder<AppDataState>())
            guarded([data] { data->loadClients(); });
    });
    rebuildList();
}

ClientsScreen::~ClientsScreen()
{
    disposeListScreenControllers(*m_controllers);
}

QString ClientsScreen::emptyText() const
{
    return m_views->currentIndex() == 1 ? m_emptyView->text() : QString();
}

bool ClientsScreen::isShowingProgress() const
{
    return m_views->currentWidget() == m_progressView;
}

bool ClientsScreen::isShowingMoreEntry() const
{
    return m_views->currentWidget() == m_scroll && !m_moreEntry->isHidden();
}

void ClientsScreen::onSearchChanged(const QString &text)
{
    // One query per keystroke, with the text trimmed; the view follows through the notifications.
    if (AppDataState *data = holder<AppDataState>())
        guarded([data, search = text.trimmed()] { data->loadClients(search); });
    rebuildList();
}

void ClientsScreen::loadMore()
{
    if (AppDataState *data = holder<AppDataState>())
        guarded([data] { data->loadMoreClients(); });
}

void ClientsScreen::rebuildList()
{
    const AppDataState *data = holder<AppDataState>();
    if (!data)
        return;
    const PagedList<Client> &clients = data->clients();
    if (clients.rows.isEmpty()) {
        for (ClientCard *card : std::as_const(m_cards)) {
            m_listLayout->removeWidget(card);
            card->hide();
            card->deleteLater();
        }
        m_cards.clear();
        if (clients.isLoading) {
            m_views->setCurrentWidget(m_progressView);
        } else {
            // The field's text as typed decides, not trimmed.
            m_emptyView->setText(m_search->text().isEmpty() ? QStringLiteral("Nessun cliente registrato.")
                                                            : QStringLiteral("Nessun risultato trovato."));
            m_views->setCurrentIndex(1);
        }
        return;
    }

    // The cards that still show the same customers in the same places stay; the rest is built again.
    qsizetype keep = 0;
    while (keep < m_cards.size() && keep < clients.rows.size() && m_cards.at(keep)->client() == clients.rows.at(keep))
        ++keep;
    while (m_cards.size() > keep) {
        ClientCard *card = m_cards.takeLast();
        m_listLayout->removeWidget(card);
        card->hide();
        card->deleteLater();
    }
    for (qsizetype i = keep; i < clients.rows.size(); ++i) {
        auto *card = new ClientCard(clients.rows.at(i));
        connect(card, &ClientCard::editRequested, this, [this](const Client &c) { openClientDialog(c); });
        connect(card, &ClientCard::vehiclesRequested, this, &ClientsScreen::openClientVehicles);
        m_listLayout->insertWidget(int(i), card);
        m_cards.append(card);
    }
    m_moreEntry->setVisible(clients.hasMore);
    m_views->setCurrentWidget(m_scroll);
}

void ClientsScreen::openClientDialog(const std::optional<Client> &client)
{
    auto *dialog = new ClientDialog(client, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<ClientsScreen> page(this);
    connect(dialog, &QDialog::finished, this, [page, client](int result) {
        // "Elimina" has closed the dialog, dropping what was typed: now the confirmation.
        if (result == ClientDialog::DeleteRequested && client && stillShown(page))
            page->confirmDeleteClient(*client);
    });
    dialog->open();
}

void ClientsScreen::openClientVehicles(const Client &client)
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    const QPointer<ClientsScreen> page(this);
    navigator->push(new ClientVehiclesScreen(client), [page] {
        if (stillShown(page))
            if (AppDataState *data = holder<AppDataState>())
                guarded([data] { data->loadClients(); });
    });
}

void ClientsScreen::confirmDeleteClient(const Client &client)
{
    AppText::Style style;
    style.fontSize = 16;
    auto *text = new AppText(QStringLiteral("Vuoi eliminare definitivamente questo cliente?\n\nOperazione consentita "
                                            "solo se il cliente non ha più veicoli registrati."),
        style);
    text->setWordWrap(true);
    auto *confirmation = new AppDialog(QStringLiteral("Elimina Cliente"), text, this);
    confirmation->setObjectName(QStringLiteral("deleteClientConfirmation"));
    confirmation->setAttribute(Qt::WA_DeleteOnClose);
    auto *cancel = makeTextButton(QStringLiteral("ANNULLA"), QColor(AppColors::grey700));
    connect(cancel, &QPushButton::clicked, confirmation, &QDialog::reject);
    auto *remove = new AppButton(QStringLiteral("ELIMINA"));
    remove->setBackgroundColor(QColor(AppColors::red));
    connect(remove, &QPushButton::clicked, this, [this, client, confirmation] { deleteClient(client, confirmation); });
    confirmation->setActions({cancel, remove});
    confirmation->open();
}

void ClientsScreen::deleteClient(const Client &client, AppDialog *confirmation)
{
    const QPointer<ClientsScreen> page(this);
    const QPointer<AppDialog> dialog(confirmation);
    bool deleted = false;
    if (!runOrLogFailure(QStringLiteral("Errore nell'eliminazione del cliente: "),
            [&] { deleted = holder<AppDataState>()->removeClient(client.id); }))
        return;
    if (dialog)
        dialog->accept();
    if (!stillShown(page))
        return;
    if (deleted)
        showSuccessSnack(page, QStringLiteral("Cliente eliminato con successo."));
    else
        showErrorSnack(page,
            QStringLiteral("IMPOSSIBILE ELIMINARE: Questo cliente ha ancora delle auto. Elimina prima i veicoli."));
}
