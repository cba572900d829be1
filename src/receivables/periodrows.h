#pragma once
// The receivables of one fee period as the fee standard screen works on them: the
// deletion of a period with its rows, hand edits of its rows and the due months.
// Each writer runs in one transaction under the month-closing guard of the
// signed-in department and refuses, with nothing changed, what it may not touch.
#include <QDate>
#include <QList>
#include <QVariant>
#include <optional>
#include <utility>
#include <QString>
#include <QStringList>

#include "common/outcome.h"
#include "receivables/feestandardrules.h"

class Db;

namespace receivables {

struct PeriodRowsResult : ::Outcome { // the message: the refusal
    int row = -1;              // the offending edit (index into the list handed in)
    std::optional<feestandard::ReceivableField> field; // and its figure
    QList<qint64> insertedIds; // hand edits: the ID of each new row, 0 for an updated one
    int changed = 0;           // rows written (due months: rows that got theirs)
    int skipped = 0;           // due months: rows left as they were (processed or closed)
    bool monthClosed = false;  // refused by the month closing
};

// One receivable of a period as the list shows it.
struct PeriodRowView {
    qint64 id = 0;
    QString dueMonth;    // ZJ_NY, YYYYMM
    QString chargeMonth; // ZJ_CNY
    QString dateRange;
    QVariant amount; // ZJ_JE (null when none)
    QVariant unitPrice;
    QVariant quantity;
    QString description;      // 费用说明 with 备注
    QString plainDescription; // 费用说明 alone, what a hand edit changes
    QDate collected;          // ZJ_SKRQ
    QString receiptBook;
    QString receiptNo;
    QDate refunded; // ZJ_TKRQ
};
// The receivables of a period in charge-month order.
QList<PeriodRowView> readPeriodRows(Db& db, qint64 periodId);
// The notice lines drawn from a period (收费通知单清单信息, written by the notice
// program), by month: ID, month, date range, amount, unit price, quantity and
// description as stored. Empty while that table does not exist.
QList<QStringList> readNoticeLines(Db& db, qint64 periodId);
// The fee items to choose from: the run's list loaded when the main window opened
// (AppContext::FeeItems), code and name trimmed, in its order.
QList<std::pair<QString, QString>> feeItemChoices();

// Deletes a fee period with its receivables, in one transaction (the commission
// area's deleteFeePeriod takes the period's commission standard with it, in the same
// one). Refused when any of its rows is processed, or lies in a month closed for `deptNo`.
PeriodRowsResult deletePeriodWithReceivables(Db& db, qint64 periodId, const QString& deptNo);

// One row of the receivables list as the user typed it.
struct ReceivableEdit {
    qint64 id = 0;       // ZJ_ID; 0 for a row added on the screen
    QString chargeMonth; // 收费年月, YYYY-MM (used for new rows only)
    QString dateRange;   // 起止日期
    QString amount;      // 收费金额
    QString unitPrice;   // 单价
    QString quantity;    // 数量(天)
    QString description; // 说明
    int rowNumber = 0;   // the row's number in refusals (0: its place in the list handed in)
};

// The first refusal of one edited row without the database, with its figure; empty
// when the row may be stored.
QString checkReceivableEdit(const ReceivableEdit& e, std::optional<feestandard::ReceivableField>* field = nullptr);

// Stores hand edits of a period's receivables: updates the stored rows (date range,
// amount, unit price, quantity, description) and inserts the new ones as rows of the
// period. Collection, receipt and invoice fields are never written here. Refuses the
// whole save when a row fails its check, a stored row is processed or on a notice (the
// refusal names what it has), gone or belongs to another period, or a row's month is
// closed for `deptNo`.
PeriodRowsResult saveReceivableEdits(Db& db, qint64 periodId, const QList<ReceivableEdit>& edits, const QString& deptNo);

// Deletes one receivable of the period: refused when its month is closed, or when it
// is processed or on a notice (the refusal names what it has).
PeriodRowsResult deleteReceivable(Db& db, qint64 periodId, qint64 rowId, const QString& deptNo);

// Empty when `startMonth` (YYYYMM) and `monthsPerPayment` (a whole number of at
// least 1) can be used, otherwise the refusal.
QString checkDueMonthInput(const QString& startMonth, const QString& monthsPerPayment);
// The due months of `count` rows: each group of `monthsPerPayment` rows the month
// `monthsPerPayment` months after the group before, the first group `startMonth`.
QStringList dueMonths(int count, const QString& startMonth, int monthsPerPayment);
// The due month a fee period implies for a charge month (YYYYMM): the first month of
// the billing block of `interval` months (from the period's start) that holds it; the
// charge month itself for a monthly period (or an interval below 1). Empty for a
// charge month that is no month key.
QString impliedDueMonth(const QDate& periodStart, int interval, const QString& chargeMonth);

// Gives the rows `rowIds` (in list order, from the chosen row to the last) their due
// months, in one transaction. Only open rows of the period in open months get theirs;
// the others keep theirs and count as skipped.
PeriodRowsResult assignDueMonths(Db& db, qint64 periodId, const QList<qint64>& rowIds, const QString& startMonth,
                                 const QString& monthsPerPayment, const QString& deptNo);

} // namespace receivables
