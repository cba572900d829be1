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

    QListWidget* List1 = nullptr;
    QCheckBox* Check1 = nullptr;
    TickTree* TreeView1 = nullptr;
    QCheckBox* Check2 = nullptr;
    DateBox* DTPicker1 = nullptr;
    DateBox* DTPicker2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    OverlayPanel* Picture2 = nullptr;
    Grid* MSFlexGrid2 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;

private:
    void load();
    void gridClicked(int row, int col);
    void dressSummary();
    int m_runFirstYear = 0;   // the first year column of the run going
    int m_shownFirstYear = 0; // the first year column of the summary shown
    std::shared_ptr<QStringList> m_runOffices; // the office code of each row of the run going
    QStringList m_shownOffices;                // … and of the summary shown
};
