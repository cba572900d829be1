#pragma once
// Comprehensive monthly report B ("综合月报表"): receivables and collections of a report
// month by office, property nature, fee item, street committee, building, unit, or,
// for parking fees, by office, garage or parking space; 26 numbered columns and a total
// row "合计".
//
// The run is a plain function of the screen's choices (plain values, never the
// widgets): the checks, the row heads, the line sums of the rule table (one grouped
// statement per pass), the opening balances of daily fees, the rates and shortfalls
// and the total row. It gives the grid as the screen shows it: 29 text cells a row,
// [0] number, [1] label, [2] … [27] the figures, [28] the row's key.
#include <QList>
#include <QString>
#include <QStringList>

#include "common/messages.h"
#include "common/reportframe.h"
#include "reports/monthlyrules.h"

class Db;

namespace reports::monthlyb {

enum class Scope { Daily, Parking };

// The row heads a run makes. None: the scope's grouping buttons have none chosen (the
// run then gives no rows, without a message).
enum class Grouping {
    None,
    Office,        // 按管理项目 / 按管理项目
    Nature,        // 按管理项目 / 按性质
    FeeItem,       // 按管理项目 / 按项目
    Committee,     // 按街坊(业委会)
    Building,      // 按楼(门牌号)
    Unit,          // 按单元(室)
    ParkingOffice, // 按管理处(小区)统计
    ParkingGarage, // 按小区车库统计
    ParkingCar     // 按车主及车位产权人统计
};

// Which parking lines count.
enum class ParkingLines {
    RentersAndOwners, // 按车位业主和租用户统计
    OwnersOnly,       // 按车位业主统计
    RentersOnly       // 按租用户统计
};

// The screen's choices as the computation reads them.
struct Choices {
    QString month;         // the month box as typed (YYYYMM)
    QStringList offices;   // codes of the selected offices, in list order
    QStringList items;     // codes of the ticked fee items, in tree order
    QStringList itemNames; // their names
    Grouping grouping = Grouping::Building;
    ParkingLines parkingLines = ParkingLines::RentersAndOwners;
    // Building grouping: the buildings taken (the ticked ones with "有选择统计", else all
    // listed); unit grouping: the ticked units. Ignored otherwise.
    QList<qint64> places;
    QStringList garages; // parking by car: codes of the selected garages

    Scope scope() const;
};

// The grouping word the header is laid out for ("按小区统计", "按街坊统计", "按门牌统计",
// "按室号统计", "按小区统计_车位", "按车库_车位", "按车主_车位"); empty for None.
QString groupingWord(Grouping g);

// The first message about the choices, in the order the report checks them
// ("请确定小区（项目）", "请选择收费项目!", "统计年月非法", "请选择要统计的门牌号",
// "请选择要统计的室号", "请选择车库"), or empty.
MessageRequest refusal(const Choices& c);
// Each refusal comes in the box the screen shows it in: "提示" with the information
// icon for the fee items, the program's name without an icon for the month, the
// buildings and the units, the default title without an icon for the garages, the
// default title with the information icon for the offices.
// A report month as the report accepts it: six digits, month 01 to 12.
bool isReportMonth(const QString& text);

// The figure cells of the grid: the key column's index and the columns the total row
// sums.
constexpr int kKeyColumn = 28;
constexpr int kColumns = 29;

// The report: one row per row head (then rows for keys of lines or opening balances
// without a row head), then the total row. Empty when the grouping is None. Refused
// choices are the caller's to check first (refusal()); the run throws DbError on a
// failed statement and report::Cancelled when the user cancels.
report::Rows run(Db& db, const Choices& c, report::RunControl& control = report::quietRun());
// The same as texts (what the grid shows).
QList<QStringList> runTexts(Db& db, const Choices& c, report::RunControl& control = report::quietRun());

// Where a pass reads its lines: the line path of the grouping with its joins, the
// grouping's filter and the key and label of each line. Aliases: z WYZJ, h 合同信息,
// f SetupSFXM, s 室表, b 楼表, o 设置管理处, n FWXZK, w YWH, wf YWH_FW, g 车库名,
// r 车位申请登记表, v 车位说明表, c 车位产权. `owners` chooses the space owners' lines
// (parking only). A drill adds its key and column conditions to `where`.
enum class Pass { Lines, SpaceOwners };
monthlyrules::LineSource lineSource(const Dialect& d, const Choices& c, Pass pass);
// The contract lines' path of lineSource with the units read from `units` (a table or a
// derived table of 室表's columns, aliased s) and, when given, the contracts' first units
// from `firstUnits` (合同ID and 单元ID, aliased fu): a drill may number a building's units
// there, and take the first units of the building's contracts alone.
QString contractPathThrough(const QString& units, const QString& firstUnits = QString());
// The month window of the lines, as SQL over the aliases above (z WYZJ); the period
// values are appended to binds.
QString lineWindowSql(const Dialect& d, const QString& month, QVariantList& binds);

// Rates and shortfalls of one row from its shown cells ([2] … [16]): [17] … [23].
QStringList ratesOf(const QStringList& row);

// What sets one edition of the monthly report apart from another (report B; the VAT
// edition C adds net and tax figures): its rule table and amounts, its columns, the
// columns set from the row's cells, its rates and where the opening balances go. The
// checks, row heads, line paths and the run itself are shared.
struct Edition {
    const monthlyrules::RuleTable* rules = nullptr;
    QStringList amounts;  // SQL of each amount the rules index, over alias z
    int columns = 0;      // cells a row: number, label, figures, key (the last)
    // A column set from others of the row after its lines are added: plus − minus.
    struct Sum {
        int column;
        QList<int> plus;
        QList<int> minus;
    };
    QList<Sum> sums;
    int firstRate = 0;                          // the rates' first column
    QStringList (*rates)(const QStringList&) = nullptr; // rates and shortfalls from a row's cells
    // Opening balances: the columns the amount still owed at the year's start, the month's
    // collections and the year's collections are added into. `yearOnlyWhenAny` adds the
    // year's collections to that column only when some exist or the row is new.
    QList<int> owedInto, monthInto, yearInto;
    int yearOnlyWhenAny = -1;
    bool bracketedItemLabels = false; // fee item rows labelled "[code] name"
};
const Edition& editionB();
// The run of an edition.
QList<QStringList> runEdition(Db& db, const Choices& c, const Edition& e, report::RunControl& control = report::quietRun());

} // namespace reports::monthlyb
