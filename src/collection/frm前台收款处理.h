#pragma once
// "日常收款处理": the cashier finds a payer (contract, household or parking space) in
// the office's payer trees, sees what the payer still owes and ticks the months to
// collect. Each job is a panel with its own controls and state: the office, payer
// trees and locate bar (DeskPayerFinder), the payer's boxes with the choice of the
// kind of payer (DeskPayerHeader), the open receivables and their ticks
// (DeskReceivablesList), the ticked total with the step on to the receipt
// (DeskChargeStrip), the merge lists (DeskMergePanel), the collection history
// (DeskHistoryPanel) and the receipt details (ReceiptPanel). The payer, the ticks,
// the receipt lines and the totals live in the screen's FrontDeskState, which the
// panels share; the screen places and wires the panels, loads the payer chosen, and
// runs the confirmation and the printing.
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "collection/deskchargestrip.h"
#include "collection/deskchoices.h"
#include "collection/deskhistorypanel.h"
#include "collection/deskmergepanel.h"
#include "collection/deskpayerfinder.h"
#include "collection/deskpayerheader.h"
#include "collection/deskreceipt.h"
#include "collection/deskreceivableslist.h"
#include "collection/deskservices.h"
#include "collection/frontdesk.h"
#include "collection/receiptdispatch.h"

class QComboBox;
class QTreeWidgetItem;
namespace collection {
class ReceiptPanel;
}

class frm前台收款处理 : public QWidget {
public:
    explicit frm前台收款处理(QWidget* parent = nullptr);

    collection::FrontDeskState& state() { return m_state; }
    collection::PayerType payerType() const { return m_finder->kind(); }

    // Handlers, public for the screen's own wiring and for tests.
    void chooseOffice();                              // Combo3: office chosen
    void choosePayerKind(int index);                  // Option3: 4 merchants, 0 households, 1 parking
    void merchantNodeClicked(QTreeWidgetItem* node);  // TreeView4
    void householdNodeClicked(QTreeWidgetItem* node); // TreeView1
    void parkingNodeClicked(QTreeWidgetItem* node);   // TreeView2
    void orderChanged();                              // Option1
    void mergeContractsClicked();                     // Command222: merged contracts
    void mergeHouseholdsClicked();                    // Command11: merged households
    void loadMergedClicked();                         // Command12: load the merged list
    void mergeParkingClicked();                       // Command26: merged parking
    void loadParkingMergedClicked();                  // Command25
    void showOtherItemsClicked();                     // Check7: the tenant's other-items receipts
    void historyClicked();                            // Command20: collection history
    void receiptDetailsClicked();                     // Command27: receipt details
    void confirmClicked();                            // Command1: 收款确定
    void printClicked();                              // Command16: 票据打印
    // The desk services' own: fixed-amount receipts, scan-to-pay, the buyer title library.
    void fixedAmountClicked(); // Check3
    void scanPayClicked();     // Command10
    void buyerTitlesClicked(); // Command17
    // "电子发票" chosen, and the scan payment taken for the receipt being collected.
    bool eInvoiceChosen() const;
    const std::optional<collection::ScanPayment>& pendingScanPayment() const;
    // Receipts of the department left issued but unbooked (a cashier's program that
    // stopped between the two before they were one transaction): named, and voided
    // when the cashier says so. Run when the screen opens.
    void offerUnbookedReceipts();

    // The payer link of the payer shown, and the collection as the confirmation takes it.
    collection::PayerLink payerLink() const;
    collection::CollectionRequest collectionRequest(collection::ConfirmRoad road) const;
    // The other-items receipt stored without printing; false after a refusal.
    bool saveOtherItems();
    // The receipt printer and the invoicing dialog the print button uses.
    void setPrinting(std::unique_ptr<collection::ReceiptPrinter> printer, std::unique_ptr<collection::InvoicingDialog> invoicing);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // The panels, each with the controls it owns.
    collection::DeskPayerFinder* m_finder = nullptr;           // Combo3, the trees TreeView4/1/2 and the locate bar Picture40
    collection::DeskPayerHeader* m_header = nullptr;           // Frame10, Frame1, Frame9, the kinds Frame7 and Label5
    collection::DeskReceivablesList* m_receivables = nullptr;  // Frame3: MSFlexGrid1, Option1, Check1, Command20
    collection::DeskChargeStrip* m_chargeStrip = nullptr;      // Frame4: Text1(0), Command27, Command18
    collection::DeskMergePanel* m_mergePanel = nullptr;        // Picture3: contracts or households merged: "合并收款业户列表"
    collection::DeskMergePanel* m_parkingMergePanel = nullptr; // Picture5: parking registrations merged: "车位合并收款列表"
    collection::DeskHistoryPanel* m_historyPanel = nullptr;    // Picture6: the payer's collection history
    collection::ReceiptPanel* m_receiptPanel = nullptr;        // Picture4: the receipt details: "票据详细信息"
    QComboBox* m_fixedAmountMethods = nullptr;                 // Combo10: the payment methods of fixed-amount receipts (hidden)

    void buildControls();
    // The panels shown over the receivables (merge lists, history, receipt), and the wiring.
    void buildOverlayPanels();
    void openingLists();
    // The text an other-items receipt names its payer with.
    QString otherItemsPayer() const;
    // No receivables, lines or totals; the payer's texts emptied unless `keepPayer`.
    void resetForPayer(bool keepPayer = false);
    void loadRows(const collection::Payer& payer);
    void reloadCurrent();
    // After a collection: the receipt emptied and the payer's receivables read again.
    // The buyer's texts stay as they stand for the payer's next receipt, unless
    // `asPayerClick` (after a print), when they are filled again as a click on the
    // payer fills them.
    void afterCollection(bool asPayerClick = false);
    // The buyer's texts a click on the payer shown fills: a contract's party and 座落
    // with its tenant's tax number and account (none while contracts are being merged),
    // a parking payer's owner, nothing for a household.
    void fillBuyerTexts();
    bool scanPaymentMatches();
    void confirmWithEInvoice();
    void refreshReceipt();
    void placeOverlays();
    // Runs database work under the busy pointer; a failure shows the lists again and names the step.
    void guarded(const QString& what, const std::function<void()>& work);

    collection::FrontDeskState m_state;
    QList<collection::FeeItemTax> m_feeItems;
    std::unique_ptr<collection::ReceiptPrinter> m_printer;
    std::unique_ptr<collection::InvoicingDialog> m_invoicing;
    std::unique_ptr<collection::DeskServices> m_services;
};
