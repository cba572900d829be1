#pragma once
// Running the texts of a query that differs by back end (common/namedquery.h) and
// comparing their rows: ReportCheck::sameRows runs each on its own back end over the
// fixed mall; bothTextsHere runs both on the suite's one connection, for a query whose
// texts are both plain SQL.
#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <functional>

#include "common/namedquery.h"

namespace namedqueries {

// A row as the program reads it from a text written for `text`'s back end.
using RowReader = std::function<QStringList(const QSqlQuery&, const Dialect& text)>;

// How ReportCheck::sameRows runs and compares a query's texts.
struct SameRows {
    bool sqliteTextOnServer = false; // the SQLite text runs on the server too
    bool anyOrder = false;           // rows sorted first: the program does not rest on their order
    RowReader read;                  // a row as the program reads it; empty: cell by cell
};

// A cell as the rows are compared: a number in its exact form with four places (so
// "12.5" and "12.5000" agree), NULL as "<null>", any other value as its text.
QString cellText(const QVariant& v);

// The rows of a statement written for `text`, each read by `read` or cell by cell.
QList<QStringList> rowsOf(Db& db, const BoundStatement& statement, DbBackend text, const RowReader& read = {});

// Both texts on `db`, compared as `how` says (sqliteTextOnServer aside): empty when
// they give the same rows, otherwise where they differ; no rows at all is a failure
// (the data does not try the query).
QString bothTextsHere(Db& db, const NamedQuery& query, const QVariantMap& values, const SameRows& how);

} // namespace namedqueries
