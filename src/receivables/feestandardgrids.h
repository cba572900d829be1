#pragma once
// The grids of the fee standard screen and its panels: headings that size their
// columns (an empty heading hides its column) and columns widened to a row's texts.
#include <QFontMetrics>
#include <QStringList>

#include "common/grid.h"

namespace receivables::feestandard {

// One heading row; each column as wide as its heading, a column without one hidden.
inline void setHeadings(Grid* grid, const QStringList& heads)
{
    grid->setCols(int(heads.size()));
    grid->setRows(1);
    grid->setFixedRows(1);
    for (int c = 0; c < heads.size(); ++c) {
        grid->setTextMatrix(0, c, heads[c]);
        grid->setFixedAlignment(c, Grid::AlignCenter);
        const int w = QFontMetrics(grid->font()).horizontalAdvance(heads[c]) * Grid::kTwipsPerPixel + 180;
        grid->setColWidth(c, heads[c].isEmpty() ? 0 : w);
    }
}

// Widens columns 0..lastColumn to the texts of `row` where they are wider; columns never narrow.
inline void fitColumns(Grid* grid, int row, int lastColumn)
{
    const QFontMetrics fm(grid->font());
    for (int c = 0; c <= lastColumn; ++c) {
        const QString text = grid->TextMatrix(row, c);
        if (text.isEmpty()) continue;
        const int want = fm.horizontalAdvance(text) * Grid::kTwipsPerPixel + 90 + 120;
        if (want > grid->ColWidth(c)) grid->setColWidth(c, want);
    }
}

} // namespace receivables::feestandard
