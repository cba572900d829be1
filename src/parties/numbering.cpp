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
    const QString taken = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, numberColumn);
    // Bounded: each pass either inserts or moves past a number that is in use.
    for (int attempt = 0; attempt < 100000; ++attempt, ++serial) {
        const QString number = numberOf(serial);
        if (db.exists(taken, {number})) continue;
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

QString documentPrefix(Db& db, const QString& typeName, const QDate& today)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT Character, Value FROM Temp_Type WHERE TypeName = ? ORDER BY ID"),
                          {typeName});
    if (!q.next()) return QString();
    const QString character = q.value(0).toString();
    const QString value = q.value(1).toString();
    const Session& s = Session::current();
    QString part;
    if (value == QStringLiteral("年份")) part = today.toString(QStringLiteral("yyyy"));
    else if (value == QStringLiteral("年份+月份")) part = today.toString(QStringLiteral("yyyyMM"));
    else if (value == QStringLiteral("日期")) part = today.toString(QStringLiteral("yyyyMMdd"));
    else if (value == QStringLiteral("部门名称")) part = s.CurrentDeptName;
    else if (value == QStringLiteral("部门编号")) part = s.CurrentDeptNo;
    else part = value;
    return character + part;
}

} // namespace parties
