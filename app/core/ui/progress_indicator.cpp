/*
 * Wraps a circular indicator in a box with 16 above and below, centred horizontally.
 */
#include "progress_indicator.h"

#include "circular_progress_indicator.h"

#include <QVBoxLayout>
#include <QWidget>

QWidget *makeProgressIndicator(QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 16, 0, 16);
    layout->addWidget(new CircularProgressIndicator(QStringLiteral("Caricamento"), box), 0, Qt::AlignCenter);
    return box;
}
