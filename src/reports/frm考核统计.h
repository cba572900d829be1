#pragma once
// The collection assessment (caption "考核统计"): a department, a year and month and
// ticked fee items; "统计" fills the grid of the showing tab, "实收" (collections by fee
// item and period of charge months) or "预收" (prepayments by month received and charge
// month); "输出Excel" hands the showing grid to the spreadsheet export window.
#include "common/listscreen.h"
#include "reports/assessment.h"

class Grid;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

class frm考核统计 : public ListScreen {
public:
    explicit frm考核统计(QWidget* parent = nullptr);

    // The conditions as the controls hold them (department code, year, month, ticked items).
    reports::AssessmentConditions conditions() const;
    // "统计": false when a check refused the run or it failed.
    bool runClicked();
    void exportClicked();
    // The prepayment grid's heads from the year in the month box (on leaving it).
    void writePrepaymentHeads();

private:
    // The department, at the top
    QLabel* m_departmentCaption = nullptr; // Label1: caption of Combo1: "考核统计部门"
    QComboBox* m_department = nullptr;     // Combo1: department, the code in the item data; typed text is no department
    // The side panel
    QGroupBox* m_feeItemFrame = nullptr;   // Frame1_1: fee items frame: "收费项目"
    QCheckBox* m_allFeeItems = nullptr;    // Check3: selects or clears every fee item of Combo2: "全选"
    QListWidget* m_feeItems = nullptr;     // Combo2: fee items, the selected ones counted; code and name in the item data
    QWidget* m_monthStrip = nullptr;       // Picture1: the month and the commands, under the fee items
    QGroupBox* m_monthFrame = nullptr;     // Frame1_0: month frame: "统计年月范围"
    QLineEdit* m_month = nullptr;          // Text1: month, yyyyMM, this month to start with; its year heads the prepayment grid
    QPushButton* m_runButton = nullptr;    // Command1: run the showing tab: "统计"
    QPushButton* m_exportButton = nullptr; // Command2: export the showing grid: "输出Excel"
    // The figures: tab 0 "预收" holds MSFlexGrid2, tab 1 "实收" MSFlexGrid1
    QTabWidget* m_tabs = nullptr;      // SSTab1
    Grid* m_collectionsGrid = nullptr; // MSFlexGrid1: collections: one row per fee item, a column per period of charge months
    Grid* m_prepaymentsGrid = nullptr; // MSFlexGrid2: prepayments: month received by charge month, two heading rows

    void resetCollectionGrid(int itemRows);
    void showCollections(const QList<QStringList>& rows);
    void showPrepayments(const QList<QStringList>& rows);
    // Column 0 of the collection grid widens to its longest name; it never narrows.
    void widenNameColumn(const QString& text);
};
