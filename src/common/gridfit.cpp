/*
 * Measures cell texts in pixels, converts them to twips and raises the column widths that fall
 * short, for one row or the whole grid.
 */
#include "common/gridfit.h"

#include <QFontMetrics>

#include <algorithm>

#include "common/grid.h"

void widenToRow(Grid* grid, int row, int first, int last, int marginTwips)
{
    const QFontMetrics fm(grid->font());
    // last may lie beyond the right end of the grid; the loop then stops at the last column.
    for (int c = first; c <= last && c < grid->Cols(); ++c) {
        if (grid->ColWidth(c) == 0) continue;
        const int w = fm.horizontalAdvance(grid->TextMatrix(row, c)) * Grid::kTwipsPerPixel + marginTwips;
        if (w > grid->ColWidth(c)) grid->setColWidth(c, w);
    }
}

void widenToRows(Grid* grid, int marginTwips)
{
    const QFontMetrics fm(grid->font());
    for (int c = 0; c < grid->Cols(); ++c) {
        if (grid->ColWidth(c) == 0) continue;
        int widest = 0;
        for (int r = 0; r < grid->Rows(); ++r) widest = std::max(widest, fm.horizontalAdvance(grid->TextMatrix(r, c)));
        // The margin counts even when every text is empty, so a column narrower than marginTwips
        // still grows.
        const int need = widest * Grid::kTwipsPerPixel + marginTwips;
        if (need > grid->ColWidth(c)) grid->setColWidth(c, need);
    }
}
