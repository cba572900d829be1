#pragma once
// Departments in force with their parent, for the charging-department picker.
#include <QList>
#include <QString>

class Db;

namespace parties {

struct Department {
    QString number, name, parent; // parent empty for a top department
};
// Departments whose 终止日期 is empty, each with the parent of its latest
// 上级部门new row, in display order.
QList<Department> departmentsInForce(Db& db);

// The departments in tree order (depth first, children in list order) with their
// depth; departments whose parent is not in the list, or that sit in a circle of
// parents, are left out.
QList<QPair<Department, int>> departmentTree(const QList<Department>& list);

} // namespace parties
