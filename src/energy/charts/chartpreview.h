#pragma once
// The floating preview of an energy chart (Picture7, on the trend screen Picture8):
// the chart's title, the chart drawn again at the preview's size, a copy of the
// result grid with its colours, and its print ("打印") and export ("导出Excel")
// buttons. It keeps the cells it shows, which its one-page print takes.
#include <QList>
#include <QStringList>
#include <functional>

#include "common/overlaypanel.h"
#include "energy/charts/chartdraw.h"

class ChartCanvas;
class Grid;
class QFont;
class QLabel;
class QPushButton;

class ChartPreviewPanel : public OverlayPanel {
public:
    // The title takes the chart title's text and font.
    ChartPreviewPanel(charts::ChartKind kind, const QString& titleText, const QFont& titleFont, QWidget* screen);

    // Opens the preview `height` pixels high on the table with its row colours; `draw`
    // draws the chart on the preview's canvas (empty: the canvas cleared).
    void open(const charts::ChartTable& table, int height, const charts::ChartDrawing& draw);
    // The chart as the preview's canvas shows it, at the screen's resolution.
    QImage chartImage() const;
    // What the one-page print takes: the picture at twice the screen's resolution,
    // the cells shown and the grid's row heights and column widths.
    charts::PreviewPage page() const;

    void printClicked(); // Command5 "打印": the page set-up, then the preview on one page

    // The print set-up: false when cancelled; tests set their own.
    static void setPageSetup(std::function<bool(QWidget*)> setup);

    std::function<void()> onExport; // Command6 pressed

private:
    QLabel* title = nullptr;              // Label5 (trend: Label6): the chart title
    QPushButton* exportButton = nullptr;  // Command6 "导出Excel"
    QPushButton* printButton = nullptr;   // Command5 "打印"
    ChartCanvas* canvas = nullptr;        // Picture9 (trend: Picture10): the chart at the preview's size
    Grid* grid = nullptr;                 // MSFlexGrid2: a copy of the result grid

    charts::ChartKind m_kind;
    // What the grid shows, its headings first: the table as it was when the preview
    // last opened.
    QList<QStringList> m_cells;
};
