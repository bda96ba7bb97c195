/*
 * Builds a sign-in page whose white card holds a stacked layout of three views: busy, form and
 * database error. The constructor shows the busy view and queues checkLoginRequired, which reads
 * the shop settings and then either shows the form or signs the default administrator in through
 * the SessionState holder. checkLoginRequired and submitLogin turn a database exception into the
 * error view and store themselves as the action of its retry button. After each call that may take
 * effect elsewhere, both check the QPointer guard through stillShown before touching the page
 * again.
 */
#include "login_screen.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_text_field.h"
#include "build_settings.h"
#include "circular_progress_indicator.h"
#include "database_helper.h"
#include "holder_registry.h"
#include "icons.h"
#include "navigator.h"
#include "password_eye.h"
#include "session_state.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The card is capped at this width on wide windows; the stretches above and below it centre it
// vertically.
constexpr int kCardMaxWidth = 400;

QLabel *garageIcon(QWidget *parent)
{
    auto *icon = new QLabel(parent);
    icon->setPixmap(Icons::pixmap(QStringLiteral("garage"), QColor(AppColors::blueGrey), 72));
    icon->setAlignment(Qt::AlignCenter);
    return icon;
}

// A form field with its floating label and an icon before the text.
AppTextField *textField(QWidget *parent, const QString &label, const QString &iconName, const QString &iconDescription)
{
    auto *field = new AppTextField(label, parent);
    field->setAccessibleName(label);
    QLabel *icon = Icons::label(iconName, QColor(AppColors::grey600), 24);
    icon->setAccessibleName(iconDescription);
    field->setPrefixWidget(icon);
    return field;
}

} // namespace

LoginScreen::LoginScreen(QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);

    auto *page = new QWidget;
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(24, 24, 24, 24);
    auto *card = new QFrame(page);
    card->setObjectName(QStringLiteral("loginCard"));
    card->setMaximumWidth(kCardMaxWidth);
    card->setStyleSheet(QStringLiteral("#loginCard { background: white; border-radius: 16px; }"));
    pageLayout->addStretch();
    pageLayout->addWidget(card, 0, Qt::AlignHCenter);
    pageLayout->addStretch();
    scroll->setWidget(page);

    // The views are added in the order Busy, Form, DatabaseError, because showView uses the View
    // value as the index; reordering them means reordering the enum.
    m_views = new QStackedLayout(card);

    // Busy view.
    auto *busy = new QWidget(card);
    auto *busyLayout = new QVBoxLayout(busy);
    busyLayout->setContentsMargins(32, 32, 32, 32);
    busyLayout->setSpacing(20);
    busyLayout->addWidget(garageIcon(busy));
    busyLayout->addWidget(
        new CircularProgressIndicator(QStringLiteral("Verifica profilo in corso"), busy), 0, Qt::AlignHCenter);
    auto *busyText = new QLabel(QStringLiteral("Verifica profilo in corso..."), busy);
    busyText->setAlignment(Qt::AlignCenter);
    busyLayout->addWidget(busyText);
    m_views->addWidget(busy);

    // Form.
    auto *form = new QWidget(card);
    auto *formLayout = new QVBoxLayout(form);
    formLayout->setContentsMargins(32, 32, 32, 32);
    formLayout->setSpacing(16);
    formLayout->addWidget(garageIcon(form));
    auto *brand = new QLabel(QStringLiteral("RIBOLTA"), form);
    brand->setAlignment(Qt::AlignCenter);
    brand->setStyleSheet(
        QStringLiteral("font-size: 24px; font-weight: bold; color: %1;").arg(QColor(AppColors::blueGrey).name()));
    formLayout->addWidget(brand);

    m_username = textField(form, QStringLiteral("Username"), QStringLiteral("person"), QStringLiteral("Icona utente"));
    // The username field starts filled, so only the password has to be typed.
    m_username->setText(QStringLiteral("admin"));
    formLayout->addWidget(m_username);
    m_password = textField(form, QStringLiteral("Password"), QStringLiteral("lock"), QStringLiteral("Icona lucchetto"));
    // The eye is attached to the password field, and obscurePassword reads its state.
    m_eye = new PasswordEye(m_password);
    formLayout->addWidget(m_password);
    // Enter in the username field moves the focus to the password field; Enter there submits, just
    // like the button.
    connect(m_username, &QLineEdit::returnPressed, m_password, [this] { m_password->setFocus(); });
    connect(m_password, &QLineEdit::returnPressed, this, &LoginScreen::submitLogin);

    auto *hint = new QLabel(QStringLiteral("La password di default è '")
            + QString::fromUtf8(BuildSettings::initialAdminPassword) + QLatin1Char('\''),
        form);
    hint->setStyleSheet(QStringLiteral("color: #9E9E9E; font-size: 12px;"));
    formLayout->addWidget(hint);

    m_error = new QLabel(form);
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: #F44336; font-weight: bold;"));
    m_error->hide();
    formLayout->addWidget(m_error);

    m_loginButton = new AppButton(QStringLiteral("ACCEDI"), form);
    m_loginButton->setMinimumHeight(48);
    connect(m_loginButton, &QPushButton::clicked, this, &LoginScreen::submitLogin);
    formLayout->addWidget(m_loginButton);
    m_views->addWidget(form);

    // A database that cannot be read: the reason and a way to try again, never an endless wait.
    auto *failure = new QWidget(card);
    auto *failureLayout = new QVBoxLayout(failure);
    failureLayout->setContentsMargins(32, 32, 32, 32);
    failureLayout->setSpacing(16);
    failureLayout->addWidget(garageIcon(failure));
    m_databaseError = new QLabel(failure);
    m_databaseError->setWordWrap(true);
    m_databaseError->setAlignment(Qt::AlignCenter);
    m_databaseError->setStyleSheet(QStringLiteral("color: #C62828; font-weight: bold;"));
    failureLayout->addWidget(m_databaseError);
    m_retryButton = new AppButton(QStringLiteral("RIPROVA"), failure);
    m_retryButton->setMinimumHeight(48);
    // The retry action is a member-function pointer set by showDatabaseError; it stays null until
    // the first error, so a click before then does nothing.
    connect(m_retryButton, &QPushButton::clicked, this, [this] {
        if (m_retry)
            (this->*m_retry)();
    });
    failureLayout->addWidget(m_retryButton);
    m_views->addWidget(failure);

    // The busy view comes first so that the form never flashes on screen before the check decides
    // whether a login is needed.
    showView(View::Busy);
    // The check starts with the page, after the page has been put in place.
    QTimer::singleShot(0, this, &LoginScreen::checkLoginRequired);
}

