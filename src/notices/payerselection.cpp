/*
 * Shows two checkable trees, one per pane, and turns data lists into nodes and ticks back into
 * contract numbers or registrations. Each node carries a key whose first letter is its kind and
 * whose remainder is its id; icons, ticking, read-back and removal all work from that key. A
 * user's tick reaches tickChildren through itemChanged, which spreads it downwards; m_ticking is
 * held true while the code itself builds or ticks nodes, so that those changes do not spread
 * again.
 */
#include "notices/payerselection.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/text.h"

namespace {

// The key is set on each node; the tag holds a contract's location or a holder's customer number;
// name, space and plate are set on holders alone.
constexpr int NodeKeyRole = Qt::UserRole;
constexpr int NodeTagRole = Qt::UserRole + 1;
constexpr int NodeNameRole = Qt::UserRole + 2;
constexpr int NodeSpaceRole = Qt::UserRole + 3;
constexpr int NodePlateRole = Qt::UserRole + 4;

// Each kind of node has its own picture, told by its key: a building ("L<id>"), its
// group in force ("L<id> LX") or ended ("Z<id> ZZ"), a contract ("H"), a garage ("K")
// and a holder ("W").
QIcon nodeIcon(const QString& key)
{
    QStyle* style = QApplication::style();
    if (key.startsWith(QLatin1Char('H')) || key.startsWith(QLatin1Char('W'))) return style->standardIcon(QStyle::SP_FileIcon);
    if (key.startsWith(QLatin1Char('Z'))) return style->standardIcon(QStyle::SP_DirClosedIcon);
    // Has to come before the plain "L" test, which would also match a group key such as "L5 LX"
    // and give it the building's picture.
    if (key.startsWith(QLatin1Char('L')) && key.endsWith(QStringLiteral(" LX"))) return style->standardIcon(QStyle::SP_DirOpenIcon);
    if (key.startsWith(QLatin1Char('L'))) return style->standardIcon(QStyle::SP_DirHomeIcon);
    if (key.startsWith(QLatin1Char('K'))) return style->standardIcon(QStyle::SP_DriveHDIcon);
    return {};
}

// Creates a node under `parent`, or at the top level when it is null. The setters here can fire
// itemChanged, so callers hold m_ticking true around it.
QTreeWidgetItem* node(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& key, const QString& text, const QString& tag = {})
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, text);
    item->setIcon(0, nodeIcon(key));
    item->setData(0, NodeKeyRole, key);
    item->setData(0, NodeTagRole, tag);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    item->setExpanded(true);
    return item;
}

// Every node of a tree in the order it was added.
QList<QTreeWidgetItem*> allNodes(QTreeWidget* tree)
{
    QList<QTreeWidgetItem*> out;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) out << *it;
    return out;
}

// Key "W123" gives 123: the kind letter is cut off. Meant for holder nodes, so callers test
// isHolder first; garages in the same tree have keys built from a code.
qint64 registrationOf(const QTreeWidgetItem* n)
{
    return n->data(0, NodeKeyRole).toString().mid(1).toLongLong();
}

bool isHolder(const QTreeWidgetItem* n)
{
    return n->data(0, NodeKeyRole).toString().startsWith(QLatin1Char('W'));
}

} // namespace

