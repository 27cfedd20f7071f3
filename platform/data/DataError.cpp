/*
 * Builds the data layer's exceptions; Error keeps its message both as a QString and as what().
 */
#include "DataError.h"

namespace data {

Error::Error(const QString& message) : std::runtime_error(message.toStdString()), m_message(message)
{
}

void abortOperation()
{
    throw Abort();
}

RecordGone::RecordGone()
    : Error(QStringLiteral("Запись удалена или изменена другим пользователем."))
{
}

} // namespace data
