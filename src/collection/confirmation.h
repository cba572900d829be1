#pragma once
// Confirming a collection at the cashier's desk: the ticked receivables are marked
// collected with their share of the receipt's net income, and the receipt is
// recorded on a sheet of the receipt stock, in one transaction.
//
// The screen builds a CollectionRequest from what it shows and calls
// confirmCollection with the road the cashier took. Nothing is trusted that the
// database can tell: each receivable is taken only while still open, a chosen
// sheet only while still blank (conditional updates whose row counts are checked),
// each receivable must belong to its line's fee item and amount, and the sheet's
// totals are the sums of the lines stored. A refusal writes nothing and comes back
// as the outcome's message.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include "collection/frontdesk.h"
#include "collection/linetax.h"
#include "common/decimal.h"
#include "common/outcome.h"
#include "receipts/receiptdata.h"

class Db;

namespace collection {

// The buyer texts of the receipt (Text5(0) to Text5(4)); empty ones are stored as Null.
struct Buyer {
    QString name;
    QString taxNumber;
    QString address; // address and telephone
    QString account; // bank and account
    QString remark;
};

// Who pays, for the sheet's payer link and the other-items payer check.
struct PayerLink {
    PayerType type = PayerType::Merchant;
    QString contractNo;              // a tenant's contract
    qint64 householdId = 0;          // ZH_ID
    qint64 parkingId = 0;            // DJ_ID or CW_ID
    bool parkingRegistration = true; // "登记": DJ_ID; "产权": CW_ID
    bool none = false;               // "开具无付款人关联信息票据": no link written
};

// A sheet of the receipt stock: the one chosen in the sheet list, or the one a
// printing dialog handed back.
struct SheetRef {
    QString book;   // 入库单编号
    QString number; // 票据编号
    qint64 id = 0;  // 票据.ID
    bool isEmpty() const { return book.isEmpty() || number.isEmpty(); }
};

// What the e-invoice service issued: recorded as a new sheet of a book named after
// the invoice code (the book is added when missing).
struct EInvoiceRecord {
    QString code;     // 发票代码: the book
    QString number;   // 发票号码: the sheet
    QString typeWord; // the book's receipt type
    QString office;   // 管理处
    QString pdfUrl;
    QString spUrl;
    QString mobile;
    QString email;
};

enum class ConfirmRoad {
    Check,             // checks and matching only, nothing written: before a document is issued
    OnChosenSheet,     // "无需打印票据": the chosen blank sheet is filled without printing
    NoRecord,          // "不记录票据信息": collected without a receipt
    WithLayoutReceipt, // the receipt printer is storing the sheet and its lines in this transaction: the receivables are booked with it
    AfterTaxInvoice,   // the invoicing dialog issued a VAT invoice: lines, sheet and receivables
    ElectronicInvoice, // the e-invoice service issued an invoice: book, sheet, lines and receivables
};

struct CollectionRequest {
    ConfirmRoad road = ConfirmRoad::Check;
    bool otherItems = false; // other-items receipt: hand lines only, no receivable written

    QList<qint64> ticked; // every ticked receivable (ZJ_ID), grid order
    // The receipt's lines, the store's own line type (the confirmation trims 项目 and
    // settles the figures before tax of the road); a line built from ticked
    // receivables carries them (非日常 false), a hand line none (非日常 true).
    QList<receipts::ReceiptLine> lines;

    QDate collectionDate; // 收款日期
    QDate issueDate;      // 开票日期
    QString paymentMethod;
    bool preIssued = false; // 预开票据: receipt before payment
    QString issuer;         // 开票人 chosen on the screen
    QString collector;      // 收款人 chosen on the screen (the sheet's)
    QString userNo;         // the signed-in user's number (作废人 of a sheet voided for a failed booking)
    QString userName;       // the signed-in user: 收款人 of the receivables
    QString deptNo;         // the signed-in user's department: 开票部门编号 and the month closing
    QString office;         // 管理处 of a sheet the road fills: the office the desk collects for

    Buyer buyer;
    PayerLink payer;
    QString accountName;     // 户名 of a layout receipt: the name of the payer chosen (household, tenant, car owner)
    SheetRef sheet;          // OnChosenSheet, WithLayoutReceipt, AfterTaxInvoice
    QString invoiceCode;     // AfterTaxInvoice: 发票代码 of the sheet
    EInvoiceRecord eInvoice; // ElectronicInvoice
    QString orderNumber;     // scan-to-pay order that paid the receivables (交易订单号), empty when none
};

// A day as the collection's date columns take it (its midnight); Null when not valid.
QVariant collectionDay(const QDate& d);

// The net income a receivable takes from its line.
struct ReceivableBooking {
    qint64 id = 0;
    int line = -1; // index into the request's lines; -1 without a receipt
    Decimal income;
};

// The plain part of a confirmation: the checks that need no database, the matching
// of every ticked receivable to its line and the net split. `refusal` is empty when
// the request may go on.
struct CollectionPlan {
    QString refusal;
    bool payerRefused = false;         // the refusal asks for the payer (shown without an icon)
    QList<ReceivableBooking> bookings; // line order, then the line's receivable order
    QList<int> storedLines;            // the lines stored on the receipt, in order
    Decimal total;                     // sum of the stored lines' amounts
    Decimal tax;                       // sum of their taxes
};
CollectionPlan planCollection(const CollectionRequest& r);

// The message, for the cashier: the completion or the refusal; may be empty.
struct ConfirmOutcome : ::Outcome {
    bool payerRefused = false; // refused for want of a payer (shown without an icon)
    QList<qint64> collected;   // receivables booked
    SheetRef sheet;          // the sheet filled or created
    Decimal total;
    Decimal tax;
};

// Runs the road in one transaction. Refusals the cashier can mend (and receivables
// or sheets taken meanwhile) come back as a not-ok outcome with nothing written;
// other database failures throw DbError.
ConfirmOutcome confirmCollection(Db& db, const CollectionRequest& r);

// The refusals other parts of the screen compare with.
QString sheetTakenMessage(const QString& number);
QString receivableTakenMessage();

} // namespace collection
