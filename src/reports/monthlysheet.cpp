#include "reports/monthlysheet.h"

#include <QFile>
#include <QFileInfo>

#include "common/grid.h"
#include "common/text.h"
#include "reports/monthlyform.h"

namespace reports::monthlyform {

QString monthSheetName(const Descriptor& d, const QString& month)
{
    return month + d.sheetSuffix;
}

QString monthWorkbookPath(const QString& typed)
{
    if (typed.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive))
        return typed + QStringLiteral("x");
    return typed;
}

QList<QStringList> gridRowsForSheet(const Grid& grid, const Descriptor& d)
{
    QList<QStringList> rows;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c <= d.lastFigure(); ++c)
            cells << grid.TextMatrix(r, c);
        rows << cells;
    }
    return rows;
}

Worksheet monthSheet(const Descriptor& d, const MonthSheetInput& in)
{
    Worksheet ws;
    ws.name = monthSheetName(d, in.month);
    ws.makeVisible = true;
    const int last = d.lastFigure(); // sheet column of the last figure (AB for report B)

    // Rows 1 to 5 (sheet rows from 0 here).
    ws.setText(0, 0, in.title);
    ws.merge(0, 0, 0, last);
    ws.setText(1, 0, d.sheetTitle);
    ws.merge(1, 0, 1, last);
    ws.setText(2, 0, S("(收费类别：") + in.itemNames + S(")"));
    ws.merge(2, 0, 2, last);
    ws.setText(3, d.numberFrom, in.tableNumber);
    ws.merge(3, d.numberFrom, 3, last);
    ws.setText(4, 0, S("编制单位（盖章）："));
    ws.merge(4, 0, 4, 1);
    ws.setText(3, d.monthFrom, in.month.left(4) + S("年") + in.month.right(2) + S("月"));
    ws.merge(3, d.monthFrom, 3, d.monthTo);
    ws.setText(4, d.numberFrom, S("单位金额: 元"));
    ws.merge(4, d.numberFrom, 4, last);

    // Rows 6 and 7: sequence and label over both rows, then the figure columns.
    ws.setText(5, 0, S("序号"));
    ws.merge(5, 0, 6, 0);
    if (!in.groupingHead.isEmpty())
        ws.setText(5, 1, in.groupingHead);
    ws.merge(5, 1, 6, 1);
    for (int c = 2; c <= last;) {
        const SheetHead& h = d.sheetHeads[c - 2];
        if (h.group.isEmpty()) {
            ws.setText(6, c, h.head);
            ++c;
            continue;
        }
        if (h.group == h.head) {
            ws.setText(5, c, h.group);
            ws.merge(5, c, 6, c);
            ++c;
            continue;
        }
        int end = c;
        while (end + 1 <= last && d.sheetHeads[end + 1 - 2].group == h.group)
            ++end;
        ws.setText(5, c, h.group);
        if (end > c)
            ws.merge(5, c, 5, end);
        for (int k = c; k <= end; ++k)
            ws.setText(6, k, d.sheetHeads[k - 2].head);
        c = end + 1;
    }
    for (int c = 1; c <= last; ++c)
        ws.setText(7, c, QStringLiteral("[%1]").arg(c));

    // The heading block's formats, in the order they apply.
    ws.format(0, 0, 7, last, [](SheetFormat& f) {
        f.hAlign = SheetFormat::HCenter;
        f.vAlign = SheetFormat::VCenter;
    });
    auto general = [](SheetFormat& f) { f.hAlign = SheetFormat::HGeneral; };
    ws.format(3, d.monthTo, 3, last, general);
    ws.format(4, d.monthTo, 4, last, general);
    ws.format(4, 0, 4, 1, general);
    ws.format(5, 0, 7, last, [](SheetFormat& f) { f.border = true; });
    ws.setColumnWidth(0, 4);
    ws.setColumnWidth(1, 16);
    for (int c = 2; c <= last; ++c)
        ws.setColumnWidth(c, 7.5);
    ws.format(0, 0, 7, last, [](SheetFormat& f) { f.fontSize = 9; });
    ws.format(0, 0, 0, last, [](SheetFormat& f) { f.fontSize = 18; });

    // The grid's rows from row 9, as typed into a spreadsheet.
    int row = 7; // the sheet row of the last line written (row 8 before any)
    for (const QStringList& cells : in.rows) {
        ++row;
        for (int c = 0; c < cells.size() && c <= last; ++c)
            ws.setValue(row, c, cells[c]);
    }
    // The body's borders and size; with no body rows this takes rows 8 and 9, as
    // the heading's last row and the legend's row stand there.
    ws.format(qMin(8, row), 0, qMax(8, row), last, [](SheetFormat& f) {
        f.border = true;
        f.fontSize = 9;
    });

    const int legendRow = row + 1;
    ws.setText(legendRow, 0, d.legend);
    ws.merge(legendRow, 0, legendRow, last);
    ws.format(legendRow, 0, legendRow, last, [](SheetFormat& f) { f.border = true; });
    const QStringList signatures{S("经理："), S("审核："), S("制表：")};
    for (int i = 0; i < signatures.size() && i < d.signatureColumns.size(); ++i)
        ws.setText(legendRow + 1, d.signatureColumns[i], signatures[i]);
    // The legend's and signatures' sizes cover A to AB (within the merged legend).
    const int sizedTo = qMin(last, 27);
    ws.format(legendRow, 0, legendRow, sizedTo, [](SheetFormat& f) { f.fontSize = 7.5; });
    ws.format(legendRow + 1, 0, legendRow + 1, sizedTo, [](SheetFormat& f) { f.fontSize = 10.5; });
    return ws;
}

bool writeIntoWorkbook(const QString& path, const Worksheet& sheet, QString* error)
{
    const bool isNew = !QFileInfo::exists(path);
    if (isNew) {
        // A new workbook has the spreadsheet's default sheet before the month's.
        Worksheet first;
        first.name = QStringLiteral("Sheet1");
        if (!writeWorksheet(path, first, error)) return false;
    }
    if (writeWorksheet(path, sheet, error)) return true;
    if (isNew) QFile::remove(path);
    return false;
}

bool writeMonthSheet(const QString& path, const Descriptor& d, const MonthSheetInput& in, QString* error)
{
    return writeIntoWorkbook(path, monthSheet(d, in), error);
}

} // namespace reports::monthlyform
