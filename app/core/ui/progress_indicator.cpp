#include "progress_indicator.h"

#include <QProgressBar>
#include <QVBoxLayout>
#include <QWidget>

QWidget *makeProgressIndicator(QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 16, 0, 16);
    auto *spinner = new QProgressBar(box);
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedWidth(160);
    spinner->setAccessibleName(QStringLiteral("Caricamento"));
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    return box;
}
