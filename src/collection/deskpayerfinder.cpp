/*
 * Lets the operator pick an office and then a payer, by clicking in one of three trees or through
 * the locate bar. m_kind selects the tree shown and searched. officeChanged marks the trees as
 * outdated, and showKind builds the one needed; ended contracts and households are read only when
 * their branch is opened. Each node is also entered in a flat list per payer type, which the
 * search walks by position. Clicks and hits are handed to the screen through callbacks.
 */
#include "collection/deskpayerfinder.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "collection/deskchoices.h"
#include "collection/frontdesknodes.h"
#include "collection/payers.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/messages.h"
#include "property/buildingrange.h"

namespace collection {

namespace {

using desknodes::kContractNoRole;
using desknodes::kKeyRole;
using desknodes::kOverdueRole;
using desknodes::kPartyRole;
using desknodes::kTagRole;
// kMatch colours the nodes that match the search, kHit the one it currently stands on.
const QColor kMatch(255, 229, 153);
const QColor kHit(217, 233, 253);

// The slot of a payer type in m_nodes and m_builtFor. It has to agree with tree(), which makes the
// same choice among the widgets.
int typeIndex(PayerType t)
{
    return t == PayerType::Merchant ? 0 : t == PayerType::Household ? 1 : 2;
}

// A null node gives an empty key, so callers can test the key's first character without a null
// check.
QString nodeKey(QTreeWidgetItem* n)
{
    return n ? n->data(0, kKeyRole).toString() : QString();
}

// Takes back the bold type and the selection of a hit, but not its background, which is set
// separately.
void unmark(QTreeWidgetItem* n)
{
    n->setForeground(0, Qt::black);
    QFont f = n->font(0);
    f.setBold(false);
    n->setFont(0, f);
    n->setSelected(false);
}

void setBold(QTreeWidgetItem* n, bool bold)
{
    QFont f = n->font(0);
    f.setBold(bold);
    n->setFont(0, f);
}

} // namespace

DeskPayerFinder::DeskPayerFinder(QWidget* screen) : QWidget(screen)
{
    setObjectName(QStringLiteral("payerFinder"));
    // Office, payer trees, locate bar.
    auto* left = new QVBoxLayout;
    m_office = namedComboBox(this, QStringLiteral("Combo3"));
    left->addWidget(m_office);
    trees = new QStackedWidget(this);
    // Holds the addresses of the member pointers, so one loop can create the three trees and store
    // each in its member.
    for (auto [t, name] : {std::pair{&m_merchantTree, "TreeView4"}, std::pair{&m_householdTree, "TreeView1"}, std::pair{&garageTree, "TreeView2"}}) {
        *t = new QTreeWidget(this);
        (*t)->setObjectName(QString::fromLatin1(name));
        (*t)->setHeaderHidden(true);
        // Long node texts scroll sideways instead of being cut.
        (*t)->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        (*t)->header()->setStretchLastSection(false);
        trees->addWidget(*t);
    }
    left->addWidget(trees, 1);
    auto* locate = new QWidget(this);
    locate->setObjectName(QStringLiteral("Picture40"));
    auto* ll = new QGridLayout(locate);
    ll->setContentsMargins(0, 0, 0, 0);
    m_locateBy = namedComboBox(locate, QStringLiteral("Combo9"));
    m_locateBy->addItems({QStringLiteral("按客户名称"), QStringLiteral("按商铺编号")});
    // Starts without a way chosen; locateClicked then asks for one.
    m_locateBy->setCurrentIndex(-1);
    m_locateValue = namedLineEdit(locate, QStringLiteral("Text13"));
    m_locateButton = namedButton(locate, QStringLiteral("查询"), QStringLiteral("Command21"));
    ll->addWidget(new QLabel(QStringLiteral("定位"), locate), 0, 0);
    ll->addWidget(m_locateBy, 0, 1, 1, 2);
    ll->addWidget(new QLabel(QStringLiteral("值"), locate), 1, 0);
    ll->addWidget(m_locateValue, 1, 1);
    ll->addWidget(m_locateButton, 1, 2);
    left->addWidget(locate);
    setLayout(left);
    setMinimumWidth(230);
    setMaximumWidth(340);

    connect(m_locateButton, &QPushButton::clicked, this, [this] { locateClicked(); });
    // activated and textEdited report only what the user does. Refilling the ways in
    // listLocateWays therefore does not restart the search or change the button's caption.
    connect(m_locateBy, &QComboBox::activated, this, [this] { locateWayChosen(); });
    connect(m_locateValue, &QLineEdit::textEdited, this, [this] { locateValueChanged(); });
    // Fires also when the same office is picked again, which is what allows a rebuild for an
    // unchanged office.
    connect(m_office, &QComboBox::activated, this, [this] {
        if (officeActivated) officeActivated();
    });
    // itemClicked does not fire when code makes a node current. That is why locateClicked reports
    // its hits through nodeFound.
    for (PayerType t : {PayerType::Merchant, PayerType::Household, PayerType::Parking})
        connect(tree(t), &QTreeWidget::itemClicked, this, [this, t](QTreeWidgetItem* n) {
            if (nodeClicked) nodeClicked(t, n);
        });
    // Unlike activated, this also fires when code changes the index, as listOffices does, but not
    // when the same office is picked again.
    connect(m_office, &QComboBox::currentIndexChanged, this, [this] { emit officeShown(); });
    trees->setCurrentWidget(m_merchantTree);
}

void DeskPayerFinder::run(const QString& what, const std::function<void()>& work)
{
    if (guarded)
        guarded(what, work);
    else
        work();
}

// Appends to the office list without clearing it, so it is meant to be called once. The operator's
// buildings are read here too and are used whenever the contract tree is built.
void DeskPayerFinder::listOffices(Db& db, const QString& userNo)
{
    for (const DeskOffice& o : deskOffices(db)) m_office->addItem(o.text, o.code);
    // An empty combo box makes its first added item current; this puts it back to no choice, so
    // that officeChosen is false until an office is picked.
    m_office->setCurrentIndex(-1);
    m_operatorBuildings = property::buildingrange::buildingIds(db, userNo);
}

void DeskPayerFinder::focusOffice()
{
    m_office->setFocus();
}

// Empty when no office is chosen, since currentData is then invalid.
QString DeskPayerFinder::officeCode() const
{
    return m_office->currentData().toString();
}

bool DeskPayerFinder::officeChosen() const
{
    return m_office->currentIndex() >= 0;
}

QTreeWidget* DeskPayerFinder::tree(PayerType t) const
{
    return t == PayerType::Merchant ? m_merchantTree : t == PayerType::Household ? m_householdTree : garageTree;
}

QTreeWidgetItem* DeskPayerFinder::currentNode(PayerType t) const
{
    return tree(t)->currentItem();
}

void DeskPayerFinder::setCurrentNode(PayerType t, QTreeWidgetItem* node)
{
    tree(t)->setCurrentItem(node);
}

// The nodes in the order they were created, which differs from the order on screen once branches
// have been opened, as their nodes go to the end. Branches not yet read are not in it.
const QList<QTreeWidgetItem*>& DeskPayerFinder::nodes(PayerType t) const
{
    return m_nodes[typeIndex(t)];
}

// The one place where nodes are made: a node created elsewhere would be missing from the flat list
// and never be located. With a null parent the node goes to the top level of its type's tree.
QTreeWidgetItem* DeskPayerFinder::addNode(PayerType t, QTreeWidgetItem* parent, const QString& key, const QString& text, const QVariant& tag)
{
    auto* n = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree(t));
    n->setText(0, text);
    n->setData(0, kKeyRole, key);
    n->setData(0, kTagRole, tag);
    m_nodes[typeIndex(t)] << n;
    return n;
}

