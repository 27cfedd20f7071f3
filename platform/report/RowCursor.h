#pragma once

#include "ReportCursor.h"

#include <QList>
#include <QPair>

namespace report {

// One row of named values that the caller supplies (a title's programme or set name, a
// count): a report reads them through field references like any dataset's, so the values
// are printed as they stand and never scanned for references themselves. Field names
// compare without regard to case; a name never set reads as null.
class RowCursor : public Cursor
{
public:
    RowCursor& set(const QString& field, const QVariant& value);
    void clear() { m_values.clear(); }

    void first() override { m_eof = false; }
    void next() override { m_eof = true; }
    bool eof() const override { return m_eof; }
    QVariant value(const QString& field) const override;

private:
    QList<QPair<QString, QVariant>> m_values;
    bool m_eof = false;
};

} // namespace report
