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
#include "contracts/contractrules.h"
#include "contracts/contractunitspanel.h"
#include "contracts/paymentmodepanel.h"
#include "contracts/tenantpicker.h"

class DateBox;
class Grid;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QToolButton;
class QTreeWidget;
class QVBoxLayout;

class Frm合同信息 : public ListScreen {
public:
    explicit Frm合同信息(QWidget* parent = nullptr);

    // Left column
    QComboBox* Combo1 = nullptr; // 商场
    QPushButton* showListButton = nullptr; // Command28 "▶" "显示合同列表"
    QPushButton* hideListButton = nullptr; // Command29 "◀" "隐藏合同列表"
    QFrame* leftColumn = nullptr;          // Picture5: the office, the tree and the state filters
    QTreeWidget* TreeView1 = nullptr;      // the office's contracts under the chosen state
    QRadioButton* Option2[8] = {};         // "合同状态": 0 履行中, 1 已中止, 2 未提交, 3 审批中, 4 待签定,
                                           // 5 待生效, 6 审批未通过, 7 全部
    // Button bar
    QFrame* Picture1 = nullptr; // the button bar
    QComboBox* Combo6 = nullptr;  // "定位": 按客户名称 / 按单元名称
    QLineEdit* Text13 = nullptr;  // "值": the text searched for
    QPushButton* Command4 = nullptr;  // "查询" / "下一个"
    QPushButton* Command1 = nullptr;  // "新增" / "取消"
    QPushButton* Command2 = nullptr;  // "确定"
    QPushButton* Command9 = nullptr;  // "提交", or the route once submitted
    QPushButton* Command3 = nullptr;  // "删除"
    QPushButton* voidButton = nullptr; // Command10 "作废"
    QPushButton* Command30 = nullptr; // "合同文本生成"
    QPushButton* closeButton = nullptr; // Command6 "退出"
    QStatusBar* operatorStatus = nullptr; // StatusBar1
    // Contract page
    QFrame* Picture2 = nullptr;     // the right area around the page
    QFrame* contractPage = nullptr; // Picture3
    // 0 合同名称, 1 合同编号, 2 承租方, 3 承租商铺, 4 租赁面积, 5 合同金额, 6 and 7 承租期 from and to,
    // 9 承租方签字人, 10 本方经办人, 11 签订日期, 12 中止日期, 14 生效日期, 15 中止原因, 16 正式合同编号;
    // 8 is the main-terms box below, 13 does not exist
    QLineEdit* Text1[17] = {};
    QPlainTextEdit* Text1_8 = nullptr; // "主要条款"
    QCheckBox* Check1 = nullptr; // 采用自动编号
    QLabel* Label1_17 = nullptr; // the lease length ("共承租  天")
    QLabel* Label1_18 = nullptr; // the contract's state ("合同状态：")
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
    contracts::ContractAttachments* Frame3 = nullptr; // the attachments ("合同资料")
    // Status frame
    QGroupBox* Frame1 = nullptr;      // "合同状态信息"
    QCheckBox* Check2 = nullptr; // 签定即生效
    QPushButton* Command18 = nullptr; // "合同签订" / "合同生效"
    QPushButton* Command19 = nullptr; // "合同中止"
    // The route panel: the contract's steps with the decisions taken so far.
    QFrame* Picture10 = nullptr; // the route panel
    Grid* MSFlexGrid1 = nullptr;      // the steps
    QPushButton* Command27 = nullptr; // closes the route panel
    // The panels laid over the screen.
    contracts::ContractUnitsPanel* Picture8 = nullptr;  // the leased units
    contracts::TenantPicker* Picture9 = nullptr;        // the tenant choice
    contracts::PaymentModePanel* Picture12 = nullptr;   // the payment modes
    contracts::BaseRentPanel* Picture13 = nullptr;      // the base-rent tiers

    // List and loading
    void Combo1_Click();
    void TreeView1_NodeClick(const QString& key);
    void 合同界面清空();
    void Command4_Click(); // 查询 / 下一个
    void Command28_Click();
    void Command29_Click();
    // Record
    void Command1_Click(); // 新增 / 取消
    void Check1_Click();
    void Command2_Click(); // 确定
    void Command3_Click(); // 删除
    void Command6_Click(); // 退出
    void Command9_Click(); // 提交, or the route's steps once submitted
    void Text1_Change(int index);
    void Command16_Click(); // the tenant panel
    void Command5_Click();  // the units panel
    void Command7_Click();  // the fee standards of the contract
    void Command20_Click(); // the payment-mode panel
    void Command35_Click(); // the base-rent panel
    void Command17_Click(); // the main terms as the template
    void Command30_Click(); // the contract document
    // Signing
    void Command18_Click();
    void Command19_Click();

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
    void buildLeft();
    void buildBar();
    void buildPage();
    void buildStatusFrame(QVBoxLayout* page);
    void bindPage();
    void showContract(const contracts::ContractHeader& c);
    void applyCommands(const contracts::ContractHeader& c);
    QString officeCode() const;
    bool isNewMode() const;
    contracts::ContractForm typedForm() const;

    // The page's boxes: shown from a stored contract, read back as typed.
    RecordBinder<contracts::ContractForm> m_page;
    QList<qint64> m_buildings;
    int m_searchPos = 0;
    bool m_searchNext = false; // Command4 goes on to the next match ("下一个") instead of searching anew ("查询")
    bool m_submits = true;     // Command9 submits ("提交"); otherwise it shows the route, with the caption it has then
    bool m_signs = true;       // Command18 signs ("合同签订"); otherwise it puts the contract in force ("合同生效")
};
