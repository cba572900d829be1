/*
 * Resets, stripes and fits grids by working on the caller's Grid directly, keeping no state
 * between calls.
 */
#include "common/gridformat.h"

#include <QFontMetrics>

#include "common/grid.h"

void ClearGrid(Grid& grid)
{
    // Going down to one row first drops the old row 1; setRows(2) alone would keep its contents.
    grid.setRows(1);
    grid.setRows(2);
}

void StripeGrid(Grid& grid, int rowCount)
{
    grid.setRows(rowCount);
    // Remembered so that a caller who had already switched drawing off finds it still off
    // afterwards.
    const bool redraw = grid.Redraw();
    grid.setRedraw(false);
    const int firstRow = grid.FixedRows();
    const int firstCol = grid.FixedCols();
    const int rows = grid.Rows();
    const int cols = grid.Cols();
    for (int r = firstRow; r < rows; ++r) {
        const QColor& band = ((r - firstRow) % 2 == 0) ? kStripeBandA : kStripeBandB;
        for (int c = firstCol; c < cols; ++c) grid.setCellBackColor(r, c, band);
    }
    if (rows > firstRow && cols > firstCol) grid.setCurrentCell(rows - 1, cols - 1);
    grid.setRedraw(redraw);
    grid.setHidden(false);
    grid.setColSel(firstCol);
}

void AutoFitGridColumns(Grid& grid, const QWidget& window)
{
    const QFontMetrics fm(window.font());
    const int rows = grid.Rows();
    for (int c = 0; c < grid.Cols(); ++c) {
        if (grid.FixedAlignment(c) == Grid::AlignGeneral) continue;
        int w = 0;
        for (int r = 0; r < rows; ++r) w = qMax(w, fm.horizontalAdvance(grid.TextMatrix(r, c)) * Grid::kTwipsPerPixel + 90);
        // w stays 0 only in a grid without rows, since an empty text already counts 90.
        if (w != 0) grid.setColWidth(c, w);
    }
}

void AutoFitGridColumns2(Grid& grid, const QWidget& window)
{
    AutoFitGridColumns(grid, window);
}
