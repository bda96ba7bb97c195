/*
 * Fills and clears the sign-in fields, and emits changed() once after each sign-in or sign-out so
 * that connected objects read the new state.
 */
#include "session_state.h"

#include "database_helper.h"

bool SessionState::signIn(const QString &username, const QString &password)
{
    const std::optional<ColumnMap> row = DatabaseHelper::instance().findUser(username, password);
    // A refused account returns here, before any field or signal changes.
    if (!row)
        return false;
    m_isLoggedIn = true;
    m_username = row->value(QStringLiteral("username")).toString();
    m_role = row->value(QStringLiteral("role")).toString();
    const QString name = row->value(QStringLiteral("name")).toString();
    const QString surname = row->value(QStringLiteral("surname")).toString();
    // Joining and trimming leaves no stray space when either part is empty; with both empty, the
    // user "mario" is shown as "MARIO".
    m_displayName = (name + QLatin1Char(' ') + surname).trimmed();
    if (m_displayName.isEmpty())
        m_displayName = m_username.toUpper();
    emit changed();
    return true;
}

void SessionState::signInAsDefaultAdmin()
{
    m_isLoggedIn = true;
    m_username = QStringLiteral("admin");
    m_role = QStringLiteral("admin");
    m_displayName = QStringLiteral("Amministratore");
    emit changed();
}

void SessionState::signOut()
{
    m_isLoggedIn = false;
    m_username.clear();
    m_role.clear();
    m_displayName.clear();
    emit changed();
}
