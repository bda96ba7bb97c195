/*
 * Pill-shaped button showing a calendar icon and a bold period label. The label is a QLabel in the
 * button's own horizontal layout, so the button's sizeHint is taken from that layout and not from
 * its unused text. setLabel changes the text, sets the accessible name and asks for a new
 * geometry.
 */
#include "period_chip.h"

#include "app_colors.h"
#include "icons.h"

#include <QHBoxLayout>
#include <QLabel>

PeriodChip::PeriodChip(QWidget *parent)
    : QPushButton(parent)
{
    // The icon and the label as views of their own: a button's icon would stand against its text.
    auto *row = new QHBoxLayout(this);
    // Left 14, right 16 and 6 above and below give the pill its padding around the icon and the
    // label.
    row->setContentsMargins(14, 6, 16, 6);
    row->setSpacing(8);
    QLabel *icon = Icons::label(QStringLiteral("calendar_today"), QColor(AppColors::blueGrey700), 18, this);
    m_text = new QLabel(this);
    m_text->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 15px; color: %1; background: transparent;")
                              .arg(QColor(AppColors::blueGrey900).name()));
    // Clicks on the icon or the label go through to the button, so the whole pill answers a tap.
    for (QWidget *part : {static_cast<QWidget *>(icon), static_cast<QWidget *>(m_text)}) {
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(part);
    }
    setCursor(Qt::PointingHandCursor);
    // Without autoDefault the chip cannot turn into a dialog's default button and catch the Enter
    // key.
    setAutoDefault(false);
    setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 16px; "
                                 "min-height: 32px; }"
                                 "QPushButton:hover { background: %4; }")
                      .arg(QColor(AppColors::blueGrey50).name(), QColor(AppColors::blueGrey900).name(),
                          QColor(AppColors::blueGrey100).name(), QColor(AppColors::blueGrey100).name()));
}

void PeriodChip::setLabel(const QString &label)
{
    m_text->setText(label);
    setAccessibleName(label);
    // The size hint depends on the label's width, so the layouts around the chip must measure it
    // again.
    updateGeometry();
}

QString PeriodChip::label() const
{
    return m_text->text();
}

QSize PeriodChip::sizeHint() const
{
    // The icon and the label in their row decide, not the button's own (empty) text.
    return layout()->sizeHint().expandedTo(QSize(0, 34));
}

QSize PeriodChip::minimumSizeHint() const
{
    // Making the minimum the same as the hint stops layouts from squeezing the chip until the
    // label is cut.
    return sizeHint();
}
