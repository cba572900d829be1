#pragma once
// Printing a confirmed collection and booking it from what the printing dialog hands
// back. A receipt type of the book tables is issued as a VAT invoice through the
// invoicing dialog; a department layout is printed by the receipt printer. The
// collection is checked and its receivables matched before any dialog opens, so no
// document is issued for a collection that cannot be booked; when the booking still
// fails afterwards (a receivable collected meanwhile), the cashier is told exactly
// which document was issued, and nothing stays half booked.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "collection/confirmation.h"
#include "common/outcome.h"
#include "receipts/receiptdata.h"

class Db;
class QWidget;

namespace collection {

// The invoicing dialog's hand-back: book, invoice (sheet) number, sheet ID, "打印成功"
// or "发票作废", invoice code. Empty when it was closed without an invoice.
struct InvoiceHandBack {
    QString book;
    QString number;
    qint64 sheetId = 0;
    QString status;
    QString code;
    bool closed() const { return book.isEmpty(); }
    bool voided() const;
    // From the dialog's comma-separated text.
    static InvoiceHandBack parse(const QString& text);
};

// One invoice line as the invoicing dialog takes it: texts as the receipt lines show them.
struct InvoiceLine {
    QString item;
    QString model; // the summary as the invoice's model text (规格型号)
    QString unit;
    QString quantity;
    QString exTaxUnitPrice;
    QString exTaxAmount;
    QString rate;
    QString tax;
    QString goodsCode; // SKDH
};

// What the front desk puts into the invoicing dialog. Every receipt line goes over.
struct InvoiceRequest {
    QString typeName;  // 发票类型
    QString remark;    // 备注
    QString issueDate; // yyyy-MM-dd
    QString collector; // 收款人
    QString reviewer;  // 复核人 (empty)
    QString issuer;    // 开票人
    QString office;    // the seller: the management office's code
    QStringList buyer; // 名称, 纳税人识别号, 地址及电话, 开户行及账号
    QList<InvoiceLine> lines;
    QString totalExTax; // "0.00"
    QString totalTax;
    QString grandTotal; // 价税合计
    QString kind = QStringLiteral("正数票开具");
    QString caller = QStringLiteral("前台收款");
};

// The invoicing dialog of the tax-control device, shown modally.
class InvoicingDialog {
public:
    virtual ~InvoicingDialog() = default;
    virtual InvoiceHandBack issue(const InvoiceRequest& request, QWidget* parent) = 0;
};

// The receipt printer, shown modally.
class ReceiptPrinter {
public:
    virtual ~ReceiptPrinter() = default;
    virtual receipts::ReceiptHandBack print(const receipts::ReceiptData& data, QWidget* parent) = 0;
};

// The receipts area's printer (frm自定义票据打印).
class LayoutReceiptPrinter : public ReceiptPrinter {
public:
    receipts::ReceiptHandBack print(const receipts::ReceiptData& data, QWidget* parent) override;
};

// Stands in for the invoicing dialog while this installation has none: closed
// without an invoice.
class NoInvoicingDialog : public InvoicingDialog {
public:
    InvoiceHandBack issue(const InvoiceRequest&, QWidget*) override { return {}; }
};

// The receipt type chosen in the type list.
struct ReceiptTypeChoice {
    int kind = -1; // 1 a receipt type (VAT invoice), 2 a department layout, 0 "不记录票据信息"; -1 none
    QString name;  // the type's name (the part after the code) or the layout's name
};

// The receipt the printer takes from a collection: the buyer's texts, the collecting
// office and the payer links as the request has them (a tenant's contract number among them).
receipts::ReceiptData receiptDataOf(const CollectionRequest& r, const QString& layoutName, const QString& office);
// The invoice the invoicing dialog takes; `modelOf` turns a line's summary into the
// invoice's model text (规格型号).
InvoiceRequest invoiceRequestOf(const CollectionRequest& r, const ReceiptTypeChoice& type, const QString& office,
                                const std::function<QString(const QString&)>& modelOf);

// The buyer check of a VAT type: the first missing buyer field's message and its
// index (0 name, 1 tax number, 2 address and telephone, 3 bank and account); empty
// message when nothing is missing.
struct BuyerRefusal {
    QString message;
    int box = -1;
};
BuyerRefusal buyerRefusal(const QString& typeName, const Buyer& buyer);

// Ok when booked; the message, for the cashier, also on the other results (empty when
// there is nothing to say).
struct DispatchOutcome : ::Outcome {
    enum class Result {
        Refused,      // before any dialog: nothing issued, nothing written
        Cancelled,    // the dialog was closed without a document
        Voided,       // the invoicing dialog voided the invoice it issued
        Unregistered, // the invoice's sheet is not in the receipt stock
        Booked,       // issued and booked
        NotBooked,    // issued, but the booking was refused: see the message
    };
    // What the cashier mends after a refusal.
    enum class Mend {
        Nothing,
        ReceiptType, // choose another receipt type
        BuyerName,   // the buyer's texts, in the order of the buyer check
        BuyerTaxNumber,
        BuyerAddress,
        BuyerAccount,
    };
    Result result = Result::Refused;
    Mend mend = Mend::Nothing;
    ConfirmOutcome booking;
    // What the screen does next.
    bool printDone = false;        // this collection's document is issued: printing it again is off
    bool confirmAgain = false;     // the cashier confirms the collection again
    bool confirmBlocked = false;   // no confirmation until the sheet is registered
    bool refreshPayer = false;     // reload the payer's open receivables
    bool closeOtherItems = false;  // close the other-items receipt
    bool otherItemsAgain = false;  // another other-items receipt may be opened
};

// Prints the collection on the chosen type and books it (roads WithLayoutReceipt and
// AfterTaxInvoice of confirmCollection). The request's road is ignored.
DispatchOutcome printAndBook(Db& db, CollectionRequest request, const ReceiptTypeChoice& type, const QString& office,
                             ReceiptPrinter& printer, InvoicingDialog& invoicing, QWidget* parent,
                             const std::function<QString(const QString&)>& modelOf = {});

} // namespace collection
