#pragma once
// The nodes of the dunning screens' two trees (the fee items, the contracts): each
// node keeps its key in its data, "L…" a category or building, "X…" a fee item,
// "H…" a contract; a tree is two levels deep.
#include <QList>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace notices::dunningtree {

// A node with its key and text; `checkable` gives it an unticked box.
QTreeWidgetItem* node(const QString& key, const QString& text, bool checkable);
// The tree node of a key; nullptr when there is none.
QTreeWidgetItem* nodeOf(QTreeWidget* tree, const QString& key);
QString keyOf(const QTreeWidgetItem* node);
// Every node of a tree, parents before their children, in tree order.
QList<QTreeWidgetItem*> nodesOf(QTreeWidget* tree);
// Highlights the clicked node of a tree, every other node on the window colour.
void highlight(QTreeWidget* tree, QTreeWidgetItem* clicked);

} // namespace notices::dunningtree