/*
 * Keeps a tree of owners with tick boxes and, where asked for, their household accounts, which are
 * read from the database only when an owner is clicked or ticked. Ticking an owner passes its
 * state to its accounts, and the queries then walk the tree and tell the two kinds of node apart
 * by the first letter of their key. Changes made by code hold m_settingChecks, so they do not set
 * off the tick handler.
 */
#include "ownerbilling/ownerticktree.h"

#include <algorithm>
#include <utility>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/text.h"

namespace ownerbilling {

namespace {

constexpr int kOwnerKeyRole = Qt::UserRole;
constexpr int kOwnerTagRole = Qt::UserRole + 1;
// Kept apart from the area text so that an account with no area is not confused with one whose
// area is zero.
constexpr int kHasTagRole = Qt::UserRole + 2;
constexpr int kAddedRole = Qt::UserRole + 3; // an account node's place in the order of loading

// Without a parent the node becomes a top-level owner, otherwise an account below it. Setting its
// text, data and tick raises itemChanged, so callers hold m_settingChecks while they add nodes.
QTreeWidgetItem* ownerNode(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& key, const QString& text)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, text);
    // Picture 1 an owner, 2 a household account.
    item->setIcon(0, tree->style()->standardIcon(parent ? QStyle::SP_FileIcon : QStyle::SP_DirIcon));
    item->setData(0, kOwnerKeyRole, key);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    return item;
}

// Gathers the nodes in display order, each owner followed by its accounts, whether expanded or
// not.
QList<QTreeWidgetItem*> treeNodes(QTreeWidget* tree)
{
    QList<QTreeWidgetItem*> out;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) out << *it;
    return out;
}

QString keyOf(const QTreeWidgetItem* n)
{
    return n->data(0, kOwnerKeyRole).toString();
}

} // namespace

OwnerTickTree::OwnerTickTree(QWidget* parent, QVBoxLayout* column, Names names, bool withAccounts)
    : QObject(parent), m_withAccounts(withAccounts)
{
    setObjectName(S("ownerTickTree"));
    auto* head = new QHBoxLayout;
    head->addWidget(namedLabel(parent, S("业主列表"), S(names.caption)));
    head->addStretch(1);
    all = new QCheckBox(S("选择全部"), parent);
    all->setObjectName(S(names.all));
    connect(all, &QCheckBox::clicked, this, [this] { allClicked(); });
    head->addWidget(all);
    column->addLayout(head);
    tree = new QTreeWidget(parent);
    tree->setObjectName(S(names.tree));
    tree->setHeaderHidden(true);
    // Only the tree with accounts needs these handlers; in the other one a tick concerns its own
    // node alone.
    if (withAccounts) {
        connect(tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { ownerClicked(n); });
        connect(tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* n) {
            if (!m_settingChecks) ownerTicked(n);
        });
    }
    column->addWidget(tree, 1);
}

void OwnerTickTree::listOwners(const QList<Owner>& owners)
{
    m_settingChecks = true;
    if (m_withAccounts) tree->hide();
    tree->clear();
    // Clearing the tree deleted the account nodes, so the loading order starts again from the
    // first.
    m_accountsLoaded = 0;
    m_names.clear();
    for (const Owner& o : owners) {
        m_names.insert(o.code, o.name);
        QTreeWidgetItem* n = ownerNode(tree, nullptr, S("Y") + o.code, o.text());
        if (o.ended) n->setBackground(0, QColor(255, 224, 192));
    }
    if (m_withAccounts) tree->show();
    m_settingChecks = false;
}

bool OwnerTickTree::isEmpty() const
{
    return tree->topLevelItemCount() == 0;
}

