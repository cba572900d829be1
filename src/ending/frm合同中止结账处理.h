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
    Decimal 总金额(const settlement::PeriodTerms& terms) const;

    const settlement::Worksheet& sheet() const { return m_sheet; }
    qint64 savedClaimId() const { return m_claimId; }
    QString BuildingRangeList() const;

    QComboBox *Combo1, *Combo2, *Combo3, *Combo4, *Combo5, *Combo8, *Combo9;
    QTreeWidget* TreeView1;
    QGroupBox* Frame1;
    QLineEdit* Text1[8];
    QLineEdit* Text2[3];
    QLineEdit* Text3;
    Grid *MSFlexGrid1, *MSFlexGrid2, *MSFlexGrid3, *MSFlexGrid4;
    QTabBar* TabStrip1;
    QStackedWidget* m_panels;
    QWidget *Picture1, *Picture2;
    OverlayPanel* Picture3;
    QLabel* Picture4;
    QCheckBox *Check1, *Check6;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7, *Command8;
    QLabel *Label18, *Label19;
    QStatusBar* StatusBar1;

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
