/*
 * Lists an office's buildings and contracts as a tree and steps a text search through it. Choosing
 * an office runs Combo3_Click, which rebuilds the tree and records its nodes in m_nodes;
 * Command21_Click walks that list and keeps its place in m_lastFound. Clicked and found nodes both
 * go out through nodeChosen. Set guarded, nodeChosen and the building range before the user can
 * choose an office, because the callbacks are called without a test for being empty.
 */
#include "collection/depositcontracttree.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "collection/deposits.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/messages.h"

namespace collection {

namespace {

const QColor kFoundNode(217, 233, 253);
const QColor kMatchingNode(255, 229, 153);
// Held apart from the node key in Qt::UserRole, so the contract number can be read without taking
// the key to pieces.
constexpr int kDepositContractNoRole = Qt::UserRole + 1; // a contract node's contract number

} // namespace

DepositContractTree::DepositContractTree(QWidget* screen) : QWidget(screen)
{
    setObjectName(QStringLiteral("contractTree"));
    auto* left = new QVBoxLayout(this);
    auto* officeRow = new QHBoxLayout;
    auto* l6 = namedLabel(this, QStringLiteral("管理项目"), QStringLiteral("Label6_0"));
    m_officeChoice = namedComboBox(this, QStringLiteral("Combo3"));
    officeRow->addWidget(l6);
    officeRow->addWidget(m_officeChoice, 1);
    left->addLayout(officeRow);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeView4"));
    m_tree->setHeaderHidden(true);
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The last section stretches to the view by default, which would override the width taken from
    // the contents. With it off, long contract texts scroll sideways instead of being cut.
    m_tree->header()->setStretchLastSection(false);
    left->addWidget(m_tree, 1);
    m_searchBar = new QWidget(this);
    m_searchBar->setObjectName(QStringLiteral("Picture4"));
    auto* sl = new QGridLayout(m_searchBar);
    sl->setContentsMargins(0, 0, 0, 0);
    m_searchBy = namedComboBox(m_searchBar, QStringLiteral("Combo9"));
    m_searchBy->addItem(QStringLiteral("按客户名称"));
    m_searchText = namedLineEdit(m_searchBar, QStringLiteral("Text13"));
    m_searchButton = namedButton(m_searchBar, QStringLiteral("查询"), QStringLiteral("Command21"));
    sl->addWidget(namedLabel(m_searchBar, QStringLiteral("定位")), 0, 0);
    sl->addWidget(m_searchBy, 0, 1, 1, 2);
    sl->addWidget(namedLabel(m_searchBar, QStringLiteral("值")), 1, 0);
    sl->addWidget(m_searchText, 1, 1);
    sl->addWidget(m_searchButton, 1, 2);
    left->addWidget(m_searchBar);
    setMinimumWidth(220);
    setMaximumWidth(330);

    // Reacts to the user's choice alone; addOffice and chooseNoOffice change the box without
    // building a tree.
    connect(m_officeChoice, &QComboBox::activated, this, [this] { Combo3_Click(); });
    connect(m_searchButton, &QPushButton::clicked, this, [this] { Command21_Click(); });
    // Buildings and group nodes are passed on too, so the receiver has to ask isContract before it
    // uses the contract number.
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { nodeChosen(n); });
}

QString DepositContractTree::officeCode() const
{
    return m_officeChoice->currentData().toString();
}

QString DepositContractTree::officeName() const
{
    return m_officeChoice->currentData(CodedCombo::NameRole).toString();
}

bool DepositContractTree::isContract(const QTreeWidgetItem* node)
{
    // The first letter of the key tells the nodes apart: H for a contract, L for a building or its
    // group in force, Z for its ended group. A null node is no contract.
    return node && node->data(0, Qt::UserRole).toString().startsWith(QLatin1Char('H'));
}

QString DepositContractTree::contractNo(const QTreeWidgetItem* node)
{
    // Empty for a null node and for building and group nodes, which don't carry this role.
    return node ? node->data(0, kDepositContractNoRole).toString() : QString();
}

void DepositContractTree::setSearchNext(bool on)
{
    m_searchNext = on;
    m_searchButton->setText(on ? QStringLiteral("下一个") : QStringLiteral("查询"));
}

