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

    QComboBox* Combo1 = nullptr;
    DateBox* DTPicker1 = nullptr;
    TickTree* TreeView1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QToolButton* Command6 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command8 = nullptr;
    QFrame* Picture4 = nullptr;
    Grid* Grid2 = nullptr;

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
