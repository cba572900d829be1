#pragma once
// The customer screen's details panel ("Picture3", 商户详细信息) over the list: the
// kind of customer, the company frame or the person frame with one customer's record,
// the attribute colour samples and the rename frame. The panel fills its boxes from a
// record and reads them back; it tells the screen of its commands.
#include <functional>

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
    void showCustomer(const parties::customers::Customer& c);
    // A new customer (新增商户 shown; the screen has emptied the boxes): both kinds open,
    // the numbers automatic, the chosen kind's frame shown, 更名处理 off and 保存 on.
    void startNew();
    // A click on the tick while a new customer is entered: both number boxes read
    // "自动编号" (read only) or are emptied for typing, the chosen kind's box focused.
    void followAutoNumber();
    parties::customers::Customer readCustomer() const;

    // A listed customer opened for editing: the kind and the numbering fixed, 新增商户 hidden.
    void startEdit();
    // Both number boxes read only (a listed customer keeps its number).
    void lockNumbers();
    // 保存 and 更名处理 on or off.
    void enableRecordCommands(bool on);
    void hideTitle(); // 新增商户
    bool autoNumbered() const;
    // The chosen kind's name box focused, when a name is wanted.
    void focusName();
    // The number a new customer was given, in the chosen kind's number box.
    void showNumber(const QString& number);
    // A customer renamed while it is open: its kind ticked and its record shown.
    void showRenamed(const parties::customers::Customer& c);
    // The rename frame opened on a listed customer: the record's frames hidden, 保存
    // and 更名处理 off.
    void openRename(const parties::customers::ListRow& customer);
    // The rename frame left: the chosen kind's frame back, 保存, 更名处理 and 关闭 on.
    void leaveRename();

    // Told when the user presses 保存, 更名处理 or 关闭, and clicks the automatic number's tick.
    std::function<void()> onSave, onRename, onCloseButton, onAutoNumberClicked;
    // Told by the rename frame: a rename is stored (inside its save); the user leaves it.
    std::function<void(const parties::customers::Change& change)> onRenamed;
    std::function<void()> onLeaveRename;

private:
    QRadioButton* m_customerType[2] = {}; // Option1(0) 单位, Option1(1) 个人
    QCheckBox* m_autoNumber = nullptr;    // Check1
    QLabel* m_title = nullptr;            // Label10 新增商户
    QPushButton* m_save = nullptr;        // Command2
    QPushButton* m_rename = nullptr;      // Command5
    QPushButton* m_closeButton = nullptr; // Command12

    QGroupBox* m_companyFrame = nullptr;        // Frame1
    QLineEdit* m_companyNo = nullptr;           // Text20
    QLineEdit* m_companyName = nullptr;         // Text1
    QLineEdit* m_signName = nullptr;            // Text2
    QLineEdit* m_englishName = nullptr;         // Text3
    CodedCombo* m_companyAttribute = nullptr;   // Combo3
    QComboBox* m_natureChoice = nullptr;        // Combo1
    QComboBox* m_industryChoice = nullptr;      // Combo2
    QLineEdit* m_capital = nullptr;             // Text4
    QLineEdit* m_enterpriseCode = nullptr;      // Text5
    QLineEdit* m_legalPerson = nullptr;         // Text6
    QLineEdit* m_registeredAddress = nullptr;   // Text7
    QLineEdit* m_taxNo = nullptr;               // Text26
    QLineEdit* m_bank = nullptr;                // Text27
    QPlainTextEdit* m_companyBusiness = nullptr; // Text8
    QLineEdit* m_staffCount = nullptr;          // Text9
    QLineEdit* m_companyPhone = nullptr;        // Text10
    QLineEdit* m_companyContact = nullptr;      // Text11
    QPlainTextEdit* m_companyRemark = nullptr;  // Text12

    QGroupBox* m_personFrame = nullptr;         // Frame3
    QLineEdit* m_personNo = nullptr;            // Text19
    QLineEdit* m_personName = nullptr;          // Text14
    QLineEdit* m_personPhone = nullptr;         // Text15
    QLineEdit* m_idCardNo = nullptr;            // Text16
    CodedCombo* m_personAttribute = nullptr;    // Combo4
    QPlainTextEdit* m_personBusiness = nullptr; // Text17
    QPlainTextEdit* m_personRemark = nullptr;   // Text18

    QLabel* m_attributeSample[2] = {}; // Label9(0), Label9(1)
    CustomerRenameFrame* m_renameFrame = nullptr; // Frame2

    void buildHead();
    void buildCompanyFrame();
    void buildPersonFrame();
    void buildButtons();
    void bindBoxes();
    void paintSample(int which);

    RecordBinder<parties::customers::Customer> m_companyBinder, m_personBinder;
};
