#pragma once
// The per-contract monthly analysis (综合月分析报表): for one office, one report month and
// the chosen fee items, where each contract's receivables stand in that month: the
// arrears open when the month begins by age, the month's receivable, what the month
// collected against each and in advance, the month's receivable paid before the month,
// the prepayment balance and what is still owed. One grouped statement; amounts are
// exact sums shown with three decimals.
#include <QList>
#include <QString>
#include <QStringList>

#include "common/messages.h"
#include "common/namedquery.h"
#include "common/reportframe.h"

class Db;

namespace reports::analysis {

struct MonthConditions {
    QString office;    // office code; empty: none chosen
    QString month;     // the month box's text, YYYYMM
    QStringList items; // ticked fee-item codes, tree order
};

// The first refusal, in the window's order and in its box: "请选择管理项目" and "统计年月非法"
// (not six characters, or not a month 01..12) under the program's name without an icon,
// "请选择收费项目!" under "提示" with the information icon; an empty text when the run may go.
MessageRequest refusal(const MonthConditions& c);

// The 16 columns: 序, 合同编号/客户名称, 历年欠 … 欠收合计.
QList<ReportColumn> columns();
// Columns painted with each legend colour.
bool isDueColumn(int col);       // 2..6 "应收"
bool isCollectedColumn(int col); // 7..12 "实收"
bool isOwedColumn(int col);      // 15 "欠收"

// One row per listed contract (the texts as shown: measures "#0.000" or empty, the
// computed columns always written), then the totals row "总计" (sums "0.000", empty when
// zero). A contract is listed when one of 历年欠, 上年欠, 当年欠, 当月应收, 预收余额,
// 收历年欠, 收上年欠, 收当年欠 or 收当月 is present and not zero.
report::Rows contractRows(Db& db, const MonthConditions& c, report::RunControl& run = report::quietRun());
// Its one read, both back ends' texts: binds :lastYear, :january, :month (yyyyMM texts),
// :items (a textListParam of the item codes) and :office; the values for a run; a sum
// as the read gives it back on a text's back end.
NamedQuery contractRowsQuery();
QVariantMap contractRowsValues(const Dialect& d, const MonthConditions& c);
Decimal contractRowsSum(const Dialect& d, const QVariant& v);

// The export's condition line: "区域：" office name " 收费项目：" the items as quoted
// codes joined by commas "  年月：" month.
QString conditionLine(const QString& officeName, const QStringList& items, const QString& month);

} // namespace reports::analysis
