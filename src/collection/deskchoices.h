#pragma once
// The choice lists of the cashier's collection screen: receipt types and layouts,
// payment methods, collectors, and the line count of a receipt type.
#include <QList>
#include <QString>
#include <QDate>
#include <QStringList>
#include <optional>

#include "collection/frontdesk.h"
#include "collection/linetax.h"
#include "common/decimal.h"

class Db;

namespace collection {

// The desk's office list: the installation's commercial offices in use, by code as
// text; each its code and its list text "code name".
struct DeskOffice {
    QString code;
    QString text;
};
QList<DeskOffice> deskOffices(Db& db);

struct ReceiptTypeEntry {
    QString text; // "代号 名称", a layout's name, or "不记录票据信息"
    QString code; // receipt type code; empty for a layout or the last entry
    int kind = 0; // 1 receipt type, 2 receipt layout, 0 "不记录票据信息"
};
// Ordinary receipt types by code, the department's receipt layouts, then "不记录票据信息".
QList<ReceiptTypeEntry> receiptTypes(Db& db, const QString& department);
// The entry whose text equals the first value of the default file's first line
// (text up to the first comma, leading blanks dropped); -1 when none. Without a file
// (fileText null) the first entry.
int defaultReceiptType(const QList<ReceiptTypeEntry>& entries, const QString& fileText);
// Lines one receipt of the type takes for the department: the device row's 行数
// (12 when 0 or empty); nullopt when the department has no device row for the type.
std::optional<int> receiptLines(Db& db, const QString& typeCode, const QString& department);

struct PaymentMethod {
    qint64 id = 0;
    QString name;
};
QList<PaymentMethod> paymentMethods(Db& db);
// The default method of the fixed-amount panel: the last one whose name contains
// "现金" ("现金", then "现金支票": the cheque); -1 when none does.
int defaultPaymentMethod(const QList<PaymentMethod>& methods);

// Staff of the department's posts by post code (a person once per post).
QStringList collectors(Db& db, const QString& department);

// --- receipt books and sheets ---------------------------------------------------

struct ReceiptBook {
    QString book;     // 入库单编号
    QString typeName; // 票据类型.票据类型
    QString text() const { return book + QLatin1Char(' ') + typeName; }
};
// How a book list checks the receipt type: Restricted takes only books of a
// receipt type row with 定额 = 0; Plain takes every book whose type code matches
// (a receipt layout's books, named by its 编号字, included).
enum class BookTypeCheck { Restricted, Plain };
// The books of the receipt type in use by the department (issued to it, neither
// written off nor returned) by book number, then the books of each department that
// shares its books with it.
QList<ReceiptBook> receiptBooks(Db& db, const QString& department, const QString& typeCode, BookTypeCheck own = BookTypeCheck::Restricted,
                                BookTypeCheck shared = BookTypeCheck::Restricted);

// The books a settlement receipt may be written on, by the receipt type chosen:
// plain books of any category (no type chosen), tax-control books of any category,
// or plain books of the category "发票" or "收据". A book is plain while its 税控 flag
// is 0 or empty; the flag and the type's category 类别 come with the settlement.
enum class BookKind { AnyPlain, TaxControl, PlainInvoice, PlainReceipt };
// Books of that kind issued to the department and still in use, whose type is not
// fixed-value and prints all four line columns (摘要, 项目, 单价, 数量), by book number;
// then the books of each department that shares its books with it.
QList<ReceiptBook> receiptBooksOfKind(Db& db, const QString& department, BookKind kind);

struct BlankSheet {
    QString number; // 票据编号
    qint64 id = 0;  // 票据.ID
};
// The book's blank sheets (neither issued nor voided) in numeric order: 99 before 100,
// so the sheet offered first is the next one of the book also where its numbers are
// not padded to one width (as text, 10 and 100 would come before 2).
QList<BlankSheet> blankSheets(Db& db, const QString& book);

struct SheetPlace {
    QString book;
    QString number;
};
// The sheet of the receipt type with this number (blanks around it dropped), the
// lowest book first; nullopt when no book of the type has it.
std::optional<SheetPlace> locateSheet(Db& db, const QString& typedNumber, const QString& typeCode);

// One line of a payer's other-items receipts (the collection-status panel).
struct OtherItemLine {
    QString item, summary;
    Decimal unitPrice, quantity, amount;
    QDate collectedOn;
    QString method, collector, number, book;
    QString exchange; // "换票日期：yyyy/MM/dd 发票号码：…" when exchanged for an invoice
};
// The department's collected, neither returned nor voided receipt lines of other
// items whose payer contains the typed name (taken literally); by month, or by fee
// item first.
QList<OtherItemLine> otherItemReceipts(Db& db, const QString& department, const QString& payerName, bool byMonth);

} // namespace collection
