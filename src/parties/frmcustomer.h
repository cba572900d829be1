#pragma once
// The customer screen (商户信息): office choice, the office's customer list with
// its search, and the details panel over the list for one customer (locking the list
// while it is open), with the rename frame within it. The screen keeps the customers
// it listed, one per list row; the panel and the frame are their own classes.
#include "common/fields.h"
#include "common/listscreen.h"

#include "parties/customerdetailspanel.h"
#include "parties/customerrenameframe.h"
#include "parties/customers.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QVBoxLayout;

class frm客户信息 : public ListScreen {
public:
    explicit frm客户信息(QWidget* parent = nullptr);

    // Office and list
    CodedCombo* officeChoice = nullptr;  // Combo5
    Grid* customerList = nullptr;        // MSFlexGrid1
    QWidget* toolStrip = nullptr;        // Picture1
    QComboBox* searchBy = nullptr;       // Combo6
    QLineEdit* searchText = nullptr;     // Text13
    QPushButton* searchButton = nullptr; // Command4 查询
    QPushButton* addButton = nullptr;    // Command1 新增
    QPushButton* editButton = nullptr;   // Command14 修改
    QPushButton* deleteButton = nullptr; // Command3 删除
    QPushButton* exitButton = nullptr;   // Command6 退出
    QStatusBar* statusBar = nullptr;

    // The details panel (Picture3) and the rename frame within it (Frame2); the boxes
    // of theirs that a user (and a test) types into first.
    CustomerDetailsPanel* detailsPanel = nullptr;
    CustomerRenameFrame* renameFrame = nullptr;
    QCheckBox* autoNumber = nullptr;         // Check1
    QLineEdit* companyNo = nullptr;          // Text20
    QLineEdit* companyName = nullptr;        // Text1
    QLineEdit* englishName = nullptr;        // Text3
    QLineEdit* companyContact = nullptr;     // Text11
    CodedCombo* companyAttribute = nullptr;  // Combo3
    QLineEdit* renameOldName = nullptr;      // Text22
    QLineEdit* renameNewName = nullptr;      // Text23
    QLineEdit* renameNewEnglish = nullptr;   // Text24
    QLineEdit* renameDate = nullptr;         // Text25
    QComboBox* renameCategory = nullptr;     // Combo7
    Grid* contractList = nullptr;            // MSFlexGrid2
    QPushButton* renameSaveButton = nullptr; // Command7
    QPushButton* renameAgainButton = nullptr; // Command10

    // Handlers (also driven by tests)
    void officeChosen();
    void 客户列表刷新();
    void 文本框清空();
    void addCustomer(); // 新增
    void autoNumberClicked();
    void editCustomer();   // 修改 (load for editing)
    void saveCustomer();   // 保存
    void removeCustomer(); // 删除
    void search();         // 查询
    void listClicked();
    void listDoubleClicked();
    void closePanel();
    void chooseType(bool company);
    // Rename (the rename frame's handlers)
    void openRename();             // 更名处理
    void saveRenaming();           // 保存 the rename
    void changeContractTenants();  // 修改合同承租方
    void leaveRename();            // 退出更名
    void renameAgain();            // 再次更名
    void changeParkingCustomers(); // 修改停车登记客户
    void toggleContract(int row);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildOfficeStrip(QVBoxLayout* root);
    void buildCustomerList(QVBoxLayout* root);
    void buildDetailsPanel();
    void wireUp();
    void renamed(const customers::Change& change);
    void writeListRow(int row, const customers::Customer& c);
    void fitPanel();
    void openPanel();
    int currentCustomerRow() const;
    // The kept customer of a list row, and its id (row data); nullptr / 0 for none.
    const customers::ListRow* listedAt(int row) const;
    qint64 listedId(int row) const;
    bool hasCustomerRows() const;

    qint64 m_editId = 0;
    QList<customers::ListRow> m_rows; // the listed customers, one per list row
    QWidget* m_listArea = nullptr;
};
