#pragma once
// The contract screen (合同信息): the office's contract tree with its state filters
// and search on the left, the contract page on the right (the record on a binder,
// signing and termination), and the parts with handlers of their own: the
// attachments, the leased units, the tenant choice, the payment modes and the
// base-rent tiers.
//
// Handlers are public so that tests drive the screen as a leasing user would.
#include <QHash>
#include <QList>
#include <QWidget>

#include "common/binder.h"
#include "common/listscreen.h"
#include "contracts/baserentpanel.h"
#include "contracts/contractattachments.h"
#include "contracts/contractlistpanel.h"
#include "contracts/contractrules.h"
#include "contracts/contractstatusframe.h"
#include "contracts/contractunitspanel.h"
#include "contracts/paymentmodepanel.h"
#include "contracts/tenantpicker.h"

class DateBox;
class Grid;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QToolButton;
class QVBoxLayout;

class Frm合同信息 : public ListScreen {
public:
    explicit Frm合同信息(QWidget* parent = nullptr);

    // Left column
    contracts::ContractListPanel* m_list = nullptr; // Picture5: the office, the tree and the state filters, and the search
    QPushButton* showListButton = nullptr; // Command28 "▶" "显示合同列表"
    QPushButton* hideListButton = nullptr; // Command29 "◀" "隐藏合同列表"
    // Button bar
    QFrame* m_buttonBar = nullptr;         // Picture1: the button bar
    QPushButton* m_addNew = nullptr;       // Command1: "新增" / "取消"
    QPushButton* m_confirm = nullptr;      // Command2: "确定"
    QPushButton* m_submit = nullptr;       // Command9: "提交", or the route once submitted
    QPushButton* m_delete = nullptr;       // Command3: "删除"
    QPushButton* voidButton = nullptr;     // Command10 "作废"
    QPushButton* m_makeDocument = nullptr; // Command30: "合同文本生成"
    QPushButton* closeButton = nullptr;    // Command6 "退出"
    QStatusBar* operatorStatus = nullptr;  // StatusBar1
    // Contract page
    QFrame* m_pageArea = nullptr;   // Picture2: the right area around the page
    QFrame* contractPage = nullptr; // Picture3
    // 0 合同名称, 1 合同编号, 2 承租方, 3 承租商铺, 4 租赁面积, 5 合同金额, 6 and 7 承租期 from and to,
    // 9 承租方签字人, 10 本方经办人, 11 签订日期, 12 中止日期, 14 生效日期, 15 中止原因, 16 正式合同编号;
    // 8 is the main-terms box below, 13 does not exist
    QLineEdit* m_fields[17] = {};              // Text1
    QPlainTextEdit* m_mainTerms = nullptr;     // Text1_8: "主要条款"
    QCheckBox* m_autoNumber = nullptr;         // Check1: 采用自动编号
    QLabel* m_leaseLength = nullptr;           // Label1_17: the lease length ("共承租  天")
    QPushButton* tenantButton = nullptr;       // Command16 "选择商户": the tenant panel
    QPushButton* unitsButton = nullptr;        // Command5 "租赁商铺信息": the units panel
    QPushButton* feesButton = nullptr;         // Command7 "租赁费用设置": the fee standards
    QPushButton* baseRentButton = nullptr;     // Command35 "基本租金设置": the base-rent panel
    QPushButton* paymentModesButton = nullptr; // Command20 "支付方式设置": the payment-mode panel
    QPushButton* saveTemplateButton = nullptr; // Command17 "主要条款保存为模板"
    // The date boxes Text1(6), (7), (11), (12) and (14); their calendar buttons:
    QHash<int, DateBox*> dateBoxes;
    QToolButton* leaseStartCalendar = nullptr;  // Command13, Text1(6)
    QToolButton* leaseEndCalendar = nullptr;    // Command14, Text1(7)
    QToolButton* signedOnCalendar = nullptr;    // Command15, Text1(11)
    QToolButton* effectiveOnCalendar = nullptr; // Command26, Text1(14)
    QToolButton* endedOnCalendar = nullptr;     // Command12, Text1(12)
    // Attachments
    contracts::ContractAttachments* m_attachments = nullptr; // Frame3: the attachments ("合同资料")
    // Status frame
    contracts::ContractStatusFrame* m_statusFrame = nullptr; // Frame1: "合同状态信息": signing, entry into force, termination
    // The route panel: the contract's steps with the decisions taken so far.
    QFrame* m_routePanel = nullptr;      // Picture10: the route panel
    Grid* m_routeSteps = nullptr;        // MSFlexGrid1: the steps
    QPushButton* m_closeRoute = nullptr; // Command27: closes the route panel
    // The panels laid over the screen.
    contracts::ContractUnitsPanel* m_unitsPanel = nullptr; // Picture8: the leased units
    contracts::TenantPicker* m_tenantPanel = nullptr;      // Picture9: the tenant choice
    contracts::PaymentModePanel* m_paymentModes = nullptr; // Picture12: the payment modes
    contracts::BaseRentPanel* m_baseRent = nullptr;        // Picture13: the base-rent tiers

    // List and loading
    void officeChosen();                      // Combo1
    void contractClicked(const QString& key); // TreeView1_NodeClick
    void 合同界面清空();
    void showListClicked(); // Command28
    void hideListClicked(); // Command29
    // Record
    void addNewClicked();         // Command1: 新增 / 取消
    void autoNumberClicked();     // Check1
    void confirmClicked();        // Command2: 确定
    void deleteClicked();         // Command3: 删除
    void closeClicked();          // Command6: 退出
    void submitClicked();         // Command9: 提交, or the route's steps once submitted
    void fieldChanged(int index); // Text1_Change
    void tenantClicked();         // Command16: the tenant panel
    void unitsClicked();          // Command5: the units panel
    void feesClicked();           // Command7: the fee standards of the contract
    void paymentModesClicked();   // Command20: the payment-mode panel
    void baseRentClicked();       // Command35: the base-rent panel
    void saveTemplateClicked();   // Command17: the main terms as the template
    void makeDocumentClicked();   // Command30: the contract document

    // The contract on screen (0 when none).
    qint64 contractId() const;
    // The tenant's customer number shown in the tenant box (chosen in the tenant panel).
    QString tenantNo() const { return m_tenantNo; }
    void setTenant(const QString& name, const QString& customerNo);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    qint64 m_contractId = 0;
    QString m_tenantNo;
    void buildBar();
    void buildPage();
    void buildStatusFrame(QVBoxLayout* page);
    void bindPage();
    void showContract(const contracts::ContractHeader& c);
    void applyCommands(const contracts::ContractHeader& c);
    QString officeCode() const;
    bool isNewMode() const;
    contracts::ContractForm typedForm() const;
    // The page box a refusal names by its control name ("Text1_4"), or none.
    QWidget* pageBox(const QString& name) const;

    // The page's boxes: shown from a stored contract, read back as typed.
    RecordBinder<contracts::ContractForm> m_page;
    bool m_submits = true;     // Command9 submits ("提交"); otherwise it shows the route, with the caption it has then
};