void LoginScreen::showView(View view)
{
    m_views->setCurrentIndex(int(view));
}

void LoginScreen::setBusy(bool busy)
{
    m_isBusy = busy;
    // Leaving the busy state always shows the form; the error view is reached only through
    // showDatabaseError.
    showView(busy ? View::Busy : View::Form);
}

void LoginScreen::showDatabaseError(const QString &error, void (LoginScreen::*retry)())
{
    m_retry = retry;
    m_databaseError->setText(QStringLiteral("Errore di accesso al database: ") + error);
    showView(View::DatabaseError);
}

void LoginScreen::checkLoginRequired()
{
    // The guard tells whether the screen still exists after the settings query and the sign-in,
    // which may replace it.
    QPointer<LoginScreen> self(this);
    setBusy(true);
    ShopSettings settings;
    try {
        settings = DatabaseHelper::instance().querySettings();
    } catch (const std::exception &e) {
        // The retry runs this whole check again, starting with the busy view.
        if (stillShown(self))
            showDatabaseError(QString::fromUtf8(e.what()), &LoginScreen::checkLoginRequired);
        return;
    }
    if (!stillShown(self))
        return;
    if (settings.requireLogin) {
        setBusy(false);
        m_username->setFocus();
        return;
    }
    // When no login is required the busy view stays in place and the form is never shown; what
    // follows is up to the session.
    if (SessionState *session = holder<SessionState>())
        session->signInAsDefaultAdmin();
}

void LoginScreen::submitLogin()
{
    QPointer<LoginScreen> self(this);
    // The previous message is cleared before the attempt, so a failure shows only the latest
    // reason.
    m_errorText.clear();
    m_error->hide();
    setBusy(true);
    const QString username = m_username->text().trimmed();
    // Both fields are trimmed, so "secret " with a trailing space is tried as "secret".
    const QString password = m_password->text().trimmed();
    bool ok = false;
    try {
        SessionState *session = holder<SessionState>();
        // A missing SessionState counts as a failed sign-in: ok stays false and the credentials
        // message is shown.
        ok = session && session->signIn(username, password);
    } catch (const std::exception &e) {
        if (stillShown(self)) {
            // m_isBusy is cleared directly because setBusy(false) would switch to the form instead
            // of the error view.
            m_isBusy = false;
            showDatabaseError(QString::fromUtf8(e.what()), &LoginScreen::submitLogin);
        }
        return;
    }
    // After a successful sign-in the busy view stays; leaving the page is up to the session.
    if (!stillShown(self) || ok)
        return;
    m_errorText = QStringLiteral("Credenziali errate o utente inesistente!");
    m_error->setText(m_errorText);
    m_error->show();
    setBusy(false);
}

bool LoginScreen::obscurePassword() const
{
    return m_eye->isObscuring();
}
