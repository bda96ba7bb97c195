/*
 * Draws one appointment as a card row: a time circle, the appointment text with the reminder label
 * under it, and edit and delete buttons. The buttons emit signals carrying the tile's stored copy
 * of the appointment.
 */
#include "appointment_tile.h"

#include "app_colors.h"
#include "app_text.h"
#include "icons.h"
#include "reminder_choices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kCircle = 52;

// The time in bold inside a circle, made smaller when it would not fit.
QLabel *timeCircle(const QString &time, QWidget *parent)
{
    auto *label = new QLabel(time, parent);
    label->setFixedSize(kCircle, kCircle);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(16);
    // The font starts at 16 pixels and loses one pixel at a time until the text fits in 42 pixels
    // (the circle less 10) or the size reaches 8. Size 8 is kept even if the text is still too
    // wide.
    while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(time) > kCircle - 10)
        font.setPixelSize(font.pixelSize() - 1);
    label->setFont(font);
    // A border radius of half the 52-pixel side, 26, turns the square label into a circle.
    label->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: %3px;")
                             .arg(QColor(AppColors::blueGrey50).name(), QColor(AppColors::blueGrey900).name())
                             .arg(kCircle / 2));
    return label;
}

} // namespace

AppointmentTile::AppointmentTile(const Appointment &appointment, QWidget *parent)
    : AppCard(parent)
    , m_appointment(appointment)
{
    setBorderColor(QColor(AppColors::grey300));
    setMargin(QMargins(0, 4, 0, 4));
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 10, 6, 10);
    layout->setSpacing(14);
    // Hours use a 24-hour clock with two digits, e.g. 14:05, and the same string starts the
    // accessible name.
    const QString time = appointment.dateTime.toString(QStringLiteral("HH:mm"));
    layout->addWidget(timeCircle(time, row));

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    AppText::Style titleStyle;
    titleStyle.fontSize = 16;
    titleStyle.fontWeight = QFont::Medium;
    titleStyle.color = QColor(AppColors::darkText);
    texts->addWidget(new AppText(appointment.text, titleStyle, row));
    AppText::Style subtitleStyle;
    subtitleStyle.fontSize = 14;
    subtitleStyle.color = QColor(AppColors::grey700);
    const QString reminder = QStringLiteral("Promemoria: ") + ReminderChoices::labelFor(appointment.timeRemainder);
    texts->addWidget(new AppText(reminder, subtitleStyle, row));
    layout->addLayout(texts, 1);

    m_edit = Icons::toolButton(
        QStringLiteral("edit"), QColor(AppColors::blue), 22, QStringLiteral("Modifica appuntamento"), 40, row);
    m_delete = Icons::toolButton(
        QStringLiteral("delete"), QColor(AppColors::red), 22, QStringLiteral("Elimina appuntamento"), 40, row);
    // The signals send m_appointment, the copy made at construction, not the reference the tile
    // was built from.
    connect(m_edit, &QToolButton::clicked, this, [this] { emit editRequested(m_appointment); });
    connect(m_delete, &QToolButton::clicked, this, [this] { emit deleteRequested(m_appointment); });
    layout->addWidget(m_edit);
    layout->addWidget(m_delete);
    setChild(row);
    setAccessibleName(time + QStringLiteral(" ") + appointment.text);
    setAccessibleDescription(reminder);
}
