#pragma once

// What a screen reader would find missing on a screen: visible controls without a name, or named in English.

#include <QAccessible>
#include <QSet>
#include <QStringList>
#include <QWidget>

inline QStringList unnamedControls(QWidget *root)
{
    static const QSet<QAccessible::Role> controls {QAccessible::Button, QAccessible::CheckBox, QAccessible::RadioButton,
        QAccessible::EditableText, QAccessible::ComboBox, QAccessible::SpinBox, QAccessible::Slider,
        QAccessible::ProgressBar, QAccessible::Link, QAccessible::ButtonMenu};
    static const QStringList englishWords {QStringLiteral("Back"), QStringLiteral("Open"), QStringLiteral("Show"),
        QStringLiteral("Hide"), QStringLiteral("Close"), QStringLiteral("Cancel"), QStringLiteral("Clear")};
    QStringList found;
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *widget : widgets) {
        if (!widget->isVisible())
            continue;
        QAccessibleInterface *access = QAccessible::queryAccessibleInterface(widget);
        if (!access || !controls.contains(access->role()))
            continue;
        const QString name = access->text(QAccessible::Name).trimmed();
        if (name.isEmpty() || englishWords.contains(name.section(QLatin1Char(' '), 0, 0)))
            found << QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char('#') + widget->objectName()
                    + QStringLiteral(": \"") + name + QLatin1Char('"');
    }
    return found;
}
