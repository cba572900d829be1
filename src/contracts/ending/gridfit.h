#pragma once
// Columns that grow with what is put into them: after a row is added, each column
// from `first` to `last` becomes as wide as the row's text plus a margin (twips)
// when that is wider; columns never shrink.
class Grid;

void widenToRow(Grid* grid, int row, int first, int last, int marginTwips);
