#pragma once
// Automatic document numbers: the prefix an installation's numbering rule gives
// today, and running numbers that stay unique when several users save at once.
#include <QDate>
#include <QString>
#include <functional>

class Db;
struct Session;

// Today's prefix of the numbering rule `ruleName` (a row of Temp_Type): the rule's
// fixed text (Character) followed by its variable part (Value): "年份" the year
// (yyyy), "年份+月份" yyyyMM, "日期" yyyyMMdd, "部门名称" / "部门编号" the signed-in
// user's department name / number; any other Value is copied as it stands. Empty
// when the rule does not exist. Database failures throw DbError.
QString DocumentNumberPrefix(const QString& ruleName);
// The same with the connection, the user and the date given (tests, other callers).
QString DocumentNumberPrefix(Db& db, const QString& ruleName, const Session& session, const QDate& today);

// A running number: the serial and its text (prefix + serial padded with zeros).
struct RunningNumber {
    qint64 serial = 0;
    QString text;
};

// A series of running numbers kept in one table. The next number is the largest
// serial stored so far plus 1 (1 for an empty series), written with at least
// `width` digits after the prefix.
//
// insertNext makes the choice and the insert under a lock that lasts until the
// save's transaction ends (SQLite's write transaction, a PostgreSQL advisory lock
// on the table), so two users saving at once get consecutive numbers. The unique
// key on the serial (or number) column still guards rows written without it:
// insertNext then takes the next number and tries again.
class RunningNumberSeries {
public:
    // The serial lives in a numeric column of its own (e.g. 流水号); the whole table
    // is one series, whatever prefix each row's number carries.
    static RunningNumberSeries bySerialColumn(const QString& table, const QString& serialColumn, const QString& prefix, int width);
    // The serial is the zero-padded tail of a text column: the series is the
    // numbers of the column that start with `prefix` followed by `width` digits.
    static RunningNumberSeries byNumberColumn(const QString& table, const QString& numberColumn, const QString& prefix, int width);

    // The same series, also stepping over serials whose number text is already
    // stored in `numberColumn` of the table (a number typed by hand earlier, which
    // has no serial of its own, or a row written under another prefix).
    RunningNumberSeries skippingNumbersIn(const QString& numberColumn) const;

    QString prefix() const { return m_prefix; }
    int width() const { return m_width; }
    // prefix + serial with at least `width` digits.
    QString format(qint64 serial) const;
    // The number the next row would get now. Throws DbError on a database failure
    // and when a fixed-width series is full.
    RunningNumber next(Db& db) const;
    // Runs insertRow with the next number inside a save point, holding the
    // table's numbering lock until the outermost transaction ends; when the database
    // refuses the row as a taken number, rolls that attempt back, reads the next
    // number and tries again (up to `attempts` times). Other errors, and the last
    // refusal, reach the caller as DbError. Returns the number the row was saved with.
    RunningNumber insertNext(Db& db, const std::function<void(const RunningNumber&)>& insertRow, int attempts = 20) const;

    // For tests: runs once, between reading the next number and inserting the row
    // (a row landing at that moment without the numbering lock).
    static void setBeforeInsertHook(std::function<void()> hook);

private:
    RunningNumberSeries() = default;
    QString m_table;
    QString m_column;
    QString m_numberColumn; // numbers in use to step over; empty: none
    QString m_prefix;
    int m_width = 6;
    bool m_serialColumn = true;
};
