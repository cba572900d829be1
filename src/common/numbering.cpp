#include "common/numbering.h"

#include <QSqlQuery>

#include "common/db.h"
#include "common/session.h"

namespace {

std::function<void()>& beforeInsertHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

QString DocumentNumberPrefix(Db& db, const QString& ruleName, const Session& session, const QDate& today)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT Value, Character FROM Temp_Type WHERE TypeName = ?"), {ruleName});
    if (!q.next()) return QString();
    const QString value = q.value(0).toString(); // Null reads as empty
    const QString fixed = q.value(1).toString();

    QString variable;
    if (value == QStringLiteral("年份"))
        variable = today.toString(QStringLiteral("yyyy"));
    else if (value == QStringLiteral("年份+月份"))
        variable = today.toString(QStringLiteral("yyyyMM"));
    else if (value == QStringLiteral("日期"))
        variable = today.toString(QStringLiteral("yyyyMMdd"));
    else if (value == QStringLiteral("部门名称"))
        variable = session.CurrentDeptName;
    else if (value == QStringLiteral("部门编号"))
        variable = session.CurrentDeptNo;
    else
        variable = value;
    return fixed + variable;
}

QString DocumentNumberPrefix(const QString& ruleName)
{
    return DocumentNumberPrefix(Db::shared(), ruleName, Session::current(), QDate::currentDate());
}

// ---------------------------------------------------------------- RunningNumberSeries

RunningNumberSeries RunningNumberSeries::bySerialColumn(const QString& table, const QString& serialColumn, const QString& prefix, int width)
{
    RunningNumberSeries s;
    s.m_table = checkedSqlName(table);
    s.m_column = checkedSqlName(serialColumn);
    s.m_prefix = prefix;
    s.m_width = qBound(1, width, 18);
    s.m_serialColumn = true;
    return s;
}

RunningNumberSeries RunningNumberSeries::byNumberColumn(const QString& table, const QString& numberColumn, const QString& prefix, int width)
{
    RunningNumberSeries s = bySerialColumn(table, numberColumn, prefix, width);
    s.m_serialColumn = false;
    return s;
}

RunningNumberSeries RunningNumberSeries::skippingNumbersIn(const QString& numberColumn) const
{
    RunningNumberSeries s = *this;
    s.m_numberColumn = checkedSqlName(numberColumn);
    return s;
}

void RunningNumberSeries::setBeforeInsertHook(std::function<void()> hook)
{
    beforeInsertHook() = std::move(hook);
}

QString RunningNumberSeries::format(qint64 serial) const
{
    return m_prefix + QStringLiteral("%1").arg(serial, m_width, 10, QLatin1Char('0'));
}

RunningNumber RunningNumberSeries::next(Db& db) const
{
    qint64 largest = 0;
    if (m_serialColumn) {
        const QVariant v = db.scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(m_column, m_table));
        largest = v.isNull() ? 0 : v.toLongLong();
    } else {
        // Numbers of this prefix with exactly `width` digits after it; zero padded to
        // one width, the largest text is the largest serial.
        const QString sql = QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %1 LIKE ? ESCAPE '\\' AND LENGTH(%1) = ? "
                                           "AND LTRIM(SUBSTR(%1, ?), '0123456789') = ''")
                                .arg(m_column, m_table);
        const QVariant v =
            db.scalar(sql, {likeEscape(m_prefix) + QLatin1Char('%'), int(m_prefix.size() + m_width), int(m_prefix.size() + 1)});
        const QString tail = v.toString().mid(m_prefix.size());
        bool ok = false;
        const qint64 n = tail.toLongLong(&ok);
        if (ok) largest = n;
    }
    qint64 limit = 1;
    for (int i = 0; i < m_width; ++i) limit *= 10;
    if (!m_serialColumn && largest + 1 >= limit)
        throw DbError(QStringLiteral("编号已用完：%1 之后没有 %2 位的流水号").arg(format(largest)).arg(m_width));
    RunningNumber r;
    r.serial = largest + 1;
    r.text = format(r.serial);
    if (!m_numberColumn.isEmpty()) {
        // Bounded: each pass moves past one number that is in use.
        const QString taken = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(m_table, m_numberColumn);
        for (int pass = 0; db.exists(taken, {r.text}); ++pass) {
            if (pass >= 100000 || (!m_serialColumn && r.serial + 1 >= limit))
                throw DbError(QStringLiteral("没有可用的编号：%1").arg(r.text));
            r.text = format(++r.serial);
        }
    }
    return r;
}

RunningNumber RunningNumberSeries::insertNext(Db& db, const std::function<void(const RunningNumber&)>& insertRow, int attempts) const
{
    for (int attempt = 1;; ++attempt) {
        Transaction tx(db); // a save point when the caller has a transaction open
        // One user at a time chooses from this table, until the save ends: the next
        // user reads the number this one stored.
        db.lockUntilCommit(QStringLiteral("numbering:") + m_table);
        const RunningNumber n = next(db);
        if (beforeInsertHook()) {
            const auto hook = std::move(beforeInsertHook());
            beforeInsertHook() = nullptr;
            hook();
        }
        try {
            insertRow(n);
            tx.commit();
            return n;
        } catch (const DbError& e) {
            // The number is taken all the same (a row written without the lock, or a
            // number typed by hand): roll this attempt back and read again.
            if (!e.isUniqueViolation() || attempt >= attempts) throw;
        }
    }
}
