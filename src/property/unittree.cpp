/*
 * Shows buildings with their units as a two-level tree and finds nodes again by a text key kept in
 * each item. load needs the office and building list set beforehand and rebuilds everything;
 * addUnit adds a single unit without a reload. Lookups walk the items themselves, so there is no
 * separate index to keep in step.
 */
#include "property/unittree.h"

#include <QHash>
#include <QStyle>

#include "common/db.h"
#include "common/guarded.h"
#include "property/propertyids.h"
#include "property/units.h"

using namespace property;

namespace {
const QColor kMark(0, 192, 192);
constexpr int kKeyRole = Qt::UserRole + 1;
} // namespace

UnitTree::UnitTree(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("TreeView1"));
    setHeaderHidden(true);
    setMinimumWidth(220);
}

void UnitTree::setBuildingList(const QString& ids)
{
    m_range = propertyids::parse(ids);
}

void UnitTree::load()
{
    // Set before the range check and the query, so an empty range or a failed query counts as
    // loaded too.
    m_loaded = true;
    clear();
    if (m_range.isEmpty()) return;
    runGuarded([&] {
        QHash<qint64, QTreeWidgetItem*> nodes;
        for (const UnitTreeRow& r : property::units::editorTree(Db::shared(), m_office, m_range)) {
            QTreeWidgetItem* b = nodes.value(r.buildingId);
            // The hash gathers rows by building, whatever their order: rows (12, 34) and (12, 35)
            // give one node L12 holding D34 and D35.
            if (!b) {
                b = new QTreeWidgetItem(this, {r.address});
                b->setData(0, kKeyRole, QStringLiteral("L%1").arg(r.buildingId));
                b->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
                nodes.insert(r.buildingId, b);
            }
            // A row with unit id 0 stands for a building without units and adds just the building.
            if (r.unitId) addUnitNode(b, r.unitId, r.number);
        }
    });
}

QTreeWidgetItem* UnitTree::addUnitNode(QTreeWidgetItem* building, qint64 unitId, const QString& number)
{
    auto* u = new QTreeWidgetItem(building, {number});
    u->setData(0, kKeyRole, QStringLiteral("D%1").arg(unitId));
    u->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
    return u;
}

QTreeWidgetItem* UnitTree::findNode(const QString& key)
{
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if ((*it)->data(0, kKeyRole).toString() == key) return *it;
    return nullptr;
}

QTreeWidgetItem* UnitTree::buildingNode(qint64 buildingId)
{
    return findNode(QStringLiteral("L%1").arg(buildingId));
}

QTreeWidgetItem* UnitTree::unitNode(qint64 unitId)
{
    return findNode(QStringLiteral("D%1").arg(unitId));
}

bool UnitTree::isBuilding(const QTreeWidgetItem* node)
{
    return node->data(0, kKeyRole).toString().startsWith(QLatin1Char('L'));
}

// Drops the one-letter prefix, so "D34" gives 34. The node must not be null.
qint64 UnitTree::idOf(const QTreeWidgetItem* node)
{
    return node->data(0, kKeyRole).toString().mid(1).toLongLong();
}

void UnitTree::mark(QTreeWidgetItem* node)
{
    // Every background is cleared first, so at most one node is marked. A null node leaves the
    // current item unchanged.
    for (QTreeWidgetItemIterator it(this); *it; ++it) (*it)->setBackground(0, QBrush());
    if (node) {
        node->setBackground(0, kMark);
        setCurrentItem(node);
    }
}

void UnitTree::addUnit(qint64 buildingId, qint64 unitId, const QString& number)
{
    QTreeWidgetItem* building = buildingNode(buildingId);
    // A building that is not in the tree makes this a silent no-op, leaving the earlier mark in
    // place.
    if (!building) return;
    QTreeWidgetItem* u = addUnitNode(building, unitId, number);
    building->setExpanded(true);
    mark(u);
}
