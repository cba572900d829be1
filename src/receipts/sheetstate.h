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

namespace receipt {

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
};

enum class SheetMark {
    Issued,            // 开票日期 set
    Collected,         // 收款日期 set
    Voided,            // 作废日期 set
    WrittenOff,        // 核销日期 set: the sheet's book written off
    Refunded,          // 退票日期 set
    Exchanged,         // 内换日期 set: exchanged for another sheet (internally or for an invoice)
    Paired,            // 对应调换票据入库单 not null: paired with a red sheet or the sheet it was exchanged for
    CollectionVoucher, // 收款凭证编号 not empty: a voucher booked the collection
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
};

// SQL tests of one mark (alias "p" gives "p.作废日期 IS NOT NULL").
QString has(SheetMark m, const QString& alias = {});
QString lacks(SheetMark m, const QString& alias = {});
bool has(const SheetRow& row, SheetMark m);

// SQL condition of a state, wrapped in parentheses so that it composes with AND and OR.
QString condition(SheetState s, const QString& alias = {});
bool is(const SheetRow& row, SheetState s);

} // namespace receipt
