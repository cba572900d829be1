/*
 * Keeps the grants that let staff process commission receivables, and checks an authoriser against
 * them. A grant is current while its end date is NULL, and the permission test, the correction and
 * the ending all use that same condition. Ending a grant sets the date and keeps the row, so
 * grants can still list it.
 */
#include "commission/processors.h"

#include <QDateTime>
#include <QSqlQuery>

#include "common/db.h"
#include "common/password.h"
#include "common/text.h"

namespace commission::processors {

// Any end date ends the permission, so a grant ended today by endGrant stops counting at once.
bool isCurrentCommissionProcessor(Db& db, const QString& staffNo)
{
    return db.exists(S("SELECT 1 FROM 提成应收账处理人员 WHERE 工号 = ? AND 终止日期 IS NULL"), {staffNo});
}

// The tests run from the cheapest on: empty boxes, then the current grant, then the password. The
// focus in the result sends the user back to the box to correct.
AuthorisationCheck checkAuthoriser(Db& db, const QString& account, const QString& password)
{
    const QString staffNo = account.trimmed();
    if (staffNo.isEmpty()) return {S("请输入授权人账号！"), 0};
    if (password.trimmed().isEmpty()) return {S("请输入授权人密码！"), 1};
    if (!isCurrentCommissionProcessor(db, staffNo)) return {S("账号【") + account + S("】无提成应收账处理权限，请重新输入账号！"), 0};
    QSqlQuery q = db.exec(S("SELECT 帐号密码 FROM 员工档案 WHERE 工号 = ?"), {staffNo});
    const bool onFile = q.next();
    // The stored password is read only when a staff row was found; the && guards q.value(0).
    const bool right = onFile && password::matches(nullableText(q.value(0)), password.trimmed());
    // Without a staff record there is nothing to compare with, so the check runs against nothing,
    // and the user gets the same message as for a wrong password.
    if (!onFile) password::checkAgainstNothing(password.trimmed());
    if (!right) {
        password::noteWrong(password::Door::CommissionAuthorisation);
        return {S("账号【") + account + S("】密码输入错误，请重新输入密码！"), 1};
    }
    password::noteRight(password::Door::CommissionAuthorisation);
    return {};
}

QList<Grant> grants(Db& db)
{
    QList<Grant> out;
    // Current grants all have a NULL end date, so their start date decides the order; ended ones
    // sort by end date first. The inner join lists a grant only when its post is in 岗位信息new.
    QSqlQuery q = db.exec(S("SELECT g.ID, g.部门编号, g.岗位编号, p.岗位名称, g.工号, g.姓名, g.开始日期, g.终止日期 "
                            "FROM 提成应收账处理人员 g JOIN 岗位信息new p ON p.岗位代号 = g.岗位编号 "
                            "ORDER BY CASE WHEN g.终止日期 IS NULL THEN 0 ELSE 1 END, g.终止日期, g.开始日期, g.部门编号, g.工号"));
    while (q.next())
        out.append({q.value(0).toLongLong(), nullableText(q.value(1)), nullableText(q.value(2)), nullableText(q.value(3)),
                    nullableText(q.value(4)), nullableText(q.value(5)), toDate(q.value(6)), toDate(q.value(7))});
    return out;
}

// One entry per person and post: someone on two posts of the department appears twice. The LEFT
// JOIN keeps staff whose department has no name record.
QList<StaffEntry> departmentStaff(Db& db, const QString& deptCode)
{
    QList<StaffEntry> out;
    QSqlQuery q = db.exec(S("SELECT e.工号, e.姓名, p.岗位代号, p.岗位名称, p.职能部门代号, d.职能部门名称 FROM 岗位信息new p "
                            "JOIN 岗位员工new w ON w.岗位代号 = p.岗位代号 JOIN 员工档案 e ON e.工号 = w.员工代号 "
                            "LEFT JOIN 职能部门new d ON d.职能部门编号 = p.职能部门代号 WHERE p.职能部门代号 = ? "
                            "ORDER BY p.职能部门代号, e.工号, p.岗位代号"),
                          {deptCode});
    while (q.next())
        out.append({q.value(0).toString(), nullableText(q.value(1)), q.value(2).toString(), nullableText(q.value(3)),
                    nullableText(q.value(4)), nullableText(q.value(5))});
    return out;
}

qint64 addGrant(Db& db, const Grant& g, const QString& operatorNo)
{
    Transaction tx(db);
    // The end date is not among the columns, so the new grant starts without one.
    const qint64 id = db.insert(S("INSERT INTO 提成应收账处理人员 (部门编号, 岗位编号, 工号, 姓名, 开始日期, CzyDH, updatedate) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                {g.deptCode, g.postCode, g.staffNo, textOrNull(g.name), g.start, operatorNo, QDateTime::currentDateTime()},
                                S("ID"));
    tx.commit();
    return id;
}

bool updateGrant(Db& db, const Grant& g, const QString& operatorNo)
{
    Transaction tx(db);
    // The end date condition protects a grant that was ended in the meantime: no row matches, and
    // the count of 0 becomes false.
    const int n = db.execute(S("UPDATE 提成应收账处理人员 SET 部门编号 = ?, 岗位编号 = ?, 工号 = ?, 姓名 = ?, 开始日期 = ?, CzyDH = ?, "
                               "updatedate = ? WHERE ID = ? AND 终止日期 IS NULL"),
                             {g.deptCode, g.postCode, g.staffNo, textOrNull(g.name), g.start, operatorNo, QDateTime::currentDateTime(), g.id});
    tx.commit();
    return n == 1;
}

bool endGrant(Db& db, qint64 id, const QDate& today)
{
    Transaction tx(db);
    // A second call matches no row and returns false, so the first end date is kept.
    const int n = db.execute(S("UPDATE 提成应收账处理人员 SET 终止日期 = ? WHERE ID = ? AND 终止日期 IS NULL"), {today, id});
    tx.commit();
    return n == 1;
}

} // namespace commission::processors
