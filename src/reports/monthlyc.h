#pragma once
// Comprehensive monthly report C ("综合月报表C(营改增)"), the VAT edition of report B:
// the same row heads, line paths and run, with collections counted net of tax (WYZJ.收入;
// the whole ZJ_JE where the collection left it 0 or empty) and the tax in columns of
// its own; 35 cells a row: [0] number, [1] label,
// [2] … [33] the figures, [34] the row's key.
//
// The edition is a rule table (monthlyrules::ruleTableC) and a column map on report B's run;
// this file holds what differs: the checks, the derived columns, the rates and
// shortfalls [19] … [27] and where the opening balances go.
#include <QList>
#include <QString>
#include <QStringList>

#include "common/messages.h"
#include "common/reportframe.h"
#include "reports/monthlyb.h"

class Db;

namespace reports::monthlyc {

using monthlyb::Grouping;
using monthlyb::ParkingLines;
using monthlyb::Pass;
using monthlyb::Scope;

// The screen's choices: report B's, and the ticked property natures (daily fees must
// have one; they limit only the drill lists, never the report's rows or figures).
struct Choices : monthlyb::Choices {
    QStringList natures; // codes of the ticked property natures, in list order
};

constexpr int kKeyColumn = 34;
constexpr int kColumns = 35;

// The first refusal of the choices, in the report's order ("请确定小区（项目）",
// "请确定收费项目", "请确定房屋性质目" (daily fees), "统计年月非法！", "请选择要统计的门牌号",
// "请选择要统计的室号", "请选择车库"), in its box: titled "系统提示", the exclamation mark
// for the month, the information icon for the others; an empty text when they can run.
MessageRequest refusal(const Choices& c);
QString messageTitle();

// The report's grid rows (row heads, rows of keys without a head, then "合计"); empty
// when the grouping is None. Throws DbError on a failed statement and report::Cancelled
// when the user cancels.
report::Rows run(Db& db, const Choices& c, report::RunControl& control = report::quietRun());
QList<QStringList> runTexts(Db& db, const Choices& c, report::RunControl& control = report::quietRun());

// The line path of a pass for the drill-down, with report C's amounts: gross z.ZJ_JE,
// net (collected::netOfCollection) and tax (their difference). Aliases as monthlyb::lineSource.
monthlyrules::LineSource lineSource(const Dialect& d, const Choices& c, Pass pass);

// Rates [19] … [24] ("0.00%", "—" on a zero base) and shortfalls [25] … [27] ("0.00")
// of one row from its shown cells.
QStringList ratesOf(const QStringList& row);

const monthlyb::Edition& edition();

} // namespace reports::monthlyc
