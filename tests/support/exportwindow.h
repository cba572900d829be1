#pragma once
// The spreadsheet export window's controls, found by their names as the tests of the
// screens that open it read and fill them.
#include <QLineEdit>

#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "support/findcontrol.h"

namespace exportwindow {

// Text1(i): 0 the workbook file, 1 the document's title, 2 the sheet name.
inline QLineEdit* field(const frmToExcel* x, int i)
{
    return ui::control<QLineEdit>(x, QStringLiteral("Text1_%1").arg(i));
}

// Grid1: the column chooser, the grid's headings with "√" under each column to export.
inline ::Grid* columns(const frmToExcel* x)
{
    return ui::control<::Grid>(x, QStringLiteral("Grid1"));
}

} // namespace exportwindow
