#pragma once
// Item data roles of the cashier's payer tree nodes: the node's key and its tag; and
// the fee-item trees of the desk's receipt panels.
#include <QList>
#include <QString>
#include <QTreeWidget>
#include <Qt>

namespace collection::desknodes {

inline constexpr int kKeyRole = Qt::UserRole + 1;
inline constexpr int kTagRole = Qt::UserRole + 2;
// A contract node's contract number, counterparty and overdue mark, as loaded.
inline constexpr int kContractNoRole = Qt::UserRole + 3;
inline constexpr int kPartyRole = Qt::UserRole + 4;
inline constexpr int kOverdueRole = Qt::UserRole + 5;

// One fee item of a desk fee-item tree.
struct FeeItemNode {
    QString category; // 收费类别, empty when none
    QString code;     // DH
    QString name;     // XM
};

// The fee-item trees of the receipt lines panel and the fixed-amount panel, both the
// same: for each run of one category in the list a node keyed "L" + category with the
// category as text (items without one under a node "其他", keyed "L"), its items under
// it keyed "X" + code, the item name as text and the item's index in the list as
// Qt::UserRole; every category open.
inline void fillFeeItemTree(QTreeWidget* tree, const QList<FeeItemNode>& items)
{
    tree->clear();
    QTreeWidgetItem* category = nullptr;
    QString last;
    for (int i = 0; i < items.size(); ++i) {
        const FeeItemNode& it = items.at(i);
        if (!category || it.category != last) {
            last = it.category;
            category = new QTreeWidgetItem(tree, {it.category.isEmpty() ? QStringLiteral("其他") : it.category});
            category->setData(0, kKeyRole, QStringLiteral("L") + it.category);
        }
        auto* node = new QTreeWidgetItem(category, {it.name});
        node->setData(0, kKeyRole, QStringLiteral("X") + it.code);
        node->setData(0, Qt::UserRole, i);
    }
    tree->expandAll();
}

} // namespace collection::desknodes
