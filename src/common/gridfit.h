#pragma once
// Columns that grow with what is put into them, measured in the grid's font: a
// column becomes as wide as its text plus a margin (twips) when that is wider;
// columns never shrink, and hidden ones (width 0) stay hidden.
class Grid;

// The columns first..last, to the text of one row.
void widenToRow(Grid* grid, int row, int first, int last, int marginTwips);
// Every column, to the widest text of any of its rows.
void widenToRows(Grid* grid, int marginTwips);
