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

    // Conditions
    QListWidget* List1 = nullptr;   // offices: "选择管理项目", the selected ones counted; the code in the item data
    QCheckBox* Check1 = nullptr;    // selects or clears every office of List1: "全选"
    TickTree* TreeView1 = nullptr;  // fee items: "收费项目", the ticked current ones counted
    QCheckBox* Check2 = nullptr;    // ticks or clears every fee item of TreeView1
    DateBox* DTPicker1 = nullptr;   // first collection date: "收款日期范围"
    DateBox* DTPicker2 = nullptr;   // last collection date
    // Commands
    QPushButton* Command1 = nullptr; // run: "统计"
    QPushButton* Command2 = nullptr; // export the summary: "导出EXCEL"
    QPushButton* Command3 = nullptr; // close: "退出"
    QPushButton* Command4 = nullptr; // detail of the clicked amount: "…", laid over the cell, hidden elsewhere
    // The detail panel over the grid
    OverlayPanel* Picture2 = nullptr; // detail panel: "项目实收年度汇总明细表"
    Grid* MSFlexGrid2 = nullptr;      // the units behind the amount, a subtotal row last
    QPushButton* Command5 = nullptr;  // close the panel: "关闭"
    QPushButton* Command6 = nullptr;  // export the detail: "导出明细"

private:
    void load();
    void gridClicked(int row, int col);
    void dressSummary();
    int m_runFirstYear = 0;   // the first year column of the run going
    int m_shownFirstYear = 0; // the first year column of the summary shown
    std::shared_ptr<QStringList> m_runOffices; // the office code of each row of the run going
    QStringList m_shownOffices;                // … and of the summary shown
};
