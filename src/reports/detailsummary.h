#pragma once
// The two detail summary reports: 明细汇总表 (seventeen figures of the receivables,
// collections, refunds and prepayments of a report year, per office) and
// 综合月明细汇总表 (the report year's collections by charge month with the balances
// carried from earlier years and into later ones, per office).
//
// Each figure column is made of measures: a measure is a row of one table of month
// windows (the charge month, the collection and refund months, the settlement test)
// and a sign, and decides alone whether a receivable adds its amount to its column.
// `measures` gives the table of a report and a month; `measureAmount` is its one rule.
// The run reads the receivables of the chosen offices and fee items once, grouped by
// office and by the months the measures look at (each line rounded to the cent), and
// puts every group through the table (`summaryRows`). The drill-down lists read their
// windows from the same table (`listWindows`): the rows of one column, without the
// refund and settlement tests, which a list shows in its dated columns instead.
#include <QDate>
#include <QList>
#include <functional>
#include <QString>
#include <QStringList>

#include "common/decimal.h"
#include "common/messages.h"
#include "common/reportframe.h"

class Db;
class Worksheet;

namespace reports::detailsummary {

enum class Kind {
    Detail, // 明细汇总表: columns 2 to 17, key column 18
    Monthly // 综合月明细汇总表: columns 2 to 22, key column 23
};

// The months of a report month as six-character texts.
struct ReportMonths {
    int year = 0;
    int month = 0;
    QString m;      // the report month
    QString y01;    // January of its year
    QString y12;    // December of its year
    QString prev12; // December of the year before
    QString next01; // January of the year after
    QString next12; // December of the year after
};
ReportMonths reportMonths(const QDate& anyDay);

// Months from..to, both ends inclusive unless marked as left out; an empty end is open.
// Months compare as six-character texts, so "202313" lies after "202312".
struct MonthWindow {
    QString from;
    QString to;
    bool afterFrom = false; // months after `from` only
    bool beforeTo = false;  // months before `to` only
    bool isOpen() const { return from.isEmpty() && to.isEmpty(); }
    // A present month inside the window.
    bool holds(const QString& month) const;
};

// A test on one date of a receivable, by its month.
struct DateRule {
    enum Test {
        Any,      // not looked at
        Within,   // the date is present and its month inside the window
        NotWithin // the date is empty, or its month outside the window
    };
    Test test = Any;
    MonthWindow window;
    bool holds(const QString& month) const;
};

// The settlement and adjustment dates of a receivable.
enum class Settlement {
    Any,
    NeitherDate, // both empty
    // Both empty; or both present with the adjustment month after the report month, or
    // at most the report month and the charge month before the settlement month.
    NotVoided
};

struct Measure {
    QString name; // the column function's name
    int column = 0;
    int sign = 1;
    MonthWindow charge; // an empty charge month matches only an open window
    DateRule collection;
    DateRule refund;
    Settlement settlement = Settlement::Any;
};

// One receivable, or a group of receivables of the same months: the months of its
// dates (empty where there is none) and its amount.
struct Line {
    QString charge;
    QString collected;
    QString refunded;
    QString settled;
    QString adjusted;
    Decimal amount;
};

// The measure table of a report for the report month.
QList<Measure> measures(Kind kind, const QDate& month);
// What a line adds to the measure's column: its amount (negated for sign -1) or 0.
Decimal measureAmount(const Measure& m, const Line& line, const QString& reportMonth);

// The figure columns (2 to last) and the hidden key column of a report.
int lastFigureColumn(Kind kind);
int keyColumn(Kind kind);

// The width of a text in the screen's font, in twips.
using TextTwips = std::function<int(const QString&)>;
// The summary grid's columns (three heading rows) for the report month; the key
// column hidden. Figure widths follow the screen's font: 明细汇总表 gives column 6 the
// width of its legend "[6]=[7]+[9]+[12]+[15]-[5]-[10]" and every other figure column
// that of "当年合同可收租金", each plus 120 twips; 综合月明细汇总表 gives every figure
// column the width of "累计回收率率" plus 90. Without a measure the headings' widths stand.
QList<ReportColumn> summaryColumns(Kind kind, const QDate& month, const TextTwips& textTwips = {});
// The run's closing text: "统计完成！", or "统计完成" when no receivable was read (no
// office row holds a figure).
QString completionText(const report::Rows& rows);
// The columns whose equal heading cells merge downwards (merged restricted by columns).
QList<int> summaryMergedColumns(Kind kind);

// A chosen office: its code and its label "[code] name".
struct Office {
    QString code;
    QString label;
};
// A group of the grouped read: the office of its building and its months.
struct Group {
    QString office;
    Line line;
};

// The rows of the summary grid: one per office in the given order (number, label and
// a blank, the figures as "#0.00", the key), then the totals row (number n + 1, "合计",
// each column's office texts added as "0.00"). An office without groups keeps empty
// figures; one with groups shows every figure, "0.00" where nothing counted.
report::Rows summaryRows(Kind kind, const QDate& month, const QList<Office>& offices, const QList<Group>& groups);

// What a run is given and what it leaves for the lists and the workbook.
struct Conditions {
    QStringList offices;   // chosen office codes, in list order
    QStringList itemCodes; // ticked fee items, in tree order
    QStringList itemNames;
    QDate month;
    // The fee items' names as the workbook's title line shows them.
    QString itemNamesText() const { return itemNames.join(QStringLiteral("、")); }
};
// The refusal in its box, or an empty text: "请确定小区（项目）" without an office under the
// program's title, then "请选择收费项目!" without a ticked item under "提示"; both with
// the information icon.
MessageRequest refusal(const Conditions& c);

// The chosen offices that exist, by code as text ("10" before "9").
QList<Office> chosenOffices(Db& db, const QStringList& codes);
// The grouped read: the receivables of contracts whose first unit (the smallest unit
// id over all of its links) lies in a building of a chosen office, of the ticked items,
// grouped by office and the months of charge, collection, refund, settlement and
// adjustment, each line's amount rounded to the cent before it is added.
QList<Group> summaryGroups(Db& db, const Conditions& c, report::RunControl& run = report::quietRun());
// The run: both reads and the rows.
report::Rows summaryReport(Db& db, Kind kind, const Conditions& c, report::RunControl& run = report::quietRun());

// ----- drill-down

// The windows of a column's lists: one list a window. 明细汇总表's column 6 has two
// (collections, then refunds); other columns one; a column without a measure none.
struct ListWindow {
    MonthWindow charge;
    DateRule collection;
    DateRule refund;
    // The dated column the list leaves empty (6 收款日期 in the refunds list, 10 退款日期
    // in the collections list); -1 none.
    int blankColumn = -1;
};
QList<ListWindow> listWindows(Kind kind, const QDate& month, int column);

enum class ListOrder { ByMonth, ByItem };

// A list as the detail grid shows it: 序, 地址/车位, 建筑面积, 年月, 项目, 金额, 收款日期,
// 结账日期, 调整日期, 补打日期, 退款日期; after each list its totals line ("合计" in
// columns 1 to 4, the amount total and the totals of the rows with each date as
// "0.00"); in 明细汇总表, while the refund totals are not zero, the balance line
// ("余额", the first list's total less the refunds). `summaryLines` are the rows
// of the totals and balance lines.
struct DetailList {
    report::Rows rows;
    QList<int> summaryLines;
};
DetailList detailList(Db& db, Kind kind, const Conditions& run, const QString& office, int column, ListOrder order);
QStringList detailHeadings();

// ----- workbook

// The month's sheet name: "YYYY年MM月明细汇总表" / "YYYY年MM月汇总表".
QString sheetName(Kind kind, const QDate& month);
// The month's sheet: title block, the three header rows, the grid's body rows (number
// cells as numbers showing the grid's text: 明细汇总表 writes every figure with two
// decimals, its sequence numbers included), the legend and the signature rows.
Worksheet summaryWorksheet(Kind kind, const QDate& month, const QString& itemNames, const QList<QStringList>& body);
// Writes the sheet into the workbook at path: a missing file is made with a default
// sheet first; the month's sheet replaces one of its name, other sheets are kept.
bool writeSummaryWorkbook(const QString& path, const Worksheet& sheet, QString* error);

} // namespace reports::detailsummary
