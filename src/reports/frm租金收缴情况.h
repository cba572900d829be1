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

    OverlayPanel* Picture2 = nullptr;
    TickTree* TreeView1 = nullptr;
    TickTree* TreeView2 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check3 = nullptr;
    QComboBox* Combo3 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* txtsMon = nullptr;
    QLineEdit* txteMon = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* cmdTJ = nullptr;
    QPushButton* cmdExcel = nullptr;
    QPushButton* cmdExit = nullptr;

private:
    void load();
};
