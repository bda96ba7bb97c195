#pragma once

#include "column_map.h"
#include "scaffold.h"

#include <QList>

#include <optional>

class AppButton;
class DeleteUserDialog;
class QStackedWidget;
class QVBoxLayout;
class UserCard;
class UserDialog;

// "Gestione Utenti": the accounts that sign in and their roles, read whole from the database when the page is made
// and again after each save or delete (administrators first, then "employee", then "mechanic", each by user name),
// with the dialog to add and edit an account and the delete. The built-in administrator can be edited but never
// deleted: its card has no delete button, the delete refuses it, and so does the database.
class UsersScreen : public Scaffold
{
    Q_OBJECT
public:
    explicit UsersScreen(QWidget *parent = nullptr);

    const QList<ColumnMap> &users() const { return m_users; }
    bool isLoading() const { return m_isLoading; }
    QList<UserCard *> cards() const { return m_cards; }
    AppButton *newUserButton() const { return m_newUser; }

    // Reads the accounts again; a failed read leaves the list as it was.
    void reloadUsers();
    // Opens UserDialog for a new account (none given) or for the given one.
    UserDialog *openUserDialog(const std::optional<ColumnMap> &user = std::nullopt);
    // Refuses the built-in administrator with an error bar (and answers null); otherwise asks DeleteUserDialog.
    DeleteUserDialog *confirmDeleteUser(const QString &username);

private:
    void deleteUser(const QString &username, DeleteUserDialog *confirmation);
    void rebuild();

    QList<ColumnMap> m_users;
    bool m_isLoading = true;
    QList<UserCard *> m_cards;
    QStackedWidget *m_views = nullptr;
    QWidget *m_progressView = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    AppButton *m_newUser = nullptr;
};
