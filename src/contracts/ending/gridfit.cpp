/*
 * Measures a row's texts in pixels, converts them to twips and widens narrower columns.
 */
#include "contracts/ending/gridfit.h"

#include <QFontMetrics>

#include "common/grid.h"

void widenToRow(Grid* grid, int row, int first, int last, int marginTwips)
{
    const QFontMetrics fm(grid->font());
    for (int c = first; c <= last && c < grid->Cols(); ++c) {
        // A column of width 0 keeps it, however long its text.
        if (grid->ColWidth(c) == 0) continue;
        const int w = fm.horizontalAdvance(grid->TextMatrix(row, c)) * Grid::kTwipsPerPixel + marginTwips;
        if (w > grid->ColWidth(c)) grid->setColWidth(c, w);
    }
}
