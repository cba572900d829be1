#pragma once
// The per-contract monthly analysis window (caption "综合月分析报表"): an office, the fee
// items and a month at the left; one row per contract with its arrears by age, the
// month's collections, prepayments and what is owed, a totals row "总计", the columns
// painted in the colours of the legend; "输出" hands the grid to the export window.
#include <QStringList>

#include "common/reportframe.h"
#include "reports/monthlyanalysis.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frm月分析报表 : public ReportScreen {
public:
    explicit frm月分析报表(QWidget* parent = nullptr);

    reports::analysis::MonthConditions conditions() const;
    // "统计": false when a check refused it or a run is going.
    bool runClicked();
    // "输出": the grid to the export window, with the conditions of the figures shown.
    void exportClicked();

    QComboBox* Combo1 = nullptr;
    QCheckBox* Check2 = nullptr;
    TickTree* TreeView1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QLabel* Label1_1 = nullptr;
    QLabel* Label1_2 = nullptr;
    QLabel* Label1_3 = nullptr;

protected:
    void fillGrid(const report::Rows& rows) override;

private:
    reports::analysis::MonthConditions m_pending; // the running report's conditions
    reports::analysis::MonthConditions m_shown;   // the conditions of the figures shown
    QString m_pendingOffice;
    QString m_shownOffice;
    qint64 m_started = 0;
};
