#include "BankLookUp.h"

#include "DataSet.h"
#include "dmMain.h"

std::optional<QVariant> firstValue(const QString& sql, const QVariantMap& params)
{
    data::DataSet ds;
    ds.setDatabase(dm->DB_BTZ);
    ds.setTransaction(dm->IBTransaction1);
    ds.setSelectSql(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        ds.setParam(it.key(), it.value());
    ds.open();
    if (ds.isEmpty())
        return std::nullopt;
    return ds.field(0)->value();
}
