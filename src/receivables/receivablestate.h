#pragma once
// The states of a receivable row (WYZJ): the one place that says which columns make a
// row open, collected, on a receipt, settled and so on. Every reader takes its test from
// here, as a SQL condition (no parameters; the table's alias given, empty for none) or as a
// plain predicate over the same columns read into a RowState. The two always agree
// (tests/receivables/tst_receivablestate runs both over one table of rows).
//
// A mark is one column (or pair) that, once filled, moves the row on; a state is a
// combination of marks, sometimes with the payer columns a screen lists by.
#include <QDate>
#include <QString>

namespace receivables {

// The columns a row's state is read from.
struct RowState {
    QDate collected;       // ZJ_SKRQ
    QString receiptNumber; // 发票号码
    QString receiptBook;   // 票据入库单编号
    QDate receiptIssued;   // 开票日期
    QDate settled;         // ZJ_Jzrq
    QDate adjusted;        // ZJ_TZRQ
    QDate refunded;        // ZJ_TKRQ
    QString voucher;       // 凭证号码
    qint64 notice = 0;     // 收费通知ID
    qint64 ownerBill = 0;  // HBDJHM
    QString dueMonth;      // ZJ_NY
    QDate addedLater;      // ZJ_Bdrq
    // Payer columns the front desk's lists test.
    qint64 feePeriod = 0; // 收费时段ID
    qint64 household = 0; // ZH_ID
    qint64 tenant = 0;    // ZL_ID
};

enum class Mark {
    Collected,     // ZJ_SKRQ set
    Receipted,     // on a receipt: 发票号码 or 票据入库单编号 not empty
    ReceiptIssued, // 开票日期 set (the adjustment screens store the receipt's issue date)
    Settled,       // ZJ_Jzrq set (early settlement)
    Adjusted,      // ZJ_TZRQ set: no longer owed from that day
    Refunded,      // ZJ_TKRQ set
    Booked,        // 凭证号码 not empty: a voucher booked the collection
    OnNotice,      // 收费通知ID set
    OnOwnerBill,   // HBDJHM set
    DueMonth,      // ZJ_NY not empty
    AddedLater,    // ZJ_Bdrq set: the row was added afterwards (by hand, at the desk, at settlement), on that day
};

enum class State {
    // Not collected, on no receipt, neither settled nor adjusted: the system's "open",
    // tested by every screen that collects a row (bulk collection, deposits, booking).
    Open,
    // Open, the adjustment date not tested. The front desk's household list offers such
    // rows (its own rule), so the desk's confirmation accepts every row a desk list offers.
    OpenEvenIfAdjusted,
    // The front desk's payer lists: a contract's open rows of its fee periods; several
    // contracts' open rows also without a fee period, neither refunded nor billed to a
    // household; a household's own rows (not its tenants') by OpenEvenIfAdjusted; a
    // parking payer's open rows.
    OpenForContract,
    OpenForMergedContracts,
    OpenForHousehold,
    OpenForParking,
    // Still owed: not collected, neither settled nor adjusted, whether or not a receipt
    // names it (early settlement, reminders).
    Owed,
    // Still counts: neither settled nor adjusted, collected or not (payer lists, deposits).
    Standing,
    // Collected and not refunded (early settlement's refunds).
    CollectedUnrefunded,
    // A collected deposit that may still be handed back: collected, not refunded, standing.
    Refundable,
    // Anything done to it after it was made: collected, receipted (number, book or issue
    // date), settled, adjusted, refunded or booked.
    Processed,
    // On a payment notice or an owner bill.
    Noticed,
    // Neither processed nor noticed: a fee period's row that may still be edited or deleted.
    Editable,
    // Editable and without a due month: a row that a new generation of its period may replace.
    Untouched,
};

// SQL tests of one mark (alias "w" gives "w.ZJ_SKRQ IS NOT NULL").
QString has(Mark m, const QString& alias = {});
QString lacks(Mark m, const QString& alias = {});
bool has(const RowState& row, Mark m);

// A dated mark as it stood at a moment, the moment one bound value ("?") in the text:
// set by then, or not set then (never set, or set after it). For reports that look back
// to a cut-off date. Only marks with a date column (Collected, ReceiptIssued, Settled,
// Adjusted, Refunded, AddedLater).
QString hadBy(Mark m, const QString& alias = {});
QString lackedAt(Mark m, const QString& alias = {});
// Set before the moment (the moment itself not counted): a cut-off day taken at its
// first midnight.
QString hadBefore(Mark m, const QString& alias = {});
// The same, compared through another form of the column: `value` stands for the column's
// value as compared (a report by months gives its month key) and `moment` for what it is
// compared with (that report's month). lackedBefore: not set before the moment (never
// set, or set at it or after it).
QString hadBy(Mark m, const QString& alias, const QString& value, const QString& moment);
QString lackedAt(Mark m, const QString& alias, const QString& value, const QString& moment);
QString lackedBefore(Mark m, const QString& alias, const QString& value, const QString& moment);
// setAt: set, at the moment itself (a report by months: in that month). notSetAfter: not
// set after the moment (never set, or set by it).
QString setAt(Mark m, const QString& alias, const QString& value, const QString& moment);
QString notSetAfter(Mark m, const QString& alias, const QString& value, const QString& moment);

// A report's dated window on a mark, its column compared with bound moments as stored, the
// comparisons bare: a row without the mark compares as unknown, so a WHERE leaves it out
// and a CASE takes its ELSE (hadBefore gives the same rows with a NULL test of its own).
// The text is what the reports' plans were measured with, so it stays unwrapped: setWithin
// is two comparisons joined by AND, to be composed with AND (a caller ORing it wraps it).
// setWithin: at the first moment or after, before the second ("?", "?" in that order);
// setSince: at the moment or after; setBefore: before it. Only marks with a date column.
QString setWithin(Mark m, const QString& alias = {});
QString setSince(Mark m, const QString& alias = {});
QString setBefore(Mark m, const QString& alias = {});

// SQL condition of a state, wrapped in parentheses so that it composes with AND and OR.
QString condition(State s, const QString& alias = {});
bool is(const RowState& row, State s);

// Not collected and on no owner bill: a row an owner bill may still take, whatever else
// it holds (a receipt, a settlement, an adjustment).
QString ownerBillable(const QString& alias = {});
bool isOwnerBillable(const RowState& row);

// The hand edit's own test of a row a voucher holds, wider than Mark::Booked (凭证号码 not
// empty): the booking number 凭证号码, or where none is stored the voucher code 凭证编号,
// not blank once trimmed. bookingNumber gives the value read (COALESCE of the two), the
// predicate tests it.
QString bookingNumber(const QString& alias = {});
bool bookedByEitherNumber(const QString& bookingNumber);

// The hand edit's own states: the adjustment screens test a stored row on terms of their
// own, wider than the marks above. The receipt's book and number are read trimmed (blanks
// name no receipt), a voucher by either number (bookedByEitherNumber), and a row may hold
// an apportioned share. In SQL the trimming is TRIM's (blanks); the predicate trims as
// QString::trimmed does (any white space).
struct HandRow {
    RowState row;             // 票据入库单编号 and 发票号码 trimmed
    QString bookingNumber;    // bookingNumber()
    bool apportioned = false; // 分摊金额 set and not 0
};

enum class HandState {
    // On no receipt, book and number read trimmed: a row the hand edit saves and whose
    // collection date the batch sets or clears.
    Unreceipted,
    // Unreceipted, neither collected, settled, adjusted, refunded nor booked by either
    // number: a row a split may take (its notice and issue date are not tested).
    Splittable,
    // Splittable, on no notice or owner bill and without an apportioned share: a row the
    // hand edit may delete.
    Deletable,
};

QString condition(HandState s, const QString& alias = {});
bool is(const HandRow& row, HandState s);

} // namespace receivables
