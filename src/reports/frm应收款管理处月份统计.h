#pragma once
// The receivables of each office and month (caption "管理处月度应收统计"): the
// demonstration screen of the report frame. Ticked offices, a month range, run,
// export and print; the figures come from reports::receivablesByOfficeMonth.
#include "common/reportframe.h"
#include "reports/officemonth.h"

class frm应收款管理处月份统计 : public ReportScreen {
public:
    explicit frm应收款管理处月份统计(QWidget* parent = nullptr);

    reports::OfficeMonthConditions conditions() const;
    // "统计": false when nothing started.
    bool runClicked();
    void exportClicked();
    void printClicked();

    // The controls keep the form's names (tests reach the conditions and "统计" by these names).
    TickTree* TreeView1 = nullptr;   // offices ("管理处"), ticked
    QLineEdit* Text1 = nullptr;      // month range ("年月（yyyyMM）") from, January by default
    QLineEdit* Text2 = nullptr;      // month range to, this month by default
    QPushButton* Command1 = nullptr; // run: "统计"
    QPushButton* Command2 = nullptr; // export: "输出"
    QPushButton* Command3 = nullptr; // print: "打印"
    QPushButton* Command4 = nullptr; // close: "退出"

private:
    QString conditionLine() const;
};
