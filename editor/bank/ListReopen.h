#pragma once

#include <QString>
#include <QVariantList>

namespace data {
class DataSetBase;
}

// Closes and opens a list's dataset again, so that it shows what is committed now, and puts
// the cursor on the row with the key values (fields "A;B"), or on the first row when that
// row is gone. A dataset that was closed is opened.
void reopenAt(data::DataSetBase& dataSet, const QString& keyFields, const QVariantList& key);
