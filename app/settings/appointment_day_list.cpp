/*
 * Replaces its single content widget whenever it gets a new list: either a centred empty-day text,
 * or a scroll area with one tile per appointment whose edit and delete signals are forwarded as
 * its own.
 */
#include "appointment_day_list.h"

#include "app_colors.h"
#include "app_text.h"
#include "appointment_tile.h"

#include <QScrollArea>
#include <QVBoxLayout>

AppointmentDayList::AppointmentDayList(QWidget *parent)
    : QWidget(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // Starts with the empty text, so showsEmptyText is true before any list is given.
    setAppointments({});
}

void AppointmentDayList::setAppointments(const QList<Appointment> &appointments)
{
    if (m_content) {
        // The old content is hidden at once and deleted later, which also frees its tiles. m_tiles
        // is cleared with it so no stale tile pointers remain.
        m_content->hide();
        m_content->deleteLater();
    }
    m_tiles.clear();
    if (appointments.isEmpty()) {
        AppText::Style style;
        style.fontSize = 16;
        style.color = QColor(AppColors::grey600);
        style.textAlign = Qt::AlignCenter;
        auto *empty = new AppText(QStringLiteral("Nessun appuntamento per questa data."), style, this);
        empty->setObjectName(QStringLiteral("noAppointments"));
        m_content = empty;
        m_layout->addWidget(empty, 1, Qt::AlignCenter);
        return;
    }
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *list = new QWidget;
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 4, 0);
    column->setSpacing(0);
    for (const Appointment &appointment : appointments) {
        auto *tile = new AppointmentTile(appointment, list);
        connect(tile, &AppointmentTile::editRequested, this, &AppointmentDayList::editRequested);
        connect(tile, &AppointmentTile::deleteRequested, this, &AppointmentDayList::deleteRequested);
        column->addWidget(tile);
        m_tiles.append(tile);
    }
    // The trailing stretch keeps a short list at the top of the scroll area.
    column->addStretch();
    scroll->setWidget(list);
    m_content = scroll;
    m_layout->addWidget(scroll, 1);
}
