#pragma once
// What an energy chart screen shows of an analysis, right of its conditions: the
// chart area (Picture2) with the chart's title and the busy note over the chart, the
// result grid (Picture3) and the button bar under it (Picture4).
#include <QFrame>
#include <QFont>
#include <QStringList>
#include <functional>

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
    ChartArea(charts::ChartKind kind, QWidget* screen);
    // Places the title strip and the chart inside the area's present size.
    void layOut();
    // The chart title's text and font (the preview shows it the same).
    QString titleText() const;
    QFont titleFont() const;
    // The busy note's own text; shown over the chart with `text`, then hidden with
    // `restore` as its text again.
    QString busyText() const;
    void showBusy(const QString& text);
    void hideBusy(const QString& restore);
    // The chart drawn again by `draw`.
    void drawChart(const charts::ChartDrawing& draw);

private:
    QWidget* titleStrip = nullptr; // Picture5: chart title strip
    QLabel* title = nullptr;       // Label3: chart title "能耗分析统计饼图" / "…趋势图" / "…直方图"
    QLabel* busyNote = nullptr;    // Label2: busy note "正在分析,请稍等......"
    ChartCanvas* chart = nullptr;  // Picture6: chart

    charts::ChartKind m_kind;
};

// The result grid in its frame: the table of the analysis, each data row in its
// colour after the row number, its colour index as row data.
class ChartResultGrid : public QFrame {
public:
    ChartResultGrid(charts::ChartKind kind, QWidget* screen);
    void showTable(const charts::ChartTable& table);
    bool hasRows() const; // a row below the headings
    void layOut();
    // The grid laid out empty for an analysis as the format says; the headings it wrote.
    QStringList layOutHeadings(const QString& format);

private:
    Grid* grid = nullptr; // MSFlexGrid1: result grid, a row's colour index as row data
};

// The button bar: the preview, the hidden export whose offset places the exit button, and exit.
class ChartButtonBar : public QFrame {
public:
    ChartButtonBar(charts::ChartKind kind, QWidget* screen);
    // The exit button's right margin is the hidden button's left position.
    void layOut();
    // The preview and export buttons held while a workbook is written.
    void setButtonsEnabled(bool enabled);

    std::function<void()> onPreview; // Command4 pressed
    std::function<void()> onExit;    // Command1 pressed

private:
    QPushButton* previewButton = nullptr; // Command4: preview "打印预览/导出Excel"
    QPushButton* exportButton = nullptr;  // Command2: export "导出Excel", hidden
    QPushButton* exitButton = nullptr;    // Command1: exit "退出"
};
