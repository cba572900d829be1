#pragma once
// The four arrears and advance-collection screens (项目欠费汇总统计, 项目欠费统计,
// 项目溢收汇总统计, 项目溢收统计): one screen, its variant chosen when it is made.
// Offices and fee items are ticked lists with their "全部" boxes; without the
// department's right "预算执行情况" the office is the user's own and cannot be changed.
// The cut-off date sets the year heads; a new date clears the grid. The figures come
// from reports::arrearsRows; the grid exports to a workbook. There is no printout.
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

    TickTree* List1 = nullptr;
    QCheckBox* Check1 = nullptr;
    TickTree* List2 = nullptr;
    QCheckBox* Check2 = nullptr;
    DateBox* DTPicker1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;

private:
    void loadLists();
    void layOutHeads();
    void dressResult(bool shown);
    reports::ArrearsKind m_kind;
    int m_year = 0; // the year the heads were laid out for
};
