#pragma once

#include "app_card.h"
#include "column_map.h"

#include <QColor>

class AppText;
class QToolButton;

// How the accounts page shows a role: the card's label, the dialog's entry (empty for a role the dialog does not
// offer), the card's icon and the colour.
struct UserRoleLook
{
    QString cardLabel;
    QString dialogEntry;
    QString icon;
    QColor color;

    static UserRoleLook of(const QString &role);
};

// The accounts: the built-in administrator is the account whose user name, in any letter case, is "admin".
bool isBuiltInAdmin(const QString &username);
// The name shown for an account: name and surname, trimmed, or "Nessun nome impostato" when both are empty.
QString userDisplayName(const ColumnMap &user);

// One login account: a round avatar with the role's icon in the role's colour, the name in bold, "Username: …" and
// the role's label in capitals, an edit button ("Modifica Utente") and, unless it is the built-in administrator, a
// red delete button ("Elimina Utente").
class UserCard : public AppCard
{
    Q_OBJECT
public:
    explicit UserCard(const ColumnMap &user, QWidget *parent = nullptr);

    const ColumnMap &user() const { return m_user; }
    QString username() const;

    AppText *nameView() const { return m_name; }
    AppText *usernameView() const { return m_username; }
    AppText *roleView() const { return m_role; }
    QToolButton *editButton() const { return m_edit; }
    // Null for the built-in administrator.
    QToolButton *deleteButton() const { return m_delete; }

signals:
    void editRequested(const ColumnMap &user);
    void deleteRequested(const QString &username);

private:
    ColumnMap m_user;
    AppText *m_name = nullptr;
    AppText *m_username = nullptr;
    AppText *m_role = nullptr;
    QToolButton *m_edit = nullptr;
    QToolButton *m_delete = nullptr;
};
