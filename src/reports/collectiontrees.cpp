/*
 * Reads an operator's offices with their buildings and puts them into a tick tree, and reads
 * ticked fee items back out of such a tree. The list regionOffices returns is what fillRegionTree
 * takes, so building the tree runs no statement. Nodes are told apart by the first letter of their
 * key: Q for an office, L for a building, X for a fee item.
 */
#include "reports/collectiontrees.h"

#include <QSqlQuery>
#include <QStyle>
#include <QTreeWidgetItemIterator>

#include "common/db.h"
#include "common/decimal.h"
#include "common/reportframe.h"
#include "property/buildings.h"

namespace reports {

QList<RegionOffice> regionOffices(Db& db, const QString& departmentNo, const QString& operatorNo)
{
    QList<RegionOffice> offices;
    QSqlQuery q = db.exec(QStringLiteral("SELECT o.GYD_DH, o.GYD_Name FROM 设置管理处 o WHERE o.商用物业 = 1 AND EXISTS "
                                         "(SELECT 1 FROM 职能部门对应管理项目设置 k WHERE k.管理处代号 = o.GYD_DH "
                                         "AND k.职能部门编号 = ? AND k.终止日期 IS NULL) "
                                         "ORDER BY LENGTH(o.GYD_DH), o.GYD_DH"),
                          {departmentNo});
    // Office code to position in the list: the building rows are not ordered by office, so each
    // one has to find its office by code.
    QHash<QString, int> at;
    while (q.next()) {
        at.insert(q.value(0).toString(), int(offices.size()));
        offices.append({q.value(0).toString(), q.value(1).toString(), {}});
    }
    if (offices.isEmpty()) return offices;
    QString order;
    // A null address part counts as length 0, so it sorts ahead of longer texts on either back
    // end.
    for (int i = 1; i <= 4; ++i) order += QStringLiteral(", LENGTH(COALESCE(b.地址%1, '')), b.地址%1").arg(i);
    QSqlQuery b = db.exec(QStringLiteral("SELECT b.管理处, b.L_ID, %1 FROM 楼表 b WHERE b.L_ID IN "
                                         "(SELECT r.L_ID FROM 楼域范围设置 r WHERE r.工号 = ?) "
                                         "ORDER BY LENGTH(COALESCE(b.楼编号, '')), b.楼编号%2, b.L_ID")
                              .arg(buildingAddressSql(QStringLiteral("b")), order),
                          {operatorNo});
    while (b.next()) {
        const auto it = at.constFind(b.value(0).toString());
        // The operator's range may hold buildings of offices that are not in the list; those are
        // dropped.
        if (it == at.cend()) continue;
        offices[*it].buildings.append({b.value(1).toLongLong(), b.value(2).toString()});
    }
    return offices;
}

void fillRegionTree(TickTree* tree, const QList<RegionOffice>& offices)
{
    tree->clear();
    const QIcon officePicture = tree->style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon buildingPicture = tree->style()->standardIcon(QStyle::SP_FileIcon);
    for (const RegionOffice& o : offices) {
        QTreeWidgetItem* node = tree->addNode(nullptr, QStringLiteral("Q") + o.code, o.code + QLatin1Char(' ') + o.name);
        node->setIcon(0, officePicture);
        for (const RegionBuilding& b : o.buildings) tree->addNode(node, QStringLiteral("L%1").arg(b.id), b.address)->setIcon(0, buildingPicture);
    }
}

QList<FeeItemNode> tickedFeeItems(const TickTree* tree)
{
    QList<FeeItemNode> out;
    for (QTreeWidgetItemIterator it(const_cast<TickTree*>(tree)); *it; ++it) {
        // A partly ticked node is skipped as well; its ticked children are visited on their own.
        if ((*it)->checkState(0) != Qt::Checked) continue;
        const QString key = (*it)->data(0, TickTree::kKeyRole).toString();
        if (key.startsWith(QLatin1Char('X'))) out.append({key.mid(1), (*it)->text(0)});
    }
    return out;
}


} // namespace reports
