/*
 * Shows the meters as a tree and searches them in the order their nodes were added. load rebuilds
 * everything together: the tree items, m_nodes with the root at position 0, and two hashes keyed
 * by item pointer with each node's meter and attribute line. findClicked walks m_nodes and reports
 * a match through nodeFound, which the screen must have set; nodeClicked may stay empty. The tree
 * widget owns the items and the collections only point to them, so both have to change together.
 */
#include "energy/registertree.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/text.h"
#include "energy/meterkeys.h"
#include "energy/meterregister.h"
#include "energy/screenkit.h"

namespace energy {

RegisterTree::RegisterTree(QWidget* screen, QVBoxLayout* column) : QObject(screen)
{
    setObjectName(S("registerTree"));
    m_meterTree = new QTreeWidget(screen);
    m_meterTree->setObjectName(S("TreeView1"));
    m_meterTree->setHeaderHidden(true);
    m_meterTree->setMinimumWidth(240);
    // The column follows its longest text and does not stretch, so a long or deeply nested name
    // brings a horizontal scroll bar instead of being cut off.
    m_meterTree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_meterTree->header()->setStretchLastSection(false);
    column->addWidget(m_meterTree, 1);
    connect(m_meterTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node, int) {
        if (nodeClicked) nodeClicked(node);
    });
    auto* search = new QGridLayout;
    m_searchField = namedComboBox(screen, S("Combo2"));
    m_searchField->addItems({S("表具编号"), S("表具名称"), S("表具属性")});
    m_searchField->setCurrentIndex(-1);
    search->addWidget(m_searchField, 0, 0);
    search->addWidget(new QLabel(S("查找值"), screen), 0, 1);
    m_searchValue = namedLineEdit(screen, S("Text3"));
    search->addWidget(m_searchValue, 0, 2);
    m_findButton = namedButton(screen, S("查找"), S("Command11"));
    search->addWidget(m_findButton, 0, 3);
    column->addLayout(search);

    connect(m_findButton, &QPushButton::clicked, this, &RegisterTree::findClicked);
}

void RegisterTree::load(const QString& office, const QString& kind, const std::function<QString(const QString&)>& attributeLine)
{
    // m_searchFrom is a position in m_nodes and means nothing once that list is rebuilt.
    restartSearch();
    m_attributeLines.clear();
    m_meters.clear();
    m_nodes.clear();
    m_meterTree->clear();
    auto* top = new QTreeWidgetItem(m_meterTree, {kind});
    top->setData(0, Qt::UserRole, rootKey());
    top->setIcon(0, nodeIcon(4, true));
    m_nodes << top;
    if (!office.isEmpty() && !kind.isEmpty()) {
        QList<TreeMeter> meters;
        // A failing read shows no message: the tree keeps its root alone.
        runGuarded([&] { meters = registerTreeMeters(Db::shared(), office, kind); }, [](const DbError&) {});
        QHash<QString, QTreeWidgetItem*> byKey;
        byKey.insert(rootKey(), top);
        for (const TreeNode& n : buildRegisterTree(meters)) {
            // A node hangs on the item already made for its parent key, so buildRegisterTree has
            // to give masters before their sub-meters. A node whose parent is not there yet is
            // left out, and so are the nodes below it.
            QTreeWidgetItem* parentItem = byKey.value(n.parentKey);
            if (!parentItem) continue;
            auto* item = new QTreeWidgetItem(parentItem, {n.text});
            item->setData(0, Qt::UserRole, n.key);
            item->setData(0, Qt::UserRole + 1, n.level);
            item->setIcon(0, nodeIcon(n.picture, false));
            byKey.insert(n.key, item);
            m_nodes << item;
        }
        // The attribute line of each node, for the search by attribute.
        QHash<QString, TreeMeter> byNumber;
        for (const TreeMeter& m : std::as_const(meters)) byNumber.insert(m.number, m);
        for (QTreeWidgetItem* item : std::as_const(m_nodes)) {
            if (item == top) continue;
            // The item carries only its key, so its meter is found again through the number in
            // that key; a number without a match gives a default TreeMeter.
            const TreeMeter m = byNumber.value(meterOfRegisterKey(item->data(0, Qt::UserRole).toString()));
            m_meters.insert(item, m);
            m_attributeLines.insert(item, attributeLine(m.attribute));
        }
        m_meterTree->expandAll();
    }
    top->setExpanded(true);
}

QTreeWidgetItem* RegisterTree::nodeOf(const QString& number) const
{
    // Starts at 1 because position 0 is the root, which stands for the kind and not for a meter.
    for (int i = 1; i < m_nodes.size(); ++i)
        if (meterOfRegisterKey(m_nodes.at(i)->data(0, Qt::UserRole).toString()) == number) return m_nodes.at(i);
    return nullptr;
}

void RegisterTree::removeMeter(const QString& number)
{
    if (QTreeWidgetItem* node = nodeOf(number)) {
        // The pointer leaves the list and both hashes before the delete, which also takes the item
        // out of the QTreeWidget.
        m_nodes.removeAll(node);
        m_attributeLines.remove(node);
        m_meters.remove(node);
        delete node;
    }
}

void RegisterTree::bringUp(QTreeWidgetItem* node)
{
    m_meterTree->setCurrentItem(node);
    m_meterTree->scrollToItem(node);
}

void RegisterTree::restartSearch()
{
    setSearchNext(false);
    m_searchFrom = 1;
}

void RegisterTree::setSearchNext(bool on)
{
    m_searchNext = on;
    m_findButton->setText(on ? S("下一个") : S("查找"));
}

// Finds one match per press. A match at position 3 stores 4 and changes the caption to "下一个", so
// the next press begins at 4; when nothing more matches, the press after that begins at 1 again.
// The value may stand anywhere in the compared text, in upper or lower case. An empty value
// matches every node except those lacking the name or attribute searched for.
void RegisterTree::findClicked()
{
    const QString value = m_searchValue->text();
    const int from = !m_searchNext ? 1 : m_searchFrom;
    const int field = m_searchField->currentIndex();
    for (int i = from; i < m_nodes.size(); ++i) {
        QTreeWidgetItem* node = m_nodes.at(i);
        // A node reads "number name": the number is its first word, the name's first
        // word its second; a meter without a name has no second word.
        const TreeMeter meter = m_meters.value(node);
        QString part;
        if (field == 2) {
            part = m_attributeLines.value(node);
        } else if (field == 0) {
            part = meter.number.section(QLatin1Char(' '), 0, 0);
        } else {
            // Reached for "表具名称" and also when no field is chosen (index -1). For a meter named
            // "Main pump", "main" matches and "pump" does not.
            if (meter.name.isEmpty()) continue;
            part = meter.name.section(QLatin1Char(' '), 0, 0);
        }
        if (!part.contains(value, Qt::CaseInsensitive)) continue;
        if (field == 2 && part.isEmpty()) continue;
        bringUp(node);
        nodeFound(node);
        // Stored after nodeFound has run, so the place holds even if the screen's handler restarts
        // the search.
        m_searchFrom = i + 1;
        setSearchNext(true);
        return;
    }
    restartSearch();
    Messages::info(S("未找到符合条件的表具"), QString(), MsgIcon::None);
}

QTreeWidgetItem* RegisterTree::currentNode() const
{
    return m_meterTree->currentItem();
}

void RegisterTree::setCurrentNode(QTreeWidgetItem* node)
{
    m_meterTree->setCurrentItem(node);
}

} // namespace energy
