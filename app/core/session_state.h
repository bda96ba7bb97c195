#pragma once

#include <QObject>
#include <QString>

// Who is signed in. Nothing of it is stored: every start of the program begins signed out.
class SessionState : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    bool isLoggedIn() const { return m_isLoggedIn; }
    QString username() const { return m_username; }
    QString role() const { return m_role; }
    QString displayName() const { return m_displayName; }
    bool isAdmin() const { return m_role == QLatin1String("admin"); }
    bool isEmployee() const { return m_role == QLatin1String("employee"); }

    // Checks the account against the database; false (and nothing changes) when it is refused.
    // Errors of the database reach the caller.
    bool signIn(const QString &username, const QString &password);
    // Signs the built-in administrator in without any check.
    void signInAsDefaultAdmin();
    void signOut();

signals:
    void changed();

private:
    bool m_isLoggedIn = false;
    QString m_username;
    QString m_role;
    QString m_displayName;
};