PayerSelection::PayerSelection(QWidget* parent, bool second) : QStackedWidget(parent), m_second(second)
{
    setObjectName(S("payerSelection"));
    // Lease selection pane.
    leasePane = new QWidget;
    leasePane->setObjectName(S("Picture1"));
    auto* p1 = new QVBoxLayout(leasePane);
    contractTree = new QTreeWidget(leasePane);
    contractTree->setObjectName(S("TreeView1"));
    contractTree->setHeaderHidden(true);
    p1->addWidget(contractTree, 1);
    auto* row1 = new QHBoxLayout;
    tickAllCustomers = namedButton(leasePane, S("选择全部客户"), S("Command1"));
    dueOnlyTick = new QCheckBox(S("本月应打印客户"), leasePane);
    dueOnlyTick->setObjectName(S("Check2"));
    dueOnlyTick->setChecked(true);
    row1->addWidget(tickAllCustomers);
    row1->addWidget(dueOnlyTick);
    // Second in the pane's layout, after the tree: addSecondScreenControls looks this row up at
    // index 1.
    p1->addLayout(row1);
    auto* frame1 = new QGroupBox(S("对应收费项目"), leasePane);
    frame1->setObjectName(S("Frame1"));
    auto* f1 = new QVBoxLayout(frame1);
    leaseItems = new QListWidget(frame1);
    leaseItems->setObjectName(S("List1"));
    leaseItems->setMaximumHeight(110);
    f1->addWidget(leaseItems);
    p1->addWidget(frame1);
    addWidget(leasePane);

    // Parking selection pane.
    parkingPane = new QWidget;
    parkingPane->setObjectName(S("Picture5"));
    auto* p5 = new QVBoxLayout(parkingPane);
    holderTree = new QTreeWidget(parkingPane);
    holderTree->setObjectName(S("TreeView2"));
    holderTree->setHeaderHidden(true);
    p5->addWidget(holderTree, 1);
    auto* row5 = new QHBoxLayout;
    tickAllOwners = namedButton(parkingPane, S("选择全部车主"), S("Command5"));
    mergeOwnersTick = new QCheckBox(S("相同车主合并"), parkingPane);
    mergeOwnersTick->setObjectName(S("Check1"));
    row5->addWidget(tickAllOwners);
    row5->addWidget(mergeOwnersTick);
    p5->addLayout(row5);
    auto* frame2 = new QGroupBox(S("对应收费项目"), parkingPane);
    frame2->setObjectName(S("Frame2"));
    auto* f2 = new QVBoxLayout(frame2);
    parkingItems = new QListWidget(frame2);
    parkingItems->setObjectName(S("List2"));
    parkingItems->setMaximumHeight(110);
    f2->addWidget(parkingItems);
    p5->addWidget(frame2);
    addWidget(parkingPane);

    connect(tickAllCustomers, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(tickAllOwners, &QPushButton::clicked, this, [this] { Command5_Click(); });
    for (QTreeWidget* tree : {contractTree, holderTree})
        connect(tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { tickChildren(item); });
    connect(contractTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const QString key = item->data(0, NodeKeyRole).toString();
        // Contract nodes keep their location in the tag. A click on another node is passed on too,
        // with an empty text. The callback is optional, hence the test.
        if (placeClicked) placeClicked(key.startsWith(QLatin1Char('H')) ? S("座落：") + item->data(0, NodeTagRole).toString() : QString());
    });
}

void PayerSelection::addSecondScreenControls()
{
    // No tick-all button here; "全选" ticks the contracts in its place.
    tickAllCustomers->hide();
    tickAllBox = new QCheckBox(S("全选"), leasePane);
    tickAllBox->setObjectName(S("Check3"));
    // Looked up by position, so this must run before the caption below goes in at 0 and moves the
    // row to index 2. If the layout does not match, the cast gives null and the box is not placed
    // in the row.
    if (auto* row = qobject_cast<QHBoxLayout*>(leasePane->layout()->itemAt(1)->layout())) row->insertWidget(0, tickAllBox);
    connect(tickAllBox, &QCheckBox::clicked, this, [this] { Check3_Click(); });
    if (auto* pane = qobject_cast<QVBoxLayout*>(leasePane->layout())) pane->insertWidget(0, namedLabel(leasePane, S("合同列表"), S("Label5")));
}

void PayerSelection::showMode(bool parking)
{
    setCurrentWidget(parking ? parkingPane : leasePane);
}

void PayerSelection::clearTrees()
{
    contractTree->clear();
    holderTree->clear();
}

