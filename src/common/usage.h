#pragma once
// The one "is it still in use?" check before a record is deleted: the places of
// other areas that store the record's key, looked at in order.
#include <QList>
#include <QString>
#include <QVariant>

class Db;

// One place that stores a key: a table, its column, and what a row there is called
// in the refusal ("合同", "应收款", …). `condition` narrows the rows that count (a
// fixed SQL condition of the program's own, never typed text).
struct UseSite {
    const char* table;
    const char* column;
    const char* what;
    const char* condition = nullptr;
};

// The `what` of the first site that holds `key`; empty when none does. A site
// whose table or column this database does not have (an area not installed) is
// passed over.
QString firstUse(Db& db, const QList<UseSite>& sites, const QVariant& key);
