#pragma once
// The detail behind a cell of comprehensive monthly report C (the VAT edition): the
// receivable lines of the cell's row and column, then, for daily fees and the columns
// [5], [9], [17] and [28], the opening balances behind it, and a totals row.
//
// The list explains a cell; it does not recompute it. Daily fees list the lines of
// owner households (every grouping) limited to the run's property natures; parking
// rows list the registrations' (renters') lines, and a space owner's row of the
// parking-by-car grouping its ownership's lines. Each line shows its gross amount,
// its amount net of tax or its tax, by column.
//
// A drill works with the choices of the run that filled the grid: a row key only
// means something under the grouping that made it.
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/decimal.h"
#include "common/reportframe.h"
#include "reports/monthlyc.h"

class Db;
class Dialect;

namespace reports::monthlyc {

struct DrillRequest {
    Choices choices;        // of the run that filled the grid
    int column = 0;         // the grid column drilled
    QString key;            // the row's key (last cell)
    bool ownerRow = false;  // a parking row of a space owner (its label holds "[产权人]")
    bool byMonth = false;   // "按年月排序" (else by item, then month)
    QHash<QString, QString> itemTexts; // fee item code → the item's text in the fee tree
};

// What a column's lines show: the gross amount ZJ_JE, the amount net of tax (收入) or
// the tax (ZJ_JE less 收入; all of ZJ_JE when 收入 is empty).
enum class Amount { Gross, Net, Tax };
Amount amountOf(int column);
// The columns a drill lists.
bool isDrillColumn(int column);
// The columns whose list the opening balances follow (daily fees).
bool drillHasOpenings(int column);

// The column's condition on the lines (alias z for WYZJ), its months bound in `binds`;
// empty for a column without one.
QString drillColumnSql(const Dialect& d, int column, const QString& month, QVariantList& binds);

// One line of the list: a receivable, or an opening balance (month "期初", no dates).
struct DrillLine {
    QString place;  // 地址/车位
    QString month;  // 年月
    QString item;   // 项目: the fee tree's text of the item, empty when it has none
    Decimal amount; // what the line adds to the totals
    QDate collected, settled, adjusted, changed, refunded;
};

// The receivable lines behind the cell, in the list's order.
QList<DrillLine> drillLines(Db& db, const DrillRequest& r, report::RunControl& control = report::quietRun());
// The opening balances behind the cell (daily fees, [5], [9], [17], [28]): one line per
// balance of the run's offices, items and natures whose amount for the column is not 0.
QList<DrillLine> openingLines(Db& db, const DrillRequest& r, report::RunControl& control = report::quietRun());

// The list's heads: 序, 地址/车位, 年月, 项目, 金额 and the five dates, each followed by
// the blanks that widen its column.
QStringList drillHeads();
// The list as shown: one row per line (序 from 1), then the totals row: its number,
// "合计" over columns 1 to 3, the amount of every line and of the lines with each
// date set.
QList<QStringList> drillTable(const QList<DrillLine>& lines);

} // namespace reports::monthlyc
