#pragma once
// The writes of the deposit screen, each one transaction: collecting deposits (the
// receivables marked collected and, without printing, the receipt booked on the
// chosen sheet), booking a receipt a print window handed back, refunding deposits
// through a payment claim, and converting deposits into rent.
//
// Nothing the database can tell is trusted: a deposit or receivable is taken only
// while open, a refund only while the deposit is collected and not yet refunded, a
// sheet only while free (conditional updates whose row counts are checked), and the
// amounts of claims and conversions are the stored ones. A refusal writes nothing
// and comes back as the outcome's message; other database failures throw DbError.
#include <QDate>
#include <QList>
#include <QString>

#include "collection/claims.h"
#include "collection/depositrules.h"
#include "common/outcome.h"

class Db;

namespace collection::deposits {

// The signed-in user as the writes record him.
struct Operator {
    QString userNo;      // CzyDH of claim lines and attachments
    QString userName;    // 收款人 of the receivables; maker and claimant of a claim
    QString deptNo;      // the month closing, 开票部门编号, the claim's department and number
    QString postClassNo; // the claim's 部门类别编号
};

// The receipt sheet chosen in the lists or handed back by a print window.
struct Sheet {
    QString book;
    QString number;
    qint64 id = 0;
    bool isEmpty() const { return book.isEmpty() || number.isEmpty(); }
};

// What the receipt of a collection or conversion carries.
struct ReceiptBooking {
    QList<receipts::ReceiptLine> lines;
    Decimal total;     // the ticked total: the sheet's 金额
    QString issuer;    // 开票人
    QString collector; // 收款人 of the sheet
    QString payer;     // 付款人
    QString office;    // 管理处: the office chosen, whose deposits are collected
};

struct CollectRequest {
    QList<qint64> ids;    // the ticked deposits
    QDate date;           // the collection date
    QString method;       // 收款方式
    bool noPrint = false; // "无需打印票据": booked on `sheet` at once
    ReceiptKind kind = ReceiptKind::TaxInvoice;
    Sheet sheet;
    ReceiptBooking receipt;
    Operator user;
};

struct Outcome : ::Outcome {
    collection::claims::WrittenClaim claim; // refund and conversion
};

// Collects the ticked deposits. Without printing and with a receipt kind, the
// receipt lines and the sheet's issue fields are written as well; with
// "不记录票据信息" no receipt and no book or sheet number is written. To be printed,
// nothing is written: the deposits are collected only with the receipt a print
// window hands back (bookHandBack), so no deposit is ever marked received with no
// document behind it; the refusals (closed month, a deposit taken meanwhile) are
// checked all the same.
Outcome collect(Db& db, const CollectRequest& r, const QDate& today);

// Books the receipt a print window handed back: the receipt lines and the sheet,
// dated `today`, and on the receivables their receipt number and book. The deposits
// of a printed collection (`collectedOn` set) are collected here, on the receipt, at
// the collection's date, each only while still open; a conversion's receivables,
// collected by it already, are those that still carry no receipt.
struct HandBackRequest {
    QList<qint64> ids; // the receivables of the last collection or conversion
    QDate collectedOn; // the printed collection's date; null for a conversion
    QString method;
    Sheet sheet;
    ReceiptBooking receipt;
    Operator user;
};
Outcome bookHandBack(Db& db, const HandBackRequest& r, const QDate& today);

// Refunds the ticked deposits through one payment claim ("租赁押金", "押金退款"):
// one line per ledger account, an attachment row per line, the voucher number on the
// deposits. A refund dated in a closed period is refused.
struct RefundRequest {
    QList<qint64> ids; // list order
    QDate date;        // the screen's date: refund and claim dates
    Operator user;
};
Outcome refund(Db& db, const RefundRequest& r, const QDate& today);

// Converts the ticked deposits into rent: a claim like a refund (category "押金"),
// the deposits refunded, the ticked receivables collected and, without printing and
// with a receipt kind, the receipt booked on the chosen sheet. The stored totals of
// both sides must be equal.
struct ConvertRequest {
    QList<qint64> deposits;
    QList<qint64> receivables;
    QDate date;
    QString method;
    bool noPrint = false;
    ReceiptKind kind = ReceiptKind::TaxInvoice;
    Sheet sheet;
    ReceiptBooking receipt;
    Operator user;
};
Outcome convert(Db& db, const ConvertRequest& r, const QDate& today);

// The refusals the screen compares with or shows.
QString closedMessage();          // "该月已封帐,不能收款!"
QString refundClosedMessage();    // "该月已封帐,不能退款!"
QString depositTakenMessage();    // a ticked deposit was collected meanwhile
QString alreadyRefundedMessage(); // a ticked deposit is refunded already
QString receivableTakenMessage(); // a ticked receivable was collected meanwhile
QString sheetTakenMessage(const QString& number);
QString totalsDifferMessage();  // "需要转换的押金合计金额与选择的应收帐款合计金额不一致，请核对！"
QString nothingToBookMessage(); // a hand-back for receivables that carry a receipt already
QString notCollectedMessage();  // a print that stored no receipt: the deposits stay open
// Asked after a collection to be printed, before anything is stored: the deposits are
// collected with the printed receipt.
QString printFirstQuestion();

} // namespace collection::deposits
