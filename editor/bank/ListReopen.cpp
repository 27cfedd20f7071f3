/*
 * Re-reads a dataset from scratch and moves its cursor to a given key when one is supplied.
 */
#include "ListReopen.h"

#include "DataSetBase.h"

void reopenAt(data::DataSetBase& dataSet, const QString& keyFields, const QVariantList& key)
{
    dataSet.close();
    dataSet.open();
    if (!key.isEmpty())
        dataSet.locate(keyFields, key);
}
