#pragma once
// Code hierarchies read from other programs' tables: the chart of accounts
// (财务科目) and the departments (职能部门new with their latest 上级部门new row).
//
// Both are shown as trees whose node keys are "$" + code and whose texts are
// the code, one blank and the name. The builder walks them depth first from the
// top-level records (empty parent code), children in list order. A code is placed
// once only: a repeated code, or a parent chain that leads back to a code already
// placed, is cut there, so bad data can neither hang nor crash the tree.
#include <QList>
#include <QString>

class Db;

struct HierarchyRecord {
    QString code;
    QString name;
    QString parent; // empty for a top-level record
};

struct HierarchyNode {
    QString code;
    QString name;
    int parentNode = -1; // index of the parent node in the built list, -1 for a root
    int depth = 0;
    QString key() const { return QStringLiteral("$") + code; }
    QString text() const { return code + QLatin1Char(' ') + name; }
};

// The nodes in depth-first order: every parent comes before its children.
// Records not reachable from a top-level record get no node.
QList<HierarchyNode> buildHierarchy(const QList<HierarchyRecord>& records);

// The same walk for a tree that takes each key once (the chart of accounts): it stops
// at the first code met a second time, keeping the nodes placed before it, and names
// that code in `repeated`.
struct HierarchyBuild {
    QList<HierarchyNode> nodes;
    QString repeated; // empty when every placed code was new
};
HierarchyBuild buildHierarchyUntilRepeat(const QList<HierarchyRecord>& records);

// Orders codes as the program lists them: shorter codes first, then by code.
bool codeLengthLess(const QString& a, const QString& b);

namespace reference::accounts {
// Every account of 财务科目, by code length then code; a missing parent is empty.
QList<HierarchyRecord> load(Db& db);
// The node text of an account code: "code name", empty when the code is empty or has no node.
QString displayText(const QList<HierarchyNode>& tree, const QString& code);
} // namespace reference::accounts

namespace reference::departments {
// How the department list is ordered: by code as text, or by the display position
// 显示协调位置 (departments without one last), then code.
enum class Order { ByCode, ByDisplayPosition };
// The current departments (no 终止日期), each with the parent of its latest
// 上级部门new row (greatest 起始日期; of equal dates the first row counts).
QList<HierarchyRecord> load(Db& db, Order order = Order::ByCode);
// The name of a department, current or ended; empty when there is none.
QString name(Db& db, const QString& code);
} // namespace reference::departments