// Reads an owner's accounts once: existing children end the call. An owner for whom none were
// found, or whose read failed, is read again at the next click or tick.
void OwnerTickTree::loadAccounts(QTreeWidgetItem* owner)
{
    if (owner->childCount() > 0) return;
    QList<Account> accounts;
    if (!runGuarded([&] { accounts = accountsOf(Db::shared(), keyOf(owner).mid(1)); })) return;
    // The earlier value is put back instead of false, so a caller already holding the flag keeps
    // it.
    const bool was = m_settingChecks;
    m_settingChecks = true;
    for (const Account& a : accounts) {
        QTreeWidgetItem* n = ownerNode(tree, owner, S("Z") + QString::number(a.id), a.text());
        n->setData(0, kAddedRole, ++m_accountsLoaded);
        n->setData(0, kHasTagRole, bool(a.area));
        if (a.area) n->setData(0, kOwnerTagRole, a.area->toPlainString());
        if (a.movedOut) {
            n->setForeground(0, QColor(128, 64, 64));
            n->setBackground(0, QColor(255, 255, 0));
        }
    }
    m_settingChecks = was;
}

void OwnerTickTree::ownerClicked(QTreeWidgetItem* node)
{
    if (!node || !keyOf(node).startsWith(QLatin1Char('Y')) || node->childCount() > 0) return;
    loadAccounts(node);
    node->setExpanded(true);
}

void OwnerTickTree::ownerTicked(QTreeWidgetItem* node)
{
    if (!node || !keyOf(node).startsWith(QLatin1Char('Y'))) return;
    // The accounts must be present before the tick is copied, or those loaded now would stay
    // unticked. If the read fails, the owner keeps its tick and there are no children to set.
    loadAccounts(node);
    node->setExpanded(true);
    m_settingChecks = true;
    for (int i = 0; i < node->childCount(); ++i) node->child(i)->setCheckState(0, node->checkState(0));
    m_settingChecks = false;
}

void OwnerTickTree::allClicked()
{
    const Qt::CheckState state = all->isChecked() ? Qt::Checked : Qt::Unchecked;
    m_settingChecks = true;
    // With the flag held, ticking an owner here does not read its accounts. Accounts not yet
    // loaded therefore stay out of tickedAccounts() after this.
    for (QTreeWidgetItem* n : treeNodes(tree)) n->setCheckState(0, state);
    m_settingChecks = false;
}

QStringList OwnerTickTree::tickedOwners() const
{
    QStringList out;
    for (QTreeWidgetItem* n : treeNodes(tree)) {
        const QString key = keyOf(n);
        if (n->checkState(0) == Qt::Checked && key.startsWith(QLatin1Char('Y'))) out << key.mid(1);
    }
    return out;
}

bool OwnerTickTree::anyTicked() const
{
    for (QTreeWidgetItem* n : treeNodes(tree))
        if (n->checkState(0) == Qt::Checked) return true;
    return false;
}

QList<TickedAccount> OwnerTickTree::tickedAccounts() const
{
    // Billed in the order the accounts were loaded, not owner by owner: an owner clicked
    // later has its accounts billed after those of owners clicked before it.
    QList<std::pair<int, TickedAccount>> loaded;
    for (QTreeWidgetItem* n : treeNodes(tree)) {
        if (n->checkState(0) != Qt::Checked) continue;
        const QString key = keyOf(n);
        if (!key.startsWith(QLatin1Char('Z')) || !n->parent()) continue;
        // A node keyed "Z15" under an owner keyed "YA01" gives account 15 of owner A01.
        TickedAccount a;
        a.account = key.mid(1).toLongLong();
        a.owner = keyOf(n->parent()).mid(1);
        a.label = n->text(0) + S("  ") + n->parent()->text(0);
        // An account without an area leaves the field unset, so the billing can tell it from a
        // zero area.
        if (n->data(0, kHasTagRole).toBool()) a.area = Decimal::fromText(n->data(0, kOwnerTagRole).toString());
        loaded.append({n->data(0, kAddedRole).toInt(), a});
    }
    // If B's accounts were loaded as 1 and 2 and A's then as 3, B's come first even where A stands
    // higher in the tree.
    std::stable_sort(loaded.begin(), loaded.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<TickedAccount> out;
    out.reserve(loaded.size());
    for (const auto& entry : loaded) out << entry.second;
    return out;
}

QHash<QString, QString> OwnerTickTree::ownerTexts() const
{
    QHash<QString, QString> out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* n = tree->topLevelItem(i);
        out.insert(keyOf(n).mid(1), n->text(0));
    }
    return out;
}

} // namespace ownerbilling
