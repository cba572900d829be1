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

    QListWidget* List1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QRadioButton* Option1[6] = {};
    QCheckBox* Check1 = nullptr;
};
