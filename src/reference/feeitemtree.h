#pragma once
// The fee-item tree the condition panels of the reports and reminders show: one node
// per fee category (`收费类别`) at the top, its items under it. Items without a category
// have no node to go under and are left out; a category's items follow it directly, as
// the check cascade needs.
#include <QList>
#include <QString>

class Db;
class TickTree;

namespace reference::feeitems {

// What the leaves are.
enum class TreeLeaves {
    All,          // every item, retired ones too, by code as text
    Current,      // items without 终止日期, by the length of the code, then the code
    DisplayNames, // the distinct display names (显示名称) of the category's items in text order;
                  // items without one are left out, the category's other names kept
};

struct TreeLeaf {
    QString key;  // the item code, or the display name
    QString text; // the item name, or the display name
};
struct TreeCategory {
    QString name;
    QList<TreeLeaf> leaves;
};
// Categories in text order (a category whose leaves are all left out stays, empty), one statement.
QList<TreeCategory> treeCategories(Db& db, TreeLeaves leaves);

// How the screen shows the tree.
struct TreeLook {
    QString categoryPrefix = QStringLiteral("S"); // category node key: prefix + category; leaves "X" + key
    bool icons = false;                           // folder icon on categories, file icon on leaves
    bool expanded = false;                        // every category open
};
// Empties the tree and adds the nodes, none ticked.
void fillTree(TickTree* tree, const QList<TreeCategory>& categories, const TreeLook& look = {});
// Reads the categories and fills the tree with them.
void fillTree(TickTree* tree, Db& db, TreeLeaves leaves, const TreeLook& look = {});

} // namespace reference::feeitems
