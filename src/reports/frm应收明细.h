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

    DateBox* DTPicker1 = nullptr;
    DateBox* DTPicker2 = nullptr;
    TickTree* TreeView1 = nullptr;
    TickTree* TreeView2 = nullptr;
    QCheckBox* Check3 = nullptr;
    QCheckBox* Check2 = nullptr;
    QPushButton* Command2[3] = {};
    OverlayPanel* Picture3 = nullptr;
    QPushButton* cmdTJ = nullptr;
    QPushButton* cmdExcel = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* Command1 = nullptr;
    OverlayPanel* Picture4 = nullptr;
    QLabel* Label7 = nullptr;
    Grid* mxGrid = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;

private:
    // The index into the rows shown of a grid row that lists a contract; -1 for any other.
    int contractIndex(int row) const;
    int m_arrearsRow = -1; // the contract row whose "明细" cell carries the button
    void load();
    void gridClicked(int row, int col);
    void openArrears();
};
