#pragma once
// "日常收款处理": the cashier finds a payer (contract, household or parking space) in
// the office's payer trees, sees what the payer still owes and ticks the months to
// collect. The payer, the ticks, the receipt lines and the totals live in the
// screen's FrontDeskState; the receipt half works from there.
#include <QList>
#include <QWidget>
#include <memory>

#include "collection/frontdesk.h"
#include "collection/deskchoices.h"
#include "collection/deskreceipt.h"
#include "collection/receiptdispatch.h"
#include <memory>
#include <functional>
#include "collection/deskhistorypanel.h"
#include "collection/deskmergepanel.h"
#include "collection/deskservices.h"

class Grid;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
namespace collection {
class ReceiptPanel;
struct ContractNode;
}

class frm前台收款处理 : public QWidget {
public:
    explicit frm前台收款处理(QWidget* parent = nullptr);

    collection::FrontDeskState& state() { return m_state; }
    collection::PayerType payerType() const { return m_type; }
    // The payer the payer boxes show: the household's 业主表 ID, or the parking payer's
    // ID and kind ("登记" for a rented space's registration, "产权" for an owned space).
    struct ShownPayer {
        QString household;
        QString parkingId;
        QString parkingKind;
    };
    const ShownPayer& shownPayer() const { return m_shown; }
    // Fixed-amount receipts, scan-to-pay, the buyer title library and e-invoices.
    collection::DeskServices& services() { return *m_services; }

    // Handlers, public for the screen's own wiring and for tests.
    void Combo3_Click();           // office chosen
    void Option3_Click(int index); // 4 merchants, 0 households, 1 parking
    void TreeView4_NodeClick(QTreeWidgetItem* node);
    void TreeView1_NodeClick(QTreeWidgetItem* node);
    void TreeView2_NodeClick(QTreeWidgetItem* node);
    void MSFlexGrid1_Click(int row, int col); // grid rows count from 1
    void Check1_Click(bool on);
    void Combo2_Click();
    void Option1_Click();
    void Command222_Click(); // merged contracts
    void Command11_Click();  // merged households
    void Command12_Click();  // load the merged list
    void Command13_Click();
    void Command14_Click();
    void Command26_Click(); // merged parking
    void Command25_Click();
    void Command24_Click();
    void Check7_Click();    // the tenant's other-items receipts
    void Command20_Click(); // collection history
    void Command21_Click(); // locate
    void Command27_Click(); // receipt details
    void Text13_Change();
    void Command1_Click();  // 收款确定
    void Command16_Click(); // 票据打印
    // Receipts of the department left issued but unbooked (a cashier's program that
    // stopped between the two before they were one transaction): named, and voided
    // when the cashier says so. Run when the screen opens.
    void offerUnbookedReceipts();

    // The payer link of the payer shown, and the collection as the confirmation takes it.
    collection::PayerLink payerLink() const;
    collection::CollectionRequest collectionRequest(collection::ConfirmRoad road) const;
    // The other-items receipt stored without printing; false after a refusal.
    bool saveOtherItems();
    // The text an other-items receipt names its payer with.
    QString otherItemsPayer() const;
    // The receipt printer and the invoicing dialog the print button uses.
    void setPrinting(std::unique_ptr<collection::ReceiptPrinter> printer, std::unique_ptr<collection::InvoicingDialog> invoicing);

    QTreeWidget* tree(collection::PayerType t) const;
    // Nodes of a tree in the order they were added (positions from 1 in the locate bar).
    const QList<QTreeWidgetItem*>& nodes(collection::PayerType t) const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildControls();
    void buildPayerColumn(QHBoxLayout* body);
    void buildPayerHeader(QVBoxLayout* right);
    void buildReceivablesFrame(QVBoxLayout* right);
    void buildChargeStrip(QVBoxLayout* right);
    // The panels shown over the receivables (merge lists, history, receipt), and the wiring.
    void buildOverlayPanels();
    void openingLists();
    void buildTree(collection::PayerType t);
    void resetForPayer();
    void loadRows(const collection::Payer& payer);
    void reloadCurrent();
    // Column 6 of an unticked row: the split dialog, then the list read again.
    void splitRow(int row);
    void afterCollection();
    bool scanPaymentMatches();
    void confirmWithEInvoice();
    void fillGrid();
    void showTick(int row);
    void refreshReceipt();
    void placeOverlays();
    // A contract node of the merchant tree: its text as ContractNode::text(), the
    // contract's 座落 as its tag, and its number, counterparty and overdue mark kept.
    QTreeWidgetItem* addContractNode(QTreeWidgetItem* parent, const QString& key, const collection::ContractNode& c);
    QTreeWidgetItem* addNode(collection::PayerType t, QTreeWidgetItem* parent, const QString& key, const QString& text,
                             const QVariant& tag = QVariant());
    QString officeCode() const;
    // Runs a handler's database work; a failure restores the pointer and the grid and
    // says what failed.
    // Runs database work under the busy pointer; a failure shows the lists again and names the step.
    void guarded(const QString& what, const std::function<void()>& work);