// The tag carries the location; contract number, party and overdue have roles of their own, so
// they need not be parsed out of the text.
QTreeWidgetItem* DeskPayerFinder::addContractNode(QTreeWidgetItem* parent, const QString& key, const ContractNode& c)
{
    QTreeWidgetItem* n = addNode(PayerType::Merchant, parent, key, c.text(), c.location);
    n->setData(0, kContractNoRole, c.contractNo);
    n->setData(0, kPartyRole, c.party);
    n->setData(0, kOverdueRole, c.overdue);
    return n;
}

void DeskPayerFinder::officeChanged()
{
    m_locateButton->setText(QStringLiteral("查询"));
    // Every tree is built again for the office chosen, the same one too.
    for (int& built : m_builtFor) built = -1;
}

// Builds without looking at m_builtFor, for a tree that is to be read again though its office is
// unchanged.
void DeskPayerFinder::buildShownTree()
{
    buildTree(m_kind);
}

void DeskPayerFinder::buildTree(PayerType t)
{
    const QString office = officeCode();
    const int idx = typeIndex(t);
    // Built again on every choice, the same office too: payers added since then appear.
    if (m_office->currentIndex() < 0) return;
    QTreeWidget* tw = tree(t);
    // clear() deletes the nodes, so the flat list, which only points to them, has to be emptied
    // along with it.
    tw->clear();
    m_nodes[idx].clear();
    // Noted before the query runs, so showKind counts the tree as built from here on;
    // buildShownTree reads it again regardless.
    m_builtFor[idx] = m_office->currentIndex();
    // The locate bar starts again at the top; it keeps the old hit's position, so a
    // search that finds nothing ends with "查询结束！". The button keeps its caption
    // (the office choice sets "查询"; a payer type choice leaves it, and its empty way
    // list asks for a way, whose choice sets it).
    m_locate.restart();
    run(QStringLiteral("生成收费对象树"), [&] {
        Db& db = Db::shared();
        if (t == PayerType::Merchant) {
            for (const ContractBuilding& b : contractTree(db, office, m_operatorBuildings, QDate::currentDate())) {
                const QString lid = QString::number(b.buildingId);
                // Keys tell the level by their first character. For building 7 they are "L7" for
                // the building, "L7 LX" for the contracts in force, "Z7 ZZ" for the ended ones,
                // "@2020L7" for a year and "H15L7" for contract 15.
                QTreeWidgetItem* bn = addNode(t, nullptr, QStringLiteral("L") + lid, b.address);
                QTreeWidgetItem* g = addNode(t, bn, QStringLiteral("L") + lid + QStringLiteral(" LX"), QStringLiteral("履行中合同"));
                for (const ContractNode& c : b.inForce)
                    addContractNode(g, QStringLiteral("H") + c.contractNo + QStringLiteral("L") + lid, c);
                // openEndedYear takes the building's number from this key, between the first
                // character and the blank, so the form must stay as it is.
                QTreeWidgetItem* z = addNode(t, bn, QStringLiteral("Z") + lid + QStringLiteral(" ZZ"), QStringLiteral("已中止合同"));
                // A year node keeps its year as its tag.
                for (const QString& y : b.terminationYears)
                    addNode(t, z, QStringLiteral("@") + y + QStringLiteral("L") + lid, y + QStringLiteral("年"), y);
            }
            // The first building opens on its two groups.
            if (tw->topLevelItemCount() > 0 && m_nodes[idx].size() > 1) tw->topLevelItem(0)->setExpanded(true);
        } else if (t == PayerType::Household) {
            // Only the buildings are listed here. openHouseholdBuilding later reads the number
            // behind the "$".
            for (const collection::BuildingEntry& b : householdBuildings(db, office))
                addNode(t, nullptr, QStringLiteral("$") + QString::number(b.id), b.address);
        } else {
            // Both groups are added even when they are empty. A space's ID is in its key, as "D"
            // or "Q" plus the number, and also in its tag.
            for (const Garage& g : parkingTree(db, office)) {
                QTreeWidgetItem* gn = addNode(t, nullptr, QStringLiteral("K") + g.number, g.text());
                QTreeWidgetItem* rented =
                    addNode(t, gn, QStringLiteral("C") + g.number + QStringLiteral(" DJ"), QStringLiteral("出租车位"));
                for (const ParkingNode& p : g.rented) addNode(t, rented, QStringLiteral("D") + QString::number(p.id), p.text, p.id);
                QTreeWidgetItem* owned = addNode(t, gn, QStringLiteral("W") + g.number + QStringLiteral(" CQ"), QStringLiteral("产权车位"));
                for (const ParkingNode& p : g.owned) addNode(t, owned, QStringLiteral("Q") + QString::number(p.id), p.text, p.id);
            }
        }
    });
}

