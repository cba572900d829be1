#pragma once
// Shows a built code hierarchy in a tree control.
#include <QIcon>
#include <QList>

#include "reference/hierarchy.h"

class QTreeWidget;

// Empties `tree` and adds one item per node under its parent's item: text "code
// name", the node key ("$" + code) as the item's user data; top-level items get
// `topIcon`, the others `lowerIcon`.
void fillHierarchyTree(QTreeWidget* tree, const QList<HierarchyNode>& nodes, const QIcon& topIcon = QIcon(),
                       const QIcon& lowerIcon = QIcon());
