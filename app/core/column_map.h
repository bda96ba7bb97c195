#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <utility>

// One row as the database gives it or takes it: column names in order, each with its value.
// A NULL value is an invalid QVariant; a key that is absent is told apart from a NULL by contains().
// Rows read by one statement share one list of column names.
class ColumnMap
{
public:
    ColumnMap() = default;
    ColumnMap(std::initializer_list<std::pair<QString, QVariant>> entries);
    ColumnMap(QStringList keys, QVariantList values);

    // Sets the value of a key; a new key goes to the end.
    void insert(const QString &key, const QVariant &value);
    void remove(const QString &key);

    bool contains(const QString &key) const { return indexOf(key) >= 0; }
    // The value of a key; an invalid QVariant when the key is absent or holds NULL.
    QVariant value(const QString &key) const;
    QVariant operator[](const QString &key) const { return value(key); }
    bool isNull(const QString &key) const;

    const QStringList &keys() const { return m_keys; }
    const QVariantList &values() const { return m_values; }
    qsizetype size() const { return m_keys.size(); }
    bool isEmpty() const { return m_keys.isEmpty(); }

    bool operator==(const ColumnMap &other) const;

private:
    qsizetype indexOf(const QString &key) const;

    QStringList m_keys;
    QVariantList m_values;
};

using Rows = QList<ColumnMap>;
