#pragma once
// The payers a notice run is for, on the left of the payment notice screens: the lease
// pane (Picture1: buildings with their contracts in force and ended, ticked to generate)
// and the parking pane (Picture5: garages with their holders), each with its tick-all
// button, its options and the chosen type's fee items. It keeps the type's items, the
// trees' keys and what the tick-all buttons did last; the screen fills the trees from
// the data access and reads back what is ticked.
#include <QList>
#include <QSet>
#include <QStackedWidget>
#include <functional>

#include "notices/noticedata.h"

class QCheckBox;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class PayerSelection : public QStackedWidget {
    Q_OBJECT
public:
    // `second`: the second notice screen's ticking (see tickChildren) and its "全选" box.
    PayerSelection(QWidget* parent, bool second);

    // The second screen's "全选" box in place of Command1 and its "合同列表" caption, made
    // once the screen's own controls are (so that the tab order keeps them last).
    void addSecondScreenControls();

    // The pane of the mode: the lease pane, or the parking pane.
    void showMode(bool parking);
    // Both trees emptied.
    void clearTrees();

    // The chosen type's fee items, shown in List1 and List2.
    void setItems(const QList<notices::TypeItem>& items);
    const QList<notices::TypeItem>& items() const { return m_items; }
    QStringList itemKeys() const { return notices::itemKeys(m_items); }
    QStringList itemEntries() const;

    // The lease tree: each building with its groups in force and ended and their contracts;
    // true when any contract is listed.
    bool showContracts(const QList<notices::BuildingNode>& buildings);
    // The contract number of every node in tree order, empty for a node not ticked or
    // not a contract, so that every node moves the generation's progress.
    QStringList tickedContracts() const;
    int contractTreeSize() const;
    // The parking tree: each garage with its holders.
    void showHolders(const QList<notices::Garage>& garages);
    // Every holder listed, in tree order, and the registrations of those ticked.
    QList<notices::Holder> listedHolders(QSet<qint64>* ticked) const;
    // The holders of these registrations leave the tree.
    void removeHolders(const QSet<qint64>& registrations);

    // Told the place to show for a node clicked in the lease tree: "座落：…" of a
    // contract, empty for any other node.
    std::function<void(const QString& place)> placeClicked;

    // The buildings in the contract tree (TreeView1) and the garages in the holder tree
    // (TreeView2); the contract tree emptied.
    int listedBuildingCount() const;
    int listedGarageCount() const;
    void clearContracts();
    // "本月应打印客户" (Check2) and "相同车主合并" (Check1) ticked.
    bool dueOnly() const;
    bool mergeOwners() const;

    void Command1_Click(); // tick all contracts / none
    void Command5_Click(); // tick all holders / none
    void Check3_Click();   // "全选" (second screen)

private:
    // Controls by role, the control name beside each.
    QWidget* leasePane;             // Picture1
    QTreeWidget* contractTree;      // TreeView1: buildings and their contracts, ticked to generate
    QPushButton* tickAllCustomers;  // Command1 "选择全部客户" / "全部不选"
    QCheckBox* dueOnlyTick;         // Check2 "本月应打印客户"
    QListWidget* leaseItems;        // List1: the type's fee items ("对应收费项目")
    QCheckBox* tickAllBox = nullptr; // Check3 "全选" (second screen)
    QWidget* parkingPane;           // Picture5
    QTreeWidget* holderTree;        // TreeView2: garages and their holders, ticked to generate
    QPushButton* tickAllOwners;     // Command5 "选择全部车主" / "全部不选"
    QCheckBox* mergeOwnersTick;     // Check1 "相同车主合并"
    QListWidget* parkingItems;      // List2: the type's fee items ("对应收费项目")

    void tickChildren(QTreeWidgetItem* item);
    void tickAll(QTreeWidget* tree, QChar leaf, bool all);

    const bool m_second;
    QList<notices::TypeItem> m_items; // one per row of List1 and List2
    bool m_ticking = false;
    // Command1 / Command5 last ticked every customer / car owner ("全部不选" then unticks them all).
    bool m_customersAllTicked = false;
    bool m_ownersAllTicked = false;
};
