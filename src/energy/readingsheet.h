#pragma once
// The readings workbook the readings screen imports: the first worksheet whose name
// holds "抄见数", the month above the "序" header row, and one row per meter below it
// (column D the meter number, F this month's reading, G the reading date, J the unit
// price) up to the first row whose column A is empty. A row whose figures cannot be
// read refuses the whole import, naming its sheet row.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/decimal.h"

namespace energy {

struct SheetReading {
    int sheetRow = 0; // 1-based, as the spreadsheet numbers it
    QString meter;
    Decimal reading; // 0: none given
    QDate date;      // invalid: none given
    Decimal price;   // 0: none given
};
struct SheetImport {
    QList<SheetReading> rows;
    QString refusal;
};
// The rows of one worksheet's matrix for the month.
SheetImport readReadingsSheet(const QList<QStringList>& matrix, const QString& month);
// The workbook's readings sheet; an .xls file, a workbook without such a sheet, or one
// that cannot be read is refused.
SheetImport readReadingsWorkbook(const QString& path, const QString& month);

} // namespace energy
