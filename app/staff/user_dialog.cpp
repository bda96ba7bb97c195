#include "user_dialog.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_text.h"
#include "app_text_field.h"
#include "choice_box.h"
#include "database_helper.h"
#include "debug_log.h"
#include "dialog_helpers.h"
#include "icons.h"
#include "message_bars.h"
#include "navigator.h"
#include "password_eye.h"
#include "staff_view_helpers.h"
#include "user_card.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kTaken = QStringLiteral("Username già in uso! Scegline un altro.");

AppTextField *field(const QString &label, const QString &icon, const QString &text, QWidget *parent)
{
    auto *f = new AppTextField(label, parent);
    if (!icon.isEmpty())
        f->setPrefixIcon(icon);
    f->setText(text);
    return f;
}

// The warning on a light orange panel that stands first for the built-in administrator.
QWidget *makeAdminNote(QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("builtInAdminNote"));
    panel->setStyleSheet(QStringLiteral("QFrame#builtInAdminNote { background: %1; border: 1px solid %2; "
                                        "border-radius: 8px; }")
                             .arg(QColor(AppColors::orange50).name(), QColor(AppColors::orange100).name()));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    row->addWidget(Icons::label(QStringLiteral("warning"), QColor(AppColors::orange800), 24, panel), 0, Qt::AlignTop);
    AppText::Style style;
    style.fontSize = 15;
    style.color = QColor(AppColors::orange800);
    auto *text = new AppText(
        QStringLiteral("Stai modificando l'Amministratore di sistema. Alcuni campi sono bloccati."), style, panel);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    return panel;
}

} // namespace

UserDialog::UserDialog(const std::optional<ColumnMap> &user, QWidget *page, std::function<void()> reload)
    : FormDialog(user ? QStringLiteral("Modifica Utente") : QStringLiteral("Nuovo Utente"), formDialogWidth(page), page)
    , m_user(user)
    , m_builtInAdmin(user && ::isBuiltInAdmin(user->value(QStringLiteral("username")).toString()))
    , m_role(user ? user->value(QStringLiteral("role")).toString() : QStringLiteral("mechanic"))
    , m_page(page)
    , m_reload(std::move(reload))
{
    setObjectName(QStringLiteral("userDialog"));
    const auto text
        = [&user](const char *key) { return user ? user->value(QString::fromLatin1(key)).toString() : QString(); };
    auto *content = new QWidget;
    m_name = field(QStringLiteral("Nome"), QStringLiteral("person"), text("name"), content);
    m_name->setTextCapitalization(AppTextField::Capitalization::Words);
    m_surname = field(QStringLiteral("Cognome"), QString(), text("surname"), content);
    m_surname->setTextCapitalization(AppTextField::Capitalization::Words);
    m_username = field(
        QStringLiteral("Username (per l'accesso)"), QStringLiteral("account_circle"), text("username"), content);
    if (user) {
        // The user name is the account's key: it cannot change.
        m_username->setEnabled(false);
        m_username->setFilled(true);
        m_username->setFillColor(QColor(AppColors::grey200));
    }
    // Never filled in: the stored password is a hash, and stays as it is while the field is left empty.
    m_password = field(QStringLiteral("Password"), QStringLiteral("lock"), QString(), content);
    m_eye = new PasswordEye(m_password);

    m_roleChoice = new ChoiceBox(QStringLiteral("Ruolo e Permessi"), content);
    if (m_builtInAdmin) {
        m_roleChoice->addItem(QStringLiteral("Amministratore"), QStringLiteral("admin"));
        m_roleChoice->setEnabled(false);
        m_role = QStringLiteral("admin");
    } else {
        for (const char *role : {"admin", "employee", "mechanic"}) {
            const QString value = QString::fromLatin1(role);
            m_roleChoice->addItem(UserRoleLook::of(value).dialogEntry, value);
        }
    }
    // A role the page does not know shows no entry and is kept unless another is chosen.
    m_roleChoice->setCurrentIndex(m_roleChoice->findData(m_role));
    connect(m_roleChoice, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            m_role = m_roleChoice->itemData(index).toString();
    });

    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(16);
    if (m_builtInAdmin) {
        m_adminNote = makeAdminNote(content);
        column->addWidget(m_adminNote);
    }
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(16);
    grid->addWidget(m_name, 0, 0);
    grid->addWidget(m_surname, 0, 1);
    if (isWideWindow(page)) {
        // User name beside password; the role in the left half of a third row.
        grid->addWidget(m_username, 1, 0);
        grid->addWidget(m_password, 1, 1);
        grid->addWidget(m_roleChoice, 2, 0);
    } else {
        grid->addWidget(m_username, 1, 0, 1, 2);
        grid->addWidget(m_password, 2, 0, 1, 2);
        grid->addWidget(m_roleChoice, 3, 0, 1, 2);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    setContent(content);

    m_cancel = makeTextButton(QStringLiteral("ANNULLA"), QColor(AppColors::grey700));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_save = new AppButton(QStringLiteral("SALVA UTENTE"));
    connect(m_save, &QPushButton::clicked, this, &UserDialog::saveUser);
    setActions({m_cancel, m_save});
    m_name->setTakeFocus(true);
}

void UserDialog::saveUser()
{
    // Editing: the account's key is the stored user name, as it is.
    const QString username
        = m_user ? m_user->value(QStringLiteral("username")).toString() : m_username->text().trimmed();
    const QString password = m_password->text().trimmed();
    if (!m_user && (username.isEmpty() || password.isEmpty())) {
        showErrorSnack(this, QStringLiteral("Username e Password sono obbligatori!"));
        return;
    }
    // "Admin" or "ADMIN" would be an account that no delete can remove and whose role the dialog locks: the name
    // belongs to the built-in administrator, in any letter case.
    if (!m_user && ::isBuiltInAdmin(username)) {
        showErrorSnack(this, kTaken);
        return;
    }
    const ColumnMap row {
        {QStringLiteral("username"), username},
        {QStringLiteral("password"), password},
        {QStringLiteral("name"), m_name->text().trimmed()},
        {QStringLiteral("surname"), m_surname->text().trimmed()},
        {QStringLiteral("role"), m_role},
    };
    DatabaseHelper &db = DatabaseHelper::instance();
    if (m_user) {
        // A failure shows no message; the dialog stays as it is.
        if (!runOrLogFailure(QStringLiteral("Errore nell'aggiornamento dell'utente: "), [&] { db.updateUserRow(row); }))
            return;
        closeAfterWrite(this, m_page, m_reload, QStringLiteral("Utente aggiornato!"));
        return;
    }
    // As a rule the insert fails because the user name is taken.
    if (!runOrLogFailure(QStringLiteral("Errore nella creazione dell'utente: "), [&] { db.insertUserRow(row); })) {
        if (stillShown(m_page))
            showErrorSnack(this, kTaken);
        return;
    }
    closeAfterWrite(this, m_page, m_reload, QStringLiteral("Utente creato con successo!"));
}
