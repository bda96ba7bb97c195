/*
 * Maps role strings to their display, names users, and builds a user card. UserRoleLook::of()
 * picks labels, icon and colour for a role; the card uses them for its tinted avatar and its role
 * line. The edit button is always present, the delete button only for users other than the
 * built-in admin. Both buttons emit from the stored copy of the row: edit sends the whole map,
 * delete the username read at click time.
 */
#include "user_card.h"

#include "app_colors.h"
#include "app_text.h"
#include "icons.h"
#include "staff_view_helpers.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Passed to makeIconAvatar(), which gives a 26-pixel icon for 44.
constexpr int kAvatarSize = 44;

} // namespace

// Exact, case-sensitive matches; any other role, empty included, gets the grey person icon with an
// empty second label.
UserRoleLook UserRoleLook::of(const QString &role)
{
    if (role == QLatin1String("admin"))
        return {QStringLiteral("Amministratore"), QStringLiteral("Amministratore (Accesso Totale)"),
            QStringLiteral("admin_panel_settings"), QColor(AppColors::red)};
    if (role == QLatin1String("employee"))
        return {QStringLiteral("Segreteria"), QStringLiteral("Segreteria (Solo Contabilità)"),
            QStringLiteral("support_agent"), QColor(AppColors::blue)};
    if (role == QLatin1String("mechanic"))
        return {QStringLiteral("Meccanico"), QStringLiteral("Meccanico (Solo Officina)"), QStringLiteral("build"),
            QColor(AppColors::orange)};
    return {QStringLiteral("Sconosciuto"), QString(), QStringLiteral("person"), QColor(AppColors::grey)};
}

bool isBuiltInAdmin(const QString &username)
{
    // Lowercased first, so "Admin" and "ADMIN" count too.
    return username.toLower() == QLatin1String("admin");
}

QString userDisplayName(const ColumnMap &user)
{
    // An absent name or surname (NULL) counts as empty.
    const QString name = (user.value(QStringLiteral("name")).toString() + QLatin1Char(' ')
        + user.value(QStringLiteral("surname")).toString())
                             .trimmed();
    return name.isEmpty() ? QStringLiteral("Nessun nome impostato") : name;
}

UserCard::UserCard(const ColumnMap &user, QWidget *parent)
    : AppCard(nullptr, QColor(AppColors::grey300), parent)
    , m_user(user)
{
    const UserRoleLook look = UserRoleLook::of(user.value(QStringLiteral("role")).toString());
    const QString name = userDisplayName(user);
    setAccessibleName(name);

    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(16, 10, 8, 10);
    row->setSpacing(16);
    row->addWidget(
        makeIconAvatar(look.icon, look.color, AppColors::withOpacity(look.color, 0.15), kAvatarSize, content), 0,
        Qt::AlignVCenter);

    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    m_name = makeOneLineText(name, 17, QFont::Bold, QColor(), content);
    m_username = makeOneLineText(
        QStringLiteral("Username: ") + username(), 15, QFont::Normal, QColor(AppColors::grey700), content);
    // The role label in capitals, in the role's colour.
    m_role = makeOneLineText(look.cardLabel.toUpper(), 12, QFont::Bold, look.color, content);
    lines->addWidget(m_name);
    lines->addWidget(m_username);
    lines->addWidget(m_role);
    row->addLayout(lines, 1);

    m_edit = Icons::toolButton(
        QStringLiteral("edit"), QColor(AppColors::blueGrey), 22, QStringLiteral("Modifica Utente"), 40, content);
    row->addWidget(m_edit, 0, Qt::AlignVCenter);
    // Sends the copy taken at construction, not fresh data.
    connect(m_edit, &QToolButton::clicked, this, [this] { emit editRequested(m_user); });
    // The built-in admin gets no delete button, so m_delete stays null for it.
    if (!isBuiltInAdmin(username())) {
        m_delete = Icons::toolButton(
            QStringLiteral("delete"), QColor(AppColors::red), 22, QStringLiteral("Elimina Utente"), 40, content);
        row->addWidget(m_delete, 0, Qt::AlignVCenter);
        connect(m_delete, &QToolButton::clicked, this, [this] { emit deleteRequested(username()); });
    }
    setChild(content);
}

QString UserCard::username() const
{
    return m_user.value(QStringLiteral("username")).toString();
}
