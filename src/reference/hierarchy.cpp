/*
 * Turns flat lists of coded records into trees, and reads such lists from the accounts and
 * departments tables. Both load functions trim the codes and sort the rows first, because the walk
 * keeps siblings in the order given. One shared walk then builds a node list in which a child
 * names its parent by index.
 */
#include "reference/hierarchy.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "common/db.h"

// Gives 9, 10, 101 where plain text order would give 10, 101, 9.
bool codeLengthLess(const QString& a, const QString& b)
{
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

namespace {

// Children and repeats are matched by code, so of two records sharing a code the first one reached
// gets the node, and with it the children naming that code. A record whose parent gets no node is
// never pushed, nor is a loop without a root.
HierarchyBuild walkHierarchy(const QList<HierarchyRecord>& records, bool stopAtRepeat)
{
    QHash<QString, QList<int>> children; // parent code -> record positions, in list order
    QList<int> roots;
    for (int i = 0; i < records.size(); ++i) {
        if (records.at(i).parent.isEmpty())
            roots << i;
        else
            children[records.at(i).parent] << i;
    }

    HierarchyBuild out;
    QList<HierarchyNode>& nodes = out.nodes;
    QSet<QString> placed;
    // Explicit stack of (record, parent node, depth) so that a deep chart needs no deep recursion.
    struct Pending {
        int record;
        int parentNode;
        int depth;
    };
    std::vector<Pending> stack;
    // Pushed in reverse because the last in is the first out: roots 1, 2 go on as 2, 1, and 1 is
    // finished with its whole subtree before 2 starts.
    for (auto it = roots.crbegin(); it != roots.crend(); ++it) stack.push_back({*it, -1, 0});
    while (!stack.empty()) {
        const Pending p = stack.back();
        stack.pop_back();
        const HierarchyRecord& r = records.at(p.record);
        if (placed.contains(r.code)) {
            // Leaving the loop drops what is still on the stack, so later roots get no node
            // either.
            if (stopAtRepeat) {
                out.repeated = r.code;
                break;
            }
            continue; // repeated code or a cycle: shown once, cut here
        }
        placed.insert(r.code);
        HierarchyNode n;
        n.code = r.code;
        n.name = r.name;
        n.parentNode = p.parentNode;
        n.depth = p.depth;
        nodes << n;
        const int self = int(nodes.size()) - 1;
        const QList<int> kids = children.value(r.code);
        for (auto it = kids.crbegin(); it != kids.crend(); ++it) stack.push_back({*it, self, p.depth + 1});
    }
    return out;
}

} // namespace

QList<HierarchyNode> buildHierarchy(const QList<HierarchyRecord>& records)
{
    return walkHierarchy(records, false).nodes;
}

HierarchyBuild buildHierarchyUntilRepeat(const QList<HierarchyRecord>& records)
{
    return walkHierarchy(records, true);
}

namespace reference::accounts {

QList<HierarchyRecord> load(Db& db)
{
    QList<HierarchyRecord> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT 科目代号, 科目名称, 上级科目代号 FROM 财务科目 ORDER BY ID"));
    while (q.next()) {
        const QString code = q.value(0).toString().trimmed();
        if (code.isEmpty()) continue;
        out << HierarchyRecord{code, q.value(1).toString().trimmed(), q.value(2).toString().trimmed()};
    }
    // Stable, so accounts with the same code stay in ID order.
    std::stable_sort(out.begin(), out.end(),
                     [](const HierarchyRecord& a, const HierarchyRecord& b) { return codeLengthLess(a.code, b.code); });
    return out;
}

QString displayText(const QList<HierarchyNode>& tree, const QString& code)
{
    if (code.isEmpty()) return QString();
    for (const HierarchyNode& n : tree)
        if (n.code == code) return n.text();
    return QString();
}

} // namespace reference::accounts

namespace reference::departments {

QList<HierarchyRecord> load(Db& db, Order order)
{
    // Latest parent row of each department: greatest 起始日期 (a row without a date
    // counts as the earliest), of equal dates the first row.
    struct Parent {
        QDate from;
        bool set = false;
        QString parent;
    };
    QHash<QString, Parent> latest;
    QSqlQuery p = db.exec(QStringLiteral("SELECT 职能部门编号, 上级部门编号, 起始日期 FROM 上级部门new ORDER BY ID"));
    while (p.next()) {
        const QString code = p.value(0).toString().trimmed();
        const QDate from = toDate(p.value(2));
        auto it = latest.find(code);
        // Only a strictly later valid date replaces the kept row. Of three rows undated,
        // 2020-01-01 and 2020-01-01, the second is kept.
        if (it == latest.end() || (from.isValid() && (!it->from.isValid() || from > it->from)))
            latest.insert(code, Parent{from, true, p.value(1).toString().trimmed()});
    }

    struct Row {
        HierarchyRecord record;
        QVariant position;
    };
    QList<Row> rows;
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT 职能部门编号, 职能部门名称, 显示协调位置 FROM 职能部门new WHERE 终止日期 IS NULL ORDER BY ID"));
    while (q.next()) {
        const QString code = q.value(0).toString().trimmed();
        if (code.isEmpty()) continue;
        // A department without a parent row gets a default Parent, whose empty code makes it a
        // root.
        rows << Row{HierarchyRecord{code, q.value(1).toString().trimmed(), latest.value(code).parent}, q.value(2)};
    }
    std::stable_sort(rows.begin(), rows.end(), [order](const Row& a, const Row& b) {
        // Just one of the two positions is missing here, and that one goes last: 2, none, 1 come
        // out as 1, 2, none. Equal positions, or two missing ones, fall to the code below,
        // compared as text, so 10 is before 9.
        if (order == Order::ByDisplayPosition && a.position.isNull() != b.position.isNull()) return b.position.isNull();
        if (order == Order::ByDisplayPosition && !a.position.isNull() && a.position.toLongLong() != b.position.toLongLong())
            return a.position.toLongLong() < b.position.toLongLong();
        return a.record.code < b.record.code;
    });
    QList<HierarchyRecord> out;
    out.reserve(rows.size());
    for (const Row& r : rows) out << r.record;
    return out;
}

QString name(Db& db, const QString& code)
{
    if (code.isEmpty()) return QString();
    return db.scalar(QStringLiteral("SELECT 职能部门名称 FROM 职能部门new WHERE 职能部门编号 = ? ORDER BY ID"), {code})
        .toString()
        .trimmed();
}

} // namespace reference::departments
