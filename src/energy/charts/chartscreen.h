#pragma once
// The frame the three energy chart screens share: the condition panel (meter kind,
// office, year and months, and each screen's own choice of meters, attributes,
// levels and earlier years), the chart with its title, the result grid, the button
// bar, the floating preview with its print and workbook export, and the status bar.
// The kind chooses which chart the frame draws.
#include <QPointer>
#include <QWidget>
#include <functional>

#include "energy/charts/chartdraw.h"
#include "energy/charts/chartrules.h"

class ChartArea;
class ChartButtonBar;
class ChartCanvas;
class ChartPreviewPanel;
class ChartResultGrid;
class Grid;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

class EnergyChartScreen : public QWidget {
public:
    explicit EnergyChartScreen(energycharts::ChartKind kind, energycharts::RandomSource random = energycharts::programRandom(),
                               QWidget* parent = nullptr);
    ~EnergyChartScreen() override;

    energycharts::ChartKind kind() const { return m_kind; }
    const energycharts::Palette& colourTable() const { return m_palette; }
    // The result grid as the chart reads it.
    const energycharts::ChartTable& table() const { return m_table; }
    double largest() const { return m_largest; }

    // The buttons' work: start ("开始统计"/"开始分析"), open the preview, export.
    void startAnalysis();  // Command3
    void openPreview();    // Command4
    void exportWorkbook(); // Command6 (and the hidden Command2)

    // The save dialog's answer for a proposed name (empty: cancelled); tests set their own.
    static void setSavePathChooser(std::function<QString(QWidget*, const QString&)> chooser);

    // The panels.
    ChartArea* chartArea = nullptr;     // Picture2: the chart with its title
    ChartResultGrid* results = nullptr; // Picture3: the result grid
    ChartButtonBar* buttons = nullptr;  // Picture4: preview, export and exit
    ChartPreviewPanel* preview = nullptr; // Picture7 (trend: Picture8): the floating preview

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void rememberShown(const QString& year, const QString& first, const QString& last);
    void buildConditionPanel();
    void buildChartArea();
    void layoutScreen();
    void fillOffices();
    void fillKinds();
    void fillPeriodLists();
    void kindChosen();
    void officeChosen();
    void rebuildEarlierYears();
    void showTable(const energycharts::ChartTable& table);
    void drawChart(ChartCanvas* canvas, int sizeMode);
    QString officeCode() const;
    QString officeName() const;
    QTreeWidgetItem* rootItem() const;
    bool analysePie();
    bool analyseTrend();
    bool analyseYear();
    void setBusy(bool busy, const QString& text = QString());

    energycharts::ChartKind m_kind;
    energycharts::RandomSource m_random;
    energycharts::Palette m_palette;
    energycharts::ChartTable m_table;
    double m_largest = 0;
    // What the shown analysis was made of, for the export.
    QString m_shownOffice, m_shownYear, m_shownFirst, m_shownLast;

    // The condition panel.
    QFrame* m_conditionPanel = nullptr; // Picture1: condition panel, in the screen's colour
    QLabel* m_panelTitle = nullptr; // Label1_0: panel title "能耗分析统计条件设置" / "能耗环比…" / "能耗同比…"
    QComboBox* m_kindBox = nullptr; // Combo1: meter kind "表具类型", the kind id as item data
    QComboBox* m_officeBox = nullptr; // Combo2: office "管理处", "code name" texts, the code as item data, the name beside it
    QComboBox* m_yearBox = nullptr; // Combo3: year: "统计年度" / "环比年度" / "当年年度"
    QComboBox* m_firstMonthBox = nullptr; // Combo4: first month
    QComboBox* m_lastMonthBox = nullptr; // Combo5: last month ("至")
    QPushButton* m_startButton = nullptr; // Command3: start: "开始统计" / "开始分析"
    QGroupBox* m_meterOrAttributeFrame = nullptr; // Frame1: pie: "请勾选表具" (the meter tree); trend, year: "表具属性选择"
    QGroupBox* m_levelOrYearFrame = nullptr; // Frame2: trend: "表具层级选择"; year: "同比年度" (the earlier years)
    QGroupBox* m_yearLevelFrame = nullptr; // Frame3: year: "表具层级选择"
    QWidget* m_dateStrip = nullptr; // Picture10: the pie screen's date box
    QTreeWidget* m_meterTree = nullptr; // TreeView1: pie: the office's meters to tick, the kind at the root
    QCheckBox* m_lossOrAllAttributes = nullptr; // Check1: pie: "含负载损耗"; trend, year: "全选" the attributes
    QCheckBox* m_allYears = nullptr; // Check2: year: "全选" the earlier years
    QListWidget* m_attributeList = nullptr; // List1: attributes of the kind, ticked to chart; each keeps its code as item data
    QListWidget* levelList = nullptr; // List2 on the trend screen, List3 on the year screen
    QListWidget* yearList = nullptr;  // List2 on the year screen; each year as item data
    // The chart, the result grid and the button bar.
    QStatusBar* m_operatorStatus = nullptr; // StatusBar1: operator, department (pie: post), date and clock
    bool m_updatingTree = false;
};
