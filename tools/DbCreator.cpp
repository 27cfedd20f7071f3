#include "DbCreator.h"

#include "FbError.h"

namespace dbcreate {

QString dbDir()
{
    return QStringLiteral(DODO_DB_DIR);
}

void createDatabase(Kind, const QString&, bool)
{
    throw fb::ClientError(QStringLiteral("not built yet"));
}

} // namespace dbcreate
