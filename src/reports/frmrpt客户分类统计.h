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

private:
    // The conditions on the right of the panel by role, each with its form control name beside it.
    QCheckBox* m_withoutContract = nullptr; // Check3: count customers without a contract: "含无合同客户"
    QCheckBox* m_byOffice = nullptr;        // Check1: split by office: "按区域分类统计"
};
