#pragma once
// Writing new values into many stored rows at once, as many rows a statement as the
// back end's bulk writes take (Dialect::rowsPerInsert): the counterpart of
// Db::insertRows for a block of updates by ID.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class Db;

// Sets columns of the rows of `table` whose `idColumn` is each row's first value:
// `set` names each row's values v.column2, v.column3, … (v.column1 is the ID), typed by
// `casts` (one SQL type per value, the ID's first); `where` (empty, or " AND …") adds a
// condition on the row. Names come from code. Returns the rows changed; throws DbError.
int updateRowsById(Db& db, const QString& table, const QString& idColumn, const QString& set, const QString& where,
                   const QStringList& casts, const QList<QVariantList>& rows);

// `count` new identities of `table`'s identity column for rows the caller inserts with
// their IDs given (a block of rows whose IDs it needs at once), in one statement. Call
// inside the writing transaction: PostgreSQL draws them from the column's sequence;
// SQLite, whose writer holds the write lock, takes the numbers after the highest the
// table has used. Names come from code. Throws DbError.
QList<qint64> reserveIdentities(Db& db, const QString& table, const QString& idColumn, qsizetype count);
