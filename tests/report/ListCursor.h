#pragma once

#include "ReportCursor.h"

#include <QList>
#include <QVariantMap>

// Rows in memory for report tests. A detail cursor shows only the rows whose `key` equals
// the master's current value of that key, and chooses them again on first().
class ListCursor : public report::Cursor
{
public:
    explicit ListCursor(QList<QVariantMap> rows) : m_rows(std::move(rows)) { first(); }
    ListCursor(QList<QVariantMap> rows, const report::Cursor* master, const QString& key)
        : m_rows(std::move(rows)), m_master(master), m_key(key)
    {
    }

    void first() override
    {
        m_shown.clear();
        for (const QVariantMap& row : m_rows)
            if (!m_master || row.value(m_key) == m_master->value(m_key))
                m_shown.append(row);
        m_pos = 0;
    }
    void next() override { ++m_pos; }
    bool eof() const override { return m_pos >= m_shown.size(); }
    QVariant value(const QString& field) const override
    {
        const QVariantMap& row = m_pos < m_shown.size() ? m_shown[m_pos] : m_empty;
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            if (it.key().compare(field, Qt::CaseInsensitive) == 0)
                return it.value();
        return {};
    }

private:
    QList<QVariantMap> m_rows;
    QList<QVariantMap> m_shown;
    QVariantMap m_empty;
    const report::Cursor* m_master = nullptr;
    QString m_key;
    qsizetype m_pos = 0;
};
