#pragma once
// Formatting that list and report screens apply to their grids.
#include <QColor>

class Grid;
class QWidget;

// The two bands of a striped grid: odd body rows (1st, 3rd …) and even ones.
inline const QColor kStripeBandA(255, 254, 249);
inline const QColor kStripeBandB(224, 224, 224);

// Cuts the grid back to its first row and one empty row.
void ClearGrid(Grid& grid);

// Sets the row count to rowCount and colours every body cell in alternating
// bands, the first body row always band A; fixed cells keep their colours. The
// grid is shown afterwards (even if it was hidden), the current cell is the last
// cell of the last body row and the selection ends in the first body column.
void StripeGrid(Grid& grid, int rowCount);

// Sets every column whose heading alignment is not general to its widest text,
// fixed rows included, measured in the window's font, plus 90 twips. A column of
// general heading alignment keeps its width; an empty fitted column gets 90 twips.
void AutoFitGridColumns(Grid& grid, const QWidget& window);
// The same fitting under a second name, as some report screens call it.
void AutoFitGridColumns2(Grid& grid, const QWidget& window);
