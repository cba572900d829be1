#pragma once
// The detail behind a cell of comprehensive monthly report B: the receivable lines
// of the cell's row and column, then, for the columns of daily fees that add them,
// the opening balances behind it, and a totals row.
//
// A drill works with the choices of the run that filled the grid (grouping, month,
// offices, fee items): a row key only means something under the grouping that made
// it. The lines are read in one statement: the run's line path of the grouping, the
// row's key and the column's condition (which lies within the run's month window).
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/decimal.h"
#include "common/namedquery.h"
#include "common/reportframe.h"
#include "reports/monthlyb.h"

class Db;
class Dialect;

namespace reports::monthlyb {

struct DrillRequest {
    Choices choices;    // of the run that filled the grid
    int column = 0;     // the grid column drilled (2 … 27)
    QString key;        // the row's key (last cell)
    bool ownerRow = false; // a parking row of space owners (its label holds "[产权人]")
    bool byMonth = false;  // "按年月排序" (else by item, then month)
};

// One line of the list: a receivable, or an opening balance (month "期初", no dates).
struct DrillLine {
    QString place; // 地址/车位
    QString area;  // 建筑面积 as shown ("#0.00"), empty when unknown
    QString month; // 年月
    QString item;  // 项目
    Decimal amount;
    QDate collected, settled, adjusted, changed, refunded;
};

// The totals of a drill list: of every line's amount and of the lines with each of the
// five dates (collected, settled, adjusted, changed, refunded) set.
struct DrillTotals {
    Decimal total;
    Decimal dated[5];
    // Adds a line: its date cells go after `row`, its amount to the totals.
    void add(QStringList& row, const Decimal& amount, const QDate (&dates)[5]);
    // The totals row: its number, 合计 in `labels` cells, the totals.
    QStringList row(int number, int labels) const;
};

// Whether a column of the grid lists lines (the figure columns that add lines, not
// the sums and rates).
bool isDrillColumn(int column);
// Whether the opening balances follow the lines of a column (daily fees only): [5]
// what was owed at January, [9] and [26] what was collected in the month, [15] and
// [24] since January, [22] what is still owed.
bool drillHasOpenings(int column);

// The column's condition on the lines (alias z for WYZJ), its months bound in `binds`;
// empty when the column lists every line of its row.
QString drillColumnSql(const Dialect& d, int column, bool parking, const QString& month, QVariantList& binds);

// Pieces the drills of both editions build on.
// The text with its month marks bound in order: {M} the report month, {Y} January of
// its year; {SK}, {TK}, {BD}, {JZ}, {TZ} become the months of z's collection, refund,
// change, settlement and adjustment dates.
QString boundMonths(const Dialect& d, QString text, const QString& month, QVariantList& binds);
// Whether a grouping's keys are record ids, and a key as the value it is compared with
// (a key that is no id matches nothing).
bool numericKey(Grouping g);
QVariant keyValue(Grouping g, const QString& key);
// A building's street address and the unit (aliases of 楼表 and 室表): 路, then 弄,
// 支弄, 号 and 室 each with its word when present.
QString streetAddress(const QString& b, const QString& s);
// The order of daily lines (b 楼表, s 室表): office, road, lane, sub-lane, number and room
// (each by length first), the unit. A building's row has one building and a unit's row
// one unit: their keys that cannot differ are left out.
QString dailyPlaceOrder(Grouping g);
// The collections on each opening balance, as a table p to join on p.QC_ID: before,
// inmonth and inyear (before January of `month`'s year, in `month`, from January to
// `month`, each by its collection month); its months are bound onto `binds`.
QString openingCollectionsSql(const Dialect& d, const QString& month, QVariantList& binds);

// The read of drillLines with its values: both back ends' texts (a building's lines
// are numbered in room order each in its own way), the line source's offices or
// places and items, the row's key, the column's months and the building bound by name.
// For a request that lists lines (a grouping, a drill column).
struct DrillRead {
    NamedQuery query;
    QVariantMap values;
};
DrillRead drillLinesRead(const DrillRequest& r);

// The receivable lines behind the cell, in the list's order.
QList<DrillLine> drillLines(Db& db, const DrillRequest& r, report::RunControl& control = report::quietRun());
// The opening balances behind the cell (daily fees, the columns of drillHasOpenings;
// none otherwise): one line per balance whose amount for the column is not 0.
QList<DrillLine> openingLines(Db& db, const DrillRequest& r, report::RunControl& control = report::quietRun());

// The list's heads: 序, 地址/车位, 建筑面积, 年月, 项目, 金额 and the five dates, with the
// trailing blanks that widen their columns at first.
QStringList drillHeads();
// The list as shown: one row per line (序 counting from 1), then the totals row: 合计
// over columns 1 to 4, the amount of every line, and of the lines with each date set.
QList<QStringList> drillTable(const QList<DrillLine>& lines);

} // namespace reports::monthlyb
