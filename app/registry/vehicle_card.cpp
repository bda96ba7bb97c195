/*
 * Shows one vehicle as a clickable card: an icon badge, a title of brand, model and year, the
 * plate, and edit and history buttons. The edit button runs the callback given by the owner. Both
 * the history button and a click anywhere on the card push the vehicle's work history onto the
 * card's Navigator.
 */
#include "vehicle_card.h"

#include "app_colors.h"
#include "app_text.h"
#include "card_parts.h"
#include "icons.h"
#include "navigator.h"
#include "vehicle_history_screen.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

QString VehicleCard::titleFor(const Vehicle &vehicle)
{
    // Brand "A", model "B" and year "2015" give "A B (2015)"; an empty year adds no brackets, and
    // trimming drops the stray space left by an empty brand or model.
    QString title = vehicle.brand + QLatin1Char(' ') + vehicle.model;
    if (!vehicle.year.isEmpty())
        title += QStringLiteral(" (") + vehicle.year + QLatin1Char(')');
    return title.trimmed();
}

VehicleCard::VehicleCard(const Vehicle &vehicle, const Client &client, std::function<void()> onEdit, QWidget *parent)
    : AppCard(nullptr, QColor(AppColors::grey300), parent)
    , m_vehicle(vehicle)
    , m_client(client)
    , m_onEdit(std::move(onEdit))
{
    setClickable(true);
    setCursor(Qt::PointingHandCursor);
    // The card's accessible name is the plate alone.
    setAccessibleName(vehicle.plate);

    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(16, 10, 8, 10);
    row->setSpacing(16);
    row->addWidget(CardParts::iconBadge(QStringLiteral("directions_car"), QColor(AppColors::blueGrey),
                       QColor(AppColors::blueGrey50), content),
        0, Qt::AlignVCenter);

    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    m_title = CardParts::cardText(titleFor(vehicle), 17, QFont::Bold, QColor(), content, 2);
    m_plate = CardParts::cardText(
        QStringLiteral("Targa: ") + vehicle.plate, 15, QFont::Normal, QColor(AppColors::grey700), content);
    lines->addWidget(m_title);
    lines->addWidget(m_plate);
    row->addLayout(lines, 1);

    // The helper fills m_edit and m_history through these pointers, so it must run before the
    // connections below.
    CardParts::addEditAndOpenButtons(
        row, QStringLiteral("Modifica Dati Auto"), QStringLiteral("Storico Lavori"), &m_edit, &m_history, content);
    setChild(content);

    // An empty callback is skipped, so the edit button then does nothing.
    connect(m_edit, &QToolButton::clicked, this, [this] {
        if (m_onEdit)
            m_onEdit();
    });
    connect(m_history, &QToolButton::clicked, this, &VehicleCard::openHistory);
    connect(this, &AppCard::clicked, this, &VehicleCard::openHistory);
}

void VehicleCard::openHistory()
{
    // With no Navigator found for the card, nothing opens.
    if (Navigator *navigator = Navigator::of(this))
        navigator->push(new VehicleHistoryScreen(m_vehicle, m_client));
}
