#pragma once
// The contract column of the dunning screens ("合同列表"): the tree of the office's
// buildings with their contracts in arrears, and below it the panel the screens fill
// with their commands.
#include <QGroupBox>
#include <QList>

#include "notices/dunningdata.h"

class QTreeWidget;
class QVBoxLayout;

class DunningContracts : public QGroupBox {
public:
    explicit DunningContracts(QWidget* parent);

    // The buildings and their contracts as the tree; the first building is expanded
    // and chosen. `checkable` gives the nodes tick boxes.
    void showBuildings(const QList<dunning::ArrearsBuilding>& buildings, bool checkable);
    // The layout of commandPanel the screens fill.
    QVBoxLayout* commandRows() const { return m_commandRows; }

    QTreeWidget* contractTree = nullptr; // TreeView1: the contract tree: buildings, their contracts
    QWidget* commandPanel = nullptr;     // Picture2: the screen's commands below the contract tree

private:
    QVBoxLayout* m_commandRows = nullptr;
};
