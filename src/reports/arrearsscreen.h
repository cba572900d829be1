#pragma once
// The four arrears and advance-collection screens (项目欠费汇总统计, 项目欠费统计,
// 项目溢收汇总统计, 项目溢收统计): one screen, its variant chosen when it is made.
// Offices and fee items are ticked lists with their "全部" boxes; without the
// department's right "预算执行情况" the office is the user's own and cannot be changed.
// The cut-off date sets the year heads; a new date clears the grid. The figures come
// from reports::arrearsRows, the run's steps in the status strip's message panel; the
// grid exports to a workbook through the export window, shown modally. There is no
// printout.
#include "common/reportframe.h"
#include "reports/arrears.h"

class QCheckBox;

class ArrearsReportScreen : public ReportScreen {
public:
    explicit ArrearsReportScreen(reports::ArrearsKind kind, QWidget* parent = nullptr);

    reports::ArrearsKind kind() const { return m_kind; }
    reports::ArrearsConditions conditions() const;
    // "统计": false when nothing started (refused, or a run is going).
    bool runClicked();
    void exportClicked();

private:
    // The controls by role, each with its form control name (its object name) beside it.
    TickTree* m_offices = nullptr; // List1: offices: ticked list ("项目列表"/"请选择项目"), fixed to the user's own without the right
    QCheckBox* m_allOffices = nullptr;     // Check1: offices: "全部" over List1
    TickTree* m_feeItems = nullptr;        // List2: fee items: ticked list, every item (retired ones too) by code
    QCheckBox* m_allFeeItems = nullptr;    // Check2: fee items: "全部" over List2
    DateBox* m_cutOff = nullptr;           // DTPicker1: cut-off date ("截止日期"): sets the year heads
    QPushButton* m_runButton = nullptr;    // Command1: run: "统计"
    QPushButton* m_exportButton = nullptr; // Command2: export: "导出EXCEL"
    QPushButton* m_exitButton = nullptr;   // Command3: close: "退出"

    void loadLists();
    void layOutHeads();
    void dressResult(bool shown);
    reports::ArrearsKind m_kind;
    int m_year = 0; // the year the heads were laid out for
};
