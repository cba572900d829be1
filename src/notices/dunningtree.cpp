/*
 * Creates, finds and colours the nodes of the two trees. The key lies in the item's data apart
 * from its text, and both lookup and highlighting go through nodesOf, which does not descend below
 * the second level.
 */
#include "notices/dunningtree.h"

#include <QPalette>
#include <QStringList>
#include <QTreeWidget>

namespace notices::dunningtree {

namespace {
constexpr int kKeyRole = Qt::UserRole;
}

QTreeWidgetItem* node(const QString& key, const QString& text, bool checkable)
{
    // Created without a parent, so the caller owns the node until it is added to a tree.
    auto* n = new QTreeWidgetItem(QStringList{text});
    n->setData(0, kKeyRole, key);
    if (checkable) n->setCheckState(0, Qt::Unchecked);
    return n;
}

QTreeWidgetItem* nodeOf(QTreeWidget* tree, const QString& key)
{
    for (QTreeWidgetItem* n : nodesOf(tree))
        if (keyOf(n) == key) return n;
    return nullptr;
}

QString keyOf(const QTreeWidgetItem* node)
{
    return node ? node->data(0, kKeyRole).toString() : QString();
}

QList<QTreeWidgetItem*> nodesOf(QTreeWidget* tree)
{
    QList<QTreeWidgetItem*> out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = tree->topLevelItem(i);
        out << top;
        for (int k = 0; k < top->childCount(); ++k) out << top->child(k);
    }
    return out;
}

void highlight(QTreeWidget* tree, QTreeWidgetItem* clicked)
{
    const QBrush plain = tree->palette().brush(QPalette::Base);
    // Resets the other nodes too, so the previous highlight goes; a null `clicked` clears them
    // all.
    for (QTreeWidgetItem* n : nodesOf(tree)) n->setBackground(0, n == clicked ? QBrush(QColor(0, 192, 192)) : plain);
}

} // namespace notices::dunningtree
