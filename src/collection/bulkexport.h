#pragma once
// The bulk receivables list written to the sheet "应收清单" of a workbook: address,
// payer, fee item, month (as text) and amount of each exported row. The sheet is
// replaced whole; the workbook's other sheets stay as they were.
#include <QList>
#include <QString>
#include <functional>

#include "common/spreadsheet.h"

namespace collection {

struct ExportRow {
    QString address;
    QString payer;
    QString item;
    QString month;
    QString amount; // as listed
};

// The sheet as it is written.
Worksheet receivablesSheet(const QList<ExportRow>& rows);
// Writes it into the workbook at `path` (created when missing; ".xlsx" added to a
// name without it). False with `error` set when the file cannot be written.
bool exportReceivables(const QString& path, const QList<ExportRow>& rows, QString* error);
// The file name written for a chosen name.
QString workbookPath(const QString& chosen);
// Shows a written workbook to the cashier in the spreadsheet program the desktop
// associates with it (not on the offscreen platform); tests put a recorder in its place.
std::function<void(const QString& path)>& workbookShower();

} // namespace collection
