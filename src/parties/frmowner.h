#pragma once
// The owner screen: the owners of an office, one per list row, the owner edit panel,
// and two panels of their own: the holdings of an owner with the unit picker, and the
// fee standards of a household account.
#include "common/binder.h"
#include "common/fields.h"
#include "common/listscreen.h"

#include "parties/frmowner_columns.h"
#include "parties/ownereditpanel.h"
#include "parties/ownerfeepanel.h"
#include "parties/ownerholdingspanel.h"
#include "parties/ownerlistpanel.h"
#include "parties/ownerfees.h"
#include "parties/owners.h"

class DateBox;
class QToolButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

class Frm业主信息 : public ListScreen {
public:
    explicit Frm业主信息(QWidget* parent = nullptr);

    CodedCombo* officeChoice = nullptr;     // Combo1
    QPushButton* addButton = nullptr;       // Command1 新增
    QPushButton* editButton = nullptr;      // Command2 修改
    QPushButton* deleteButton = nullptr;    // Command3 删除
    QPushButton* terminateButton = nullptr; // Command4 终止
    QPushButton* holdingsButton = nullptr;  // Command6 产业设置
    QPushButton* exitButton = nullptr;      // Command5 退出
    QStatusBar* statusBar = nullptr;

    // The office's owners, one per row (MSFlexGrid1).
    OwnerListPanel* listPanel = nullptr;

    // The owner edit panel (Picture4) and the boxes of its that a user (and a test)
    // types into.
    OwnerEditPanel* editPanel = nullptr;
    QLineEdit* ownerBoxes[7] = {}; // Text1(0) … Text1(6)
    QCheckBox* autoNumber = nullptr; // Check1

    // The holdings panel (Picture2, with its unit picker Picture5) and the fee standard
    // panel (Picture7) over the list.
    OwnerHoldingsPanel* holdingsPanel = nullptr;
    OwnerFeePanel* feePanel = nullptr;

    // Owner list and edit panel
    void officeChosen();
    void rowClick();
    void addOwner();    // 新增
    void editOwner();   // 修改
    void saveOwner();   // 保存
    void closeEdit();   // 关闭
    void endOwner();    // 终止
    void removeOwner(); // 删除
    void autoNumberClicked();
    // The panels over the list
    void showHoldings(); // 产业设置
    void openFees();     // 收费标准设置

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildUi();
    void buildEditPanel();
    void buildHoldingsPanel();
    void buildFeePanel();
    void lockList(bool locked);
    void centre(QWidget* panel);

    QWidget* m_area = nullptr;
};
