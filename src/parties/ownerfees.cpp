/*
 * Reads and writes the fee standards in WYDJ, keeping the periods of one fee item in one account
 * from overlapping. insert and update follow one path: the rate is vetted first, then a
 * transaction is opened in which check looks for clashing rows before the row is written. A bad
 * rate leaves as an exception, while a bad period comes back as a Check value that the caller must
 * look at.
 */
#include "parties/ownerfees.h"

#include "common/db.h"

namespace parties::ownerfees {

QList<Standard> list(Db& db, qint64 accountId)
{
    // The values below are read by position, so the column order here and the indexes must change
    // together.
    QSqlQuery q = db.exec(QStringLiteral("SELECT ID, ZH_ID, DH, JE, 计算方式, 精度, 取舍, 收费部门, StDate, 终止日期, 备注 "
                                         "FROM WYDJ WHERE ZH_ID = ? ORDER BY DH, StDate, ID"),
                          {accountId});
    QList<Standard> out;
    while (q.next()) {
        Standard s;
        s.id = q.value(0).toLongLong();
        s.accountId = q.value(1).toLongLong();
        s.item = nullableText(q.value(2));
        s.rate = Decimal::fromVariant(q.value(3));
        // Only this exact text means a rate per square metre; NULL or other text reads as a fixed
        // rate.
        s.byArea = nullableText(q.value(4)) == kByArea;
        s.precision = nullableText(q.value(5));
        s.rounding = nullableText(q.value(6));
        s.department = nullableText(q.value(7));
        s.start = toDate(q.value(8));
        s.end = toDate(q.value(9));
        s.note = nullableText(q.value(10));
        out << s;
    }
    return out;
}

Check check(Db& db, const Standard& s)
{
    if (s.end.isValid() && s.start.isValid() && s.end < s.start) return Check::EndBeforeStart;
    // Periods are [start, end): a standard stops being charged from its end date.
    // Two overlap when each starts before the other ends (no end: open).
    const Dialect& d = db.dialect();
    const QString st = d.dateKey(QStringLiteral("StDate"));
    const QString en = d.dateKey(QStringLiteral("终止日期"));
    // Without the ID condition, a stored standard being updated would overlap itself.
    QString sql = QStringLiteral("SELECT 1 FROM WYDJ WHERE ZH_ID = ? AND DH = ? AND ID <> ?");
    QVariantList binds = {s.accountId, s.item, s.id};
    // A missing end adds no condition, so every stored start qualifies. With stored [1 Jan, 1
    // Jul), a new start of 1 Jul passes, because the stored end is not later than it; 30 Jun
    // overlaps.
    if (s.end.isValid()) {
        sql += QStringLiteral(" AND (StDate IS NULL OR %1 < ?)").arg(st);
        binds << dateKeyOf(s.end);
    }
    if (s.start.isValid()) {
        sql += QStringLiteral(" AND (终止日期 IS NULL OR %1 > ?)").arg(en);
        binds << dateKeyOf(s.start);
    }
    return db.exists(sql, binds) ? Check::Overlaps : Check::Ok;
}

QString rateRefusal(const Decimal& rate)
{
    if (rate.isNegative()) return QStringLiteral("收费标准不能小于零，请重新输入！");
    return numberColumnRefusal(QStringLiteral("收费标准"), rate, NumberColumn::Money);
}

namespace {
void refuseUnstorableRate(const Standard& s)
{
    if (const QString why = rateRefusal(s.rate); !why.isEmpty()) throw DbError::refusal(why);
}
} // namespace

Check insert(Db& db, Standard& s)
{
    refuseUnstorableRate(s);
    Transaction tx(db);
    // Cleared in the caller's object too, and before the check, so the period is tested as open:
    // starting 1 Mar is refused when a standard starting 1 Jun exists.
    s.end = QDate();
    const Check c = check(db, s);
    if (c != Check::Ok) return c;
    s.id = db.insert(QStringLiteral("INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, 计算方式, 精度, 取舍, 收费部门, 备注, Histroy) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                     {s.accountId, dateParam(s.start), s.item, s.rate.toDbValue(), s.byArea ? QVariant(kByArea) : QVariant(), s.precision,
                      textOrNull(s.rounding), textOrNull(s.department), textOrNull(s.note)});
    tx.commit();
    return Check::Ok;
}

Check update(Db& db, const Standard& s)
{
    refuseUnstorableRate(s);
    Transaction tx(db);
    Standard stored = s;
    // The UPDATE leaves ZH_ID alone, so the overlap check must use the row's own account, not the
    // one passed in.
    stored.accountId = db.scalar(QStringLiteral("SELECT ZH_ID FROM WYDJ WHERE ID = ?"), {s.id}).toLongLong();
    const Check c = check(db, stored);
    if (c != Check::Ok) return c;
    db.execute(QStringLiteral("UPDATE WYDJ SET DH = ?, JE = ?, 计算方式 = ?, 精度 = ?, 取舍 = COALESCE(?, 取舍), "
                              "收费部门 = COALESCE(?, 收费部门), StDate = ?, 终止日期 = ?, 备注 = ? WHERE ID = ?"),
               {s.item, s.rate.toDbValue(), s.byArea ? QVariant(kByArea) : QVariant(), s.precision, textOrNull(s.rounding),
                textOrNull(s.department), dateParam(s.start), dateParam(s.end), textOrNull(s.note), s.id});
    tx.commit();
    return Check::Ok;
}

int removeItem(Db& db, qint64 accountId, const QString& item)
{
    return db.execute(QStringLiteral("DELETE FROM WYDJ WHERE ZH_ID = ? AND DH = ?"), {accountId, item});
}

} // namespace parties::ownerfees
