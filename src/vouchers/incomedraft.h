#pragma once
// Income vouchers: a department's receipt events that no voucher has booked yet up
// to a cut-off date (collections, the tax of receipts issued, also ahead of payment,
// refunds and exchanges) become credit lines by ledger account with the VAT and the
// payment method's handling fee, and the list of the receipts attached. The save
// numbers the voucher and writes the voucher's number on exactly the sheets the
// draft gathered.
//
// The rules are plain functions over receipts as read (ReceiptFacts); draftIncome
// reads them with a fixed number of statements and leaves nothing behind.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "common/decimal.h"
#include "vouchers/sourcemarks.h"
#include "vouchers/voucherpages.h"
#include "vouchers/voucherrecords.h"

class Db;
struct Session;

namespace vouchers {

// What "获取数据" drafts from: the department, the cut-off day, the payment-method
// choice and its handling fee.
struct IncomeDraftInput {
    QString dept;
    QDate cutOff;
    QString methodText;  // the choice as shown: a method's name or "全部无手续费方式"
    QStringList methods; // the method set; empty finds nothing
    bool feeMethod = false;  // one method that carries a handling fee
    QString feeAccount;      // its account code and name (the fee line's)
    QString feeAccountName;
    bool feeIsAmount = false; // the fee box holds an amount, not the method's rate
    Decimal fee;              // the rate or the amount
};

// The method set of the choice: the method itself, or for "全部无手续费方式" every
// method of the list without a handling fee, in list order.
QStringList methodSet(const QList<PaymentMethodItem>& items, int chosen);
// Checks before anything is read, with the message to show (empty when the draft may
// run): no method chosen; a method with a fee whose fee box is blank or no number;
// a cut-off box that is no date. Fills *input's method and fee from the choice.
QString incomeDraftRefusal(const QList<PaymentMethodItem>& items, int chosen, const QString& methodTag, const QString& feeText,
                           const QString& feeTag, const QDate& cutOff, IncomeDraftInput* input);

// One receipt sheet as the draft read it.
struct ReceiptFacts {
    qint64 id = 0;
    QString book;   // 入库单编号
    QString number; // 票据编号
    QDateTime issued, collected, refunded, exchanged; // compared and shown by day and time of day only
    QString payer, address;
    Decimal amount, tax; // as listed: 0 for a replacement of a booked exchange
    bool preIssued = false;
    QString method;
    QString issuer, collector;
    QString collectionVoucher, taxVoucher, refundVoucher, exchangeVoucher;
    QString replacedBook, replacedNumber;
    QDateTime cleared;  // 核销日期
    QString clearedBy;  // 核销人
    bool listed = false;       // a receipt of a book that is not fixed-value
    bool layoutNoBook = false; // printed on a layout of the department without books
    bool fixedValue = false;   // of a fixed-value book: listed as a number range
    bool zeroed = false;       // replaced a receipt whose exchange is booked this month
    bool replacedExchangeBooked = false; // the receipt it replaced: issued before the month, exchanged in it, booked
};

} // namespace vouchers

// Texts, times and amounts only: a list of them grows by moving its memory.
Q_DECLARE_TYPEINFO(vouchers::ReceiptFacts, Q_RELOCATABLE_TYPE);

