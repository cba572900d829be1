#pragma once
// "应收帐销帐情况": per contract and month of a period inside one year, the receivable
// and whether or how much of it is collected, the period's totals, a totals row and
// the collection rates. The conditions float over the grid; "统计" under the grid opens
// them. The figures come from reports::writeOffRows.
#include "common/reportframe.h"
#include "reports/writeoff.h"

class OverlayPanel;
class QCheckBox;
class QComboBox;
class QLineEdit;

class frm租金收缴情况 : public ReportScreen {
public:
    explicit frm租金收缴情况(QWidget* parent = nullptr);

    reports::WriteOffConditions conditions() const;
    // "统计" of the panel: false when nothing started (a refusal leaves the panel open).
    bool runClicked();
    void exportClicked();

    // The floating conditions panel
    OverlayPanel* Picture2 = nullptr; // conditions panel: "统计条件", over the grid
    TickTree* TreeView2 = nullptr;    // regions: "区域", offices and their buildings; ticked buildings reported
    QCheckBox* Check2 = nullptr;      // ticks or clears every region of TreeView2
    TickTree* TreeView1 = nullptr;    // fee items: "收费项目", the ticked ones reported
    QCheckBox* Check3 = nullptr;      // ticks or clears every fee item of TreeView1
    QComboBox* Combo3 = nullptr;      // period of the year: "条 件", fills the two months
    QLineEdit* Text1 = nullptr;       // year: "年 份", this year to start with
    QLineEdit* txtsMon = nullptr;     // first month: "月 份"
    QLineEdit* txteMon = nullptr;     // last month: "至"
    QPushButton* Command5 = nullptr;  // run: "统计", closes the panel when a run starts
    QPushButton* Command4 = nullptr;  // close the panel: "退出"
    // The strip below the grid
    QPushButton* cmdTJ = nullptr;    // open the conditions panel: "统计"
    QPushButton* cmdExcel = nullptr; // export: "输出"
    QPushButton* cmdExit = nullptr;  // close the screen: "退出"

private:
    void load();
};