void DeskPayerFinder::showKind()
{
    // A tree already built for this office keeps its opened branches and the nodes
    // that clicks added; the office choice builds it again.
    if (m_builtFor[typeIndex(m_kind)] != m_office->currentIndex()) buildTree(m_kind);
    // The locate bar starts again in the new tree, keeping the old hit's position.
    m_locate.restart();
    trees->setCurrentWidget(tree(m_kind));
}

// The position matters, not only the text: for merchants, index 1 makes locateClicked search by
// shop number in the database. Households get no ways, so the list stays empty for them.
void DeskPayerFinder::listLocateWays()
{
    m_locateBy->clear();
    if (m_kind == PayerType::Merchant) m_locateBy->addItems({QStringLiteral("按客商名称"), QStringLiteral("按商铺编号")});
    if (m_kind == PayerType::Parking) m_locateBy->addItems({QStringLiteral("按商户名称"), QStringLiteral("按车牌号码")});
    m_locateBy->setCurrentIndex(-1);
}

void DeskPayerFinder::openEndedYear(QTreeWidgetItem* year)
{
    // Stops for a null node, for one that is no year and for a year already filled, so a second
    // click does not list the contracts twice.
    if (!nodeKey(year).startsWith(QLatin1Char('@')) || year->childCount() != 0) return;
    // The parent is the group of ended contracts: "Z7 ZZ" loses its first character and is cut at
    // the blank, leaving "7".
    const QString building = nodeKey(year->parent()).mid(1).section(QLatin1Char(' '), 0, 0);
    run(QStringLiteral("读取已中止合同"), [&] {
        for (const ContractNode& c : terminatedContracts(Db::shared(), building.toLongLong(), year->data(0, kTagRole).toString()))
            addContractNode(year, QStringLiteral("H") + c.contractNo + QStringLiteral("L") + building, c);
        year->setExpanded(true);
    });
}