void DepositContractTree::Combo3_Click()
{
    if (m_officeChoice->currentIndex() < 0) return;
    // Clearing the tree deletes its items, so the pointers in m_nodes, and copies taken through
    // nodes(), are dead from here on. The list and the search place that counts into it are reset
    // at once for that reason.
    m_tree->clear();
    m_nodes.clear();
    m_lastFound = 0;
    setSearchNext(false);
    const QString office = officeCode();
    // Buildings, the two groups and the contracts each carry their own icon.
    const QIcon building = style()->standardIcon(QStyle::SP_DirHomeIcon);
    const QIcon inForceGroup = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon endedGroup = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QIcon contractIcon = style()->standardIcon(QStyle::SP_FileIcon);
    guarded([&] {
        // The whole result is read before the first node is made, so a failed read leaves the
        // column empty and not half filled. A range set later takes effect at the next choice of
        // an office.
        const QList<deposits::BuildingNode> buildings = deposits::contractTree(Db::shared(), office, m_range, QDate::currentDate());
        for (const deposits::BuildingNode& b : buildings) {
            auto* bn = new QTreeWidgetItem(m_tree, {b.address});
            // For building 7 the keys are "L7" here, "L7 LX" and "Z7 ZZ" for its groups, and "H",
            // the contract number and "L7" for its contracts.
            bn->setData(0, Qt::UserRole, QStringLiteral("L%1").arg(b.id));
            bn->setIcon(0, building);
            // Nodes are recorded from top to bottom as the tree shows them, and the search depends
            // on that order. A building with two contracts in force and one ended gives 1
            // building, 2 group, 3 and 4 contracts, 5 group, 6 contract.
            m_nodes << bn;
            auto* inForce = new QTreeWidgetItem(bn, {QStringLiteral("履行中合同")});
            inForce->setData(0, Qt::UserRole, QStringLiteral("L%1 LX").arg(b.id));
            inForce->setIcon(0, inForceGroup);
            m_nodes << inForce;
            for (const deposits::ContractNode& c : b.inForce) {
                auto* n = new QTreeWidgetItem(inForce, {c.text()});
                n->setData(0, Qt::UserRole, QStringLiteral("H%1L%2").arg(c.contractNo).arg(b.id));
                n->setData(0, kDepositContractNoRole, c.contractNo);
                n->setToolTip(0, c.location);
                n->setIcon(0, contractIcon);
                m_nodes << n;
            }
            // Both groups are made even when they hold no contract.
            auto* ended = new QTreeWidgetItem(bn, {QStringLiteral("已中止合同")});
            ended->setData(0, Qt::UserRole, QStringLiteral("Z%1 ZZ").arg(b.id));
            ended->setIcon(0, endedGroup);
            m_nodes << ended;
            for (const deposits::ContractNode& c : b.ended) {
                auto* n = new QTreeWidgetItem(ended, {c.text()});
                n->setData(0, Qt::UserRole, QStringLiteral("H%1L%2").arg(c.contractNo).arg(b.id));
                n->setData(0, kDepositContractNoRole, c.contractNo);
                n->setToolTip(0, c.location);
                n->setIcon(0, contractIcon);
                m_nodes << n;
            }
        }
        if (m_tree->topLevelItemCount() > 0) m_tree->topLevelItem(0)->setExpanded(true);
    });
}

// Each press collects the matches afresh and goes to the first one at or after the starting place.
// When none is left, it ends the running search or reports that nothing was found.
void DepositContractTree::Command21_Click()
{
    const QString text = m_searchText->text().trimmed();
    const bool next = m_searchNext;
    if (m_lastFound > m_nodes.size()) m_lastFound = 0; // a tree built anew since
    QList<int> matches;
    for (int i = 0; i < m_nodes.size(); ++i) {
        // Compares the text of each node, buildings and groups included, with case counting. An
        // empty search text matches every node.
        if (m_nodes[i]->text(0).contains(text)) {
            // Matches count from 1, so that 0 in m_lastFound can mean that nothing has been found
            // yet.
            matches << i + 1;
            m_nodes[i]->setBackground(0, kMatchingNode);
        }
    }
    // Undoes selection and bold type but leaves the background, so a node passed by stays coloured
    // as a match. The range check lets it be called with 0.
    auto plainNode = [this](int index) {
        if (index < 1 || index > m_nodes.size()) return;
        QTreeWidgetItem* n = m_nodes[index - 1];
        n->setSelected(false);
        n->setForeground(0, Qt::black);
        QFont f = n->font(0);
        f.setBold(false);
        n->setFont(0, f);
    };
    // With matches 3, 8 and 12 and 8 found last, the start is 9 and the next stop is 12. One more
    // press starts at 13, finds nothing and ends the search.
    const int start = next ? m_lastFound + 1 : 1;
    for (int i : matches) {
        if (i < start) continue;
        if (next) plainNode(m_lastFound);
        QTreeWidgetItem* n = m_nodes[i - 1];
        n->setBackground(0, kFoundNode);
        QFont f = n->font(0);
        f.setBold(true);
        n->setFont(0, f);
        // A node under a collapsed parent can't be seen, so each ancestor is opened before
        // scrolling to it.
        for (QTreeWidgetItem* p = n->parent(); p; p = p->parent()) p->setExpanded(true);
        // Setting the current item in code doesn't raise itemClicked, so nodeChosen runs once for
        // a found node, by the call below.
        m_tree->setCurrentItem(n);
        n->setSelected(true);
        m_tree->scrollToItem(n);
        setSearchNext(true);
        // The place is stored before nodeChosen runs and the node isn't touched afterwards, so the
        // receiver may rebuild the tree from within the call.
        m_lastFound = i;
        nodeChosen(n);
        return;
    }
    // A place other than 0 means that earlier presses found something and the matches have run
    // out. The colours go and the next press starts from the top.
    if (m_lastFound != 0) {
        for (int i : matches) m_nodes[i - 1]->setBackground(0, Qt::white);
        plainNode(m_lastFound);
        m_lastFound = 0;
        setSearchNext(false);
        Messages::info(QStringLiteral("查询结束！"), Messages::programName());
    } else {
        Messages::info(QStringLiteral("未能定位到您所查询的客户信息！"), Messages::programName());
    }
}

void DepositContractTree::addOffice(const QString& text, const QString& code, const QString& name)
{
    m_officeChoice->addItem(text, code);
    // addItem appends, so the new office is at count - 1. Its code went in as the default item
    // data, which leaves NameRole for the name.
    m_officeChoice->setItemData(m_officeChoice->count() - 1, name, CodedCombo::NameRole);
}

void DepositContractTree::chooseNoOffice()
{
    // Needed after filling, because the box selects the first office added to it. officeCode and
    // officeName are empty from here until the user chooses, and a tree already built stays.
    m_officeChoice->setCurrentIndex(-1);
}

} // namespace collection
