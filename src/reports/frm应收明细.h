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

private:
    // The controls by role, each with its form control name (its object name) beside it.
    // The floating condition panel ("统计条件")
    DateBox* m_fromMonth = nullptr;            // DTPicker1: month range ("统计年月") from
    DateBox* m_toMonth = nullptr;              // DTPicker2: month range to
    TickTree* m_feeItems = nullptr;            // TreeView1: fee items ("收费项目"), ticked
    TickTree* m_places = nullptr;              // TreeView2: region ("区域"): offices over buildings, ticked, buildings keyed "L" + id
    QCheckBox* m_allFeeItems = nullptr;        // Check3: fee items: tick all over TreeView1
    QCheckBox* m_allPlaces = nullptr;          // Check2: region: tick all over TreeView2
    QPushButton* m_panelButtons[3] = {};       // Command2: 0 none, 1 run "统计", 2 close the panel "退出"
    OverlayPanel* m_conditionsPanel = nullptr; // Picture3: the panel itself
    // The tool strip under the grid
    QPushButton* m_conditionsButton = nullptr; // cmdTJ: open the condition panel: "统计"
    QPushButton* m_exportButton = nullptr;     // cmdExcel: export: "输出"
    QPushButton* m_exitButton = nullptr;       // cmdExit: close: "退出"
    QPushButton* m_arrearsButton = nullptr;    // Command1: "…" on a contract's "明细" cell: opens the arrears panel
    // The arrears panel ("应收欠费明细统计表"), over the whole screen
    OverlayPanel* m_arrearsPanel = nullptr;       // Picture4: the panel itself
    QLabel* m_arrearsTitle = nullptr;             // Label7: its title
    Grid* m_arrearsGrid = nullptr;                // mxGrid: the contract's uncollected receivables
    QPushButton* m_arrearsExportButton = nullptr; // Command4: export the arrears: "输出"
    QPushButton* m_arrearsCloseButton = nullptr;  // Command5: close the panel: "退出"

    // The index into the rows shown of a grid row that lists a contract; -1 for any other.
    int contractIndex(int row) const;
    int m_arrearsRow = -1; // the contract row whose "明细" cell carries the button
    void load();
    void gridClicked(int row, int col);
    void openArrears();
};
