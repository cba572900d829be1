#pragma once
// The collection report screens whose conditions float over the result: the frame's
// condition panel moved into an overlay panel that opens centred, a tool strip under
// the grid, and a small "…" button laid over a clicked grid cell. Also what these
// screens share about their grids: widths from a design's padded heads.
#include <QSize>
#include <QString>
#include <QStringList>

class Grid;
class OverlayPanel;
class QFont;
class QPushButton;
class QWidget;
class ReportScreen;

namespace reports {

// Moves the screen's condition panel into a new overlay panel of the given size, hidden.
OverlayPanel* floatConditions(ReportScreen* screen, const QString& objectName, const QString& title, const QSize& size);
// A "…" button over a grid's cells, hidden.
QPushButton* makeCellButton(Grid* grid, const QString& objectName);
// Lays the button over a cell, at its own width or as wide as the cell, and shows it.
enum class CellButtonWidth { Own, Cell };
void placeOverCell(QPushButton* button, Grid* grid, int row, int col, CellButtonWidth width = CellButtonWidth::Own);
// Shows a filled grid from its first row and column, nothing selected.
void showFromStart(Grid* grid);

// A design's heads are padded with blanks that widen their columns; the grid shows the
// words alone. The width a padded head gives its column in a font, in twips, with the
// margin the heads of the grid's design get.
int paddedHeadWidth(const QFont& font, const QString& padded);
// Sets each column to the width of its padded head in the grid's font.
void setPaddedHeadWidths(Grid* grid, const QStringList& paddedHeads);

} // namespace reports
