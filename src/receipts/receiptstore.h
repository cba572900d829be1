#pragma once
// The receipt stock: the one writer of receipt sheets (票据) and their lines
// (票据开票数据). The receipt printer numbers a receipt in a layout's own book or fills
// a pre-registered sheet; every collecting road (front desk, bulk collection, deposits,
// fixed-amount receipts, exchanges, early settlement) writes its lines here, and new
// sheets of the stock are registered here. Also the department's open books and their
// free sheets, and voiding.
#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

#include "receipts/receiptdata.h"
#include "receipts/sheettransitions.h"

class Db;

namespace receipts {

// Who is issuing: the signed-in user and department.
struct Issuer {
    QString deptNo;
    QString userNo;
    QString userName;
};

// The receipt number of a serial: at least eight digits with leading zeros.
QString numberText(qint64 serial);

// The serial the next receipt of the book starts from: the largest 流水号 plus one,
// then past every number already taken in the book.
qint64 nextSerial(Db& db, const QString& book);

struct StoredReceipt {
    qint64 id = 0;
    QString book;
    QString number;
};

// Which of the receipt's payer, address and remark its layout prints. A numbered
// receipt whose layout prints no payer stores none; a sheet the printer fills keeps
// what it held for a text its layout does not print.
struct PrintedTexts {
    bool payer = true;
    bool address = true;
    bool remark = true;
};

// Numbers the receipt in the book and stores its row and lines, and books what it
// settles (data.bookInside), in one transaction. Book and number are a unique key: a
// number another user took first is passed over and the next one tried.
StoredReceipt storeNumbered(Db& db, const QString& book, const ReceiptData& data, const Issuer& who, PrintedTexts printed = {});

// Fills the free pre-registered sheet, stores its lines and books what it settles
// (data.bookInside), in one transaction. `reprintOf` is a sheet this dialog filled
// before (printed wrongly): its receivables open again first, and when another sheet
// is chosen it is voided, in the same transaction. Refused (DbError::refusal) when
// the sheet was used or voided meanwhile.
StoredReceipt storeOnSheet(Db& db, qint64 sheetId, const ReceiptData& data, const Issuer& who, qint64 reprintOf = 0,
                           PrintedTexts printed = {});

// What a void writes into 作废日期 and 作废人.
enum class VoidStamp {
    NumberAndTime, // the date and time, the user's number (a sheet voided by hand)
    NameAndDay,    // the day alone, the user's name (the printer's void on leaving)
};

// Voids the sheet (the stamp, the reason) and opens again the receivables booked on
// it, in one transaction. False when it was already voided (nothing changed).
bool voidSheet(Db& db, qint64 sheetId, const QString& reason, const Issuer& who, VoidStamp stamp = VoidStamp::NumberAndTime);

// voidSheet over a connection that may have been lost: a failure opens the
// connection again and tries again, `attempts` times in all; the last failure is
// thrown (the caller reports it and the cashier may try once more).
bool voidSheetRetrying(Db& db, qint64 sheetId, const QString& reason, const Issuer& who, int attempts = 3,
                       VoidStamp stamp = VoidStamp::NumberAndTime);

// ---- the receipt query's actions ------------------------------------------------
// Each changes the sheet, its lines, the receivables booked on it and the records kept
// of it in one call, inside the caller's transaction; false when the sheet or its
// receivables changed meanwhile (some statements may have run: the caller rolls back).
// The caller has checked the sheet's state and its month closing.

// A receipt issued ahead collected: its uncollected receivables and the sheet (awaiting
// its collection) take the date, method and collector.
bool collectReceipt(Db& db, const SheetKey& sheet, const QVariant& date, const QString& collector, const QString& method);
// An issued live receipt blank again: its lines dropped, its receivables open again
// (their order kept), the sheet's issue cleared and its contract collection record
// dropped.
bool reopenReceipt(Db& db, const SheetKey& sheet);
// A receipt on no collection voucher voided: the sheet stamped, its receivables open
// again (their payment kept) and its actual collection record dropped.
bool voidUnbookedReceipt(Db& db, const SheetKey& sheet, const VoidMark& v);
// The payment method of an amendable receipt and of the receivables booked on it.
bool changeReceiptMethod(Db& db, const SheetKey& sheet, const QString& method);

struct BookEntry {
    QString book;
    QString typeName;
};
// The open books of the receipt type that the department holds, then those of the
// departments that share theirs with it (only types whose sheets print summary,
// item, price and quantity).
QList<BookEntry> openBooks(Db& db, const QString& typeCode, const QString& deptNo);

struct SheetEntry {
    qint64 id = 0;
    QString number;
};
// The free sheets of a book (neither issued nor voided), by number.
QList<SheetEntry> freeSheets(Db& db, const QString& book);

// A receipt the printer numbered in a layout's own book whose lines come from
// receivables, yet no receivable is booked on it: left so by a cashier's program that
// stopped between storing and booking before the two were one transaction. It is
// offered for a void; it is never counted as a collection.
struct UnbookedReceipt {
    qint64 id = 0;
    QString book;
    QString number;
    QDate issued;
    Decimal total;
    QString payer;
    QString issuer;
};
// The department's unbooked receipts, oldest first.
QList<UnbookedReceipt> unbookedReceipts(Db& db, const QString& deptNo);

// Why the receipt's numbers cannot be stored, or empty.
QString dataRefusal(const ReceiptData& data);

// Writes the lines of the receipt on the sheet, inside the caller's transaction.
// `replace` drops the lines the sheet held first (a sheet filled again). Empty texts
// are stored as Null. Throws DbError.
void writeLines(Db& db, const SheetKey& sheet, const QList<ReceiptLine>& lines, bool replace = false);

// A new sheet of a book, with the columns given beside book and number (an issued
// document recorded after the fact, or a sheet registered for the stock); its ID.
// Book and number are a unique key: a taken number throws DbError (isUniqueViolation).
qint64 addSheet(Db& db, const QString& book, const QString& number, const QList<std::pair<QString, QVariant>>& columns = {});

// Blank sheets registered at once: each row a book and a number.
void addSheets(Db& db, const QList<QVariantList>& bookAndNumber);

// Taking a sheet (takeBlank, takeBlankNotWrittenOff, takeUnvoided) is among the sheet transitions (sheettransitions.h).

} // namespace receipts
