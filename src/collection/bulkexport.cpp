/*
 * Builds the receivables list as a worksheet in memory and writes it under a normalized file name.
 * Writing does not open the workbook, and the name used is not reported back: a caller that wants
 * to show the result must pass workbookPath of the same chosen name to workbookShower().
 */
#include "collection/bulkexport.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

#include "common/spreadsheet.h"

namespace collection {

Worksheet receivablesSheet(const QList<ExportRow>& rows)
{
    Worksheet s;
    s.name = QStringLiteral("应收清单");
    s.makeVisible = true;
    const char* headings[] = {"地址", "姓名（名称）", "收费项目", "应收年月", "应收金额"};
    for (int c = 0; c < 5; ++c) s.setText(0, c, QString::fromUtf8(headings[c]));
    s.format(0, 0, 0, 4, [](SheetFormat& f) {
        f.hAlign = SheetFormat::HCenter;
        f.vAlign = SheetFormat::VCenter;
    });
    s.setColumnWidth(0, 30);
    s.setColumnWidth(1, 25);
    s.setColumnWidth(2, 15);
    // Always the next free row; row 0 holds the headings.
    int row = 1;
    for (const ExportRow& r : rows) {
        s.setText(row, 0, r.address);
        s.setText(row, 1, r.payer);
        s.setText(row, 2, r.item);
        s.setText(row, 3, r.month); // the month stays text: 202401, not a number
        s.format(row, 3, row, 3, [](SheetFormat& f) { f.numFmt = SheetFormat::kTextFormat; });
        s.setValue(row, 4, r.amount);
        ++row;
    }
    // After the loop row - 1 is the last filled row. With nothing to export it is 0, and the
    // heading row alone gets font and border.
    s.format(0, 0, row - 1, 4, [](SheetFormat& f) {
        f.fontName = QStringLiteral("微软雅黑");
        f.fontSize = 9;
        f.border = true;
    });
    return s;
}

// Applying it twice changes nothing, so a name already normalized may be passed in again. "a" and
// "a.xls" both become "a.xlsx", "a.XLSX" stays, and "a.csv" becomes "a.csv.xlsx".
QString workbookPath(const QString& chosen)
{
    if (chosen.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) return chosen;
    // Workbooks are written in the current format only.
    if (chosen.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive)) return chosen + QLatin1Char('x');
    return chosen + QStringLiteral(".xlsx");
}

// Returns a reference to one static function object, so assigning to it changes the behaviour for
// the whole process until it is assigned again.
std::function<void(const QString& path)>& workbookShower()
{
    static std::function<void(const QString&)> f = [](const QString& path) {
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    };
    return f;
}

bool exportReceivables(const QString& path, const QList<ExportRow>& rows, QString* error)
{
    return writeWorksheet(workbookPath(path), receivablesSheet(rows), error);
}

} // namespace collection
