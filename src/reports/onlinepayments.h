#pragma once
// Collections paid online (线上收费查询): the contract receivables carrying the transaction
// number of a scan-to-pay payment, collected within a date range in the ticked offices,
// listed at the contract's first unit, and their workbook of a fixed layout.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/reportframe.h"
#include "reports/receivabledetail.h"

class Db;
class Worksheet;

namespace reports {

enum class OnlineOrder { DateAscending, DateDescending, FeeItem, Address };

struct OnlineConditions {
    QDate from;
    QDate to;
    QStringList offices; // ticked office codes
    OnlineOrder order = OnlineOrder::Address;
};

// "开始日期不能大于终止日期，请重新选择！" for reversed dates, then "请选择小区！" without an
// office (both titled "系统提示").
ReportRefusal onlineRefusal(const OnlineConditions& c);

// 序, 地址, 姓名, 缴费日期, 缴费项目, 缴费年月, 缴费金额, 交易单号 and an empty hidden column.
QList<ReportColumn> onlineColumns();
// The eight shown heads as the window's format text pads them: the blanks set the
// widths the columns open with.
QStringList onlinePaddedHeads();
// The columns whose equal neighbours show as one cell: the address, the payer, the date
// and the transaction number.
QList<int> onlineMergedColumns();

// One statement; the rows as shown in the chosen order, then the "合计" row (the amounts
// added) when there is a row.
report::Rows onlineRows(Db& db, const OnlineConditions& c, report::RunControl& run = report::quietRun());

// The workbook's name for the name chosen in the save dialog: the file name's ending
// (from its last ".") replaced by ".xlsx"; a dot in a folder name is left alone.
QString onlineWorkbookPath(const QString& chosen);
// "线上收费查询_" + yyyymmdd: the name the save dialog proposes.
QString onlineWorkbookProposal(const QDate& today);

// The sheet: the title over A1:H1, the date range in A3, the heads in row 4 (filled),
// the rows from row 5 with the total row last (filled); amounts "#0.00", dates
// "yyyy-mm-dd", charge months and transaction numbers as text; column widths the
// heads' widths in twips / 110. `table` is the grid as shown: the head row, then the
// rows; `headWidths` the grid's column widths in twips.
Worksheet onlineWorksheet(const QList<QStringList>& table, const QList<int>& headWidths, const QDate& from, const QDate& to);
// Writes the sheet as a new workbook at path, replacing a file of that name: the file is
// written beside it and renamed, so a failure leaves no half-written file.
bool writeOnlineWorkbook(const QString& path, const Worksheet& sheet, QString* error);

} // namespace reports
