#pragma once
// Drawing a board layout into a grid: the part every unit board shares. Each
// board decides only the colour of a unit and the extra lines of its tip.
#include <QColor>
#include <QList>
#include <QString>
#include <functional>

#include "property/board.h"

class Grid;

namespace boardgrid {

// Background of a picked unit.
inline const QColor kPickBack(0, 128, 128);

// How many unit columns fit the grid's visible width (700 twips a unit, 200 spare).
int columnsFor(const Grid* grid);

// The operator's building ids as the comma-separated text the editors take.
QString buildingListText(const QList<int>& ids);

// Lays the rows of `layout` into the grid: building headings merged across the
// row, unit rows painted by `paintCell(row, col)`, slots without a unit in `blank`.
void fill(Grid* grid, const board::Layout& layout, const QColor& blank, const std::function<void(int, int)>& paintCell);

// Paints one unit: its number centred, picked units in the pick colours, and a
// tip with number, area, letting state and tenant, then `extraTip` when given.
void paintUnit(Grid* grid, int row, int col, const board::Cell& cell, bool picked, const QColor& pickBack, const QColor& back,
               const QString& extraTip = QString());

} // namespace boardgrid
