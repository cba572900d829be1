#pragma once
// "线上收费查询": the collections paid online in a date range and the ticked offices, in
// the chosen order, with a total row; "导出Excel" writes them into a workbook of its
// own layout. The rows come from reports::onlineRows, the sheet from
// reports::onlineWorksheet.
#include <functional>

#include "common/reportframe.h"
#include "reports/onlinepayments.h"

class QCheckBox;
class QProgressBar;
class QRadioButton;

class frm线上收费查询 : public ReportScreen {
public:
    explicit frm线上收费查询(QWidget* parent = nullptr);

    reports::OnlineConditions conditions() const;
    // "查询": false when nothing started.
    bool queryClicked();
    // "导出Excel": false when nothing was written.
    bool exportClicked();
    // The save dialog; tests put their own in (an empty answer is a cancel).
    std::function<QString(const QString& proposal)> chooseFile;

private:
    // Conditions
    DateBox* m_fromDate = nullptr;     // DTPicker1: first collection date: "收费日期范围", a month ago to start with
    DateBox* m_toDate = nullptr;       // DTPicker2: last collection date, today to start with
    TickTree* m_offices = nullptr;     // TreeView1: offices: "选择管理项目", the ticked ones queried
    QCheckBox* m_allOffices = nullptr; // Check1: ticks or clears every office of TreeView1
    // The order of the list ("查询列表排序方式"); a click queries again. 0 "按收费日期升序",
    // 1 "按收费日期降序", 2 "按收费项目", 3 "按地址" (chosen to start with)
    QRadioButton* m_listOrder[4] = {}; // Option1
    // The strip below the grid
    QPushButton* m_queryButton = nullptr;  // Command3: query: "查询"
    QPushButton* m_exportButton = nullptr; // Command2: export to a workbook: "导出Excel"
    QPushButton* m_exitButton = nullptr;   // Command1: close: "退出"
    QProgressBar* m_progress = nullptr;    // ProgressBar1: the export's progress, shown only while it writes

    void load();
    void dressRows();
};
