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

    DateBox* DTPicker1 = nullptr;
    DateBox* DTPicker2 = nullptr;
    TickTree* TreeView1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QRadioButton* Option1[4] = {};
    QPushButton* Command3 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

private:
    void load();
    void dressRows();
};
