#pragma once
// The monthly report (月报表): month by month over a range of charge months, what the
// receivables of a set of buildings or offices owed, collected, carried as
// prepayment, refunded and adjusted.
//
// A run copies the receivable rows in scope into a temporary table of its own
// connection, then classes every row against each month of the range. The classing
// looks only at a row's months (charge, collection, settlement, adjustment, refund,
// added afterwards), so the table is read once, grouped by those months, and each
// group's exact amount is spread over the month rows by `monthShares`. Sums are exact
// to four decimals and rounded once, when a cell is written ("#0.00").
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include <QVariantMap>
#include <functional>

#include "common/decimal.h"
#include "common/namedquery.h"
#include "common/reportframe.h"

class Db;

class Grid;
class PrintSurface;

namespace reports::monthly {

// The fifteen sums of a month row, in the order of their grid columns.
enum Sum {
    ArrearsOld,           // 历年欠
    ArrearsLastYear,      // 上年欠
    ArrearsThisYear,      // 当年欠
    DueThisMonth,         // 当月应收
    CollectedOld,         // 收历年
    CollectedLastYear,    // 收上年欠
    CollectedThisYear,    // 收当年
    CollectedThisMonth,   // 收当月
    Advance,              // 预收
    AdvanceCarriedIn,     // 预收转入
    AdvanceBalance,       // 预收余额
    Overpaid,             // 溢收
    Refunded,             // 退款
    SettlementAdjustment, // 结账调整 (subtracted)
    LateAddition,         // 补打调整
    kSums
};
// The grid column of each sum.
inline constexpr std::array<int, kSums> kSumColumn{2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 15, 17, 18, 19, 20};

// The months of one receivable row as numbers YYYYMM; 0 where the date (or the charge
// month) is empty or unreadable.
struct ReceivableMonths {
    int charge = 0;    // ZJ_CNY
    int collected = 0; // ZJ_skrq
    int settled = 0;   // ZJ_Jzrq
    int adjusted = 0;  // ZJ_Tzrq
    int refunded = 0;  // ZJ_Tkrq
    int added = 0;     // ZJ_Bdrq
};

// How a row counts in each sum of the month row M: +1 (its amount is added), -1
// (subtracted, 结账调整 only) or 0. A row whose charge month falls in none of the
// periods (empty, or month 00 or 13 outside the range the numbers reach) counts nowhere.
using Shares = std::array<std::int8_t, kSums>;
Shares monthShares(const ReceivableMonths& row, int month);

using Sums = std::array<Decimal, kSums>;

// The numeric month of a "YYYYMM" text; 0 when it is not six digits.
int monthNumber(const QString& text);
// The month after m, with the monthly report's rule (…12 → next year's 01; a month
// number ending in 13 first moves on to January of the next year).
int nextMonth(int m);
// The month rows of a range (from ≤ to, both valid): from, …, to.
QList<int> monthRange(int from, int to);

// The 21 headings of the grid and their widths (the heading followed by its blanks,
// measured by the screen); `unitGrid` is the unit tab's, whose 收缴率 has one blank more.
QStringList columnHeadings(bool unitGrid = false);
inline constexpr int kColumns = 21;

// What a run found: the month rows' sums, and whether the table held any row at all.
struct Figures {
    QList<int> months;   // the month rows
    QList<Sums> sums;    // one per month row
    bool anyRows = false; // false: the table was empty, no cell is written
    // Opening figures the unit operation puts into 历年欠 and 收历年 before the pass
    // (one per month row; empty: none).
    QList<Decimal> openingArrears;
    QList<Decimal> openingCollected;
};

// The grid's body as shown: one row per month (序, 年月, the sums "#0.00", the derived
// 应收合计, 实收合计, 应收余额 and 收缴率 worked from the row's two-decimal texts), then the
// closing row "结余/合计". With no row in the table: only 序 and 年月, the closing row
// keeping the month after the range.
QList<QStringList> gridRows(const Figures& figures);

// The temporary table of a run: "ZJTJ" (building tab) or "ZJTJ_" (office tab and
// units) followed by the start time as yyyyMMddhhmmss. It lives on the run's own
// connection, so runs of one second on other connections never meet.
QString tableName(const QString& prefix, const QDateTime& start);

// The step text of the month pass over the run's table (after the copy).
QString classifyStepText();
// The rows a run lays out before its figures: 序 and 年月 of each month, and the
// closing row with the month after the range.
QList<QStringList> laidOutRows(const QList<int>& months);

// Reads the run's table once, grouped by its rows' months, and sums each month row.
Figures classify(Db& db, const QString& table, const QList<int>& months, report::RunControl& run = report::quietRun());

// ---- the runs ----

struct BuildingConditions {
    QList<qint64> buildings; // L_ID
    QStringList items;       // fee-item codes
    int fromMonth = 0;       // YYYYMM, from ≤ to
    int toMonth = 0;
};
struct OfficeConditions {
    QStringList offices; // office codes
    QStringList items;
    int fromMonth = 0;
    int toMonth = 0;
};
struct UnitConditions {
    qint64 building = 0;       // with allUnits: the building's units
    bool allUnits = false;
    QList<qint64> units;       // S_ID, when not allUnits
    QStringList natures;       // FWXZ_DH
    QStringList items;         // fee-item codes
    int fromMonth = 0;
    int toMonth = 0;
};

// The read a run copies into its table: the receivables in scope grouped by their
// months, each group's exact sum (four decimals), its charge month and the first date
// of each month (collection, settlement, adjustment, refund, added afterwards). Both
// back ends' texts, the scope bound by name; the values in the form of the dialect
// given. The server's rows come to the program and go into the table; SQLite inserts
// the same text's select.
struct GroupsRead {
    NamedQuery query;
    QVariantMap values;
};
// `fromWhere` gives "FROM WYZJ z … WHERE …" for a back end's dialect, its marks named.
GroupsRead receivableGroups(const QString& name, const std::function<QString(const Dialect&)>& fromWhere, const QVariantMap& values);
GroupsRead buildingGroups(const Dialect& d, const BuildingConditions& c);
GroupsRead officeGroups(const Dialect& d, const OfficeConditions& c);
GroupsRead unitGroups(const Dialect& d, const UnitConditions& c);

// The first message about a run's choices, or empty ("请选择楼号", "请选择收费项目", …).
QString buildingRefusal(const BuildingConditions& c);
QString officeRefusal(const OfficeConditions& c);
QString unitRefusal(const UnitConditions& c);

// Each run makes its table, classes it and drops it (also after a failure or a
// cancel). `start` names the table. Rows: the grid as shown (21 texts a row).
report::Rows byBuilding(Db& db, const BuildingConditions& c, const QDateTime& start, report::RunControl& run = report::quietRun());
report::Rows byOffice(Db& db, const OfficeConditions& c, const QDateTime& start, report::RunControl& run = report::quietRun());
// The owners' household accounts of a building or of units: their receivables, with
// the opening balances of WYZQ less their collections in WYSZ in 历年欠 and 收历年.
report::Rows byUnit(Db& db, const UnitConditions& c, const QDateTime& start, report::RunControl& run = report::quietRun());

// The texts of rows (as report::Rows carry them).
QList<QStringList> texts(const report::Rows& rows);

// Print title: the current fee-item entry's text after its code ("01 租金" → "租金月表报",
// "101 物业费" → "物业费月表报"); empty entry: the first ticked entry's; neither: empty
// (there is nothing to title the print with).
QString printTitle(const QString& currentEntry, const QStringList& tickedEntries);
// Print subtitle: "统计范围：" title " 统计性质：" " 统计日期：" from " - " to.
QString printSubtitle(const QString& titleText, const QString& fromText, const QString& toText);
// The body font size a report grid prints in on `paper`: `fontSize` when the ruled
// table (columns scaled by the printer's width of "测试123" against
// `referenceWidth`, `gap` after each right-aligned column, the page number at its
// right end) fits the paper's width, else the largest half point below it at which
// it fits, so that every column reaches the paper; 1 point at the least.
double printFontSize(PrintSurface& paper, const Grid& grid, const QString& fontName, double fontSize, double referenceWidth, double gap);

// The month check of the window: which box fails (0 from, 1 to, -1 none), in the
// order lengths then validity; *swap true when both are fine and to < from.
int failingMonthBox(const QString& fromText, const QString& toText, bool* swap = nullptr);

} // namespace reports::monthly

namespace reports::monthly {

// The window's choice lists.
struct ListEntry {
    qint64 id = 0;
    QString text;
};
// The office's buildings by their address parts, each part shorter first, then as text;
// a building's name is each address part present followed by its suffix.
QList<ListEntry> officeBuildings(Db& db, const QString& office);
// The building's units: 室 and 字, shorter 室 first, then as text.
QList<ListEntry> buildingUnits(Db& db, qint64 building);
// Every fee item, retired ones too, by code (both trimmed).
struct FeeItemEntry {
    QString code, name;
    QString text() const { return code + QLatin1Char(' ') + name; } // as the list shows it
};
QList<FeeItemEntry> feeItemEntries(Db& db);

} // namespace reports::monthly
