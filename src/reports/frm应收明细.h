#pragma once
// "应收明细表": receivables of a month range per contract and fee item with the tax they
// contain, the collected amounts and the tax paid, and from a contract's "明细" cell the
// list of its uncollected receivables (the arrears panel). The conditions float over
// the grid; "统计" on the tool strip opens them. The figures come from
// reports::receivableDetailRows and reports::contractArrearsRows.
#include "common/reportframe.h"
#include "reports/receivabledetail.h"

class OverlayPanel;
class QCheckBox;
class QLabel;

class frm应收明细 : public ReportScreen {
public:
    explicit frm应收明细(QWidget* parent = nullptr);

    reports::ReceivableDetailConditions conditions() const;
    // "统计" on the panel: false when nothing started. The panel is hidden either way.
    bool 统计();
    // "…" of a 明细 cell: the arrears of the current row's contract.
    void 欠费明细统计();

    // The controls keep the form's names (tests reach most of them by these names).
    // The floating condition panel ("统计条件")
    DateBox* DTPicker1 = nullptr;     // month range ("统计年月") from
    DateBox* DTPicker2 = nullptr;     // month range to
    TickTree* TreeView1 = nullptr;    // fee items ("收费项目"), ticked
    TickTree* TreeView2 = nullptr;    // region ("区域"): offices over buildings, ticked, buildings keyed "L" + id
    QCheckBox* Check3 = nullptr;      // fee items: tick all over TreeView1
    QCheckBox* Check2 = nullptr;      // region: tick all over TreeView2
    QPushButton* Command2[3] = {};    // 0 none, 1 run "统计", 2 close the panel "退出"
    OverlayPanel* Picture3 = nullptr; // the panel itself
    // The tool strip under the grid
    QPushButton* cmdTJ = nullptr;    // open the condition panel: "统计"
    QPushButton* cmdExcel = nullptr; // export: "输出"
    QPushButton* cmdExit = nullptr;  // close: "退出"
    QPushButton* Command1 = nullptr; // "…" on a contract's "明细" cell: opens the arrears panel
    // The arrears panel ("应收欠费明细统计表"), over the whole screen
    OverlayPanel* Picture4 = nullptr; // the panel itself
    QLabel* Label7 = nullptr;         // its title
    Grid* mxGrid = nullptr;           // the contract's uncollected receivables
    QPushButton* Command4 = nullptr;  // export the arrears: "输出"
    QPushButton* Command5 = nullptr;  // close the panel: "退出"

private:
    // The index into the rows shown of a grid row that lists a contract; -1 for any other.
    int contractIndex(int row) const;
    int m_arrearsRow = -1; // the contract row whose "明细" cell carries the button
    void load();
    void gridClicked(int row, int col);
    void openArrears();
};
