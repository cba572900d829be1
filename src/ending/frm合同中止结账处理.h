#pragma once
// The early settlement of a terminated contract: the user chooses an office and one of
// its terminated, unsettled contracts, computes the settlement list ("结账"), corrects
// amounts due by hand, chooses the receipt of the make-up and the payee of the refund,
// saves the refund claim and confirms ("结账确定"). The figures are
// ending/settlementrules.h and settlementsheet.h, the SQL settlementdata.h;
// this class wires the controls.
#include <QWidget>

#include "ending/settlementdata.h"

class Grid;
class OverlayPanel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QStatusBar;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

class frm合同中止结账处理 : public QWidget {
public:
    explicit frm合同中止结账处理(QWidget* parent = nullptr);

    // Handlers, public so that a test drives them as a user would.
    void officeChosen();                          // Combo1
    void contractClicked(QTreeWidgetItem* node);  // TreeView1_NodeClick
    void settleClicked();                         // Command1: 结账
    void settlementLineClicked(int row, int col); // MSFlexGrid2
    void lineEntered();                           // Text3_Enter
    void pageTabClicked();                        // TabStrip1
    void receiptTypeChosen();                     // Combo2
    void noReceiptPrintClicked();                 // Check6
    void receiptBookChosen();                     // Combo5
    void printReceiptClicked();                   // Command4: 票据打印
    void bankClicked();                           // Command5: 开户银行信息
    void saveBankClicked();                       // Command6: 保存 (bank data)
    void closeBankClicked();                      // Command7: 退出 (bank panel)
    void printVoucherClicked();                   // Command8: 凭证打印
    void confirmClicked();                        // Command3: 结账确定

    // The receipt books of the chosen type issued to (or shared with) the department, and
    // the blank sheets of the chosen book.
    void LoadReceiptBooks();
    void LoadReceiptSheets();
    // Rebuilds FeeItemAccounts from the fee items and the chart of accounts.
    void 对应科目();
    // A fee period's amount as the period list shows it, with the lease area Text1(7) shows.
    Decimal 总金额(const contracts::FeePeriod& terms) const;
    // The contract's lease area to the cent, as Text1(7) shows it (0 with no contract).
    Decimal leaseArea() const;
    // The box a confirmation refusal puts the focus in, or none.
    QWidget* confirmBox(settlement::ConfirmBox box) const;

    const settlement::Worksheet& sheet() const { return m_sheet; }
    qint64 savedClaimId() const { return m_claimId; }
    QString BuildingRangeList() const;

    // The members a test reaches, named by role; the control name is beside each.
    QComboBox* m_office;           // Combo1: the office ("选择商场")
    QComboBox* m_receiptType;      // Combo2: the receipt type ("票据类型")
    QComboBox* receiptMethods;     // Combo3 "收款方式"
    QComboBox* refundMethods;      // Combo4 "退款方式"
    QComboBox* m_receiptBook;      // Combo5: the receipt book ("票据簿")
    QComboBox* m_receiptSheet;     // Combo8: the blank sheet of the book ("票据")
    QComboBox* claimMakers;        // Combo9 "制单人" (editable)
    QTreeWidget* m_contracts;      // TreeView1: "已中止商户合同列表": the ended contracts of the office
    QGroupBox* contractFrame;      // Frame1: the chosen contract and its fee periods
    QLineEdit* m_fields[8];        // Text1: 0 合同编号, 1 合同名, 2 合同起始日期, 3 合同中止日期, 4 租赁天数, 5 商户名, 6 租赁商铺, 7 租赁面积
    QLineEdit* m_refundAccount[3]; // Text2: the refund account: 0 名称, 1 银行, 2 账号
    QLineEdit* m_lineEditor;       // Text3: the editor over the settlement list (a row's due text)
    Grid* m_feePeriods;            // MSFlexGrid1: the contract's fee periods, "需结账" ticked
    Grid* m_settlementLines;       // MSFlexGrid2: "结账清单": the settlement lines
    Grid* m_receiptLines;          // MSFlexGrid3: the receipt lines with their accounts
    Grid* m_refundLines;           // MSFlexGrid4: the refund voucher lines
    QTabBar* m_pageTabs;           // TabStrip1: "收款及票据打印处理" / "退款凭证"
    QStackedWidget* m_panels;      // the pages under TabStrip1
    QWidget* receiptPage;          // Picture1: the receipt page
    QWidget* refundPage;           // Picture2: the refund voucher page
    OverlayPanel* m_bankPanel;     // Picture3: "账号信息": the refund account panel
    QLabel* computingNote;         // Picture4 "正在做结账计算,请稍等......"
    QCheckBox* m_oneClaimEach;     // Check1: "退款凭证采用一事一报格式"
    QCheckBox* m_noReceiptPrint;   // Check6: "无需打印票据"
    QPushButton* settleButton;     // Command1 "结账": computes the settlement
    QPushButton* closeButton;      // Command2 "退出"
    QPushButton* m_confirm;        // Command3: confirm: "结账确定"
    QPushButton* m_printReceipt;   // Command4: print the receipt: "票据打印"
    QPushButton* bankButton;       // Command5 "开户银行信息"
    QPushButton* saveBankButton;   // Command6 "保存" (the account panel)
    QPushButton* closeBankButton;  // Command7 "退出" (the account panel)
    QPushButton* m_printVoucher;   // Command8: print the refund voucher: "凭证打印"
    QLabel* receiptBookLabel;      // Label18 "票据簿"
    QLabel* receiptLabel;          // Label19 "票据"
    QStatusBar* operatorStatus;    // StatusBar1

    QList<settlement::FeeItemAccount> FeeItemAccounts;

private:
    void buildUi();
    void buildContractList(QHBoxLayout* main);
    void buildContractFrame(QVBoxLayout* right);
    void buildSettlementList(QVBoxLayout* right);
    void buildReceiptPanel();
    void buildRefundPanel();
    void buildBottomCommands(QVBoxLayout* right);
    void buildBankPanel();
    void setupGrids();
    void connectSignals();
    void clearContract();
    void showSheet();
    void updateButtons();
    bool receiptRecorded() const;
    void placeEditor(int row);
    QString contractNo() const;

    QList<qint64> m_buildings;
    QList<settlement::PeriodListLine> m_lines;
    std::optional<settlement::ContractHeader> m_contract;
    settlement::Worksheet m_sheet;
    bool m_computed = false;
    qint64 m_claimId = 0;
    QString m_claimNumber;
    int m_editRow = -1;
};
