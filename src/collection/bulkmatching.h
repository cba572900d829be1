#pragma once
// Bulk collection: one payment of a large payer settling many receivables of one fee
// item on one receipt. Plain rules, no database: the matching of the payment to the
// listed receivables in the cashier's chosen mode, the split of the receipt line's
// tax over the matched receivables, and the receivable writes that follow.
//
// Money is exact (Decimal); corrections and taxes are rounded to the cent with
// halves away from zero, the proportional scaling to four decimals with halves to
// even before it.
#include <QList>
#include <QString>

#include "collection/linetax.h"
#include "common/decimal.h"
#include "receipts/receiptdata.h"

namespace collection {

// The one receipt line of a bulk collection is the store's line (a daily line, 非日常
// 0): the list's fee item by its whole name, quantity 1, the ticked total as unit
// price and amount, the tax contained at the office's rate (an exact fraction, 1.5 %
// is 0.015); its summary at most 20 characters.

// The income the line books: its amount less its tax.
Decimal incomeOf(const receipts::ReceiptLine& line);
// The line of the list's fee item at the ticked total; `tax` is the item's setting
// for the office (nullptr: rate 0, no accounts or codes of its own).
receipts::ReceiptLine bulkLine(const QString& itemCode, const QString& itemName, Decimal tickedTotal, const FeeItemTax* tax);
// A typed unit price (amount = quantity x price) or amount (the price follows), with
// the tax recomputed.
void setLinePrice(receipts::ReceiptLine& line, Decimal price);
void setLineAmount(receipts::ReceiptLine& line, Decimal amount);

// How a payment that differs from the ticked total is fitted to the receivables.
enum class BulkMode {
    None = 0,          // nothing chosen
    AsListed = 1,      // "票据金额按清单金额": the ticked rows at their listed amounts
    Proportional = 20, // "平均处理": the ticked rows scaled to the payment
    OneRow = 21,       // "局部调整": the whole difference on one ticked row
    Automatic = 3,     // every listed row a candidate, oldest month first
};

// One row of the receivables list as the matching reads it.
struct ListedReceivable {
    qint64 id = 0;  // ZJ_ID
    QString month;  // ZJ_CNY
    Decimal amount; // ZJ_JE as listed
    bool ticked = false;
    // The payer keys and codes an added row copies.
    QString contractNo;     // 合同编号
    QString customerNo;     // 客户编号
    qint64 householdId = 0; // ZH_ID, 0 when none
    QString nature;         // FWXZ_DH
    QString itemCode;       // ZJ_LX
};

// A receivable the payment settles.
struct MatchedReceivable {
    ListedReceivable row;
    Decimal matched;      // collected on the receivable's own row; its new ZJ_JE
    Decimal adjustment;   // modes 20/21: the correction collected on an added row; mode 3: the part left open
    bool partial = false; // mode 3: the one receivable covered in part
    Decimal tax;          // its share of the line's tax
    Decimal income;       // its own row's amount net of tax
};

struct MatchResult {
    QString refusal; // empty when the match may be booked
    QList<MatchedReceivable> rows;
    bool ok() const { return refusal.isEmpty(); }
};

// Position (from 0) of the record that takes the rounding rest of a correction among
// n records: (n - 1) / 3, so the first for one to three records, the second for four
// to six, and so on.
int correctionPosition(int n);
// Position of the record whose income takes the tax remainder: (n - 1) / 2 rounded
// to the nearest whole number, halves to even (0, 0, 1, 2, 2, 2, 3, 4 for n = 1..8).
int taxRemainderPosition(int n);

// Matches a payment to the list in the mode. `tickedTotal` is the ticked total the
// screen showed (the proportional ratio's denominator). Refused: no mode, nothing to
// collect (nothing ticked, a ticked total of 0 to scale, no payment to match), or a
// list total below the payment in mode 3.
MatchResult matchPayment(const QList<ListedReceivable>& list, BulkMode mode, Decimal payment, Decimal tickedTotal);

// Gives every matched receivable its tax share of the line at `rate` (a fraction, as
// exact as the office's setting: 1.5 % is 0.015) and its net income; the rounding
// difference against the line's tax goes to the income of one record.
void splitTax(QList<MatchedReceivable>& rows, Decimal lineTax, Decimal rate);

// The refusal texts compared by the screen and its tests.
QString nothingToCollectMessage();
QString listBelowPaymentMessage();

// What the booking writes for the receivables: the update of each matched row and
// the rows added beside them, in the matched list's order.
struct ReceivableUpdate {
    qint64 id = 0;
    QString itemCode; // the fee item it was listed with
    Decimal listed;   // the amount it was listed with
    Decimal amount;   // new ZJ_JE
    Decimal income;   // 收入
};
struct AddedReceivable {
    ListedReceivable of;   // payer keys, month, fee item and nature of the receivable it belongs to
    Decimal amount;        // ZJ_JE (may be negative: a correction downwards)
    bool collected = true; // false: the open rest of a partly covered receivable
    Decimal income;        // 收入: the whole correction, or 0 for an open rest
};
struct ReceivableWrites {
    QList<ReceivableUpdate> updates;
    QList<AddedReceivable> added;
    bool isEmpty() const { return updates.isEmpty(); }
};
ReceivableWrites receivableWrites(const QList<MatchedReceivable>& rows);

// The remark of every added row.
QString addedReceivableRemark();

} // namespace collection
