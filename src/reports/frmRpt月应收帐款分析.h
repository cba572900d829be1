#pragma once
// 月应收帐款分析: the monthly receivables analysis of one office. The condition panel
// (office, month, ticked fee-item tree, "确定") computes the grid through
// reports::analysisRows; a click on a figure puts "…" on it, which lists the
// receivables behind the figure on the detail panel. Both grids export; the lists and
// the exports follow the office, items and month of the last computation.
#include "common/reportframe.h"
#include "reports/receivablesanalysis.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QToolButton;

class frmRpt月应收帐款分析 : public ReportScreen {
public:
    explicit frmRpt月应收帐款分析(QWidget* parent = nullptr);

    // The choices standing in the condition panel.
    reports::AnalysisConditions panelConditions() const;
    // Those of the last computation (the grid's).
    const reports::AnalysisConditions& computed() const { return m_computed; }

    void Command1_Click(); // 统计: shows the condition panel
    void Command4_Click(); // 取消: hides it
    bool Command5_Click(); // 确定: false when nothing started
    void Command2_Click(); // 输出 of the analysis
    void Grid1_Click(int row, int col);
    // "…": false when no list was shown.
    bool Command6_Click();
    void Command7_Click(); // 输出 of the list
    void Command8_Click(); // 关闭

    // The controls keep the form's names (tests reach the conditions, "…" and the detail panel by these names).
    QComboBox* Combo1 = nullptr;     // condition panel: office ("管理项目"), code in the item data
    DateBox* DTPicker1 = nullptr;    // condition panel: receivable month ("应收年月")
    TickTree* TreeView1 = nullptr;   // condition panel: fee items ("收费项目"), ticked, leaves keyed "X" + code
    QCheckBox* Check1 = nullptr;     // fee items: tick all over TreeView1
    QPushButton* Command1 = nullptr; // bar under the grid: show the condition panel, "统计"
    QPushButton* Command2 = nullptr; // bar: export the analysis, "输出"
    QPushButton* Command3 = nullptr; // bar: close, "退出"
    QPushButton* Command4 = nullptr; // condition panel: hide it, "取消"
    QPushButton* Command5 = nullptr; // condition panel: compute, "确定"
    QToolButton* Command6 = nullptr; // "…" on the clicked figure: lists the receivables behind it
    QPushButton* Command7 = nullptr; // detail panel: export the list, "输出"
    QPushButton* Command8 = nullptr; // detail panel: close it, "关闭"
    QFrame* Picture4 = nullptr;      // the detail panel ("明细清单"), over the whole screen
    Grid* Grid2 = nullptr;           // detail panel: the receivables behind the figure

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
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
