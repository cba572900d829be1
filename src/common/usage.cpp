/*
 * Walks the sites in list order and returns the label of the first one whose rows hold the key, so
 * the order decides which use gets reported.
 */
#include "common/usage.h"

#include "common/db.h"

QString firstUse(Db& db, const QList<UseSite>& sites, const QVariant& key)
{
    if (!key.isValid() || key.isNull() || key.toString().isEmpty()) return QString();
    for (const UseSite& s : sites) {
        const QString table = QString::fromUtf8(s.table);
        const QString column = QString::fromUtf8(s.column);
        if (!db.tableExists(table) || !db.columnExists(table, column)) continue;
        // Table and column names cannot be bound, so they become SQL text; only the key is bound.
        QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, column);
        if (s.condition) sql += QStringLiteral(" AND ") + QString::fromUtf8(s.condition);
        if (db.exists(sql, {key})) return QString::fromUtf8(s.what);
    }
    return QString();
}
