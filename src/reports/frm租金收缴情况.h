#pragma once
// "应收帐销帐情况": per contract and month of a period inside one year, the receivable
// and whether or how much of it is collected, the period's totals, a totals row and
// the collection rates. The conditions float over the grid; "统计" under the grid opens
// them. The figures come from reports::writeOffRows.
#include "common/reportframe.h"
#include "reports/writeoff.h"

class OverlayPanel;
class QCheckBox;
class QComboBox;
class QLineEdit;

class frm租金收缴情况 : public ReportScreen {
public:
    explicit frm租金收缴情况(QWidget* parent = nullptr);

    reports::WriteOffConditions conditions() const;
    // "统计" of the panel: false when nothing started (a refusal leaves the panel open).
    bool runClicked();
    void exportClicked();

private:
    // The floating conditions panel
    OverlayPanel* m_conditionsPanel = nullptr; // Picture2: conditions panel: "统计条件", over the grid
    TickTree* m_places = nullptr;              // TreeView2: regions: "区域", offices and their buildings; ticked buildings reported
    QCheckBox* m_allPlaces = nullptr;          // Check2: ticks or clears every region of TreeView2
    TickTree* m_feeItems = nullptr;            // TreeView1: fee items: "收费项目", the ticked ones reported
    QCheckBox* m_allFeeItems = nullptr;        // Check3: ticks or clears every fee item of TreeView1
    QComboBox* m_period = nullptr;             // Combo3: period of the year: "条 件", fills the two months
    QLineEdit* m_year = nullptr;               // Text1: year: "年 份", this year to start with
    QLineEdit* m_firstMonth = nullptr;         // txtsMon: first month: "月 份"
    QLineEdit* m_lastMonth = nullptr;          // txteMon: last month: "至"
    QPushButton* m_runButton = nullptr;        // Command5: run: "统计", closes the panel when a run starts
    QPushButton* m_closePanelButton = nullptr; // Command4: close the panel: "退出"
    // The strip below the grid
    QPushButton* m_conditionsButton = nullptr; // cmdTJ: open the conditions panel: "统计"
    QPushButton* m_exportButton = nullptr;     // cmdExcel: export: "输出"
    QPushButton* m_exitButton = nullptr;       // cmdExit: close the screen: "退出"

    void load();
    QList<int> m_runMonths; // the months of the run going
};
