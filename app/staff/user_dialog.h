#pragma once

#include "column_map.h"
#include "form_dialog.h"

#include <QPointer>

#include <functional>
#include <optional>

class AppButton;
class AppTextField;
class ChoiceBox;
class PasswordEye;
class QPushButton;

// "Nuovo Utente" / "Modifica Utente": name, surname, the user name for signing in (fixed when editing), the password
// (never filled in: left empty on an edit it keeps the stored one) and the role. The built-in administrator gets a
// note on top and keeps its role. "SALVA UTENTE" runs saveUser.
class UserDialog : public FormDialog
{
    Q_OBJECT
public:
    // `page`: the accounts page the dialog is opened from (also its parent); `reload` reads the page's list again
    // after a save.
    UserDialog(const std::optional<ColumnMap> &user, QWidget *page, std::function<void()> reload);

    bool isEdit() const { return m_user.has_value(); }
    bool isBuiltInAdmin() const { return m_builtInAdmin; }
    QString role() const { return m_role; }

    // The orange note shown for the built-in administrator, else null.
    QWidget *adminNote() const { return m_adminNote; }
    AppTextField *nameField() const { return m_name; }
    AppTextField *surnameField() const { return m_surname; }
    AppTextField *usernameField() const { return m_username; }
    AppTextField *passwordField() const { return m_password; }
    PasswordEye *passwordEye() const { return m_eye; }
    ChoiceBox *roleChoice() const { return m_roleChoice; }
    QPushButton *cancelButton() const { return m_cancel; }
    AppButton *saveButton() const { return m_save; }

    // Trims what was typed, checks it, writes the account (the password as its hash) and, once written, reloads the
    // page's list and closes with a success bar. A new account needs a user name and a password, and a user name
    // not taken (nor "admin" in any letter case); a refusal or a failed write keeps the dialog open as it is.
    void saveUser();

private:
    std::optional<ColumnMap> m_user;
    bool m_builtInAdmin = false;
    QString m_role;
    QPointer<QWidget> m_page;
    std::function<void()> m_reload;
    QWidget *m_adminNote = nullptr;
    AppTextField *m_name = nullptr;
    AppTextField *m_surname = nullptr;
    AppTextField *m_username = nullptr;
    AppTextField *m_password = nullptr;
    PasswordEye *m_eye = nullptr;
    ChoiceBox *m_roleChoice = nullptr;
    QPushButton *m_cancel = nullptr;
    AppButton *m_save = nullptr;
};