    collection::FrontDeskState m_state;
    ShownPayer m_shown;
    collection::PayerType m_type = collection::PayerType::Merchant;
    collection::LocateSearch m_locate;
    QList<collection::ReceiptTypeEntry> m_receiptTypes;
    QList<collection::FeeItemTax> m_feeItems;
    QList<QTreeWidgetItem*> m_nodes[3];
    int m_builtFor[3] = {-1, -1, -1}; // the office (list position) each tree was last built for
    QList<qint64> m_operatorBuildings;
    std::unique_ptr<collection::ReceiptPrinter> m_printer;
    std::unique_ptr<collection::InvoicingDialog> m_invoicing;
    std::unique_ptr<collection::DeskServices> m_services;

public:
    // The controls, by role; the control name beside a role name, or the role beside a
    // control name that tests reach.
    // The payer column.
    QComboBox* Combo3 = nullptr;                 // the management office
    // 4 "商户", 0 "本区域业户", 1 "商户停车收费" (the payer kinds); 2 and 3 are the
    // history panel's "按项目" / "按应收年月" order.
    QRadioButton* Option3[5] = {};
    QLabel* Label5 = nullptr;                    // the payer kind: "收款对象：…"
    QTreeWidget* TreeView4 = nullptr;            // merchants: their contracts
    QTreeWidget* TreeView1 = nullptr;            // households, by building
    QTreeWidget* garageTree = nullptr;           // TreeView2: parking payers, by garage
    QStackedWidget* trees = nullptr;
    QComboBox* Combo9 = nullptr;                 // locate by: "按客户名称" / "按商铺编号"
    QLineEdit* Text13 = nullptr;                 // the value to locate: "值"
    QPushButton* Command21 = nullptr;            // locate: "查询"
    // The payer header, one frame per kind.
    QGroupBox* merchantFrame = nullptr;          // Frame10 "商户信息"
    QGroupBox* householdFrame = nullptr;         // Frame1 "业户概要信息"
    QGroupBox* parkingFrame = nullptr;           // Frame9 "车主（车位产权人）信息"
    QStackedWidget* headers = nullptr;
    // 0 业户地址, 1 业户名称, 2 房屋性质, 3 联系电话, 4 (uncaptioned), 5 车主（车位产权人）,
    // 6 车库名称, 7 车位编号, 8 车牌号, 9 联系电话, 10 合同编号, 11 商户名称, 12 商铺编号,
    // 13 合同状态; all read only.
    QLineEdit* Text2[14] = {};
    QPushButton* mergeContractsButton = nullptr; // Command222 "合并收费" (merchants)
    QPushButton* mergeHouseholdsButton = nullptr; // Command11 "多业户收费"
    QPushButton* mergeParkingButton = nullptr;   // Command26 "合并收费" (parking)
    // The open receivables.
    QGroupBox* receivablesFrame = nullptr;       // Frame3 "应收列表"
    Grid* MSFlexGrid1 = nullptr;                 // the payer's open receivables, ticked to collect
    QRadioButton* Option1[2] = {};               // 0 "按项目排序", 1 "按应收年月排序"
    QCheckBox* Check1 = nullptr;                 // tick every due one: "全部已到期的应收账"
    QPushButton* historyButton = nullptr;        // Command20 "收款情况"
    QGroupBox* chargeFrame = nullptr;            // Frame4 "收费处理"
    // 0 the ticked total ("合计金额", read only), 4 and 5 hidden; 1-3 are the receipt
    // panel's totals.
    QLineEdit* Text1[6] = {};
    QPushButton* receiptButton = nullptr;        // Command27 "下一步    票据信息"
    QPushButton* quitButton = nullptr;           // Command18 "退出日常收费"
    // The panels over the receivables.
    collection::DeskMergePanel* Picture3 = nullptr; // contracts or households merged: "合并收款业户列表"
    QListWidget* List5 = nullptr;                // Picture3's payers
    collection::DeskMergePanel* Picture5 = nullptr; // parking registrations merged: "车位合并收款列表"
    QListWidget* List1 = nullptr;                // Picture5's payers
    collection::DeskHistoryPanel* Picture6 = nullptr; // the payer's collection history
    Grid* MSFlexGrid3 = nullptr;                 // Picture6's history
    QCheckBox* Check7 = nullptr;                 // Picture6's "显示本客户其他收费"
    Grid* MSFlexGrid4 = nullptr;                 // Picture6's other-items receipts
    collection::ReceiptPanel* Picture4 = nullptr; // the receipt details: "票据详细信息"
    // The receipt panel's controls the payer half reads.
    QComboBox* receiptType = nullptr;            // Combo2 "票据类型"
    QComboBox* Combo1 = nullptr;                 // payment method: "收款方式"
    QComboBox* payee = nullptr;                  // Combo7 "收款人"
    QComboBox* issuer = nullptr;                 // Combo6 "开票人"
    QComboBox* Combo10 = nullptr;                // the payment methods of fixed-amount receipts (hidden)
    Grid* MSFlexGrid2 = nullptr;                 // the receipt lines
    QLineEdit* Text5[5] = {};                    // 0 付款人, 1 税号, 2 地址电话, 3 银行账号, 4 备注
    QPushButton* Command1 = nullptr;             // confirm: "收款确定"
    QPushButton* addOtherButton = nullptr;       // Command2 "添加其它项目"
    QPushButton* printButton = nullptr;          // Command16 "票据打印"
    QPushButton* otherItemsButton = nullptr;     // Command4 "开具其他收费项目票据"
};
