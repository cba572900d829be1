#pragma once
// The early settlement of a terminated contract: the user chooses an office and one of
// its terminated, unsettled contracts, computes the settlement list ("结账"), corrects
// amounts due by hand, chooses the receipt of the make-up and the payee of the refund,
// saves the refund claim and confirms ("结账确定"). The figures are
// ending/settlementrules.h and settlementsheet.h, the SQL settlementdata.h.
//
// The screen wires its panels: the office and its ended contracts, the chosen contract
// with its fee periods, the settlement list with its editor, the receipt page, the
// refund claim page and the payee's bank account over the screen. It holds what they
// share: the worksheet computed (and whether it was), the fee items' accounts, the
// refund claim saved, the two tabs and the commands on the whole settlement.
#include <QWidget>

#include "ending/settlementdata.h"

class EndedContractList;
class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QStatusBar;
class QTabBar;
class QTreeWidgetItem;
class QVBoxLayout;
class RefundAccountPanel;
class SettlementContractFrame;
class SettlementLineList;
class SettlementReceiptPage;
class SettlementRefundPage;

class frm合同中止结账处理 : public QWidget {
public:
    explicit frm合同中止结账处理(QWidget* parent = nullptr);

    // Handlers, public so that a test drives them as a user would.
    void officeChosen();                          // Combo1
    void contractClicked(QTreeWidgetItem* node);  // TreeView1_NodeClick
    void settleClicked();                         // Command1: 结账
    void pageTabClicked();                        // TabStrip1
    void printReceiptClicked();                   // Command4: 票据打印
    void bankClicked();                           // Command5: 开户银行信息
    void printVoucherClicked();                   // Command8: 凭证打印
    void confirmClicked();                        // Command3: 结账确定

    // Rebuilds FeeItemAccounts from the fee items and the chart of accounts.
    void 对应科目();

    const ending::settlement::Worksheet& sheet() const { return m_sheet; }
    qint64 savedClaimId() const { return m_claimId; }

    QList<ending::settlement::FeeItemAccount> FeeItemAccounts;

private:
    // Controls by role, the control name beside each.
    QLabel* computingNote;      // Picture4 "正在做结账计算,请稍等......"
    QStatusBar* operatorStatus; // StatusBar1
    QTabBar* m_pageTabs;         // TabStrip1: "收款及票据打印处理" / "退款凭证"
    QStackedWidget* m_panels;    // the pages under TabStrip1
    QCheckBox* m_oneClaimEach;   // Check1: "退款凭证采用一事一报格式"
    QPushButton* m_confirm;      // Command3: confirm: "结账确定"
    QPushButton* m_printReceipt; // Command4: print the receipt: "票据打印"
    QPushButton* m_printVoucher; // Command8: print the refund voucher: "凭证打印"

    // Puts the focus in the box a confirmation refusal names.
    void focusConfirmBox(ending::settlement::ConfirmBox box);
    void buildUi();
    void buildSettlementList(QVBoxLayout* right);
    void buildBottomCommands(QVBoxLayout* right);
    void connectSignals();
    void clearContract();
    void showSheet();
    void updateButtons();

    EndedContractList* m_contractList = nullptr;        // Combo1, TreeView1
    SettlementContractFrame* m_contractFrame = nullptr; // Frame1
    SettlementLineList* m_settlementLines = nullptr;    // MSFlexGrid2, Text3
    SettlementReceiptPage* m_receiptPage = nullptr;     // Picture1
    SettlementRefundPage* m_refundPage = nullptr;       // Picture2
    RefundAccountPanel* m_bankPanel = nullptr;          // Picture3

    ending::settlement::Worksheet m_sheet;
    bool m_computed = false;
    qint64 m_claimId = 0;
    QString m_claimNumber;
};
