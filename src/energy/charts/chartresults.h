#pragma once
// What an energy chart screen shows of an analysis, right of its conditions: the
// chart area (Picture2) with the chart's title and the busy note over the chart, the
// result grid (Picture3) and the button bar under it (Picture4).
#include <QFrame>
#include <QStringList>

#include "energy/charts/chartdraw.h"

class ChartCanvas;
class Grid;
class QLabel;
class QPushButton;

// Lays the grid out as the format says, empty; the headings it wrote.
QStringList layOutChartGrid(Grid* grid, const QString& format);

// The chart area: the title strip centred at the top and the chart under it (the pie
// and the trend centred, the bars across).
class ChartArea : public QFrame {
public:
    ChartArea(energycharts::ChartKind kind, QWidget* screen);
    // Places the title strip and the chart inside the area's present size.
    void layOut();

    QWidget* titleStrip = nullptr; // Picture5: chart title strip
    QLabel* title = nullptr;       // Label3: chart title "能耗分析统计饼图" / "…趋势图" / "…直方图"
    QLabel* busyNote = nullptr;    // Label2: busy note "正在分析,请稍等......"
    ChartCanvas* chart = nullptr;  // Picture6: chart

private:
    energycharts::ChartKind m_kind;
};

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

// The button bar: the preview, the hidden export whose offset places the exit button, and exit.
class ChartButtonBar : public QFrame {
public:
    ChartButtonBar(energycharts::ChartKind kind, QWidget* screen);
    // The exit button's right margin is the hidden button's left position.
    void layOut();

    QPushButton* previewButton = nullptr; // Command4: preview "打印预览/导出Excel"
    QPushButton* exportButton = nullptr;  // Command2: export "导出Excel", hidden
    QPushButton* exitButton = nullptr;    // Command1: exit "退出"
};
