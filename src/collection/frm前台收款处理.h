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
    // Controls by their names.
    QComboBox* Combo3 = nullptr;
    QRadioButton* Option3[5] = {};
    QLabel* Label5 = nullptr;
    QTreeWidget* TreeView4 = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QTreeWidget* TreeView2 = nullptr;
    QStackedWidget* trees = nullptr;
    QGroupBox* Frame10 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame9 = nullptr;
    QStackedWidget* headers = nullptr;
    QLineEdit* Text2[14] = {};
    QPushButton* Command222 = nullptr;
    QPushButton* Command11 = nullptr;
    QPushButton* Command26 = nullptr;
    QComboBox* Combo9 = nullptr;
    QLineEdit* Text13 = nullptr;
    QPushButton* Command21 = nullptr;
    QGroupBox* Frame3 = nullptr;
    Grid* MSFlexGrid1 = nullptr;
    QRadioButton* Option1[2] = {};
    QCheckBox* Check1 = nullptr;
    QPushButton* Command20 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QLineEdit* Text1[6] = {};
    QPushButton* Command27 = nullptr;
    QPushButton* Command18 = nullptr;
    collection::DeskMergePanel* Picture3 = nullptr; // contracts or households merged
    QListWidget* List5 = nullptr;
    collection::DeskMergePanel* Picture5 = nullptr; // parking registrations merged
    QListWidget* List1 = nullptr;
    collection::DeskHistoryPanel* Picture6 = nullptr;
    Grid* MSFlexGrid3 = nullptr;
    QCheckBox* Check7 = nullptr;
    Grid* MSFlexGrid4 = nullptr;
    collection::ReceiptPanel* Picture4 = nullptr;
    // The receipt panel's controls the payer half reads.
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo7 = nullptr;
    QComboBox* Combo6 = nullptr;
    QComboBox* Combo10 = nullptr;
    Grid* MSFlexGrid2 = nullptr;
    QLineEdit* Text5[5] = {};
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command16 = nullptr;
    QPushButton* Command4 = nullptr;
};
