#pragma once

#include <QString>
#include <QVariant>

namespace report {

// What a report needs of a dataset: walk its rows and read a field of the current row.
// A data band calls first() and then next() until eof(); a detail cursor is expected to
// follow its master's current row by itself (as a detail dataset reopens on the master's
// scroll). Field references in memo texts read value() of the current row.
class Cursor
{
public:
    virtual ~Cursor() = default;

    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    // The field's value in the current row; field names compare without regard to case.
    // A missing field or a null value prints as empty text.
    virtual QVariant value(const QString& field) const = 0;
};

} // namespace report
