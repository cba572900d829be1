#pragma once
// 月应收帐款分析: the monthly receivables analysis of one office. The condition panel
// "统计条件" floats over the screen, hidden until "统计" opens it (office, month,
// ticked fee-item tree, "确定"); "确定" computes the grid through
// reports::analysisRows; a click on a figure puts "…" on it, which lists the
// receivables behind the figure on the detail panel. Both grids export; the lists and
// the exports follow the office, items and month of the last computation.
#include "common/reportframe.h"
#include "reports/receivablesanalysis.h"

class QCheckBox;
class QComboBox;
class OverlayPanel;
class QFrame;
class QToolButton;

class frmRpt月应收帐款分析 : public ReportScreen {
public:
    explicit frmRpt月应收帐款分析(QWidget* parent = nullptr);

    // The choices standing in the condition panel.
    reports::AnalysisConditions panelConditions() const;
    // Those of the last computation (the grid's).
    const reports::AnalysisConditions& computed() const { return m_computed; }

    void showConditionsClicked();         // Command1: 统计: shows the condition panel
    void hideConditionsClicked();         // Command4: 取消: hides it
    bool computeClicked();                // Command5: 确定: false when nothing started
    void exportClicked();                 // Command2: 输出 of the analysis
    void figureClicked(int row, int col); // Grid1
    // "…": false when no list was shown.
    bool showListClicked();   // Command6
    void exportListClicked(); // Command7: 输出 of the list
    void closeListClicked();  // Command8: 关闭

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // The controls by role, each with its form control name (its object name) beside it.
    QComboBox* m_office = nullptr;             // Combo1: condition panel: office ("管理项目"), code in the item data
    DateBox* m_month = nullptr;                // DTPicker1: condition panel: receivable month ("应收年月")
    TickTree* m_feeItems = nullptr;            // TreeView1: condition panel: fee items ("收费项目"), ticked, leaves keyed "X" + code
    QCheckBox* m_allFeeItems = nullptr;        // Check1: fee items: tick all over TreeView1
    OverlayPanel* m_conditionsPanel = nullptr; // Picture2: the condition panel ("统计条件"), centred over the screen
    QPushButton* m_conditionsButton = nullptr; // Command1: bar under the grid: show the condition panel, "统计"
    QPushButton* m_exportButton = nullptr;     // Command2: bar: export the analysis, "输出"
    QPushButton* m_exitButton = nullptr;       // Command3: bar: close, "退出"
    QPushButton* m_hideConditionsButton = nullptr; // Command4: condition panel: hide it, "取消"
    QPushButton* m_computeButton = nullptr;        // Command5: condition panel: compute, "确定"
    QToolButton* m_listButton = nullptr;           // Command6: "…" on the clicked figure: lists the receivables behind it
    QPushButton* m_listExportButton = nullptr;     // Command7: detail panel: export the list, "输出"
    QPushButton* m_listCloseButton = nullptr;      // Command8: detail panel: close it, "关闭"
    QFrame* m_listPanel = nullptr;                 // Picture4: the detail panel ("明细清单"), over the whole screen
    Grid* m_listGrid = nullptr;                    // Grid2: detail panel: the receivables behind the figure

    void loadChoices();
    void showComputed(bool shown);
    void placeDetailPanel();
    bool cellHasList(int row, int col) const;
    // A computation always had an office.
    bool hasComputed() const { return !m_computed.office.isEmpty(); }
    reports::AnalysisConditions m_pending;
    reports::AnalysisConditions m_computed;
    int m_markedRow = 0;
};
