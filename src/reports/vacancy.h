#pragma once
// The vacant units of chosen offices on a cut-off day D, and the units whose contract
// in force ends by the warning day W = D + N days (a warning of coming vacancy), each
// with its office, address, area and the unit details the template file names.
//
// A unit counts when it is in force on D (start empty or on/before D, end empty or
// after D, by calendar day). It is vacant when it has neither an owner holding in force
// (中止日期 empty or later than D at 00:00, the owner on record) nor a contract link in
// force (起始日期 on/before D, never empty; 终止日期 empty or after D; the contract's
// customer on record). Each contract end date by W (the contract's 终止日期 at or before
// W at 00:00) lists the unit once, whatever owner holdings it has; a contract without an
// end date never does. Two statements whatever the number of units: the listed units
// with their contract ends, and the details of the listed units.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/decimal.h"
#include "common/reportframe.h"

class Db;

namespace reports {

struct VacancyConditions {
    QStringList offices;     // office codes
    QStringList detailNames; // the template's names in file order; empty: no template
    QDate date;              // D
    QString dayText;         // the day count N as typed
};

// The day count as typed: a whole number in -32768..32767 after rounding a fraction
// to the nearest whole number (a half to the even one); none when empty, not a number
// or out of range.
std::optional<int> readDayCount(const QString& text);
// The first message about the conditions, or empty: "您没有选择管理项目，无法进行统计！",
// "无SXX.INI文件，无法统计！", "请输入天数".
QString vacancyRefusal(const VacancyConditions& c);
// The warning day: D plus the day count (an unreadable count taken as 0).
QDate warningDate(const QDate& d, const QString& dayText);
// The export's condition line: "统计截止日期:" and the warning day as "yyyy年MM月dd".
QString vacancyExportTag(const QDate& warning);

// The grid's columns: 序, 管理项目, 空置, 预警(到期日期), 室号 (widened by 20 blanks), 面积,
// then one text column per detail name. Without names the three-column placeholder.
QList<ReportColumn> vacancyColumns(const QStringList& detailNames);

// One row per listed unit and contract end date: row number, office name, "√" or empty,
// the end date (QDate) or null, "address unit", the area as stored (plain number), the
// details (the greatest value of each name, by text; empty without one). Ordered by
// building (number, then each address part, length first), floor and unit number
// (length first), then the end date.
report::Rows vacantUnits(Db& db, const VacancyConditions& c, report::RunControl& run = report::quietRun());

} // namespace reports
