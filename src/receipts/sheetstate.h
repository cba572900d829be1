#pragma once
// The states of a receipt sheet (票据): the one place that says which columns make a
// sheet blank, issued, collected, voided, refunded, exchanged, paired with a red sheet or
// on a voucher. Every reader takes its test from here, as a SQL condition (no parameters;
// the table's alias given, empty for none) or as a plain predicate over the same columns
// read into a SheetRow. The two always agree (tests/receipts/tst_sheettransitions runs
// both over the sheets each transition leaves).
//
// A mark is one column that, once filled, moves the sheet on; a state is a combination
// of marks that some road of the program tests before it writes or lists a sheet.
#include <QDate>
#include <QString>

class QSqlQuery;

namespace receipts {

// The columns a sheet's state is read from.
struct SheetRow {
    QDate issued;              // 开票日期
    QDate collected;           // 收款日期
    QDate voided;              // 作废日期
    QDate writtenOff;          // 核销日期
    QDate refunded;            // 退票日期
    QDate exchanged;           // 内换日期
    bool paired = false;       // 对应调换票据入库单 not null
    QString collectionVoucher; // 收款凭证编号
    QString exchangeNumber;    // 内换票据编号
    QString replacedNumber;    // 被换票票据编号
    // The voucher columns as the voucher draft reads them: stored at all (not null).
    bool collectionLinked = false; // 收款凭证编号
    bool taxLinked = false;        // 税额凭证编号
    bool refundLinked = false;     // 退票凭证编号
    bool exchangeLinked = false;   // 内换凭证编号
};

// The state columns in SheetRow's order ("p" gives "p.开票日期, p.收款日期, …"), for a
// SELECT that reads them into a row with sheetRowAt.
QString sheetRowColumns(const QString& alias = {});
// The row read from the query's current record, its state columns starting at `first`.
SheetRow sheetRowAt(const QSqlQuery& q, int first);

enum class SheetMark {
    Issued,            // 开票日期 set
    Collected,         // 收款日期 set
    Voided,            // 作废日期 set
    WrittenOff,        // 核销日期 set: the sheet's book written off
    Refunded,          // 退票日期 set
    Exchanged,         // 内换日期 set: exchanged for another sheet (internally or for an invoice)
    Paired,            // 对应调换票据入库单 not null: paired with a red sheet or the sheet it was exchanged for
    CollectionVoucher, // 收款凭证编号 not empty: a voucher booked the collection
    // 内换票据编号 not empty: exchanged for a receipt of the department's own (the internal
    // exchange writes the new number); an exchange for invoices leaves it empty.
    ExchangedInternally,
    Replacement, // 被换票票据编号 not empty: the sheet replaced another
};

// A voucher column of the sheet. The voucher draft holds a movement as booked once its
// column is stored at all, even empty (SheetMark::CollectionVoucher reads an empty
// number as no voucher; the receipt query and voids go by that).
enum class VoucherLink {
    Collection, // 收款凭证编号
    Tax,        // 税额凭证编号
    Refund,     // 退票凭证编号
    Exchange,   // 内换凭证编号
};

enum class SheetState {
    // Neither issued nor voided: a sheet that may still be taken.
    Blank,
    // Blank and its book not written off (fixed-amount sheets, the invoice file's sheets).
    BlankNotWrittenOff,
    // Not voided, not written off, on no collection voucher: a sheet the receipt query
    // may still void.
    Live,
    // Issued and live: a sheet the receipt query may open again.
    IssuedLive,
    // Not collected and live: a sheet issued ahead whose collection may still be recorded.
    AwaitingCollection,
    // Not voided and on no collection voucher: a sheet whose payment method may change.
    Amendable,
    // Neither voided, refunded, exchanged nor paired: a sheet that may still be exchanged.
    Exchangeable,
    // Not voided, with a movement on no voucher yet: its collection or its tax, its refund
    // once refunded, its exchange once exchanged (the income draft takes it).
    VoucherPending,
    // Its collection, tax and exchange each linked to a voucher: an exchange the vouchers
    // booked in full.
    ExchangeBooked,
};

// SQL tests of one mark (alias "p" gives "p.作废日期 IS NOT NULL").
QString has(SheetMark m, const QString& alias = {});
QString lacks(SheetMark m, const QString& alias = {});
bool has(const SheetRow& row, SheetMark m);

// A dated mark's window, its column compared with bound moments as stored, the
// comparisons bare (a sheet without the mark compares as unknown: a WHERE leaves it out,
// a CASE takes its ELSE), in the text the income draft's and the searches' plans rely on
// (the department's index by issue day). setWithin is two comparisons joined by AND, to be
// composed with AND. setWithin: at the first moment or after, before the second ("?", "?"
// in that order); setBefore: before the moment. lackedBefore: not set before the moment
// (never set, or set at it or after it), wrapped. Only the dated marks (Issued, Collected,
// Voided, WrittenOff, Refunded, Exchanged).
QString setWithin(SheetMark m, const QString& alias = {});
QString setBefore(SheetMark m, const QString& alias = {});
QString lackedBefore(SheetMark m, const QString& alias = {});

// SQL tests of a voucher column ("p" gives "p.税额凭证编号 IS NOT NULL").
// The column a voucher link is held in (收款凭证编号, 税额凭证编号, 退票凭证编号, 内换凭证编号).
const char* voucherColumnOf(VoucherLink v);
QString linked(VoucherLink v, const QString& alias = {});
QString unlinked(VoucherLink v, const QString& alias = {});
bool linked(const SheetRow& row, VoucherLink v);

// SQL condition of a state, wrapped in parentheses so that it composes with AND and OR.
QString condition(SheetState s, const QString& alias = {});
bool is(const SheetRow& row, SheetState s);

// The receipt at `alias` was handed out in exchange for another sheet (`other`, an alias of
// its own) of the same issuing department: that sheet is exchanged and names this
// receipt's book and number as its new document. Numbers repeat in every book, so the
// number alone names no receipt: an exchange stored without the new document's book (none
// the program writes; rows of older installations) leaves every receipt of that number
// counted rather than dropping one of another book. SQL only: it looks at another row.
QString exchangedFor(const QString& alias, const QString& other);

} // namespace receipts
