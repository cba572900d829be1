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
