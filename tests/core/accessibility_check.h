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

// What a screen reader walking the accessible tree under `root` would trip on: a child it is offered that is missing
// or no longer backed by a widget, or an answer other than none when it asks one past the last child. Gives where,
// empty when the tree is whole.
inline QString brokenAccessibleTree(QAccessibleInterface *root, const QString &path = QString())
{
    if (!root || !root->isValid() || !root->object())
        return path + QStringLiteral(": no valid accessible");
    const int count = root->childCount();
    const QString here = path + QLatin1Char('/') + QString::fromLatin1(root->object()->metaObject()->className());
    for (int i = 0; i < count; ++i) {
        const QString broken = brokenAccessibleTree(root->child(i), here + QLatin1Char('[') + QString::number(i) + ']');
        if (!broken.isEmpty())
            return broken;
    }
    if (root->child(count))
        return here + QStringLiteral(": a child past the last one");
    return QString();
}
