/*
 * Turns a list of rows into multi-row UPDATE statements and hands out blocks of new IDs before
 * rows are inserted. The update binds a block's values row after row into one VALUES list and
 * joins the table to it by ID. Neither function opens a transaction itself: without one around it,
 * blocks written before a failure stay written.
 */
#include "common/bulkupdate.h"

#include <QSqlQuery>
#include <optional>

#include "common/db.h"

int updateRowsById(Db& db, const QString& table, const QString& idColumn, const QString& set, const QString& where,
                   const QStringList& casts, const QList<QVariantList>& rows)
{
    if (rows.isEmpty()) return 0;
    QStringList marks;
    // Bare marks in a VALUES list take no type from the updated table, so each is cast. Casts
    // INTEGER, TEXT give (CAST(? AS INTEGER), CAST(? AS TEXT)).
    for (const QString& c : casts) marks << QStringLiteral("CAST(? AS %1)").arg(c);
    const QString one = QStringLiteral("(") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
    auto sqlFor = [&](qsizetype n) {
        return QStringLiteral("UPDATE %1 SET %2 FROM (VALUES %3) AS v WHERE %1.%4 = v.column1%5")
            .arg(table, set, QStringList(n, one).join(QStringLiteral(", ")), idColumn, where);
    };
    // At least 1, or the loop below would never advance.
    const qsizetype per = std::max<qsizetype>(1, db.dialect().rowsPerInsert());
    int changed = 0;
    std::optional<PreparedStatement> full;
    for (qsizetype from = 0; from < rows.size(); from += per) {
        const qsizetype n = std::min(per, rows.size() - from);
        QVariantList binds;
        binds.reserve(n * casts.size());
        // Marks are positional: a row with more or fewer values than `casts` would shift the
        // values of the rows after it.
        for (qsizetype i = 0; i < n; ++i) binds += rows.at(from + i);
        if (n == per) {
            // Full blocks share one statement, prepared when the first comes up. With 250 rows and
            // 100 a block it runs twice, and the last 50 rows get a shorter statement of their
            // own.
            if (!full) full.emplace(db, sqlFor(per));
            changed += full->execute(binds);
        } else {
            changed += db.execute(sqlFor(n), binds);
        }
    }
    return changed;
}

QList<qint64> reserveIdentities(Db& db, const QString& table, const QString& idColumn, qsizetype count)
{
    QList<qint64> ids;
    if (count <= 0) return ids;
    ids.reserve(count);
    const QString t = checkedSqlName(table);
    const QString c = checkedSqlName(idColumn);
    if (db.dialect().isPostgres()) {
        // Unquoted names are folded to lower case.
        QSqlQuery q = db.exec(QStringLiteral("SELECT nextval(pg_get_serial_sequence(?, ?)) FROM generate_series(1, ?)"),
                              {t.toLower(), c.toLower(), count});
        while (q.next()) ids << q.value(0).toLongLong();
        if (ids.size() != count) throw DbError(QStringLiteral("no identities for ") + t);
        return ids;
    }
    if (db.transactionDepth() <= 0) throw DbError(QStringLiteral("reserveIdentities needs an open transaction"));
    // An AUTOINCREMENT table never gives a number again: its sequence counts too.
    const qint64 last = db.scalar(QStringLiteral("SELECT MAX(v) FROM (SELECT MAX(%1) AS v FROM %2 UNION ALL "
                                                 "SELECT seq FROM sqlite_sequence WHERE name = ?)")
                                      .arg(c, t),
                                  {t})
                            .toLongLong();
    // An empty, never used table gives NULL, read as 0, so numbering starts at 1; after 41, a
    // count of 3 gives 42, 43, 44. Nothing is recorded here: a second call before the rows are
    // inserted returns the same numbers.
    for (qsizetype i = 1; i <= count; ++i) ids << last + i;
    return ids;
}
