#pragma once
// The receivables of each office and charge month: the demonstration report of the
// report frame. One grouped statement over the receivable rows; a receivable belongs
// to its contract's office, a row without a contract (owners, parking) to its own
// office column. Amounts are added exactly and shown with two decimals, so three
// lines of 0.004 give 0.01 (the sum of the lines, not of their cent figures).
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/reportframe.h"

class Db;

namespace reports {

struct OfficeMonthConditions {
    QStringList offices; // office codes
    QDate fromMonth;     // first days; invalid: not readable
    QDate toMonth;
};

// The first message about the conditions, or empty when the report may run.
QString officeMonthRefusal(const OfficeMonthConditions& c);
// 管理处, 年月, 笔数, 应收金额, with the totals row.
QList<ReportColumn> officeMonthColumns();
// One row per office and month with receivables: "code name", yyyymm, count, amount.
report::Rows receivablesByOfficeMonth(Db& db, const OfficeMonthConditions& c, report::RunControl& run = report::quietRun());

} // namespace reports
