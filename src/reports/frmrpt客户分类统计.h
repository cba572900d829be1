#pragma once
// Customer classification statistics (caption "客户分类统计"): customers of the ticked
// offices counted by trade, once per current contract, with the contracts' area and the
// shares; optionally with customers without a contract and split by office.
#include "reports/customerscreen.h"

class QCheckBox;

class frmrpt客户分类统计 : public CustomerReportScreen {
public:
    explicit frmrpt客户分类统计(QWidget* parent = nullptr);

    // "确定": false when no office is ticked or the run failed.
    bool runClicked();
    // A click on "按区域分类统计": the layout of the new choice, emptied.
    void layoutChanged();

    // The conditions on the right of the panel keep the form's names (tests reach Check1 by its name).
    QCheckBox* Check3 = nullptr; // count customers without a contract: "含无合同客户"
    QCheckBox* Check1 = nullptr; // split by office: "按区域分类统计"
};
