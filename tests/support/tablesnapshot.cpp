/*
 * Turns rows into comparable text, reading the tables one after another through the caller's
 * connection.
 */
#include "support/tablesnapshot.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "common/db.h"

QStringList tableSnapshot(Db& db, const QStringList& tables)
{
    QStringList out;
    for (const QString& table : tables) {
        QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table));
        while (q.next()) {
            QStringList cells;
            const int n = q.record().count();
            // Marks null apart from an empty string, so a change from one to the other shows.
            for (int c = 0; c < n; ++c) cells << (q.value(c).isNull() ? QStringLiteral("<null>") : q.value(c).toString());
            out << table + QStringLiteral(": ") + cells.join(QStringLiteral(" | "));
        }
    }
    return out;
}
