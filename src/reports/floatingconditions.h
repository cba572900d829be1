#pragma once
// The collection report screens whose conditions float over the result: the frame's
// condition panel moved into an overlay panel that opens centred, a tool strip under
// the grid, and a small "…" button laid over a clicked grid cell.
#include <QSize>
#include <QString>

class Grid;
class OverlayPanel;
class QPushButton;
class QWidget;
class ReportScreen;

namespace reports {

// Moves the screen's condition panel into a new overlay panel of the given size, hidden.
OverlayPanel* floatConditions(ReportScreen* screen, const QString& objectName, const QString& title, const QSize& size);
// A "…" button over a grid's cells, hidden.
QPushButton* makeCellButton(Grid* grid, const QString& objectName);
// Lays the button over a cell and shows it.
void placeOverCell(QPushButton* button, Grid* grid, int row, int col);
// Shows a filled grid from its first row and column, nothing selected.
void showFromStart(Grid* grid);

} // namespace reports
