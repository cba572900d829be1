#include "reference/hierarchytree.h"

#include <QTreeWidget>

void fillHierarchyTree(QTreeWidget* tree, const QList<HierarchyNode>& nodes, const QIcon& topIcon, const QIcon& lowerIcon)
{
    tree->clear();
    QList<QTreeWidgetItem*> items; // one per node, so a child finds its parent's item by index
    items.reserve(nodes.size());
    for (const HierarchyNode& n : nodes) {
        const bool top = n.parentNode < 0;
        auto* it = top ? new QTreeWidgetItem(tree) : new QTreeWidgetItem(items.at(n.parentNode));
        it->setText(0, n.text());
        it->setData(0, Qt::UserRole, n.key());
        it->setIcon(0, top ? topIcon : lowerIcon);
        items << it;
    }
}
