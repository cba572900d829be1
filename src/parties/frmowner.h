#pragma once
// The owner screen: the owners of an office, the owner edit panel, the holdings
// panel with the unit picker, and the fee-standard panel of a household account
// (a class of its own, holding the account's standards).
#include "common/binder.h"
#include "common/fields.h"
#include "common/listscreen.h"

#include "parties/frmowner_columns.h"
#include "parties/ownerfeepanel.h"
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

    CodedCombo* officeChoice = nullptr;
    Grid* ownerList = nullptr;
    QPushButton *addButton = nullptr, *editButton = nullptr, *deleteButton = nullptr, *terminateButton = nullptr, *exitButton = nullptr,
                *holdingsButton = nullptr;
    QStatusBar* statusBar = nullptr;

    // Owner edit panel
    QFrame* editPanel = nullptr;
    QLabel* editTitle = nullptr;
    QLineEdit* ownerBoxes[7] = {};
    QCheckBox* autoNumber = nullptr;
    CodedCombo* attributeChoice = nullptr; // "无" first, then "number name" with the colour
    QLabel* attributeSample = nullptr;
    QPushButton *saveOwnerButton = nullptr, *closeEditButton = nullptr;

    // Holdings panel
    QFrame* holdingsPanel = nullptr;
    Grid* holdingList = nullptr;
    QLineEdit* holdingBoxes[9] = {};
    DateBox* holdingDates[9] = {}; // (3) to (8): the date boxes whose texts are holdingBoxes
    QPushButton* pickUnitButton = nullptr;
    QLabel* transferHint = nullptr; // hint strip over the transfer row
    QLabel* holdingMessage = nullptr;
    QLabel* totalArea = nullptr;
    QCheckBox *lettableCheck = nullptr, *keepAdding = nullptr;
    QPushButton *addHoldingButton = nullptr, *saveHoldingButton = nullptr, *transferButton = nullptr, *feesButton = nullptr,
                *leaveHoldingsButton = nullptr;

    // Unit picker
    QFrame* unitPicker = nullptr;
    QLabel* unitPickerTitle = nullptr;
    QTreeWidget* unitPickerTree = nullptr;

    // The fee standard panel (Picture7) and the controls of its that a user (and a test)
    // works first.
    OwnerFeePanel* feePanel = nullptr;
    Grid* feeList = nullptr;                  // MSFlexGrid3
    CodedCombo* feeItemChoice = nullptr;      // Combo3
    QLineEdit* feeRate = nullptr;             // Text3
    QLineEdit* feeDepartment = nullptr;       // Text4
    QLineEdit* feeStart = nullptr;            // Text5
    QPushButton* feeDepartmentButton = nullptr; // Command13
    QPushButton* addFeeButton = nullptr;      // Command16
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
    // Holdings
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

    QString panelOwner() const { return m_panelOwner; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // A transfer being entered ("转让" pressed; the button then cancels it), with its caption.
    void setTransferring(bool on);
    bool m_transferring = false;
    // A new holding being entered ("新增" pressed; the button then cancels it), with its caption.
    void setAddingHolding(bool on);
    bool m_addingHolding = false;
    void buildUi();
    void buildEditPanel(QWidget* host);
    void buildHoldingsPanel(QWidget* host);
    void buildFeePanel();
    void lockList(bool locked);
    void centre(QWidget* panel);
    void paintAttribute();
    void fillUnitTree(const QString& office);
    void refreshHoldings();
    void showTotal();
    void writeOwnerRow(int row, const owners::Owner& o);
    int ownerRow() const;
    // The kept rows of the two lists; nullptr for a row without one.
    owners::ListedOwner* ownerAt(int row);
    const owners::Holding* holdingAt(int row) const;

    QList<owners::ListedOwner> m_owners; // one per owner row
    QList<owners::Holding> m_holdings;   // one per holding row of the panel's owner
    QString m_panelOwner;
    qint64 m_unitId = 0;
    bool m_loadedLettable = false;
    RecordBinder<owners::Owner> m_ownerBinder;
    QWidget* m_area = nullptr;
};
