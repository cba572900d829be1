#pragma once
// The lines the drill tests of the comprehensive monthly reports check their column
// conditions on: lines of no contract and no household (so no report row takes them),
// named a to n by 收款人, at the report month 202403 (January 202401):
//   a this month, unpaid            h paid, refunded in the month
//   b this month, paid in it        i changed in the month
//   c paid the month before         j paid after the month
//   d this year, paid in the month  k settled and adjusted this year
//   e old arrears paid in the month l settled away
//   f old arrears, unpaid           m paid last year
//   g paid ahead in the month       n paid last year for this year
#include <QString>
#include <QVariantList>

class Db;

namespace drillconditions {

// Writes the lines, each of 1.00 for fee item `feeItem`, in the caller's transaction.
void addLines(Db& db, const QString& feeItem);
// The names of the lines that `condition` (with its binds) takes, in name order; every
// line's for an empty condition.
QString namesTaken(Db& db, const QString& condition, const QVariantList& binds);

} // namespace drillconditions