void PayerSelection::setItems(const QList<notices::TypeItem>& items)
{
    m_items = items;
    const QStringList entries = itemEntries();
    for (QListWidget* l : {leaseItems, parkingItems}) {
        l->clear();
        l->addItems(entries);
    }
}

QStringList PayerSelection::itemEntries() const
{
    QStringList out;
    for (const notices::TypeItem& i : m_items) out << i.entry;
    return out;
}

// Appends to what the tree already holds, unlike showHolders, so the caller empties the tree
// first. A building gets both group headings even when a group is empty, hence the separate test
// for contracts.
bool PayerSelection::showContracts(const QList<notices::BuildingNode>& buildings)
{
    m_ticking = true;
    bool anyContract = false;
    for (const notices::BuildingNode& b : buildings) {
        const QString id = QString::number(b.id);
        auto* building = node(contractTree, nullptr, QLatin1Char('L') + id, b.address);
        auto* inForce = node(contractTree, building, QLatin1Char('L') + id + S(" LX"), S("履行中合同"));
        for (const notices::ContractNode& n : b.inForce)
            node(contractTree, inForce, notices::contractKey(n.contractNo, b.id), n.text(), n.location);
        auto* ended = node(contractTree, building, QLatin1Char('Z') + id + S(" ZZ"), S("已中止合同"));
        for (const notices::ContractNode& n : b.ended) {
            // An ended contract is shown from a copy with the overdue flag cleared, so that text()
            // words it as not overdue; the caller's data stays unchanged.
            notices::ContractNode plain = n;
            plain.overdue = false;
            node(contractTree, ended, notices::contractKey(n.contractNo, b.id), plain.text(), n.location);
        }
        anyContract = anyContract || !b.inForce.isEmpty() || !b.ended.isEmpty();
    }
    m_ticking = false;
    return anyContract;
}

QStringList PayerSelection::tickedContracts() const
{
    QStringList contracts;
    // The same walk as contractTreeSize, so the result has exactly that many entries: a building
    // with two contracts in force and one ended gives 6, three of them empty even when all is
    // ticked.
    for (QTreeWidgetItem* n : allNodes(contractTree))
        contracts << (n->checkState(0) == Qt::Checked ? notices::contractOfKey(n->data(0, NodeKeyRole).toString()) : QString());
    return contracts;
}

int PayerSelection::contractTreeSize() const
{
    return int(allNodes(contractTree).size());
}

void PayerSelection::showHolders(const QList<notices::Garage>& garages)
{
    holderTree->clear();
    m_ticking = true;
    for (const notices::Garage& g : garages) {
        auto* garage = node(holderTree, nullptr, QLatin1Char('K') + g.code, g.name);
        for (const notices::Holder& h : g.holders) {
            auto* item = node(holderTree, garage, QLatin1Char('W') + QString::number(h.registrationId), h.text(), h.customerNo);
            // The name is kept on the node because listedHolders rebuilds its holders from the
            // tree, not from the garages passed in.
            item->setData(0, NodeNameRole, h.name);
            item->setData(0, NodeSpaceRole, h.space);
            item->setData(0, NodePlateRole, h.plate);
        }
    }
    m_ticking = false;
}

// The returned holders carry registration, name and customer number only. Ticked registrations are
// added to `ticked`, which must not be null and is not emptied first.
QList<notices::Holder> PayerSelection::listedHolders(QSet<qint64>* ticked) const
{
    QList<notices::Holder> listed;
    for (QTreeWidgetItem* n : allNodes(holderTree)) {
        if (!isHolder(n)) continue;
        notices::Holder h;
        h.registrationId = registrationOf(n);
        h.name = n->data(0, NodeNameRole).toString();
        h.customerNo = n->data(0, NodeTagRole).toString();
        listed << h;
        if (n->checkState(0) == Qt::Checked) ticked->insert(h.registrationId);
    }
    return listed;
}

