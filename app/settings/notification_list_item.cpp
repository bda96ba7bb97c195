/*
 * Builds one row of the notifications list from a database row's columns. The "title" decides
 * whether the row counts as an appointment reminder, which picks the icon and drops the date line.
 * The delete button only reports the row's "id" through deleteRequested and removes nothing
 * itself.
 */
#include "notification_list_item.h"

#include "app_colors.h"
#include "app_text.h"
#include "icons.h"
#include "parse_date.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kCircle = 36;

// Draws the named icon at 20 pixels, centred in a 36-pixel label whose border radius of half that
// size makes the background a full circle.
QLabel *roundIcon(const QString &name, QRgb color, QRgb background, QWidget *parent)
{
    QLabel *icon = Icons::label(name, QColor(color), 20, parent);
    icon->setFixedSize(kCircle, kCircle);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(
        QStringLiteral("background: %1; border-radius: %2px;").arg(QColor(background).name()).arg(kCircle / 2));
    return icon;
}

} // namespace

NotificationListItem::NotificationListItem(const ColumnMap &row, QWidget *parent)
    : QWidget(parent)
    , m_id(row.value(QStringLiteral("id")).toLongLong())
{
    const QString title = row.value(QStringLiteral("title")).toString();
    const QString message = row.value(QStringLiteral("message")).toString();
    // Appointment rows are recognised only by this word in the title, case-sensitively, which
    // matches the title that ReminderChoices::reminderTitle gives them.
    const bool appointment = title.contains(QStringLiteral("Appuntamento"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 10, 8, 10);
    layout->setSpacing(14);
    layout->addWidget(appointment
            ? roundIcon(QStringLiteral("event"), AppColors::orange, AppColors::orange50, this)
            : roundIcon(QStringLiteral("notifications"), AppColors::blue, AppColors::blue50, this),
        0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    AppText::Style titleStyle;
    titleStyle.fontSize = 15;
    titleStyle.fontWeight = QFont::Bold;
    titleStyle.color = QColor(AppColors::darkText);
    texts->addWidget(new AppText(title, titleStyle, this));
    AppText::Style messageStyle;
    messageStyle.fontSize = 14;
    messageStyle.color = QColor(AppColors::grey800);
    texts->addWidget(new AppText(message, messageStyle, this));
    // m_date stays null for appointment rows, so dateText returns an empty string for them.
    if (!appointment) {
        // When parseDateOrNull gives no value, the line reads "Data sconosciuta" instead of a
        // date.
        const std::optional<QDateTime> at = parseDateOrNull(row.value(QStringLiteral("timestamp")).toString());
        AppText::Style dateStyle;
        dateStyle.fontSize = 12;
        dateStyle.color = QColor(AppColors::grey);
        m_date
            = new AppText(at ? at->toString(QStringLiteral("dd/MM/yyyy - HH:mm")) : QStringLiteral("Data sconosciuta"),
                dateStyle, this);
        texts->addSpacing(2);
        texts->addWidget(m_date);
    }
    layout->addLayout(texts, 1);

    m_delete = Icons::toolButton(
        QStringLiteral("delete_outline"), QColor(AppColors::red), 22, QStringLiteral("Elimina notifica"), 36, this);
    // m_id is read when the click happens. Removing the row is left to whoever handles the signal,
    // and in the panel that happens through a rebuild.
    connect(m_delete, &QToolButton::clicked, this, [this] { emit deleteRequested(m_id); });
    layout->addWidget(m_delete, 0, Qt::AlignVCenter);

    // The title doubles as the accessible name, which NotificationsPanel::shownTitles reads back.
    setAccessibleName(title);
    setAccessibleDescription(message);
}

QString NotificationListItem::dateText() const
{
    return m_date ? m_date->text() : QString();
}
