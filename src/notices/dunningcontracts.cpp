/*
 * Shows buildings with their contracts as a two-level tree and passes clicks and node changes on
 * to the screen through two callbacks. The screen supplies the data through showBuildings() and
 * puts its own command widgets into the layout from commandRows(). The tree owns its nodes.
 */
#include "notices/dunningcontracts.h"

#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/text.h"
#include "notices/dunningtree.h"

DunningContracts::DunningContracts(QWidget* parent) : QGroupBox(S("合同列表"), parent)
{
    setObjectName(S("Frame1"));
    setFixedWidth(300);
    auto* f1 = new QVBoxLayout(this);
    contractTree = new QTreeWidget(this);
    contractTree->setObjectName(S("TreeView1"));
    contractTree->setHeaderHidden(true);
    f1->addWidget(contractTree, 1);
    connect(contractTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) {
        if (nodeClicked) nodeClicked(n);
    });
    // Runs for any change of a node's data, including ticks set by code.
    connect(contractTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* n) {
        if (nodeChanged) nodeChanged(n);
    });
    commandPanel = new QWidget(this);
    commandPanel->setObjectName(S("Picture2"));
    m_commandRows = new QVBoxLayout(commandPanel);
    m_commandRows->setContentsMargins(0, 0, 0, 0);
    f1->addWidget(commandPanel);
}

void DunningContracts::showBuildings(const QList<notices::dunning::ArrearsBuilding>& buildings, bool checkable)
{
    // Deletes the old nodes, so pointers kept from nodes() or currentNode() must not be used after
    // this call.
    contractTree->clear();
    for (const notices::dunning::ArrearsBuilding& b : buildings) {
        // The key prefix tells the levels apart: "L" with the building ID, "H" with the contract
        // number.
        QTreeWidgetItem* node = notices::dunningtree::node(S("L") + QString::number(b.id), b.address, checkable);
        contractTree->addTopLevelItem(node);
        for (const notices::dunning::ArrearsContract& c : b.contracts)
            node->addChild(notices::dunningtree::node(S("H") + c.contractNo, c.text(), checkable));
    }
    contractTree->show();
    contractTree->raise();
    if (contractTree->topLevelItemCount() > 0) {
        QTreeWidgetItem* first = contractTree->topLevelItem(0);
        first->setExpanded(true);
        // Making a node current is not a click, so nodeClicked is not called for this first
        // building.
        contractTree->setCurrentItem(first);
        contractTree->setFocus();
    }
}

void DunningContracts::clear()
{
    contractTree->clear();
}

QList<QTreeWidgetItem*> DunningContracts::nodes() const
{
    return notices::dunningtree::nodesOf(contractTree);
}

QTreeWidgetItem* DunningContracts::currentNode() const
{
    return contractTree->currentItem();
}

void DunningContracts::highlight(QTreeWidgetItem* n)
{
    notices::dunningtree::highlight(contractTree, n);
}

void DunningContracts::focusTree()
{
    contractTree->setFocus();
}
