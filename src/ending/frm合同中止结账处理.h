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
    void Combo1_Click();
    void TreeView1_NodeClick(QTreeWidgetItem* node);
    void Command1_Click(); // 结账
    void MSFlexGrid2_Click(int row, int col);
    void Text3_Enter();
    void TabStrip1_Click();
    void Combo2_Click();
    void Check6_Click();
    void Combo5_Click();
    void Command4_Click(); // 票据打印
    void Command5_Click(); // 开户银行信息
    void Command6_Click(); // 保存 (bank data)
    void Command7_Click(); // 退出 (bank panel)
    void Command8_Click(); // 凭证打印
    void Command3_Click(); // 结账确定

    // The receipt books of the chosen type issued to (or shared with) the department, and
    // the blank sheets of the chosen book.
    void LoadReceiptBooks();
    void LoadReceiptSheets();
    // Rebuilds FeeItemAccounts from the fee items and the chart of accounts.
    void 对应科目();
    // A fee period's amount as the period list shows it, the area read from Text1(7).
    Decimal 总金额(const contracts::FeePeriod& terms) const;

    const settlement::Worksheet& sheet() const { return m_sheet; }
    qint64 savedClaimId() const { return m_claimId; }
    QString BuildingRangeList() const;

    // The members a test reaches keep their control names; the role is beside each.
    QComboBox* Combo1;       // the office ("选择商场")
    QComboBox* Combo2;       // the receipt type ("票据类型")
    QComboBox* receiptMethods; // Combo3 "收款方式"
    QComboBox* refundMethods;  // Combo4 "退款方式"
    QComboBox* Combo5;       // the receipt book ("票据簿")
    QComboBox* Combo8;       // the blank sheet of the book ("票据")
    QComboBox* claimMakers;  // Combo9 "制单人" (editable)
    QTreeWidget* TreeView1;  // "已中止商户合同列表": the ended contracts of the office
    QGroupBox* contractFrame; // Frame1: the chosen contract and its fee periods
    QLineEdit* Text1[8];     // 0 合同编号, 1 合同名, 2 合同起始日期, 3 合同中止日期, 4 租赁天数, 5 商户名, 6 租赁商铺, 7 租赁面积
    QLineEdit* Text2[3];     // the refund account: 0 名称, 1 银行, 2 账号
    QLineEdit* Text3;        // the editor over the settlement list (a row's due text)
    Grid* MSFlexGrid1;       // the contract's fee periods, "需结账" ticked
    Grid* MSFlexGrid2;       // "结账清单": the settlement lines
    Grid* MSFlexGrid3;       // the receipt lines with their accounts
    Grid* MSFlexGrid4;       // the refund voucher lines
    QTabBar* TabStrip1;      // "收款及票据打印处理" / "退款凭证"
    QStackedWidget* m_panels; // the pages under TabStrip1
    QWidget* receiptPage;    // Picture1: the receipt page
    QWidget* refundPage;     // Picture2: the refund voucher page
    OverlayPanel* Picture3;  // "账号信息": the refund account panel
    QLabel* computingNote;   // Picture4 "正在做结账计算,请稍等......"
    QCheckBox* Check1;       // "退款凭证采用一事一报格式"
    QCheckBox* Check6;       // "无需打印票据"
    QPushButton* settleButton;    // Command1 "结账": computes the settlement
    QPushButton* closeButton;     // Command2 "退出"
    QPushButton* Command3;        // confirm: "结账确定"
    QPushButton* Command4;        // print the receipt: "票据打印"
    QPushButton* bankButton;      // Command5 "开户银行信息"
    QPushButton* saveBankButton;  // Command6 "保存" (the account panel)
    QPushButton* closeBankButton; // Command7 "退出" (the account panel)
    QPushButton* Command8;        // print the refund voucher: "凭证打印"
    QLabel* receiptBookLabel;     // Label18 "票据簿"
    QLabel* receiptLabel;         // Label19 "票据"
    QStatusBar* operatorStatus;   // StatusBar1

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
