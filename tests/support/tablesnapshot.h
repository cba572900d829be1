#pragma once
// What a refused write must leave as it was: every row of some tables as text.
#include <QString>
#include <QStringList>

class Db;

// Each row of each table ("table: v1 | v2 | ..."), tables in the order given, rows
// by their first column, a null shown as "<null>". Equal before and after a
// refusal when the refusal wrote nothing.
QStringList tableSnapshot(Db& db, const QStringList& tables);
