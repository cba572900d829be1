/*
 * Finds a free number by counting serials up from the largest stored one; the lookup skips numbers
 * already in use, and the unique key catches one taken between lookup and insert.
 */
#include "parties/numbering.h"

#include "common/db.h"
#include "common/session.h"

namespace parties {

namespace {
std::function<void()>& raceHook()
{
    static std::function<void()> h;
    return h;
}
} // namespace

void setNumberingRaceHook(std::function<void()> hook)
{
    raceHook() = std::move(hook);
}

// With prefix "A" and width 4, serial 7 gives "A0007" and serial 12345 gives "A12345", since the
// width pads but does not cut.
QString serialNumber(const QString& prefix, qint64 serial, int width)
{
    return prefix + QStringLiteral("%1").arg(serial, width, 10, QLatin1Char('0'));
}

NumberedRow insertNumbered(Db& db, const QString& table, const QString& numberColumn, const QString& serialColumn,
                           const std::function<QString(qint64)>& numberOf,
                           const std::function<qint64(const QString&, qint64)>& insert)
{
    const QVariant top = db.scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(serialColumn, table));
    qint64 serial = (top.isNull() || !top.isValid()) ? 1 : top.toLongLong() + 1;
    // Table and column names go into the SQL text because a placeholder can stand only for a
    // value; the number itself is bound.
    const QString taken = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, numberColumn);
    // Bounded: each pass either inserts or moves past a number that is in use.
    for (int attempt = 0; attempt < 100000; ++attempt, ++serial) {
        const QString number = numberOf(serial);
        if (db.exists(taken, {number})) continue;
        // The hook is cleared before it runs, so it fires once and may itself set a new one.
        if (raceHook()) {
            auto hook = std::move(raceHook());
            raceHook() = nullptr;
            hook();
        }
        try {
            Transaction tx(db);
            const qint64 id = insert(number, serial);
            tx.commit();
            return {number, serial, id};
        } catch (const DbError& e) {
            if (!e.isUniqueViolation()) throw;
        }
    }
    throw DbError(QStringLiteral("没有可用的编号"));
}

} // namespace parties
