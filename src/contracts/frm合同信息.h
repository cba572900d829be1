#pragma once
// The contract screen (合同信息): the office's contract tree with its state filters
// and search on the left, the contract page on the right (the record on a binder,
// its attachments, signing and termination), the button bar below it, and the panels
// laid over the screen: the leased units, the tenant choice, the payment modes and the
// base-rent tiers. The screen wires them, keeps the contract on screen and the mode,
// and runs the record's commands (new, save, delete, submit) across them.
//
// Handlers are public so that tests drive the screen as a leasing user would.
#include <QWidget>

#include "common/listscreen.h"
#include "contracts/baserentpanel.h"
#include "contracts/contractactionbar.h"
#include "contracts/contractlistpanel.h"
#include "contracts/contractpage.h"
#include "contracts/contractrules.h"
#include "contracts/contractunitspanel.h"
#include "contracts/paymentmodepanel.h"
#include "contracts/routepanel.h"
#include "contracts/tenantpicker.h"

class QFrame;
class QStatusBar;

class Frm合同信息 : public ListScreen {
public:
    explicit Frm合同信息(QWidget* parent = nullptr);

    // List and loading
    void officeChosen();                      // Combo1
    void contractClicked(const QString& key); // TreeView1_NodeClick
    void 合同界面清空();
    // Record
    void addNewClicked();       // Command1: 新增 / 取消
    void confirmClicked();      // Command2: 确定
    void deleteClicked();       // Command3: 删除
    void closeClicked();        // Command6: 退出
    void submitClicked();       // Command9: 提交, or the route's steps once submitted
    void tenantClicked();       // Command16: the tenant panel
    void unitsClicked();        // Command5: the units panel
    void paymentModesClicked(); // Command20: the payment-mode panel
    void baseRentClicked();     // Command35: the base-rent panel
    void makeDocumentClicked(); // Command30: the contract document

    // The contract on screen (0 when none).
    qint64 contractId() const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // Controls by role, the control name beside each.
    QStatusBar* operatorStatus = nullptr; // StatusBar1

    // Left column and button bar
    contracts::ContractListPanel* m_list = nullptr; // Picture5: the office, the tree and the state filters, and the search
    contracts::ContractActionBar* m_bar = nullptr;  // Picture1: the list toggle, the search and the record's commands
    // Contract page
    QFrame* m_pageArea = nullptr;              // Picture2: the right area around the page
    contracts::ContractPage* m_page = nullptr; // Picture3: the contract's boxes, its attachments and its status frame
    // The panels laid over the screen.
    contracts::ContractUnitsPanel* m_unitsPanel = nullptr; // Picture8: the leased units
    contracts::TenantPicker* m_tenantPanel = nullptr;      // Picture9: the tenant choice
    contracts::PaymentModePanel* m_paymentModes = nullptr; // Picture12: the payment modes
    contracts::BaseRentPanel* m_baseRent = nullptr;        // Picture13: the base-rent tiers
    // Picture10 on the page: the contract's route steps with the decisions taken so far
    // (MSFlexGrid1) and its close button (Command27), shown by "流转信息".
    contracts::RoutePanel m_route;

    qint64 m_contractId = 0;
    void showContract(const contracts::ContractHeader& c);
    void applyCommands(const contracts::ContractHeader& c);
    QString officeCode() const;
    bool isNewMode() const;
    contracts::ContractForm typedForm() const;
};
