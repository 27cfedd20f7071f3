#include "FbError.h"

namespace fb {

Error::Error(const QString& message) : std::runtime_error(message.toStdString()), m_message(message)
{
}

ServerError::ServerError(int code, const QString& message) : Error(message), m_code(code) {}

} // namespace fb
