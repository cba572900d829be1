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

    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QGroupBox* Frame1_0 = nullptr;
    QLineEdit* Text1 = nullptr;
    QGroupBox* Frame1_1 = nullptr;
    QCheckBox* Check3 = nullptr;
    QListWidget* Combo2 = nullptr;
    QWidget* Picture1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QTabWidget* SSTab1 = nullptr;
    Grid* MSFlexGrid1 = nullptr;
    Grid* MSFlexGrid2 = nullptr;

private:
    void resetCollectionGrid(int itemRows);
    void showCollections(const QList<QStringList>& rows);
    void showPrepayments(const QList<QStringList>& rows);
    // Column 0 of the collection grid widens to its longest name; it never narrows.
    void widenNameColumn(const QString& text);
};
