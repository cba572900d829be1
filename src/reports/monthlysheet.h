#pragma once
// The month sheet of a comprehensive monthly report: one worksheet per report
// month ("<month>实收") in a workbook the user names, new or existing. Rows 1 to 8
// are the heading block (title, report name, fee items, month, collections table
// number, issuing unit, the two heading rows with merged groups, the column
// numbers), then the grid's rows as they stand, the formula legend and the
// signature line. Writing replaces only that month's sheet; the other sheets keep
// their bytes, and a failed write leaves the file as it was.
#include <QList>
#include <QString>
#include <QStringList>

#include "common/spreadsheet.h"

class Grid;

namespace reports::monthlyform {

struct Descriptor;

struct MonthSheetInput {
    QString month;        // the month box as typed (YYYYMM)
    QString title;        // "用户名（标题）", into A1
    QString itemNames;    // the fee item names of the last run, joined by "、"
    QString tableNumber;  // the collections table number
    QString groupingHead; // the label column's head; empty when no grouping is chosen
    // The grid's rows below its heading rows (the data rows and the totals row),
    // sequence to last figure column, as shown.
    QList<QStringList> rows;
};

// The sheet's name for a month: "202403实收".
QString monthSheetName(const Descriptor& d, const QString& month);
// The workbook a typed or chosen file name stands for: a ".xls" name is written as
// ".xlsx" (the file is an .xlsx workbook); any other name is kept.
QString monthWorkbookPath(const QString& typed);
// The grid's rows below its heading rows, sequence to last figure column.
QList<QStringList> gridRowsForSheet(const Grid& grid, const Descriptor& d);

// The worksheet of one month.
Worksheet monthSheet(const Descriptor& d, const MonthSheetInput& in);
// Writes a sheet into the workbook at `path`. A missing workbook is created as the
// spreadsheet creates one, with its default sheet "Sheet1" first, and the sheet
// after it; a write that fails leaves no new file behind. False with the reason
// when nothing was written.
bool writeIntoWorkbook(const QString& path, const Worksheet& sheet, QString* error = nullptr);
// Writes the month's sheet into the workbook at `path` (writeIntoWorkbook).
bool writeMonthSheet(const QString& path, const Descriptor& d, const MonthSheetInput& in, QString* error = nullptr);

} // namespace reports::monthlyform
