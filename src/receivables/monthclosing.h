#pragma once
// The month-closing guard of receivables. The accounts program closes months in
// 封帐, one row per department and closed month with its closing date; a closing row
// blocks changes to receivables of its month or earlier and collections dated on or
// before its date. Every writer of receivables reads the signed-in department's
// closing here and asks the test of its own operation before it writes.
//
// Every test has the form "some closing row of the department lies on or after the
// value", so the department's latest closed month and latest closing date decide it.
#include <QDate>
#include <QString>
#include <QVariant>

class Db;

class MonthClosing {
public:
    // The closing of one department (封帐.职能部门代号); throws DbError.
    static MonthClosing read(Db& db, const QString& deptNo);
    // The closing of the signed-in user's department.
    static MonthClosing readForSignedInDepartment(Db& db);
    // The closing of one office (封帐.管理处), whatever the department of its rows: the
    // screens that bill an office's month (meter readings, owner bills) ask blocksMonth
    // of it, so a month is closed when the office closed it or a later one.
    static MonthClosing readForOffice(Db& db, const QString& officeCode);

    // The department's closing as a one-row query of two columns, the department bound
    // as its one value, for a save that reads it in one statement with the rows it
    // decides on; fromValues takes the two columns back.
    static QString departmentClosingSql();
    static MonthClosing fromValues(const QVariant& lastMonth, const QVariant& lastDate);

    // Latest closed month "YYYYMM" (empty: none) and latest closing date (invalid: none).
    QString lastClosedMonth() const { return m_month; }
    QDate lastClosingDate() const { return m_date; }

    // A receivable of a fee period (opening it for an edit, deleting it, generating the
    // period): blocked when the month of a closing date is on or after the row's charge month.
    bool blocksPeriodRow(const QString& chargeMonth) const;
    // Saving an edited receivable, or a new one without an added-afterwards date:
    // blocked when a strictly later month than the charge month is closed.
    bool blocksSave(const QString& chargeMonth) const;
    // A collection dated on or before a closing date.
    bool blocksCollection(const QDate& collected) const;
    // A new receivable with an added-afterwards date (ZJ_Bdrq): blocked when a closing
    // date lies on or after that date and on or after the collection date, when one is
    // given; the month is not tested.
    bool blocksAddedAfterwards(const QDate& addedOn, const QDate& collected) const;
    // Deleting a receivable on the adjustment screens: its own month or a later one is
    // closed, or a closing date lies on or after its collection date.
    bool blocksDelete(const QString& chargeMonth, const QDate& collected) const;

    // A hand change of a receivable of this month on the adjustment screens (save,
    // delete, collection-date change, copy, split): blocked when this month or a later
    // one is closed.
    bool blocksMonth(const QString& chargeMonth) const;

    // The refusals the screens show.
    static QString anyActionRefused() { return QStringLiteral("该月已封帐,不能做任何处理!"); }
    static QString collectionRefused() { return QStringLiteral("该月已封帐,不能收款!"); }
    static QString saveRefused() { return QStringLiteral("该月已封帐,不能处理!"); }
    static QString deleteRefused() { return QStringLiteral("该月已封帐,不能删除!"); }

private:
    // The latest closing of the rows whose `column` (a fixed column name) holds `value`.
    static MonthClosing readWhere(Db& db, const QString& column, const QString& value);

    QString m_month;
    QDate m_date;
};
