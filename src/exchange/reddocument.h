#pragma once
// Documents the exchange screens write on pre-registered sheets: the red (negative)
// document that cancels an issued receipt, and the writer of one document (its
// sheet's issue, payer and totals columns and its lines) that both the red and the
// new documents go through. The writer runs inside the caller's transaction.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "collection/invoicewindows.h"
#include "common/decimal.h"
#include "receipts/receiptdata.h"

class Db;

namespace exchange {

class FeeItemTaxTable;

// A line of the receipt being cancelled, as stored or shown.
struct CancelledLine {
    QString item, summary, unit, account, feeItem;
    std::optional<Decimal> quantity; // a missing quantity counts 1
    Decimal unitPrice, amount;
};

// The red lines of a cancelled receipt, priced at the current mapping of `taxes`:
// quantity kept, unit price and amount negated, rate, taxable account and goods
// code and name from the fee item's mapping (0 and empty without one), tax =
// amount x r / (1 + r) to the cent (negative), no figures before tax. The old line's
// rate and tax are not used.
QList<receipts::ReceiptLine> redLines(const QList<CancelledLine>& old, FeeItemTaxTable& taxes);

// "红冲 " + book + " " + number: the refund reason of a red document.
QString redReason(const QString& book, const QString& number);

// The sheet a document goes on. A printed sheet (handed back by the invoice window,
// which has dated it) is named by its ID; a sheet chosen by hand must still be blank.
struct SheetChoice {
    QString book;
    QString number;
    qint64 sheetId = 0;
    bool printed = false;
};

// The sheet columns of a document besides its totals.
struct DocumentHeader {
    QString payer;
    QString address, taxNo, account;                      // empty stores Null
    QDate date;                                           // 开票日期 and 收款日期
    std::optional<qint64> household, registration, space; // ZH_ID, DJ_ID, CW_ID
    QString contract, office;                             // empty stores Null
    QString department;                                   // 开票部门编号
    QString user;                                         // 开票人 and 收款人
    QString method;                                       // 收款方式
    bool noPrint = false;                                 // 无需打印票据
    QString refundReason;                                 // 退款原因; empty leaves it
    QString replacedBook, replacedNumber;                 // 被换票…; empty leaves them
};

// Writes the document: the sheet's columns with the sums of the lines as 金额 and
// 税额, and one 票据开票数据 row per line as the receipt store writes it, every one
// not daily (非日常 = 1) whatever the line says. A hand-chosen sheet is taken only
// while blank and not voided, its ID read here; a printed sheet only by its ID while
// not voided. A sheet that cannot be taken throws DbError::refusal naming it. Call
// inside a transaction.
void storeDocument(Db& db, const SheetChoice& sheet, const DocumentHeader& header, const QList<receipts::ReceiptLine>& lines);

// The lines as the invoice-file window takes them: goods name, model text of the
// summary, unit, quantity, unit price and amount as plain number text; the rate and
// tax as plain text or, with `twoDecimals`, "0.00".
QList<collection::InvoiceFileLine> invoiceLinesOf(const QList<receipts::ReceiptLine>& lines, bool twoDecimals);

// The sums of the lines' amounts and taxes.
Decimal amountOf(const QList<receipts::ReceiptLine>& lines);
Decimal taxOf(const QList<receipts::ReceiptLine>& lines);

} // namespace exchange
