#pragma once
// The contract column of the dunning screens ("合同列表"): the tree of the office's
// buildings with their contracts in arrears, and below it the panel the screens fill
// with their commands.
#include <QGroupBox>
#include <QList>
#include <functional>

#include "notices/dunningdata.h"

class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

class DunningContracts : public QGroupBox {
public:
    explicit DunningContracts(QWidget* parent);

    // The buildings and their contracts as the tree; the first building is expanded
    // and chosen. `checkable` gives the nodes tick boxes.
    void showBuildings(const QList<notices::dunning::ArrearsBuilding>& buildings, bool checkable);
    // The layout of commandPanel the screens fill.
    QVBoxLayout* commandRows() const { return m_commandRows; }

    // Empties the contract tree.
    void clear();
    // Every node of the tree, buildings and contracts, in tree order.
    QList<QTreeWidgetItem*> nodes() const;
    // The tree's current node (nullptr: none).
    QTreeWidgetItem* currentNode() const;
    // The node shown as the chosen one.
    void highlight(QTreeWidgetItem* n);
    // The focus to the contract tree.
    void focusTree();
    // Told when a node is clicked and when a node's tick changes.
    std::function<void(QTreeWidgetItem*)> nodeClicked;
    std::function<void(QTreeWidgetItem*)> nodeChanged;

private:
    QTreeWidget* contractTree = nullptr; // TreeView1: the contract tree: buildings, their contracts
    QWidget* commandPanel = nullptr;     // Picture2: the screen's commands below the contract tree
    QVBoxLayout* m_commandRows = nullptr;
};
