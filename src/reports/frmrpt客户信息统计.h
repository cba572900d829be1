#pragma once
// Customer information statistics (caption "客户信息统计"): the customers of the ticked
// offices, one row per customer and current contract, with their registration details
// and the contract's location and area; a contract condition, six sort orders and an
// office name column.
#include "reports/customerscreen.h"

class QCheckBox;
class QGroupBox;
class QListWidget;
class QRadioButton;

class frmrpt客户信息统计 : public CustomerReportScreen {
public:
    explicit frmrpt客户信息统计(QWidget* parent = nullptr);

    // "确定": false when no office is ticked or the run failed.
    bool runClicked();
    // A click on "按区域分类统计": the header of the new choice, emptied.
    void layoutChanged();

private:
    // The conditions on the right of the panel by role, each with its form control name beside it.
    QListWidget* m_contractConditions = nullptr; // List1: contract condition ("合同条件"): 0 "合同在履行客户", 1 "无在履行合同客户"
    QCheckBox* m_allContractConditions = nullptr; // Check2: contract condition: "全选" over List1
    QGroupBox* m_sortFrame = nullptr;             // Frame2: sort orders ("排序")
    QRadioButton* m_sortBy[6] =
        {}; // Option1: sort by 0 "按客户编号", 1 "按客户名称", 2 "按所属行业", 3 "按租赁面积", 4 "按坐落", 5 "按公司人数"
    QCheckBox* m_byOffice = nullptr; // Check1: office name column: "按区域分类统计"
};
