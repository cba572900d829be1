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
    void chooseOffice();                              // Combo3: office chosen
    void choosePayerKind(int index);                  // Option3: 4 merchants, 0 households, 1 parking
    void merchantNodeClicked(QTreeWidgetItem* node);  // TreeView4
    void householdNodeClicked(QTreeWidgetItem* node); // TreeView1
    void parkingNodeClicked(QTreeWidgetItem* node);   // TreeView2
    void receivableClicked(int row, int col);         // MSFlexGrid1: grid rows count from 1
    void tickDueClicked(bool on);                     // Check1
    void chooseReceiptType();                         // Combo2
    void orderChanged();                              // Option1
    void mergeContractsClicked();                     // Command222: merged contracts
    void mergeHouseholdsClicked();                    // Command11: merged households
    void loadMergedClicked();                         // Command12: load the merged list
    void removeMergedClicked();                       // Command13
    void closeMergedClicked();                        // Command14
    void mergeParkingClicked();                       // Command26: merged parking
    void loadParkingMergedClicked();                  // Command25
    void removeParkingMergedClicked();                // Command24
    void showOtherItemsClicked();                     // Check7: the tenant's other-items receipts
    void historyClicked();                            // Command20: collection history
    void locateClicked();                             // Command21: locate
    void receiptDetailsClicked();                     // Command27: receipt details
    void locateValueChanged();                        // Text13
    void confirmClicked();                            // Command1: 收款确定
    void printClicked();                              // Command16: 票据打印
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
    QComboBox* m_office = nullptr; // Combo3: the management office
    // 4 "商户", 0 "本区域业户", 1 "商户停车收费" (the payer kinds); 2 and 3 are the
    // history panel's "按项目" / "按应收年月" order.
    QRadioButton* m_payerKinds[5] = {};     // Option3
    QLabel* m_payerKindLabel = nullptr;     // Label5: the payer kind: "收款对象：…"
    QTreeWidget* m_merchantTree = nullptr;  // TreeView4: merchants: their contracts
    QTreeWidget* m_householdTree = nullptr; // TreeView1: households, by building
    QTreeWidget* garageTree = nullptr;      // TreeView2: parking payers, by garage
    QStackedWidget* trees = nullptr;
    QComboBox* m_locateBy = nullptr;       // Combo9: locate by: "按客户名称" / "按商铺编号"
    QLineEdit* m_locateValue = nullptr;    // Text13: the value to locate: "值"
    QPushButton* m_locateButton = nullptr; // Command21: locate: "查询"
    // The payer header, one frame per kind.
    QGroupBox* merchantFrame = nullptr;  // Frame10 "商户信息"
    QGroupBox* householdFrame = nullptr; // Frame1 "业户概要信息"
    QGroupBox* parkingFrame = nullptr;   // Frame9 "车主（车位产权人）信息"
    QStackedWidget* headers = nullptr;
    // 0 业户地址, 1 业户名称, 2 房屋性质, 3 联系电话, 4 (uncaptioned), 5 车主（车位产权人）,
    // 6 车库名称, 7 车位编号, 8 车牌号, 9 联系电话, 10 合同编号, 11 商户名称, 12 商铺编号,
    // 13 合同状态; all read only.
    QLineEdit* m_payerBoxes[14] = {};             // Text2
    QPushButton* mergeContractsButton = nullptr;  // Command222 "合并收费" (merchants)
    QPushButton* mergeHouseholdsButton = nullptr; // Command11 "多业户收费"
    QPushButton* mergeParkingButton = nullptr;    // Command26 "合并收费" (parking)
    // The open receivables.
    QGroupBox* receivablesFrame = nullptr;   // Frame3 "应收列表"
    Grid* m_receivables = nullptr;           // MSFlexGrid1: the payer's open receivables, ticked to collect
    QRadioButton* m_receivableOrder[2] = {}; // Option1: 0 "按项目排序", 1 "按应收年月排序"
    QCheckBox* m_tickDue = nullptr;          // Check1: tick every due one: "全部已到期的应收账"
    QPushButton* historyButton = nullptr;    // Command20 "收款情况"
    QGroupBox* chargeFrame = nullptr;        // Frame4 "收费处理"
    // 0 the ticked total ("合计金额", read only), 4 and 5 hidden; 1-3 are the receipt
    // panel's totals.
    QLineEdit* m_totals[6] = {};          // Text1
    QPushButton* receiptButton = nullptr; // Command27 "下一步    票据信息"
    QPushButton* quitButton = nullptr;    // Command18 "退出日常收费"
    // The panels over the receivables.
    collection::DeskMergePanel* m_mergePanel = nullptr;        // Picture3: contracts or households merged: "合并收款业户列表"
    QListWidget* m_mergeList = nullptr;                        // List5: Picture3's payers
    collection::DeskMergePanel* m_parkingMergePanel = nullptr; // Picture5: parking registrations merged: "车位合并收款列表"
    QListWidget* m_parkingMergeList = nullptr;                 // List1: Picture5's payers
    collection::DeskHistoryPanel* m_historyPanel = nullptr;    // Picture6: the payer's collection history
    Grid* m_history = nullptr;                                 // MSFlexGrid3: Picture6's history
    QCheckBox* m_showOtherItems = nullptr;                     // Check7: Picture6's "显示本客户其他收费"
    Grid* m_otherReceipts = nullptr;                           // MSFlexGrid4: Picture6's other-items receipts
    collection::ReceiptPanel* m_receiptPanel = nullptr;        // Picture4: the receipt details: "票据详细信息"
    // The receipt panel's controls the payer half reads.
    QComboBox* receiptType = nullptr;          // Combo2 "票据类型"
    QComboBox* m_paymentMethod = nullptr;      // Combo1: payment method: "收款方式"
    QComboBox* payee = nullptr;                // Combo7 "收款人"
    QComboBox* issuer = nullptr;               // Combo6 "开票人"
    QComboBox* m_fixedAmountMethods = nullptr; // Combo10: the payment methods of fixed-amount receipts (hidden)
    Grid* m_lines = nullptr;                   // MSFlexGrid2: the receipt lines
    QLineEdit* m_payerTexts[5] = {};           // Text5: 0 付款人, 1 税号, 2 地址电话, 3 银行账号, 4 备注
    QPushButton* m_confirmButton = nullptr;    // Command1: confirm: "收款确定"
    QPushButton* addOtherButton = nullptr;     // Command2 "添加其它项目"
    QPushButton* printButton = nullptr;        // Command16 "票据打印"
    QPushButton* otherItemsButton = nullptr;   // Command4 "开具其他收费项目票据"
};
