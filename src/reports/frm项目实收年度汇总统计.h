#pragma once
// "项目实收年度汇总统计": the collections of a date window per office and charge year,
// with the office totals and a subtotal row; "…" on an amount opens the units behind
// it in the detail panel. The figures come from reports::yearlyRows and
// reports::yearlyDetailRows.
#include "common/reportframe.h"
#include "reports/yearlycollections.h"

#include <memory>

class OverlayPanel;
class QCheckBox;
class QListWidget;

class frm项目实收年度汇总统计 : public ReportScreen {
public:
    explicit frm项目实收年度汇总统计(QWidget* parent = nullptr);

    reports::YearlyConditions conditions() const;
    // "统计": false when nothing started (refused, nothing found, or a run is going).
    bool runClicked();
    // "…": the units behind the current cell.
    void detailClicked();

private:
    // Conditions
    QListWidget* m_offices = nullptr;   // List1: offices: "选择管理项目", the selected ones counted; the code in the item data
    QCheckBox* m_allOffices = nullptr;  // Check1: selects or clears every office of List1: "全选"
    TickTree* m_feeItems = nullptr;     // TreeView1: fee items: "收费项目", the ticked current ones counted
    QCheckBox* m_allFeeItems = nullptr; // Check2: ticks or clears every fee item of TreeView1
    DateBox* m_fromDate = nullptr;      // DTPicker1: first collection date: "收款日期范围"
    DateBox* m_toDate = nullptr;        // DTPicker2: last collection date
    // Commands
    QPushButton* m_runButton = nullptr;    // Command1: run: "统计"
    QPushButton* m_exportButton = nullptr; // Command2: export the summary: "导出EXCEL"
    QPushButton* m_exitButton = nullptr;   // Command3: close: "退出"
    QPushButton* m_detailButton = nullptr; // Command4: detail of the clicked amount: "…", laid over the cell, hidden elsewhere
    // The detail panel over the grid
    OverlayPanel* m_detailPanel = nullptr;       // Picture2: detail panel: "项目实收年度汇总明细表"
    Grid* m_detailGrid = nullptr;                // MSFlexGrid2: the units behind the amount, a subtotal row last
    QPushButton* m_detailCloseButton = nullptr;  // Command5: close the panel: "关闭"
    QPushButton* m_detailExportButton = nullptr; // Command6: export the detail: "导出明细"

    void load();
    void gridClicked(int row, int col);
    void dressSummary();
    int m_runFirstYear = 0;   // the first year column of the run going
    int m_shownFirstYear = 0; // the first year column of the summary shown
    std::shared_ptr<QStringList> m_runOffices; // the office code of each row of the run going
    QStringList m_shownOffices;                // … and of the summary shown
};