void PayerSelection::removeHolders(const QSet<qint64>& registrations)
{
    // The nodes are gathered before any is deleted, since deleting during the walk would pull the
    // item from under the iterator. Holders have no children, so deleting one never frees another
    // in the list; a garage stays even when its last holder goes.
    QList<QTreeWidgetItem*> holders;
    for (QTreeWidgetItem* n : allNodes(holderTree))
        if (isHolder(n)) holders << n;
    for (QTreeWidgetItem* n : holders)
        if (registrations.contains(registrationOf(n))) delete n;
}

// Runs on each itemChanged. A leaf has nothing to spread, and m_ticking stops the changes made
// here from calling back into it. Ticks go downwards only: changing a child leaves its parent as
// it was.
void PayerSelection::tickChildren(QTreeWidgetItem* item)
{
    if (m_ticking || item->childCount() == 0) return;
    m_ticking = true;
    const Qt::CheckState state = item->checkState(0);
    if (m_second) {
        // The entries from the first child to the last child, in the order they were
        // added: a building ticks its two headings and the contracts in force between
        // them; the ended contracts after the last heading keep their state.
        const QList<QTreeWidgetItem*> nodes = allNodes(item->treeWidget());
        // Example: building, heading in force, H1, H2, heading ended, H3 lie at 0 to 5. The
        // children span 1 to 4, so H1 and H2 follow the building and H3 does not. A missing node
        // gives -1 and the loop does not run.
        const qsizetype first = nodes.indexOf(item->child(0)), last = nodes.indexOf(item->child(item->childCount() - 1));
        for (qsizetype i = first; i >= 0 && i <= last; ++i) nodes[i]->setCheckState(0, state);
        m_ticking = false;
        return;
    }
    // A building reaches both groups and every contract under them.
    std::function<void(QTreeWidgetItem*)> down = [&](QTreeWidgetItem* parent) {
        for (int i = 0; i < parent->childCount(); ++i) {
            parent->child(i)->setCheckState(0, state);
            down(parent->child(i));
        }
    };
    down(item);
    m_ticking = false;
}

// Ticking reaches only nodes whose key starts with `leaf`, so headings stay as they were;
// unticking clears every node, headings included. With m_ticking set, nothing spreads through
// tickChildren.
void PayerSelection::tickAll(QTreeWidget* tree, QChar leaf, bool all)
{
    m_ticking = true;
    for (QTreeWidgetItem* n : allNodes(tree)) {
        if (all && n->data(0, NodeKeyRole).toString().startsWith(leaf)) n->setCheckState(0, Qt::Checked);
        if (!all) n->setCheckState(0, Qt::Unchecked);
    }
    m_ticking = false;
}

void PayerSelection::Command1_Click()
{
    // Goes by what the button did last, not by the ticks now in the tree: after the user unticks
    // some contracts by hand, the next click still unticks the rest.
    const bool all = !m_customersAllTicked;
    tickAll(contractTree, QLatin1Char('H'), all);
    m_customersAllTicked = all;
    tickAllCustomers->setText(all ? S("全部不选") : S("选择全部客户"));
}

void PayerSelection::Check3_Click()
{
    tickAll(contractTree, QLatin1Char('H'), tickAllBox->isChecked());
}

void PayerSelection::Command5_Click()
{
    const bool all = !m_ownersAllTicked;
    tickAll(holderTree, QLatin1Char('W'), all);
    m_ownersAllTicked = all;
    tickAllOwners->setText(all ? S("全部不选") : S("选择全部车主"));
}

int PayerSelection::listedBuildingCount() const
{
    return contractTree->topLevelItemCount();
}

int PayerSelection::listedGarageCount() const
{
    return holderTree->topLevelItemCount();
}

void PayerSelection::clearContracts()
{
    contractTree->clear();
}

bool PayerSelection::dueOnly() const
{
    return dueOnlyTick->isChecked();
}

bool PayerSelection::mergeOwners() const
{
    return mergeOwnersTick->isChecked();
}