namespace vouchers {

// One line of a gathered receipt.
struct ReceiptLineFacts {
    qint64 receipt = 0;
    bool daily = true; // 非日常 0: its receivables carry the receipt's book and number
    QString item;      // 收费项目代号
    QString text;      // 项目
    Decimal amount, tax;
    QString account, taxAccount;
};

// A receivable collected on a gathered receipt: its charge month, net income (收入,
// or ZJ_JE when that is 0) and fee item.
struct ReceivableFacts {
    qint64 id = 0;
    qint64 receipt = 0;
    QString month;
    Decimal income;
    QString item;
};

// The account of a fee item for a charge-month nature, with the item's name.
struct NatureAccount {
    QString account;
    QString itemName;
};

// A sum of credit lines already added up: by account and summary (a receipt line's
// own account and text, or its taxable account and "增值税额").
struct AccountSum {
    QString account;
    QString summary;
    Decimal amount;
};

// Net income of daily receivables already added up, by fee item and charge month.
struct ChargeMonthSum {
    QString item;
    QString month;
    Decimal income;
};

// Daily lines of a fee item without natures already added up: their item, one of
// their texts and their net.
struct DailyItemSum {
    QString item;
    QString text;
    Decimal net;
};

// Everything the lines and the list are made from. The credit lines come from the
// receipts' lines and receivables as read one by one (lines, receivables), or from
// the sums the reader took of them in the database (accountSums, incomeSums), or both.
struct IncomeSources {
    QList<ReceiptFacts> receipts;     // each gathered receipt once
    QList<ReceiptFacts> replacements; // replacements of booked exchanges (listed at zero)
    QList<ReceiptLineFacts> lines;
    QList<ReceivableFacts> receivables;
    QList<AccountSum> accountSums;
    QList<ChargeMonthSum> incomeSums;
    QList<DailyItemSum> unmappedDaily; // daily lines counting their receivables whose item has no natures
    QHash<QString, QString> accountNames;                  // 财务科目
    QMap<QPair<QString, QString>, NatureAccount> natures; // (fee item, nature)
    QHash<QString, QString> itemNames;                     // SetupSFXM: fee item → its name
};

// What a gathered receipt's lines add to the credit lines, each line's net being its
// amount less its tax: the non-daily lines' net once when collected and unbooked
// (otherLines), every line's net reversed once for an unbooked refund and once for an
// unbooked exchange (reversal), every line's tax times the VAT sign (tax). A receipt
// collected and unbooked, and not zeroed, counts its daily lines through its daily
// receivables by nature (dailyIncome).
struct ReceiptWeights {
    int otherLines = 0;
    int reversal = 0;
    int tax = 0;
    bool dailyIncome = false;
    bool addsLines() const { return otherLines != 0 || reversal != 0 || tax != 0; }
};
// The weights of s.receipts, in their order.
QList<ReceiptWeights> receiptWeights(const QList<ReceiptFacts>& receipts, const IncomeDraftInput& in);

// Receipt numbers by book as spans, so that rows keyed by book and number are found by a
// range scan a span: a book's numbers in text order, consecutive ones merged when both
// are digits of one length and at most one number lies between them. Every number of
// the list falls in one span alone, and a span holds no other number of the list.
struct NumberSpan {
    QString book, first, last;
};
QList<NumberSpan> numberSpans(QList<QPair<QString, QString>> bookNumbers);

// The charge-month nature of a month for a cut-off day: "收当年" January to the
// cut-off month, "收历年" before, "预收当年" later this year, "预收明年" after it.
QString natureOfMonth(const QString& chargeMonth, const QDate& cutOff);

// The credit lines by account, each receipt counted once: net income of daily
// receivables by nature, other lines, zeroed receipts, refund and exchange
// reversals (each line's own amount less its tax) and the VAT; merged, ordered by
// account code, lines of 0 left out.
//
// What cannot be booked goes into *unbooked, one text each, instead of onto a line: a
// daily line counting its receivables whose fee item has no natures, receivables of a
// fee item without an account for their nature, and a sum on an account the chart
// lacks. A draft with any of them is refused (unbookedRefusal): its receipts would be
// marked with money the voucher does not carry.
QList<VoucherLine> incomeLines(const IncomeSources& s, const IncomeDraftInput& in, QStringList* unbooked = nullptr);
// The refusal of a draft with sums it cannot book; empty when there are none.
QString unbookedRefusal(const QStringList& unbooked);
// The fee line's amount: the rate times the credit total, or the typed amount,
// to the cent, half away from zero; 0 when no fee applies.
Decimal handlingFee(const IncomeDraftInput& in, const Decimal& creditTotal);
// The voucher's pages: the lines, then the fee line negated (never seventh on a page:
// a blank position stands before it then). No lines: no pages.
VoucherPages incomePages(const QList<VoucherLine>& lines, const IncomeDraftInput& in);

// A row of the attachment list as the draft made it, with what the save needs.
struct DraftAttachment {
    AttachmentRow row; // row.id: the receipt's ID, 0 for a book row
    int rowValue = 0;  // 0 collection unbooked, 2 collection booked and tax not, 1 both
    bool counted = true; // replacement rows add nothing to 附件数量
    QList<qint64> sheets; // the sheets the row stands for
};

// The receipt rows (marks, row values, amounts by the cut-off rules), then the
// replacement rows, then one row per fixed-value book group, in that order. Each
// receipt stands once: one of a book whose code a layout without books also numbers
// is listed by its book.
QList<DraftAttachment> attachmentRows(const IncomeSources& s, const QDate& cutOff);
// The totals row "合计": the sums of the amounts and taxes as the rows show them.
AttachmentRow attachmentTotals(const QList<AttachmentRow>& rows);
// 附件数量: one per counted receipt row, a book row its span first to last.
int draftAttachmentCount(const QList<DraftAttachment>& rows);
// The date text of the list: the short date, the time of day when there is one.
QString attachmentDateText(const QDateTime& dt);

// The voucher numbers a sheet gets from the save: column → the value it held when
// drafted (the save writes it only while it still holds that value).
using SheetMark = marks::ReceiptMark;
// By the row's marks: "(换票)" exchange and tax (collection when unbooked), "(退票)"
// refund and tax (collection when unbooked), "(预开)" the tax, none the collection
// and the tax. Collection, refund and exchange numbers only where the draft found
// them empty; the tax number of a refund or exchange replaces what was there.
QList<SheetMark> sheetMarks(const QList<DraftAttachment>& rows, const QList<ReceiptFacts>& receipts,
                            const QList<ReceiptFacts>& replacements);

// A draft on the page, with the gathered receipts as read: the save works out their
// marks (sheetMarks) from them and the attachment rows.
struct IncomeDraft {
    IncomeDraftInput input;
    QString refusal; // why the gathered receipts cannot be booked; the draft is then empty
    VoucherPages pages;
    QList<DraftAttachment> attachments;
    int count = 0;
    QList<ReceiptFacts> receipts, replacements;
    bool isEmpty() const { return pages.isEmpty(); }
};

// The booked-exchange test: a receipt of this book and number issued before the
// cut-off month, exchanged in it, with its collection, tax and exchange booked.
bool 内换已记账判断(Db& db, const QString& book, const QString& number, const QDate& cutOff);

// Reads what the draft needs (each gathered receipt once). Reads only.
IncomeSources readIncomeSources(Db& db, const IncomeDraftInput& in);
// The draft of the input. Reads only; an empty method set finds nothing. A draft with
// sums it cannot book holds its refusal and nothing else.
IncomeDraft draftIncome(Db& db, const IncomeDraftInput& in);

// Saves the draft in one transaction: numbered "I" + the month of `today`, dated
// `today`, its lines, its attachment rows in list order, and its number on the
// draft's sheets. A sheet booked by another voucher since the draft refuses the
// whole save (DbError::refusal naming it) and nothing is written; so does a draft
// holding a refusal.
SavedVoucher saveIncome(Db& db, const IncomeDraft& draft, const Session& user, const QDate& today);

} // namespace vouchers
