#pragma once
// The customer screen's details panel ("Picture3", 商户详细信息) over the list: the
// kind of customer, the company frame or the person frame with one customer's record,
// the attribute colour samples and the rename frame. The panel fills its boxes from a
// record and reads them back; the screen wires its commands.
#include "common/binder.h"
#include "common/overlaypanel.h"

#include "parties/customers.h"

class CodedCombo;
class CustomerRenameFrame;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class CustomerDetailsPanel : public OverlayPanel {
public:
    explicit CustomerDetailsPanel(QWidget* listArea);

    // The attributes of customers (both attribute boxes: "无" first, then "number name").
    void loadAttributes();
    // The fixed nature and industry lists; rebuilding keeps what each box shows.
    void fillFixedLists();
    // Shows the company frame or the person frame (and hides the rename frame).
    void chooseType(bool company);
    bool companyChosen() const;
    void showCustomer(const customers::Customer& c);
    // A new customer (新增商户 shown; the screen has emptied the boxes): both kinds open,
    // the numbers automatic, the chosen kind's frame shown, 更名处理 off and 保存 on.
    void startNew();
    // A click on the tick while a new customer is entered: both number boxes read
    // "自动编号" (read only) or are emptied for typing, the chosen kind's box focused.
    void followAutoNumber();
    customers::Customer readCustomer() const;

    QRadioButton* customerType[2] = {}; // Option1(0) 单位, Option1(1) 个人
    QCheckBox* autoNumber = nullptr;    // Check1
    QLabel* title = nullptr;            // Label10 新增商户
    QPushButton* save = nullptr;        // Command2
    QPushButton* rename = nullptr;      // Command5
    QPushButton* closeButton = nullptr; // Command12

    QGroupBox* companyFrame = nullptr;        // Frame1
    QLineEdit* companyNo = nullptr;           // Text20
    QLineEdit* companyName = nullptr;         // Text1
    QLineEdit* signName = nullptr;            // Text2
    QLineEdit* englishName = nullptr;         // Text3
    CodedCombo* companyAttribute = nullptr;   // Combo3
    QComboBox* natureChoice = nullptr;        // Combo1
    QComboBox* industryChoice = nullptr;      // Combo2
    QLineEdit* capital = nullptr;             // Text4
    QLineEdit* enterpriseCode = nullptr;      // Text5
    QLineEdit* legalPerson = nullptr;         // Text6
    QLineEdit* registeredAddress = nullptr;   // Text7
    QLineEdit* taxNo = nullptr;               // Text26
    QLineEdit* bank = nullptr;                // Text27
    QPlainTextEdit* companyBusiness = nullptr; // Text8
    QLineEdit* staffCount = nullptr;          // Text9
    QLineEdit* companyPhone = nullptr;        // Text10
    QLineEdit* companyContact = nullptr;      // Text11
    QPlainTextEdit* companyRemark = nullptr;  // Text12

    QGroupBox* personFrame = nullptr;         // Frame3
    QLineEdit* personNo = nullptr;            // Text19
    QLineEdit* personName = nullptr;          // Text14
    QLineEdit* personPhone = nullptr;         // Text15
    QLineEdit* idCardNo = nullptr;            // Text16
    CodedCombo* personAttribute = nullptr;    // Combo4
    QPlainTextEdit* personBusiness = nullptr; // Text17
    QPlainTextEdit* personRemark = nullptr;   // Text18

    QLabel* attributeSample[2] = {}; // Label9(0), Label9(1)
    CustomerRenameFrame* renameFrame = nullptr; // Frame2

private:
    void buildHead();
    void buildCompanyFrame();
    void buildPersonFrame();
    void buildButtons();
    void bindBoxes();
    void paintSample(int which);

    RecordBinder<customers::Customer> m_companyBinder, m_personBinder;
};
