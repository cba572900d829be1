#pragma once
// Helpers of the monthly rule tests: receivable lines written under a 备注 tag of their
// own and read back as a report source keyed by that tag.
#include <QDate>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "common/decimal.h"
#include "reports/monthlyrules.h"

class Db;

namespace monthlylines {

// "202503" for a date in March 2025, "" for none.
QString monthText(const QDate& d);
// A date as the stored time stamp (10:30 that day), NULL for none.
QVariant stamp(const QDate& d);
// "2=100.00,8=-100.00" for the columns that are not zero.
QString nonZeroColumns(const QMap<int, Decimal>& columns);
// The receivables whose 备注 starts with the tag, keyed by 备注, with the given amounts.
reports::monthlyrules::LineSource tagSource(const QString& tag, const QStringList& amounts);

// Per key, the evaluator's non-zero cells over the lines the window holds at p, into
// expected. A line the window leaves out must count in no column: checked here, so the
// caller stops when QTest::currentTestFailed().
void windowSums(const reports::monthlyrules::RuleTable& table, const QHash<QString, QList<reports::monthlyrules::Line>>& byKey, const reports::monthlyrules::Periods& p,
                QMap<QString, QString>& expected);
// Per key with the tag taken off, the non-zero cells of the SQL sums of the source.
QMap<QString, QString> sumsByKey(Db& db, const reports::monthlyrules::LineSource& source, const QString& tag, const reports::monthlyrules::RuleTable& table,
                                 const reports::monthlyrules::Periods& p);

} // namespace monthlylines
