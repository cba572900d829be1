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

    TickTree* TreeView1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;

private:
    QString conditionLine() const;
};
