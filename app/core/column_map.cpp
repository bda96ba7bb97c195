/*
 * Keeps key/value pairs in two parallel lists in insertion order, with a linear search by key.
 * Inserting a key that is already there replaces its value in place.
 */
#include "column_map.h"

ColumnMap::ColumnMap(std::initializer_list<std::pair<QString, QVariant>> entries)
{
    m_keys.reserve(qsizetype(entries.size()));
    m_values.reserve(qsizetype(entries.size()));
    // A key repeated in the list keeps its first position and takes the last value.
    for (const auto &[key, value] : entries)
        insert(key, value);
}

ColumnMap::ColumnMap(QStringList keys, QVariantList values)
    : m_keys(std::move(keys))
    , m_values(std::move(values))
{
    // Equal sizes are checked only in debug builds, and duplicate keys are not checked at all.
    Q_ASSERT(m_keys.size() == m_values.size());
}

void ColumnMap::insert(const QString &key, const QVariant &value)
{
    const qsizetype i = indexOf(key);
    if (i >= 0) {
        m_values[i] = value;
        return;
    }
    m_keys.append(key);
    m_values.append(value);
}

void ColumnMap::remove(const QString &key)
{
    const qsizetype i = indexOf(key);
    if (i < 0)
        return;
    m_keys.removeAt(i);
    m_values.removeAt(i);
}

QVariant ColumnMap::value(const QString &key) const
{
    const qsizetype i = indexOf(key);
    return i >= 0 ? m_values.at(i) : QVariant();
}

bool ColumnMap::isNull(const QString &key) const
{
    const QVariant v = value(key);
    // A missing key and a key holding a null value both count as null.
    return !v.isValid() || v.isNull();
}

bool ColumnMap::operator==(const ColumnMap &other) const
{
    // Equality depends on order: the same pairs in another order compare unequal.
    return m_keys == other.m_keys && m_values == other.m_values;
}

qsizetype ColumnMap::indexOf(const QString &key) const
{
    for (qsizetype i = 0; i < m_keys.size(); ++i) {
        if (m_keys.at(i) == key)
            return i;
    }
    return -1;
}
