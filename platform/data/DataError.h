#pragma once

#include <QString>
#include <exception>
#include <stdexcept>

namespace data {

// Raised by the data layer itself for wrong use: a field set outside edit or insert state,
// an unknown field name, a value that does not convert to the field's type, a change to a
// read-only dataset, and the like. Database errors pass through as fb::ServerError.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// A write of a record that is no longer stored as it was read: an update or delete that
// touched no row, or a changed record whose row its key no longer finds. Another user
// deleted it or changed its key since it was read.
class RecordGone : public Error
{
public:
    RecordGone();
};

// The silent refusal: a before-event handler throws it (through abortOperation()) to stop the
// operation; the dataset catches it, leaves everything as it was and reports false.
// Outside a dataset operation nobody shows it: the application's error report ignores it.
class Abort : public std::exception
{
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] void abortOperation();

} // namespace data
