#pragma once
// Storing a fee period's receivables: the period read back as stored, and the
// replacement of its rows by a fresh generation in one transaction.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "common/decimal.h"
#include "common/outcome.h"
#include "receivables/generation.h"

class Db;

namespace receivables {

// The stored fee period with its contract's lease area; nullopt when it is gone.
std::optional<contracts::FeePeriod> readFeePeriod(Db& db, qint64 periodId);

// The lock a writer of a fee period's receivables takes (Db::lockUntilCommit), so
// that two of them take turns.
QString periodLockName(qint64 periodId);

// The columns a generated row fills, and a row's values in that order.
QStringList generatedColumns();
QVariantList generatedValues(const contracts::FeePeriod& p, const GeneratedRow& r);

// Whether receivables of the period are stored (the screen asks before it replaces them).
bool periodHasReceivables(Db& db, qint64 periodId);

// Ok when written; the message: the refusal.
struct GenerationResult : ::Outcome {
    enum Status {
        Written,
        PeriodGone,     // the period was deleted meanwhile
        InvalidPeriod,  // dates, method, interval, billing day or rent-free lists refused
        Processed,      // a stored row is collected, on a receipt, settled, adjusted, refunded or booked
        OnNotice,       // a stored row is on a payment notice or an owner bill
        MonthClosed,    // a stored or new row lies in a closed month
    };
    Status status = Written;
    int rowCount = 0;
    Decimal total;
};

// Replaces the receivables of a fee period by the rows its stored values make
// (generateRows, amounts with `precision` decimals). One transaction takes the
// period's lock first, so that of two users generating the same period the second
// waits and then replaces the first one's rows (due months given to them go with them).
// Refused with nothing changed when the period is gone
// or cannot be generated, when any stored row of the period (listed or not) has been
// processed or put on a notice, or when a stored or new row lies in
// a month closed for the department `deptNo`. Throws DbError; nothing is kept then.
GenerationResult regenerateReceivables(Db& db, qint64 periodId, int precision, const QString& deptNo);

} // namespace receivables
