#pragma once
// Lists of building keys as screens hand them to each other ("12,15,31") and as
// queries bind them (one "?" per key, never pasted into the SQL text).
#include <QList>
#include <QString>
#include <QVariant>

namespace property::propertyids {
// "12,15,31"; empty for an empty list.
QString join(const QList<qint64>& ids);
// Reads a comma-separated list; pieces that are not whole numbers are left out.
QList<qint64> parse(const QString& text);
// The keys as bind values, appended to `binds`.
void appendBinds(QVariantList& binds, const QList<qint64>& ids);
} // namespace property::propertyids
