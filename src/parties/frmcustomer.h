#pragma once
// The customer screen (商户信息): office choice, the office's customer list with
// its search, a details panel over the list for one customer (locking the list while
// it is open), and the rename frame within it.
#include "common/binder.h"
#include "common/listscreen.h"

#include "parties/customers.h"

class CodedCombo;
class DateBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QStatusBar;

class frm客户信息 : public ListScreen {
public:
    explicit frm客户信息(QWidget* parent = nullptr);

    // Office and list
    CodedCombo* officeChoice = nullptr;
    Grid* customerList = nullptr;
    QWidget* toolStrip = nullptr; // tool strip
    QComboBox* searchBy = nullptr;
    QLineEdit* searchText = nullptr;
    QPushButton* searchButton = nullptr; // 查询
    QPushButton* addButton = nullptr;    // 新增
    QPushButton* editButton = nullptr;   // 修改
    QPushButton* deleteButton = nullptr; // 删除
    QPushButton* exitButton = nullptr;   // 退出
    QStatusBar* statusBar = nullptr;

    // Details panel
    OverlayPanel* detailsPanel = nullptr;
    QRadioButton* customerType[2] = {};
    QCheckBox* autoNumber = nullptr;
    QLabel* panelTitle = nullptr;
    QPushButton* saveButton = nullptr;   // 保存
    QPushButton* renameButton = nullptr; // 更名处理
    QPushButton* closeButton = nullptr;  // 关闭
    QGroupBox* companyFrame = nullptr;   // company
    QGroupBox* personFrame = nullptr;    // individual
    QLineEdit *companyNo = nullptr, *companyName = nullptr, *signName = nullptr, *englishName = nullptr, *capitalBox = nullptr,
              *enterpriseCodeBox = nullptr, *legalPerson = nullptr, *registeredAddress = nullptr, *taxNoBox = nullptr, *bank = nullptr,
              *staffCountBox = nullptr, *companyPhone = nullptr, *companyContact = nullptr;
    QPlainTextEdit *companyBusiness = nullptr, *companyRemark = nullptr;
    QComboBox *natureChoice = nullptr, *industryChoice = nullptr;
    CodedCombo *companyAttribute = nullptr, *personAttribute = nullptr; // "无" first, then "number name"
    QLabel* attributeSample[2] = {};
    QLineEdit *personNo = nullptr, *personName = nullptr, *personPhone = nullptr, *idCardNo = nullptr;
    QPlainTextEdit *personBusiness = nullptr, *personRemark = nullptr;

    // Rename frame
    QGroupBox* renameFrame = nullptr;
    QLineEdit *renameNo = nullptr, *renameOldName = nullptr, *renameNewName = nullptr, *renameNewEnglish = nullptr;
    DateBox* renameDateBox = nullptr; // the change date, with its calendar
    QLineEdit* renameDate = nullptr;  // its text
    QComboBox* renameCategory = nullptr;
    Grid* contractList = nullptr;
    QPushButton *renameSaveButton = nullptr, *contractTenantButton = nullptr, *renameExitButton = nullptr, *renameAgainButton = nullptr,
                *parkingButton = nullptr;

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
    // Rename
    void openRename();             // 更名处理
    void saveRenaming();           // 保存 the rename
    void changeContractTenants();  // 修改合同承租方
    void leaveRename();            // 退出更名
    void renameAgain();            // 再次更名
    void changeParkingCustomers(); // 修改停车登记客户
    void toggleContract(int row);

    qint64 renameCustomerId = 0;
    bool renameOnRecord = false;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildUi();
    void buildOfficeStrip(QVBoxLayout* root);
    void buildCustomerList(QVBoxLayout* root);
    QVBoxLayout* buildDetailsHead();
    void buildCompanyFrame();
    void buildPersonFrame();
    void buildRenameFrame();
    void buildPanelButtons(QVBoxLayout* panel);
    void wireUp();
    void bindBoxes();
    void fillFixedLists();
    void loadAttributes();
    void paintSample(int which);
    void fillPanel(const customers::Customer& c);
    customers::Customer readPanel() const;
    void writeListRow(int row, const customers::Customer& c);
    void fitColumns(Grid* g, int row, int firstCol, int lastCol, int extraTwips);
    void fitPanel();
    void openPanel();
    int currentCustomerRow() const;
    // The kept customer of a list row, and its id (row data); nullptr / 0 for none.
    const customers::ListRow* listedAt(int row) const;
    qint64 listedId(int row) const;
    bool hasCustomerRows() const;

    qint64 m_editId = 0;
    QList<customers::ListRow> m_rows;         // the listed customers, one per list row
    QList<customers::ContractRow> m_contracts; // the rename frame's contracts, one per row
    QList<bool> m_ticked;                      // which of them are ticked
    RecordBinder<customers::Customer> m_companyBinder, m_personBinder;
    QWidget* m_listArea = nullptr;
};
