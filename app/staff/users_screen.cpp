/*
 * Shows the login accounts as a stack of two views: a progress indicator while reloadUsers reads
 * them, then a list of UserCard built from m_users. Each rebuild discards every card and makes one
 * per account, wiring its edit signal to openUserDialog and its delete signal to
 * confirmDeleteUser. A save in the dialog calls reloadUsers back; a confirmed delete runs
 * deleteUser, which reloads, accepts the confirmation and shows a success bar.
 */
#include "users_screen.h"

#include "app_button.h"
#include "database_helper.h"
#include "debug_log.h"
#include "delete_user_dialog.h"
#include "message_bars.h"
#include "navigator.h"
#include "staff_view_helpers.h"
#include "user_card.h"
#include "user_dialog.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

UsersScreen::UsersScreen(QWidget *parent)
    : Scaffold(QStringLiteral("Gestione Utenti"), parent)
{
    setObjectName(QStringLiteral("usersScreen"));
    useAppDrawer();

    m_views = new QStackedWidget;
    m_progressView = makeProgressIndicator(m_views);
    m_views->addWidget(m_progressView);
    m_views->addWidget(makeCardList(QStringLiteral("usersList"), 8, &m_listLayout, m_views));
    setBody(m_views);

    m_newUser = new AppButton(QStringLiteral("Nuovo Utente"), QStringLiteral("person_add"));
    m_newUser->setObjectName(QStringLiteral("newUserButton"));
    connect(m_newUser, &QPushButton::clicked, this, [this] { openUserDialog(); });
    setFloatingButton(m_newUser);

    // The list is read at once, when the page is made.
    reloadUsers();
}

void UsersScreen::reloadUsers()
{
    m_isLoading = true;
    // The progress view shows first; the read below runs synchronously, so the second rebuild
    // replaces it at once.
    rebuild();
    Rows rows;
    const bool loaded = runOrLogFailure(QStringLiteral("Errore nel caricamento degli utenti: "),
        [&] { rows = DatabaseHelper::instance().queryUsers(); });
    if (loaded)
        m_users = rows;
    m_isLoading = false;
    rebuild();
}

void UsersScreen::rebuild()
{
    if (m_isLoading) {
        m_views->setCurrentWidget(m_progressView);
        return;
    }
    // deleteLater defers destruction to the event loop, so a card whose signal is still being
    // delivered stays valid until then.
    for (UserCard *card : std::as_const(m_cards)) {
        m_listLayout->removeWidget(card);
        card->hide();
        card->deleteLater();
    }
    m_cards.clear();
    for (const ColumnMap &user : std::as_const(m_users)) {
        auto *card = new UserCard(user);
        connect(card, &UserCard::editRequested, this, [this](const ColumnMap &u) { openUserDialog(u); });
        connect(card, &UserCard::deleteRequested, this, &UsersScreen::confirmDeleteUser);
        // Inserting at the current card count keeps the cards in m_users order ahead of any item
        // already at the end of the layout: the third account goes to index 2.
        m_listLayout->insertWidget(int(m_cards.size()), card);
        m_cards.append(card);
    }
    // Index 1 is the card list, added second in the constructor.
    m_views->setCurrentIndex(1);
}

UserDialog *UsersScreen::openUserDialog(const std::optional<ColumnMap> &user)
{
    // The dialog may outlive this page; the guarded pointer turns the reload into nothing once the
    // page is gone.
    const QPointer<UsersScreen> page(this);
    auto *dialog = new UserDialog(user, this, [page] {
        if (page)
            page->reloadUsers();
    });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

DeleteUserDialog *UsersScreen::confirmDeleteUser(const QString &username)
{
    if (isBuiltInAdmin(username)) {
        showErrorSnack(this, QStringLiteral("L'amministratore di sistema non può essere eliminato!"));
        return nullptr;
    }
    auto *confirmation = new DeleteUserDialog(username, this);
    confirmation->setAttribute(Qt::WA_DeleteOnClose);
    connect(confirmation, &DeleteUserDialog::confirmed, this,
        [this, username, confirmation] { deleteUser(username, confirmation); });
    confirmation->open();
    return confirmation;
}

void UsersScreen::deleteUser(const QString &username, DeleteUserDialog *confirmation)
{
    // Guarded pointers keep the steps after reloadUsers from touching the page or the confirmation
    // once either has been destroyed.
    const QPointer<UsersScreen> page(this);
    const QPointer<DeleteUserDialog> dialog(confirmation);
    // A failure leaves the dialog open, without a message.
    if (!runOrLogFailure(QStringLiteral("Errore nell'eliminazione dell'utente: "),
            [&] { DatabaseHelper::instance().deleteUserRow(username); }))
        return;
    reloadUsers();
    if (!stillShown(page))
        return;
    if (dialog)
        dialog->accept();
    showSuccessSnack(page, QStringLiteral("Utente eliminato."));
}
