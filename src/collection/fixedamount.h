#pragma once
// Fixed-amount receipts: pre-printed sheets of one face value sold over the counter
// for a fee item. The cashier picks a fixed-amount book issued to the department,
// ticks the sheets used (or gives their number: the lowest blank sheets are taken),
// and writes them off: each sheet becomes an issued receipt of one line.
#include <QDate>
#include <QList>
#include <QString>

#include "collection/einvoice.h"
#include "common/decimal.h"

class Db;

namespace collection {

struct FixedAmountBook {
    QString book;     // 入库单编号
    QString typeName; // 票据类型.票据类型
    Decimal face;     // 票据类型.面值
    QString entryText() const { return book + QLatin1Char(' ') + typeName; }
};
// The department's fixed-amount books in use (not written off by the department),
// by book number, then the books of the departments that share theirs with it.
QList<FixedAmountBook> fixedAmountBooks(Db& db, const QString& department);

struct FixedAmountSheet {
    qint64 id = 0;
    QString number; // 票据编号
    Decimal amount; // the registered 金额; 0 when none
};
// The blank sheets of a book (no issue and no write-off date, not voided), in
// numeric order of their numbers.
QList<FixedAmountSheet> fixedAmountSheets(Db& db, const QString& book);

// A fixed-amount sheet is sold for its type's face value, whatever amount the sheet
// was registered with; the panel's totals and the confirmation show the same figure.

// The tax one sheet contains at a fee item's rate in percent.
Decimal fixedSheetTax(Decimal ratePercent, Decimal amount);

// The sheets a write-off takes: the ticked ones when any is ticked, else the first
// `count` of the list. Empty with a refusal when the count is below 1, larger than
// the sheets left, or differs from the number ticked.
struct SheetChoice {
    QList<FixedAmountSheet> sheets;
    QString refusal;
};
SheetChoice chooseSheets(const QList<FixedAmountSheet>& listed, const QList<int>& tickedRows, int count);

// The fee item of the write-off.
struct FixedAmountItem {
    QString code;       // DH
    QString name;       // XM
    QString account;    // 对应科目
    QString taxAccount; // 应税科目, up to its first blank
    Decimal ratePercent;
    QString category; // 收费类别
};
// The fee items in use with the office's invoicing settings (rate 0 without one), by
// category, then code.
QList<FixedAmountItem> fixedAmountItems(Db& db, const QString& office);

struct FixedAmountWriteOff {
    QString book;
    Decimal face;
    QList<FixedAmountSheet> sheets;
    FixedAmountItem item;
    QString summary;
    QString payerName;
    SheetPayer payer; // all empty for a receipt without payer link
    QString department;
    QString office;
    QDate issued;    // 开票日期
    QDate collected; // 收款日期
    QString issuer;
    QString payee;
    QString method;
};
// The total the write-off stores (and the confirmation shows).
Decimal writeOffTotal(const FixedAmountWriteOff& w);

// Writes the sheets off in one transaction: the month closing is read inside it, and
// each sheet is taken only while still blank. Throws DbError (a refusal when a month
// is closed or a sheet was used meanwhile); then nothing is written.
void writeOffFixedAmount(Db& db, const FixedAmountWriteOff& w);

} // namespace collection
