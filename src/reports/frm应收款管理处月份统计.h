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

private:
    // The controls by role, each with its form control name (its object name) beside it.
    TickTree* m_offices = nullptr;         // TreeView1: offices ("管理处"), ticked
    QLineEdit* m_fromMonth = nullptr;      // Text1: month range ("年月（yyyyMM）") from, January by default
    QLineEdit* m_toMonth = nullptr;        // Text2: month range to, this month by default
    QPushButton* m_runButton = nullptr;    // Command1: run: "统计"
    QPushButton* m_exportButton = nullptr; // Command2: export: "输出"
    QPushButton* m_printButton = nullptr;  // Command3: print: "打印"
    QPushButton* m_exitButton = nullptr;   // Command4: close: "退出"

    QString conditionLine() const;
};
