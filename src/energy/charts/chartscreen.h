#pragma once
// The frame the three energy chart screens share. Each job is a panel with its own
// controls and state: the conditions (ChartConditionPanel: meter kind, office, year
// and months, and each screen's own choice of meters, attributes, levels and earlier
// years), the chart with its title (ChartArea), the result grid (ChartResultGrid),
// the button bar (ChartButtonBar) and the floating preview with its print
// (ChartPreviewPanel). The screen keeps what they share: the colour table, the table
// of the analysis on show and what it was made of; it runs the analysis of its kind
// from the conditions, shows it on the grid and the chart, opens the preview and
// exports the workbook.
#include <QWidget>
#include <functional>

#include "energy/charts/chartdraw.h"
#include "energy/charts/chartrules.h"

class ChartArea;
class ChartButtonBar;
class ChartConditionPanel;
class ChartPreviewPanel;
class ChartResultGrid;
class QStatusBar;

class EnergyChartScreen : public QWidget {
public:
    explicit EnergyChartScreen(charts::ChartKind kind, charts::RandomSource random = charts::programRandom(), QWidget* parent = nullptr);
    ~EnergyChartScreen() override;

    charts::ChartKind kind() const { return m_kind; }
    const charts::Palette& colourTable() const { return m_palette; }
    // The result grid as the chart reads it.
    const charts::ChartTable& table() const { return m_table; }
    double largest() const { return m_largest; }

    // The buttons' work: start ("开始统计"/"开始分析"), open the preview, export.
    void startAnalysis();  // Command3
    void openPreview();    // Command4
    void exportWorkbook(); // Command6 (and the hidden Command2)

    // The save dialog's answer for a proposed name (empty: cancelled); tests set their own.
    static void setSavePathChooser(std::function<QString(QWidget*, const QString&)> chooser);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // The panels.
    ChartConditionPanel* conditions = nullptr; // Picture1: the conditions, in the screen's colour
    ChartArea* chartArea = nullptr;            // Picture2: the chart with its title
    ChartResultGrid* results = nullptr;        // Picture3: the result grid
    ChartButtonBar* buttons = nullptr;         // Picture4: preview, export and exit
    ChartPreviewPanel* preview = nullptr;      // Picture7 (trend: Picture8): the floating preview

    void layoutScreen();
    bool analysePie();
    // The ticked attributes' codes into `codes`; false when none is ticked (and said so)
    // or no level is listed. The trend and year analyses start from both.
    bool attributesAndLevelsChosen(QStringList* codes);
    bool analyseTrend();
    bool analyseYear();
    void showTable(const charts::ChartTable& table);
    // What draws the chart of the table shown: size mode 1 the screen's canvas, 2 the preview's.
    charts::ChartDrawing chartDrawing(int sizeMode) const;
    void rememberShown(const QString& year, const QString& first, const QString& last);

    charts::ChartKind m_kind;
    charts::RandomSource m_random;
    charts::Palette m_palette;
    charts::ChartTable m_table;
    double m_largest = 0;
    // What the shown analysis was made of, for the export.
    QString m_shownOffice, m_shownYear, m_shownFirst, m_shownLast;
    QStatusBar* m_operatorStatus = nullptr; // StatusBar1: operator, department (pie: post), date and clock
};
