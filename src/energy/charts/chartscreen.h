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

class ChartCanvas;
class Grid;
class OverlayPanel;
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

    // The buttons' work: start ("开始统计"/"开始分析"), open the preview, print, export.
    void startAnalysis();
    void openPreview();
    void printPreview();
    void exportWorkbook();

    // The save dialog's answer for a proposed name (empty: cancelled); tests set their own.
    static void setSavePathChooser(std::function<QString(QWidget*, const QString&)> chooser);
    // The print set-up: false when cancelled; tests set their own.
    static void setPageSetup(std::function<bool(QWidget*)> setup);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void rememberShown(const QString& year, const QString& first, const QString& last);
    void buildConditionPanel();
    void buildChartArea();
    void buildPreview();
    void layoutScreen();
    void fillOffices();
    void fillKinds();
    void fillPeriodLists();
    void kindChosen();
    void officeChosen();
    void rebuildEarlierYears();
    void setGridFormat(Grid* grid, const QString& format);
    void showTable(const energycharts::ChartTable& table);
    void drawChart(ChartCanvas* canvas, int sizeMode);
    QString officeCode() const;
    QString officeName() const;
    QTreeWidgetItem* rootItem() const;
    bool analysePie();
    bool analyseTrend();
    bool analyseYear();
    void setBusy(bool busy, const QString& text = QString());
    energycharts::PreviewPage previewPage() const;

    energycharts::ChartKind m_kind;
    energycharts::RandomSource m_random;
    energycharts::Palette m_palette;
    energycharts::ChartTable m_table;
    double m_largest = 0;
    // What the shown analysis was made of, for the export.
    QString m_shownOffice, m_shownYear, m_shownFirst, m_shownLast;

    // The condition panel.
    QFrame* Picture1 = nullptr;          // condition panel, in the screen's colour
    QLabel* Label1_0 = nullptr;          // panel title "能耗分析统计条件设置" / "能耗环比…" / "能耗同比…"
    QComboBox* Combo1 = nullptr;         // meter kind "表具类型", the kind id as item data
    QComboBox* Combo2 = nullptr;         // office "管理处", "code name" texts, the code as item data, the name beside it
    QComboBox* Combo3 = nullptr;         // year: "统计年度" / "环比年度" / "当年年度"
    QComboBox* Combo4 = nullptr;         // first month
    QComboBox* Combo5 = nullptr;         // last month ("至")
    QPushButton* Command3 = nullptr;     // start: "开始统计" / "开始分析"
    QGroupBox* Frame1 = nullptr;         // pie: "请勾选表具" (the meter tree); trend, year: "表具属性选择"
    QGroupBox* Frame2 = nullptr;         // trend: "表具层级选择"; year: "同比年度" (the earlier years)
    QGroupBox* Frame3 = nullptr;         // year: "表具层级选择"
    QWidget* Picture10 = nullptr; // the pie screen's date box
    QTreeWidget* TreeView1 = nullptr;    // pie: the office's meters to tick, the kind at the root
    QCheckBox* Check1 = nullptr;         // pie: "含负载损耗"; trend, year: "全选" the attributes
    QCheckBox* Check2 = nullptr;         // year: "全选" the earlier years
    QListWidget* List1 = nullptr;        // attributes of the kind, ticked to chart; each keeps its code as item data
    QListWidget* levelList = nullptr; // List2 on the trend screen, List3 on the year screen
    QListWidget* yearList = nullptr;  // List2 on the year screen; each year as item data
    // The chart, the result grid and the button bar.
    QFrame* Picture2 = nullptr;          // chart area
    QWidget* Picture5 = nullptr;         // chart title strip
    QLabel* Label3 = nullptr;            // chart title "能耗分析统计饼图" / "…趋势图" / "…直方图"
    QLabel* Label2 = nullptr;            // busy note "正在分析,请稍等......"
    ChartCanvas* Picture6 = nullptr;     // chart
    QFrame* Picture3 = nullptr;          // result grid frame
    Grid* MSFlexGrid1 = nullptr;         // result grid, a row's colour index as row data
    QFrame* Picture4 = nullptr;          // button bar
    QPushButton* Command4 = nullptr;     // preview: "打印预览/导出Excel"
    QPushButton* Command2 = nullptr;     // export "导出Excel", hidden; its offset places the exit button
    QPushButton* Command1 = nullptr;     // exit "退出"
    // The floating preview.
    OverlayPanel* preview = nullptr;
    ChartCanvas* previewCanvas = nullptr;
    Grid* MSFlexGrid2 = nullptr;         // preview grid, a copy of the result grid
    QPushButton* Command5 = nullptr;     // preview print "打印"
    QPushButton* Command6 = nullptr;     // preview export "导出Excel"
    QStatusBar* StatusBar1 = nullptr;    // operator, department (pie: post), date and clock
    bool m_updatingTree = false;
};
