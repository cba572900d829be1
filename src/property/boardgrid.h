#pragma once
// Drawing a board layout into a grid: the part every unit board shares. Each
// board decides only the colour of a unit and the extra lines of its tip.
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>

#include "property/board.h"

class Grid;
class QLabel;
class QLineEdit;
class QStatusBar;
class QWidget;

namespace property::boardgrid {

// Background of a picked unit.
inline const QColor kPickBack(0, 128, 128);

// Twips of the boards' design, in screen pixels.
int px(int twips);

// How many unit columns fit the grid's visible width (700 twips a unit, 200 spare).
int columnsFor(const Grid* grid);

// The operator's building ids as the comma-separated text the editors take.
QString buildingListText(const QList<int>& ids);

// Lays the rows of `layout` into the grid: building headings merged across the
// row, unit rows painted by `paintCell(row, col)`, slots without a unit in `blank`.
void fill(Grid* grid, const property::board::Layout& layout, const QColor& blank, const std::function<void(int, int)>& paintCell);

// Paints one unit: its number centred, picked units in the pick colours, and a
// tip with number, area, letting state and tenant, then `extraTip` when given.
void paintUnit(Grid* grid, int row, int col, const property::board::Cell& cell, bool picked, const QColor& pickBack, const QColor& back,
               const QString& extraTip = QString());

// The screen font every unit board is drawn in.
void setBoardFont(QWidget* screen);

// The board grid, `MSFlexGrid1`: no fixed rows or columns, merged headings, wheel
// scrolling, no horizontal scroll bar. A left click on a cell calls `click`, a
// right click on a cell calls `rightClick`.
Grid* newBoard(QWidget* parent, const std::function<void(int, int)>& click, const std::function<void(int, int)>& rightClick);

// The board's status bar, `StatusBar1`: the operator panels, an empty panel for the
// picked area (returned in `areaPanel`) and the clock.
QStatusBar* newBoardStatusBar(QWidget* parent, QLabel** areaPanel);

// A read-only box on the board's panels, greyed.
QLineEdit* lockedBox(QWidget* parent);

// A framed legend swatch.
QLabel* swatch(const QColor& colour, QWidget* parent, int w = 37, int h = 12);

// Fills the area panel a right click on a picked unit shows: area, tenant, floor,
// fit-out, letting state, and the unit number into `labels[unitNoAt]`.
void fillPickedArea(const QHash<int, QLabel*>& labels, const property::board::Cell& cell, int unitNoAt);

} // namespace property::boardgrid
