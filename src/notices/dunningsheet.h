#pragma once
// The bilingual dunning sheet (催缴通知单): the owner household accounts of a work
// table of unpaid receivables, each account's fee items with its months and amounts,
// the office's payment data, the page range a print asks for and the months cell's
// wrapping rule. The work table (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) is made by the sheet's
// opener under a generated plain name and dropped when the sheet closes.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "common/decimal.h"

class Db;

namespace notices::dunningsheet {

struct Account {
    qint64 id = 0;     // ZH_ID
    QString name;      // 业主表.姓名
    QString address;   // building address, unit and its word
    QString addressEn; // the English address, the unit word before the unit number
};

// One receivable row of an account, as the work table and the fee items give it.
struct Row {
    QString name, nameEn; // SetupSFXM.XM, XM_ENG
    QString month;        // ZJ_CNY
    Decimal amount;       // ZJ_JE
};

struct NoticeItem {
    QString name, nameEn;
    QString months; // "YYYYMM[0.00]" entries, one blank between
    Decimal total;
};

// The items of an account's rows: a new item whenever the name changes, the months
// and amounts of equal names gathered.
QList<NoticeItem> noticeItemsOf(const QList<Row>& rows);
// The sum of every item's total, those not shown included.
Decimal grandTotal(const QList<NoticeItem>& items);

// The office's payment data shown under the table.
struct Office {
    QString address, addressEn, name, nameEn, phone, holder, bank, accountNo;
};
// Empty texts when the code names no office. Throws DbError.
Office officeOf(Db& db, const QString& code);

// The generated work tables' names begin with this.
inline constexpr const char* kWorkTablePrefix = "dunning_";
// A work table's name is the generated prefix followed by letters, digits and "_"
// (checked before it reaches any statement; DbError otherwise), so that no other
// table is read or dropped as a work table.
QString checkedTableName(const QString& name);
// The accounts of the work table, in address order (each part by length, then text).
// Throws DbError.
QList<Account> accounts(Db& db, const QString& table);
// The rows of one account, by fee item code and month. Throws DbError.
QList<Row> accountRows(Db& db, const QString& table, qint64 account);

// Fills a new work table with the open receivables of the owner household accounts
// of an office's units and gives its generated name. Throws DbError.
QString makeOfficeArrearsTable(Db& db, const QString& office);
// Drops a work table if it is there.
void dropWorkTable(Db& db, const QString& table);

// The 1-based positions a page-range print takes: each end put inside 1..count, the
// two in ascending order. count 0 gives from 1, to 0 (nothing).
struct PageRange {
    int from = 1, to = 0;
};
PageRange pageRange(int from, int to, int count);

// The months cell's wrapping: the entries (split at blanks) laid in lines no wider
// than `width`, the font lowered a point at a time until the lines × the height of
// "8" is less than `height` (down to 1 point). `widthAt` and `eightHeightAt` measure
// at a font size.
struct WrappedCell {
    double fontSize = 0;
    QStringList lines;
};
WrappedCell wrapCell(const QString& text, double width, double height, double fontSize,
                     const std::function<double(const QString&, double)>& widthAt,
                     const std::function<double(double)>& eightHeightAt);

} // namespace notices::dunningsheet