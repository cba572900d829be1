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
    QPushButton *Command28 = nullptr, *Command29 = nullptr;
    QFrame* Picture5 = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QRadioButton* Option2[8] = {};
    // Button bar
    QFrame* Picture1 = nullptr;
    QComboBox* Combo6 = nullptr;
    QLineEdit* Text13 = nullptr;
    QPushButton *Command4 = nullptr, *Command1 = nullptr, *Command2 = nullptr, *Command9 = nullptr, *Command3 = nullptr,
                *Command10 = nullptr, *Command30 = nullptr, *Command6 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    // Contract page
    QFrame* Picture2 = nullptr;
    QFrame* Picture3 = nullptr;
    QLineEdit* Text1[17] = {}; // index 8 is the main-terms box below, 13 does not exist
    QPlainTextEdit* Text1_8 = nullptr;
    QCheckBox* Check1 = nullptr; // 采用自动编号
    QLabel *Label1_17 = nullptr, *Label1_18 = nullptr;
    QPushButton *Command16 = nullptr, *Command5 = nullptr, *Command7 = nullptr, *Command35 = nullptr, *Command20 = nullptr,
                *Command17 = nullptr;
    // The date boxes Text1(6), (7), (11), (12) and (14); their calendar buttons:
    QHash<int, DateBox*> dateBoxes;
    QToolButton *Command13 = nullptr, *Command14 = nullptr, *Command15 = nullptr, *Command26 = nullptr, *Command12 = nullptr;
    // Attachments
    contracts::ContractAttachments* Frame3 = nullptr;
    // Status frame
    QGroupBox* Frame1 = nullptr;
    QCheckBox* Check2 = nullptr; // 签定即生效
    QPushButton *Command18 = nullptr, *Command19 = nullptr;
    // The route panel: the contract's steps with the decisions taken so far.
    QFrame* Picture10 = nullptr;
    Grid* MSFlexGrid1 = nullptr;
    QPushButton* Command27 = nullptr;
    // The panels laid over the screen.
    contracts::ContractUnitsPanel* Picture8 = nullptr;
    contracts::TenantPicker* Picture9 = nullptr;
    contracts::PaymentModePanel* Picture12 = nullptr;
    contracts::BaseRentPanel* Picture13 = nullptr;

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
