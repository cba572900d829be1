#pragma once
// What an energy chart screen shows of an analysis, right of its conditions: the
// result grid (Picture3).
#include <QFrame>
#include <QStringList>

#include "energy/charts/chartdraw.h"

class ChartCanvas;
class Grid;
class QLabel;
class QPushButton;

// Lays the grid out as the format says, empty; the headings it wrote.
QStringList layOutChartGrid(Grid* grid, const QString& format);

// The result grid in its frame: the table of the analysis, each data row in its
// colour after the row number, its colour index as row data.
class ChartResultGrid : public QFrame {
public:
    ChartResultGrid(energycharts::ChartKind kind, QWidget* screen);
    void showTable(const energycharts::ChartTable& table);
    bool hasRows() const; // a row below the headings
    void layOut();

    Grid* grid = nullptr; // MSFlexGrid1: result grid, a row's colour index as row data
};
