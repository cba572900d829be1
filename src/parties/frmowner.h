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
    Grid* ownerList = nullptr;              // MSFlexGrid1
    QPushButton* addButton = nullptr;       // Command1 新增
    QPushButton* editButton = nullptr;      // Command2 修改
    QPushButton* deleteButton = nullptr;    // Command3 删除
    QPushButton* terminateButton = nullptr; // Command4 终止
    QPushButton* holdingsButton = nullptr;  // Command6 产业设置
    QPushButton* exitButton = nullptr;      // Command5 退出
    QStatusBar* statusBar = nullptr;

    // The owner edit panel (Picture4) and the boxes of its that a user (and a test)
    // types into.
    OwnerEditPanel* editPanel = nullptr;
    QLineEdit* ownerBoxes[7] = {}; // Text1(0) … Text1(6)
    QCheckBox* autoNumber = nullptr; // Check1

    // The holdings panel (Picture2, with its unit picker Picture5) and the controls of
    // its that a user (and a test) works first.
    OwnerHoldingsPanel* holdingsPanel = nullptr;
    Grid* holdingList = nullptr;              // MSFlexGrid2
    QLineEdit* holdingBoxes[9] = {};          // Text2(0) … Text2(8)
    QLabel* holdingMessage = nullptr;
    QPushButton* addHoldingButton = nullptr;  // Command10
    QPushButton* feesButton = nullptr;        // Command7
    QTreeWidget* unitPickerTree = nullptr;    // TreeView1

    // The fee standard panel (Picture7) and the controls of its that a user (and a test)
    // works first.
    OwnerFeePanel* feePanel = nullptr;
    Grid* feeList = nullptr;                  // MSFlexGrid3
    CodedCombo* feeItemChoice = nullptr;      // Combo3
    QLineEdit* feeRate = nullptr;             // Text3
    QLineEdit* feeDepartment = nullptr;       // Text4
    QLineEdit* feeStart = nullptr;            // Text5
    QLineEdit* feeEnd = nullptr;              // Text6
    QPushButton* feeDepartmentButton = nullptr; // Command13
    QPushButton* addFeeButton = nullptr;      // Command16
    QPushButton* deleteFeeButton = nullptr;   // Command18
    QTreeWidget* departmentTree = nullptr;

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
    // Holdings (the holdings panel's handlers)
    void showHoldings(); // 产业设置
    void chooseUnit(QTreeWidgetItem* node);
    void loadHolding();      // a click on the holdings list
    void toggleAddHolding(); // 新增 / 取消新增
    void saveHoldingEntry(); // 保存
    void toggleTransfer();   // 转让 / 取消转让
    void leaveHoldings();    // 取消/返回
    // Fee standards (the fee panel's handlers)
    void openFees(); // 收费标准设置
    void feeLineClick();
    void toggleAddFee(); // 新增 / 取消新增
    void saveFee();      // 保存
    void removeFee();    // 删除
    void leaveFees();    // 取消/返回

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildUi();
    void buildEditPanel();
    void buildHoldingsPanel();
    void buildFeePanel();
    void lockList(bool locked);
    void centre(QWidget* panel);
    // Shows the held area the holdings panel read in the owner's list row.
    void showTotal(const Decimal& total);
    void writeOwnerRow(int row, const owners::Owner& o);
    int ownerRow() const;
    // The kept owner of a list row; nullptr for a row without one.
    owners::ListedOwner* ownerAt(int row);

    QList<owners::ListedOwner> m_owners; // one per owner row
    QWidget* m_area = nullptr;
};
