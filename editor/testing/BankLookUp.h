#pragma once

#include <QVariant>
#include <QVariantMap>
#include <optional>

// The first value of the first row a select gives on the question bank (IBTransaction1),
// its :name parameters taken from params; nothing when there is no row. Database errors
// propagate.
std::optional<QVariant> firstValue(const QString& sql, const QVariantMap& params);
