/*
 * Keeps the list of buildings each staff member serves and supplies the trees from which that list
 * is extended. A range is read either as bare ids, which operatorBuildingList joins into text for
 * the signed-in operator, or as full rows grouped by office. New rows enter through add, which
 * skips what is already filed. The department, post and building queries just read, and each call
 * goes to the database afresh because nothing is cached here.
 */
#include "property/buildingrange.h"

#include <QSet>
#include <QSqlQuery>

#include "common/db.h"
#include "common/session.h"
#include "property/propertyids.h"

namespace property::buildingrange {

// There is no DISTINCT, so a building filed in two rows gives its id twice. An empty office means
// no office filter, not rows whose office is blank.
QList<qint64> buildingIds(Db& db, const QString& staffNo, const QString& office)
{
    QList<qint64> ids;
    QSqlQuery q = office.isEmpty() ? db.exec(QStringLiteral("SELECT L_ID FROM 楼域范围设置 WHERE 工号 = ? ORDER BY L_ID"), {staffNo})
                                   : db.exec(QStringLiteral("SELECT L_ID FROM 楼域范围设置 WHERE 工号 = ? AND 区域代号 = ? ORDER BY L_ID"),
                                             {staffNo, office});
    while (q.next()) ids << q.value(0).toLongLong();
    return ids;
}

// The staff number is taken from the session at the moment of the call, so the text follows
// whoever is signed in then.
QString operatorBuildingList(Db& db, const QString& office)
{
    return propertyids::join(buildingIds(db, Session::current().CurrentUserNo, office));
}

QList<RangeRow> rangeOf(Db& db, const QString& staffNo, const QStringList& offices)
{
    QList<RangeRow> rows;
    // Without an office the IN list would have no marks to fill, so the query is not run.
    if (offices.isEmpty()) return rows;
    // The order must follow the marks in the SQL: the staff number first, then one value per
    // office.
    QVariantList binds{staffNo};
    for (const QString& o : offices) binds << o;
    // Sorting by length before text puts code "9" ahead of "10", which plain text order would
    // reverse.
    QSqlQuery q = db.exec(QStringLiteral("SELECT L_ID, 区域代号, 区域名称, 楼域名称, 设置日期 FROM 楼域范围设置 "
                                         "WHERE 工号 = ? AND 区域代号 IN (%1) ORDER BY LENGTH(区域代号), 区域代号, L_ID")
                              .arg(bindMarks(offices.size())),
                          binds);
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), toDate(q.value(4))});
    return rows;
}

int add(Db& db, const QString& staffNo, const QString& staffName, const QList<TickedBuilding>& buildings, const QDate& today)
{
    if (staffNo.trimmed().isEmpty()) return 0;
    Transaction tx(db);
    int added = 0;
    for (const TickedBuilding& b : buildings) {
        // The look ignores the office and also sees rows inserted earlier in this loop. With 15
        // already filed, ticking 12, 15, 12 adds one row and returns 1.
        if (db.exists(QStringLiteral("SELECT 1 FROM 楼域范围设置 WHERE 工号 = ? AND L_ID = ?"), {staffNo, b.id})) continue;
        db.execute(QStringLiteral("INSERT INTO 楼域范围设置 (工号, 姓名, 区域代号, 区域名称, L_ID, 楼域名称, 设置日期) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {staffNo, staffName, b.officeCode, b.officeName, b.id, b.buildingName, dateParam(today)});
        ++added;
    }
    // An exception in the loop leaves before this point, so a count is returned just for rows that
    // were committed.
    tx.commit();
    return added;
}

QList<DepartmentRow> departments(Db& db)
{
    QList<DepartmentRow> rows;
    QSet<QString> seen;
    // The subquery picks the latest hierarchy date per department, and the LEFT JOIN keeps
    // departments that have no hierarchy row, with an empty parent. Sorting by h.ID last decides
    // which of two rows on the same date comes first in the loop.
    QSqlQuery q = db.exec(QStringLiteral("SELECT d.职能部门编号, d.职能部门名称, h.上级部门编号 FROM 职能部门new d "
                                         "LEFT JOIN 上级部门new h ON h.职能部门编号 = d.职能部门编号 AND h.起始日期 = "
                                         "(SELECT MAX(x.起始日期) FROM 上级部门new x WHERE x.职能部门编号 = d.职能部门编号) "
                                         "WHERE d.终止日期 IS NULL ORDER BY LENGTH(d.职能部门编号), d.职能部门编号, h.ID"));
    while (q.next()) {
        const QString no = q.value(0).toString();
        if (seen.contains(no)) continue; // two hierarchy rows on the latest date: the first one counts
        seen.insert(no);
        rows.append({no, q.value(1).toString(), q.value(2).toString()});
    }
    return rows;
}

QList<PostRow> postsOf(Db& db, const QString& departmentNo)
{
    QList<PostRow> rows;
    // The leaving-date test stands in the ON clause: in WHERE it would drop posts whose holders
    // have all left, instead of showing them vacant. A holder without a staff file still gives a
    // row, with an empty name.
    QSqlQuery q = db.exec(QStringLiteral("SELECT p.岗位代号, p.岗位名称, a.员工代号, e.姓名 FROM 岗位信息new p "
                                         "JOIN 职能部门new d ON d.职能部门编号 = p.职能部门代号 AND d.终止日期 IS NULL "
                                         "JOIN 职能部门类别 dc ON dc.部门类别代号 = d.职能部门类别代号 "
                                         "JOIN 岗位类别 pc ON pc.岗位类别编号 = p.岗位类别代号 "
                                         "LEFT JOIN 岗位员工new a ON a.岗位代号 = p.岗位代号 AND a.离岗日期 IS NULL "
                                         "LEFT JOIN 员工档案 e ON e.工号 = a.员工代号 "
                                         "WHERE p.职能部门代号 = ? AND p.终止日期 IS NULL ORDER BY p.岗位代号, a.员工代号"),
                          {departmentNo});
    while (q.next()) rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return rows;
}

QList<BuildingEntry> buildingsOfOffice(Db& db, const QString& office)
{
    QList<BuildingEntry> rows;
    // A null address part counts as length 0. Length before text sorts "2" ahead of "10", and L_ID
    // settles equal addresses.
    QSqlQuery q = db.exec(QStringLiteral("SELECT L_ID, %1 FROM 楼表 WHERE 管理处 = ? ORDER BY "
                                         "LENGTH(COALESCE(地址1, '')), 地址1, LENGTH(COALESCE(地址2, '')), 地址2, "
                                         "LENGTH(COALESCE(地址3, '')), 地址3, LENGTH(COALESCE(地址4, '')), 地址4, L_ID")
                              .arg(buildingAddressSql()),
                          {office});
    while (q.next()) rows.append({q.value(0).toLongLong(), q.value(1).toString()});
    return rows;
}

} // namespace property::buildingrange
