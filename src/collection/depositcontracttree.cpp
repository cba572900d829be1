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
constexpr int kDepositContractNoRole = Qt::UserRole + 1; // a contract node's contract number

} // namespace

DepositContractTree::DepositContractTree(QWidget* screen) : QWidget(screen)
{
    auto* left = new QVBoxLayout(this);
    auto* officeRow = new QHBoxLayout;
    auto* l6 = namedLabel(this, QStringLiteral("管理项目"), QStringLiteral("Label6_0"));
    officeChoice = namedComboBox(this, QStringLiteral("Combo3"));
    officeRow->addWidget(l6);
    officeRow->addWidget(officeChoice, 1);
    left->addLayout(officeRow);
    tree = new QTreeWidget(this);
    tree->setObjectName(QStringLiteral("TreeView4"));
    tree->setHeaderHidden(true);
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree->header()->setStretchLastSection(false);
    left->addWidget(tree, 1);
    searchBar = new QWidget(this);
    searchBar->setObjectName(QStringLiteral("Picture4"));
    auto* sl = new QGridLayout(searchBar);
    sl->setContentsMargins(0, 0, 0, 0);
    searchBy = namedComboBox(searchBar, QStringLiteral("Combo9"));
    searchBy->addItem(QStringLiteral("按客户名称"));
    searchText = namedLineEdit(searchBar, QStringLiteral("Text13"));
    searchButton = namedButton(searchBar, QStringLiteral("查询"), QStringLiteral("Command21"));
    sl->addWidget(namedLabel(searchBar, QStringLiteral("定位")), 0, 0);
    sl->addWidget(searchBy, 0, 1, 1, 2);
    sl->addWidget(namedLabel(searchBar, QStringLiteral("值")), 1, 0);
    sl->addWidget(searchText, 1, 1);
    sl->addWidget(searchButton, 1, 2);
    left->addWidget(searchBar);
    setMinimumWidth(220);
    setMaximumWidth(330);

    connect(officeChoice, &QComboBox::activated, this, [this] { Combo3_Click(); });
    connect(searchButton, &QPushButton::clicked, this, [this] { Command21_Click(); });
    connect(tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { nodeChosen(n); });
}

QString DepositContractTree::officeCode() const
{
    return officeChoice->currentData().toString();
}

QString DepositContractTree::officeName() const
{
    return officeChoice->currentData(CodedCombo::NameRole).toString();
}

bool DepositContractTree::isContract(const QTreeWidgetItem* node)
{
    return node && node->data(0, Qt::UserRole).toString().startsWith(QLatin1Char('H'));
}

QString DepositContractTree::contractNo(const QTreeWidgetItem* node)
{
    return node ? node->data(0, kDepositContractNoRole).toString() : QString();
}

void DepositContractTree::setSearchNext(bool on)
{
    m_searchNext = on;
    searchButton->setText(on ? QStringLiteral("下一个") : QStringLiteral("查询"));
}

void DepositContractTree::Combo3_Click()
{
    if (officeChoice->currentIndex() < 0) return;
    tree->clear();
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
        const QList<deposits::BuildingNode> buildings = deposits::contractTree(Db::shared(), office, m_range, QDate::currentDate());
        for (const deposits::BuildingNode& b : buildings) {
            auto* bn = new QTreeWidgetItem(tree, {b.address});
            bn->setData(0, Qt::UserRole, QStringLiteral("L%1").arg(b.id));
            bn->setIcon(0, building);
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
        if (tree->topLevelItemCount() > 0) tree->topLevelItem(0)->setExpanded(true);
    });
}

void DepositContractTree::Command21_Click()
{
    const QString text = searchText->text().trimmed();
    const bool next = m_searchNext;
    if (m_lastFound > m_nodes.size()) m_lastFound = 0; // a tree built anew since
    QList<int> matches;
    for (int i = 0; i < m_nodes.size(); ++i) {
        if (m_nodes[i]->text(0).contains(text)) {
            matches << i + 1;
            m_nodes[i]->setBackground(0, kMatchingNode);
        }
    }
    auto plainNode = [this](int index) {
        if (index < 1 || index > m_nodes.size()) return;
        QTreeWidgetItem* n = m_nodes[index - 1];
        n->setSelected(false);
        n->setForeground(0, Qt::black);
        QFont f = n->font(0);
        f.setBold(false);
        n->setFont(0, f);
    };
    const int start = next ? m_lastFound + 1 : 1;
    for (int i : matches) {
        if (i < start) continue;
        if (next) plainNode(m_lastFound);
        QTreeWidgetItem* n = m_nodes[i - 1];
        n->setBackground(0, kFoundNode);
        QFont f = n->font(0);
        f.setBold(true);
        n->setFont(0, f);
        for (QTreeWidgetItem* p = n->parent(); p; p = p->parent()) p->setExpanded(true);
        tree->setCurrentItem(n);
        n->setSelected(true);
        tree->scrollToItem(n);
        setSearchNext(true);
        m_lastFound = i;
        nodeChosen(n);
        return;
    }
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

} // namespace collection
