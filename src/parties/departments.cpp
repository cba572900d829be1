/*
 * Reads the departments that have no end date and arranges them as a tree. departmentTree works on
 * the list alone, linking each parent to a number.
 */
#include "parties/departments.h"

#include <QSet>

#include "common/db.h"

namespace parties {

QList<Department> departmentsInForce(Db& db)
{
    // Without this column the order is by number alone.
    const bool ordered = db.columnExists(QStringLiteral("职能部门new"), QStringLiteral("显示协调位置"));
    QSqlQuery q = db.exec(QStringLiteral(
        "SELECT d.职能部门编号, d.职能部门名称, (SELECT p.上级部门编号 FROM 上级部门new p WHERE p.职能部门编号 = d.职能部门编号 "
        "ORDER BY p.起始日期 DESC, p.ID DESC%1) FROM 职能部门new d WHERE d.终止日期 IS NULL ORDER BY %2d.职能部门编号")
        .arg(db.dialect().limit(1), ordered ? QStringLiteral("d.显示协调位置, ") : QString()));
    // A department without a parent row yields NULL, which reads as an empty string and makes it a
    // top department.
    QList<Department> out;
    while (q.next()) out << Department{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    return out;
}

QList<QPair<Department, int>> departmentTree(const QList<Department>& list)
{
    QList<QPair<Department, int>> out;
    QSet<QString> placed;
    std::function<void(const QString&, int)> children = [&](const QString& parent, int depth) {
        for (const Department& d : list) {
            if (d.parent != parent || d.number == parent || placed.contains(d.number)) continue;
            placed.insert(d.number);
            out << qMakePair(d, depth);
            children(d.number, depth + 1);
        }
    };
    // Only empty parents start a branch, so a circle such as A under B under A is never entered.
    for (const Department& d : list) {
        if (!d.parent.isEmpty() || placed.contains(d.number)) continue;
        placed.insert(d.number);
        out << qMakePair(d, 0);
        children(d.number, 1);
    }
    return out;
}

} // namespace parties
