#pragma once
// Quantities of fees charged by quantity (使用数量信息): one row per contract, fee item
// and charge month (a unique key). The plain rules of a line (amount and surcharge at
// the chosen precision, the surcharge receivable's remark), the month's lines of an
// office and item, the save, the billing and the delete. Every write is one
// transaction on the loaded office, item and month; a refusal is thrown as
// DbError::refusal or returned, naming the line.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/outcome.h"
#include "energy/readings.h"

class Db;

namespace energy {

// 应收金额: price × quantity at the precision.
QString usageAmount(const QString& price, const QString& quantity, Precision p);
// 附加费: the amount as shown × rate ÷ 100 at the precision.
QString usageSurcharge(const QString& amount, const QString& rate, Precision p);
// The surcharge receivable's remark: "[附加费费率][备注：5]".
QString usageSurchargeRemark(const QString& rate);

// What a list, a save, a billing run or a delete works on: the grid's loaded office,
// fee item and month.
struct UsageScope {
    QString office;
    QString item;
    QString month;
};

// A contract's line of the month: its stored row, its surcharge item, and the figures
// as computed or entered (number texts, the entry date as a date text).
struct UsageLine {
    qint64 rowId = 0; // the stored row; 0: none
    QString contract, place, customer;
    bool ended = false;  // the contract has ended: shown " *已中止*" after the customer
    bool billed = false;
    QString surchargeItem, surchargeItemName; // empty: none
    QString quantity, entryDate, price, amount, rate, surcharge;
};
// The figures of a line, as a refusal names them.
enum class UsageField { Quantity, EntryDate, Price, Amount, Rate, Surcharge };

// The contracts of the office with a standard of the item charged by quantity valid in
// the month (a standard without end date is never valid), each once with the
// standard valid in the month (the latest start) and the month's stored quantity, by
// contract number. Ended contracts are left out when `withoutEnded`. One statement.
QList<UsageLine> usageLines(Db& db, const UsageScope& scope, bool withoutEnded);

// The first line whose quantity, date, price, amount, rate or surcharge cannot be
// stored, or a month that is not YYYYMM.
ReadingRefusal checkUsageLines(const UsageScope& scope, const QList<UsageLine>& lines);

// Saves the lines in one transaction (what it wrote in the readings' `SaveResult`): a line with a stored row updates it (unless
// billed); a line without one and with an amount and a date takes the month's row of
// its contract stored meanwhile, else a new row. Checks first, throwing the refusal.
SaveResult saveUsage(Db& db, const UsageScope& scope, const QList<UsageLine>& lines);

// "该月已封帐,不能处理!".
QString usageMonthClosedText();
// That text when the office closed the month or a later one, whatever the department
// of the closing or of the user; empty otherwise.
QString usageClosedRefusal(Db& db, const UsageScope& scope);

// Not ok: refused (the message says why), nothing billed.
struct UsageBilling : ::Outcome {
    int billed = 0;
    QStringList standing; // contracts passed over: a receivable of the month and item exists
};
// Bills the stored, unbilled quantities of the scope among `rowIds` (the rows the grid
// shows: a contract the grid leaves out, ended or without a valid standard, is not
// billed) in one transaction: per row its receivable, a surcharge receivable when it
// has a surcharge and item (neither with a receivable number), and the mark with both
// receivables' IDs. A row whose contract already has a receivable of the item and
// month is passed over and named.
UsageBilling billUsage(Db& db, const UsageScope& scope, const QList<qint64>& rowIds);

// A refused deletion: its text, and whether the month's closing refused it (the screen
// shows that one as a warning).
struct UsageRefusal {
    QString message;
    bool monthClosed = false;
    bool isEmpty() const { return message.isEmpty(); }
};

// Deletes a stored quantity with its receivables in one transaction. Refused for a
// closed month and when either receivable is collected ("已经收款，不能删除应收帐款和使用数量信息！").
// Empty when done (also when the row no longer exists).
UsageRefusal deleteUsage(Db& db, const UsageScope& scope, qint64 rowId);

// The schema step of the table.
void createUsageQuantities(Db& db);

} // namespace energy
