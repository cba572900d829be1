/*
 * Condenses the rows of 封帐 that match one column value into a latest month and a latest date, then
 * answers every blocking test from that pair without going back to the database. Both reads end in
 * readWhere, which fills the object through fromValues. An empty month or an invalid date means
 * nothing is closed, so the tests that rest on it do not block.
 */
#include "receivables/monthclosing.h"

#include "common/db.h"
#include "common/session.h"

namespace {
QString closingSqlWhere(const QString& column)
{
    // MAX without GROUP BY returns one row even when nothing matches, with both columns null. The
    // column name becomes part of the statement text, so it must be a fixed name; the value is
    // bound.
    return QStringLiteral("SELECT MAX(封帐年月) AS last_month, MAX(封帐日期) AS last_date FROM 封帐 WHERE %1 = ?").arg(column);
}
} // namespace

MonthClosing MonthClosing::fromValues(const QVariant& lastMonth, const QVariant& lastDate)
{
    MonthClosing c;
    c.m_month = lastMonth.toString().trimmed();
    c.m_date = toDate(lastDate);
    return c;
}

QString MonthClosing::departmentClosingSql()
{
    return closingSqlWhere(QStringLiteral("职能部门代号"));
}

MonthClosing MonthClosing::readWhere(Db& db, const QString& column, const QString& value)
{
    // Kept prepared: every save of a generation, a collection or an adjustment reads it.
    MonthClosing c;
    db.runKept(closingSqlWhere(column), {value}, [&](QSqlQuery& q) {
        if (q.next()) c = fromValues(q.value(0), q.value(1));
    });
    return c;
}

MonthClosing MonthClosing::read(Db& db, const QString& deptNo)
{
    return readWhere(db, QStringLiteral("职能部门代号"), deptNo);
}

MonthClosing MonthClosing::readForOffice(Db& db, const QString& officeCode)
{
    return readWhere(db, QStringLiteral("管理处"), officeCode);
}

MonthClosing MonthClosing::readForSignedInDepartment(Db& db)
{
    return read(db, Session::current().CurrentDeptNo);
}

bool MonthClosing::blocksPeriodRow(const QString& chargeMonth) const
{
    return m_date.isValid() && !chargeMonth.isEmpty() && monthKeyOf(m_date) >= chargeMonth;
}

bool MonthClosing::blocksSave(const QString& chargeMonth) const
{
    // With 202403 closed, a row of 202402 is blocked and one of 202403 can still be saved.
    return !m_month.isEmpty() && m_month > chargeMonth;
}

bool MonthClosing::blocksCollection(const QDate& collected) const
{
    return m_date.isValid() && collected.isValid() && m_date >= collected;
}

bool MonthClosing::blocksAddedAfterwards(const QDate& addedOn, const QDate& collected) const
{
    if (!m_date.isValid() || !addedOn.isValid() || m_date < addedOn) return false;
    return !collected.isValid() || m_date >= collected;
}

bool MonthClosing::blocksDelete(const QString& chargeMonth, const QDate& collected) const
{
    return (!m_month.isEmpty() && m_month >= chargeMonth) || blocksCollection(collected);
}

bool MonthClosing::blocksMonth(const QString& chargeMonth) const
{
    return !m_month.isEmpty() && m_month >= chargeMonth.trimmed();
}
