#include "dialog_helpers.h"

#include "root_window.h"

#include <QPushButton>
#include <QWidget>

bool isWideWindow(QWidget *context)
{
    const QWidget *window = rootWindow(context);
    return window && window->width() > window->height();
}

int formDialogWidth(QWidget *context)
{
    return isWideWindow(context) ? 700 : 500;
}

QPushButton *makeTextButton(const QString &label, const QColor &color, QWidget *parent)
{
    auto *button = new QPushButton(label, parent);
    button->setFlat(true);
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    button->setAccessibleName(label);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-weight: bold; border: none; padding: 8px 12px; "
                                         "background: transparent; border-radius: 12px; }"
                                         "QPushButton:hover { background: rgba(0, 0, 0, 12); }")
                              .arg(color.name()));
    return button;
}
