/*
 * Fills a grid with one row per violation under a heading and turns the current row back into a
 * violation id. showAll rebuilds the rows through fillRow, which stores the id as row data for
 * currentViolation to read.
 */
#include "fitout/violationlist.h"

#include <algorithm>

#include "common/dateparse.h"
#include "common/text.h"
#include "fitout/frm装修违章处理_columns.h"

using namespace fitout::fitoutview;

ViolationList::ViolationList(QWidget* screen) : Grid(screen)
{
    setObjectName(S("MSFlexGrid1"));
    setCols(kListCols);
    setRows(1);
    setFixedRows(1);
    setFixedCols(1);
    setTabKeyNavigation(false);
    // Widths in half-width characters of the grid's font (a Chinese character is two).
    const char* heads[] = {"序", "日期", "违章性质", "违章情况", "现场处理", "处理状态", ""};
    // The description and on-site columns a little narrower than designed, so that the
    // state column is in view without scrolling in the window's width.
    const int widths[] = {2, 12, 14, 34, 20, 12, 0};
    const int half = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (int c = 0; c < kListCols; ++c) {
        setTextMatrix(0, c, S(heads[c]));
        // Pixels become twips here. With a digit 7 pixels wide, 34 gives 246 pixels or 3690 twips,
        // while 2 gives 22 and is raised to 30.
        setColWidth(c, c == kVId ? 0 : std::max(30, widths[c] * half + 8) * kPx);
        setColAlignment(c, 1);
    }
    setMinimumHeight(120);
}

void ViolationList::showAll(const QList<fitout::Violation>& list)
{
    setRedraw(false);
    setRows(1);
    for (const fitout::Violation& v : list) {
        setRows(Rows() + 1);
        fillRow(Rows() - 1, v);
    }
    setRedraw(true);
}

void ViolationList::fillRow(int row, const fitout::Violation& v)
{
    // The heading is row 0, so the row index doubles as the number, from 1.
    setTextMatrix(row, kVNo, QString::number(row));
    setTextMatrix(row, kVFound, userDateText(v.found));
    setTextMatrix(row, kVNature, v.nature);
    setTextMatrix(row, kVSituation, v.situation);
    setTextMatrix(row, kVOnSite, v.onSite);
    setTextMatrix(row, kVHandling, v.handling);
    setTextMatrix(row, kVId, QString::number(v.id));
    setRowData(row, v.id);
}

// The new row stays blank until fillRow writes it, id included.
void ViolationList::appendCurrent()
{
    setRows(Rows() + 1);
    setRow(Rows() - 1);
    setCol(0);
    m_picked = true;
}

// Needs a violation row current; on row 0 the text would replace the heading.
void ViolationList::setCurrentHandling(const QString& text)
{
    setTextMatrix(Row(), kVHandling, text);
}

void ViolationList::selectWholeRow()
{
    setColSel(kListCols - 1);
}

qint64 ViolationList::currentViolation() const
{
    const int r = Row();
    // With Rows() at 4, rows 1 to 3 hold violations.
    if (r < 1 || r >= Rows()) return 0;
    return RowData(r).toLongLong();
}
