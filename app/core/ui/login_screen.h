#pragma once

#include <QWidget>

class AppTextField;
class PasswordEye;
class QLabel;
class QPushButton;
class QStackedLayout;
class QToolButton;

// The sign-in page. When the settings say that no login is required it signs the built-in
// administrator in at once and the form is never shown.
class LoginScreen : public QWidget
{
    Q_OBJECT
public:
    explicit LoginScreen(QWidget *parent = nullptr);

    bool isBusy() const { return m_isBusy; }
    QString errorText() const { return m_errorText; }
    bool obscurePassword() const;
    AppTextField *usernameField() const { return m_username; }
    AppTextField *passwordField() const { return m_password; }
    PasswordEye *passwordEye() const { return m_eye; }
    QPushButton *loginButton() const { return m_loginButton; }

    void checkLoginRequired();
    void submitLogin();

private:
    enum class View { Busy, Form, DatabaseError };
    void setBusy(bool busy);
    void showView(View view);
    void showDatabaseError(const QString &error, void (LoginScreen::*retry)());

    bool m_isBusy = true;
    QString m_errorText;

    QStackedLayout *m_views = nullptr;
    AppTextField *m_username = nullptr;
    AppTextField *m_password = nullptr;
    PasswordEye *m_eye = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_loginButton = nullptr;
    QLabel *m_databaseError = nullptr;
    QPushButton *m_retryButton = nullptr;
    void (LoginScreen::*m_retry)() = nullptr;
};
