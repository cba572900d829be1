#pragma once
// The side services of the cashier's collection screen, attached to it after its own
// controls are built: the fixed-amount panel ("采用定额发票"), the scan-to-pay panel
// ("扫码收款"), the buyer title library ("专票抬头库"), the e-invoice choice with the
// buyer's phone and e-mail boxes, and the item picker "…" of the receipt lines. The
// screen hands over its window, the controls they work with and its state, where they read
// the payer and the receipt's lines; the scan payment asks for the receipt total its box
// shows. The services know the screen only by what it hands over.
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "collection/confirmation.h"
#include "collection/einvoice.h"
#include "collection/scanpay.h"
#include "common/prompter.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QWidget;

namespace collection {

class BuyerTitlePanel;
class FixedAmountPanel;
class ScanPayPanel;
class ReceiptPanel;

// What the services read of the screen: its window (their panels float over it), its
// state (the payer and the receipt's lines) and the payer kind chosen.
struct DeskScreen {
    QWidget* window = nullptr;
    const FrontDeskState* state = nullptr;
    std::function<PayerType()> payerType;
    std::function<QString()> officeCode; // the office chosen in Combo3
};

// The screen's controls the services use.
struct DeskControls {
    ReceiptPanel* receipt = nullptr;         // Picture4: its boxes, choices and totals; the services' row goes under its payer texts
    QComboBox* fixedAmountMethods = nullptr; // Combo10 (hidden): the payment methods the fixed-amount panel adopts
};

class DeskServices {
public:
    DeskServices(const DeskScreen& screen, const DeskControls& controls);

    // Load: the fixed-amount books, the fee items of the office, the two service addresses.
    void load();
    // The office changed: the fixed-amount panel's fee items follow it.
    void officeChanged();
    // The buyer's phone and e-mail boxes emptied.
    void clearContacts();

    void fixedAmountClicked();  // Check3: the fixed-amount panel on or off
    void scanPayClicked();      // Command10: the scan-to-pay panel
    void buyerTitlesClicked();  // Command17: the buyer title library
    void paymentMethodChosen(); // Combo1: a payment method chosen: scan-to-pay offered or not

    // The e-invoice road of the confirmation: true when "电子发票" is chosen.
    bool eInvoiceChosen() const;
    // Issues the e-invoice for the receipt on screen: `matchFirst` checks the
    // receivables before anything is sent; `book` records the issued invoice with the
    // collection and returns empty text, or the reason nothing was recorded (the
    // cashier is then told the invoice's code and number).
    bool issueEInvoice(const std::function<bool()>& matchFirst, const std::function<QString(const EInvoiceRecord&)>& book);
    // The record of the receipt on screen (lines from the receipt-line grid).
    EInvoiceIssue eInvoiceRecord() const;

    // The scan payment taken for the receipt being collected, if any. Its order number
    // goes onto the receivables inside the collecting transaction; once the collection
    // is booked the payment is used up.
    const std::optional<ScanPayment>& pendingScanPayment() const { return m_paid; }
    void collectionConfirmed() { m_paid.reset(); }

    QString eInvoiceUrl() const { return m_eInvoiceUrl; }
    QString scanPayUrl() const { return m_scanPayUrl; }

private:
    FixedAmountPanel* m_fixedAmountPanel = nullptr; // Picture2: fixed-amount receipts: "定额票据销账处理"
    ScanPayPanel* m_scanPayPanel = nullptr;         // Picture7: scan-to-pay, over the screen
    BuyerTitlePanel* m_buyerTitlePanel = nullptr;   // Picture8: the buyer title library: "专票抬头库"
    QPushButton* m_scanPayButton = nullptr;         // Command10: scan-to-pay: "扫码收款" (offered for scan methods)
    QPushButton* m_buyerTitlesButton = nullptr;     // Command17 "专票抬头库"
    QRadioButton* m_invoiceKind[2] = {};            // Option2: 0 "电子发票", 1 "纸质发票" (the default)

    QString officeCode() const;
    ReceiptPayer receiptPayer() const;
    // A date as shown, or today when the box is empty.
    static QDate dayOr(const QDate& shown);
    QStringList lineItems() const;

    DeskScreen m_screen;
    DeskControls m_c;
    QLineEdit* m_contact[2] = {}; // Text1(4), Text1(5): the buyer's phone and e-mail for e-invoices
    QString m_eInvoiceUrl;
    BoxPrompter m_prompter; // what the e-invoice road tells the cashier
    QString m_scanPayUrl;
    bool m_plainHttpAllowed = false; // 系统设置表 "接口允许HTTP"
    std::optional<ScanPayment> m_paid;
    bool m_disabledConfirm = false;
    bool m_eInvoiceWaiting = false; // an e-invoice request is out: no second confirmation
};

} // namespace collection