// Adds the households without looking at the children already there, so it should be called only
// for a building that has none yet.
void DeskPayerFinder::openHouseholdBuilding(QTreeWidgetItem* building)
{
    const QString key = nodeKey(building);
    run(QStringLiteral("读取业户"), [&] {
        // The key holds both IDs, parted by a blank: unit 5 with household 9 becomes "@5 9".
        for (const HouseholdNode& h : householdsOfBuilding(Db::shared(), key.mid(1).toLongLong()))
            addNode(PayerType::Household, building, QStringLiteral("@%1 %2").arg(h.unitId).arg(h.householdId), h.text);
        building->setExpanded(true);
    });
}

void DeskPayerFinder::locateWayChosen()
{
    m_locate.restart();
    m_locateButton->setText(m_locate.caption());
}

// A changed search text makes the old marks meaningless, so the search restarts and the background
// and bold type are taken off all nodes of the tree. For households only the restart and the
// callback happen.
void DeskPayerFinder::locateValueChanged()
{
    m_locate.restart();
    m_locateButton->setText(m_locate.caption());
    if (locateEdited) locateEdited();
    if (m_kind == PayerType::Household) return;
    for (QTreeWidgetItem* n : nodes(m_kind)) {
        n->setBackground(0, QBrush());
        setBold(n, false);
    }
}

// Checks the way first and then the text. Merchants by shop number are looked up in the database,
// with all hits marked at once; the other ways search the node texts and move one step per click.
void DeskPayerFinder::locateClicked()
{
    if (m_locateBy->currentIndex() < 0) {
        Messages::tell(QStringLiteral("请选择定位方式！"));
        m_locateBy->setFocus();
        return;
    }
    // Blanks around the text are dropped, so a text of blanks alone counts as empty.
    const QString k = m_locateValue->text().trimmed();
    if (k.isEmpty()) {
        Messages::tell(QStringLiteral("请输入定位关键字！"));
        m_locateValue->setFocus();
        return;
    }
    if (m_kind == PayerType::Household) return;
    const QList<QTreeWidgetItem*>& list = nodes(m_kind);
    QTreeWidget* tw = tree(m_kind);
    if (m_kind == PayerType::Merchant && m_locateBy->currentIndex() == 1) {
        run(QStringLiteral("按商铺编号定位"), [&] {
            // Nodes show contract numbers, not shop numbers, so the shop is first turned into its
            // contracts. The old marks are removed after this query and stay if it fails.
            const QStringList contracts = contractsByShopNumber(Db::shared(), officeCode(), k);
            for (QTreeWidgetItem* n : list) unmark(n);
            if (contracts.isEmpty()) {
                Messages::tell(QStringLiteral("未能定位到您所查询的客户信息！"));
                return;
            }
            for (const QString& no : contracts)
                for (QTreeWidgetItem* n : list)
                    if (n->text(0).contains(no)) {
                        // With several contracts each node found turns bold and is reported, and
                        // the last one ends up as the current node.
                        tw->setCurrentItem(n);
                        setBold(n, true);
                        if (nodeFound) nodeFound(n);
                        // The first node with this number is enough. Leaving at once also matters
                        // because `list` refers to m_nodes: if the callback adds nodes, the loop
                        // must not go on over the changed list.
                        break;
                    }
        });
        return;
    }
    QStringList texts;
    // Same order as `list`, so that a position in texts is also the node's position.
    for (QTreeWidgetItem* n : list) texts << n->text(0);
    // Positions in the step count from 1, with 0 for none: found = 3 means list.at(2).
    const LocateSearch::Step s = m_locate.next(texts, k);
    // While the search runs the matches are coloured; at its end the same nodes are painted white.
    for (int p : s.matches) list.at(p - 1)->setBackground(0, s.finished ? QColor(Qt::white) : kMatch);
    if (s.unmark > 0) unmark(list.at(s.unmark - 1));
    m_locateButton->setText(m_locate.caption());
    if (s.found > 0) {
        QTreeWidgetItem* n = list.at(s.found - 1);
        // Set after the loop over the matches, which would otherwise paint over the hit's colour.
        n->setBackground(0, kHit);
        setBold(n, true);
        tw->setCurrentItem(n);
        tw->scrollToItem(n);
        if (nodeFound) nodeFound(n);
        return;
    }
    // Reached only when this step found no node.
    Messages::info(s.message, Messages::programName());
}

} // namespace collection
