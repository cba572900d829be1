#pragma once
// The cashier's receipt query: the department's receipt books, the sheets of a book
// with their state words, a receipt's detail, and the actions on a receipt
// (collecting a pre-issued receipt, re-opening, voiding, changing the payment
// method). The rules are plain functions; the actions each run in one transaction
// that reads the sheet again, tests the month closing and changes its rows only
// while the sheet is still in the state the action needs.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/decimal.h"
#include "receipts/sheetstate.h"

class Db;

namespace receipts::receiptquery {

// ---- rules ---------------------------------------------------------------

// "已生成凭证[V7]", "已核销", "已作废", "未使用", "预开" or "已使用", then " 换票" for an
// exchanged sheet: read from the sheet's collection voucher, write-off, void, issue,
// collection and exchange marks.
QString stateWord(const receipts::SheetRow& s);
// The receipt list line: number, " (", word, ")".
QString sheetLine(const QString& number, const QString& word);
// The book list line: book, "【", type name, "】".
QString bookLine(const QString& book, const QString& typeName);

// Which actions the chosen sheet's state (its state word, or a list line holding it)
// opens. Every state sets every button.
struct Availability {
    bool voidEnabled = false;
    bool collectEnabled = false;
    bool reopenEnabled = false;
    bool methodVisible = true;
    bool methodEnabled = false;
};
Availability availabilityFor(const QString& line);
// Void and re-open buttons shown for a receipt: without lines void only; with lines
// both when it was handled without a paper receipt, neither otherwise.
struct Visibility {
    bool voidShown = true;
    bool reopenShown = false;
};
Visibility visibilityFor(bool hasLines, bool noPaper);

// Books are shown in groups.
int groupCount(int entries, int perGroup);
int groupOfEntry(int entryNo, int perGroup); // entryNo 1-based
// "第 001 组 共 003 组".
QString groupCaption(int group, int count);
// Text lines of a wrapped summary cell: w = text width + 90 twips.
int wrapLineCount(int widthPlus90, int columnWidth);
QString fullWidthCommas(const QString& text);
// "面值：" alone, or for a fixed-value book "面值：【type】 50 元".
QString faceValueCaption(bool fixedValue, const QString& bookLineText, Decimal faceValue);

// ---- reads -----------------------------------------------------------------

struct ReceiptBookEntry {
    int EntryNo = 0;
    QString TypeName;
    QString Category;
    bool FixedValue = false;
    bool TaxControl = false;
    Decimal FaceValue;
    QString BookNo;
};
// Books issued to the department or shared with it, by type name and book number
// (lengths first), then the department's layouts that number their own receipts.
QList<ReceiptBookEntry> loadBooks(Db& db, const QString& deptNo);

struct SheetEntry {
    QString number;
    QString word;
};
// The sheets of a book by number; with a department only those it issued.
QList<SheetEntry> sheetsOfBook(Db& db, const QString& book, const std::optional<QString>& issuedByDept = std::nullopt);

struct DetailLine {
    QString item, summary, unit, quantity, price, amount, rate, tax, account, taxAccount;
    qint64 id = 0;
};
struct ReceiptDetail {
    bool found = false; // the sheet exists
    QString payer, issuer, collector, method, taxNo, address, account, remark, voidBy, voidReason;
    QDate issued, collected, voided;
    Decimal total, tax;
    bool noPaper = false;
    QList<DetailLine> lines;
};
ReceiptDetail loadDetail(Db& db, const QString& book, const QString& number);

// The payment methods as the database returns them, with their IDs.
struct PaymentMethod {
    qint64 id = 0;
    QString name;
};
QList<PaymentMethod> paymentMethods(Db& db);
// The names of the department's staff, by post, once per post.
QStringList collectors(Db& db, const QString& deptNo);

// The first receipt of that number the department issued: its book; none when there is none.
std::optional<QString> findReceiptBook(Db& db, const QString& deptNo, const QString& number);

// Lines of the department's receipts not collected, refunded or voided.
struct PreIssuedLine {
    QString book, number, payer, item, summary, price, quantity, amount, issued;
};
QList<PreIssuedLine> preIssued(Db& db, const QString& deptNo);

// ---- actions -----------------------------------------------------------------
// Each gives an empty text on success, else the refusal to show; nothing changed then.
// A database failure throws DbError and rolls back.

struct CollectInput {
    QString book, number;
    QDate date;
    QString collector, method;
    QString deptNo; // whose month closing applies
};
QString collectPreIssued(Db& db, const CollectInput& in);

QString reopen(Db& db, const QString& book, const QString& number, const QString& deptNo);

struct VoidInput {
    QString book, number;
    QDate date;
    QString reason; // empty: stored as null
    QString userName;
    QString deptNo;
};
QString voidReceipt(Db& db, const VoidInput& in);

QString changeMethod(Db& db, const QString& book, const QString& number, const QString& method, const QString& deptNo);

} // namespace receipts::receiptquery
