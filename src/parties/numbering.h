#pragma once
// Numbers of customers, owners and attributes: a prefix and a serial that counts
// on from the largest stored serial of the whole table. The number column is a
// unique key; an insert that finds its number taken (typed by hand earlier, or
// saved by another user a moment ago) tries the next serial.
#include <QString>
#include <functional>

class Db;

namespace parties {

// prefix followed by the serial written with at least `width` digits.
QString serialNumber(const QString& prefix, qint64 serial, int width);

struct NumberedRow {
    QString number;
    qint64 serial = 0;
    qint64 id = 0;
};

// Inserts one numbered row. `numberOf(serial)` forms the number; `insert(number, serial)`
// writes the row and returns its identity. Starts at max(serialColumn) + 1 (1 for an
// empty table), skips numbers already in `numberColumn`, and retries with the next
// serial when the insert breaks the unique key. Other database errors are thrown.
NumberedRow insertNumbered(Db& db, const QString& table, const QString& numberColumn, const QString& serialColumn,
                           const std::function<QString(qint64)>& numberOf,
                           const std::function<qint64(const QString&, qint64)>& insert);

// For tests: runs between choosing a number and inserting it (another user's save).
void setNumberingRaceHook(std::function<void()> hook);

} // namespace parties
