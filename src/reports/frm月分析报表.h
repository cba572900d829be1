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

protected:
    void fillGrid(const report::Rows& rows) override;

private:
    // Conditions
    QComboBox* m_office = nullptr;      // Combo1: office: "选择管理处", the code in the item data
    TickTree* m_feeItems = nullptr;     // TreeView1: fee items: "收费项目", the ticked ones reported
    QCheckBox* m_allFeeItems = nullptr; // Check2: ticks or clears every fee item of TreeView1
    QLineEdit* m_month = nullptr;       // Text1: month: "统计年月", yyyyMM, this month to start with
    // Commands
    QPushButton* m_runButton = nullptr;    // Command1: run: "统计"
    QPushButton* m_exportButton = nullptr; // Command2: export: "输出"
    QPushButton* m_exitButton = nullptr;   // Command3: close: "退出"
    // The legend below the grid, each in its columns' colour
    QLabel* m_collectedLabel = nullptr; // Label1_1: collected: "实收"
    QLabel* m_dueLabel = nullptr;       // Label1_2: due: "应收"
    QLabel* m_owedLabel = nullptr;      // Label1_3: owed: "欠收"

    reports::analysis::MonthConditions m_pending; // the running report's conditions
    reports::analysis::MonthConditions m_shown;   // the conditions of the figures shown
    QString m_pendingOffice;
    QString m_shownOffice;
    qint64 m_started = 0;
};
