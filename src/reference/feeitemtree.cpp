#include "reference/feeitemtree.h"

#include <QSqlQuery>
#include <QStyle>
#include <QTreeWidgetItem>

#include "common/db.h"
#include "common/reportframe.h"

namespace reference::feeitems {

QList<TreeCategory> treeCategories(Db& db, TreeLeaves leaves)
{
    QString sql;
    switch (leaves) {
    case TreeLeaves::All:
        sql = QStringLiteral("SELECT 收费类别, DH, XM FROM SetupSFXM WHERE 收费类别 IS NOT NULL ORDER BY 收费类别, DH");
        break;
    case TreeLeaves::Current:
        sql = QStringLiteral("SELECT 收费类别, DH, XM FROM SetupSFXM WHERE 终止日期 IS NULL AND 收费类别 IS NOT NULL "
                             "ORDER BY 收费类别, LENGTH(DH), DH");
        break;
    case TreeLeaves::DisplayNames:
        sql = QStringLiteral("SELECT DISTINCT 收费类别, 显示名称, 显示名称 FROM SetupSFXM WHERE 收费类别 IS NOT NULL "
                             "ORDER BY 收费类别, 显示名称");
        break;
    }
    QSqlQuery q = db.exec(sql);
    QList<TreeCategory> out;
    while (q.next()) {
        const QString category = nullableText(q.value(0));
        if (out.isEmpty() || out.last().name != category) out << TreeCategory{category, {}};
        const QString key = nullableText(q.value(1));
        if (leaves == TreeLeaves::DisplayNames && key.isEmpty()) continue;
        out.last().leaves << TreeLeaf{key, nullableText(q.value(2))};
    }
    return out;
}

void fillTree(TickTree* tree, const QList<TreeCategory>& categories, const TreeLook& look)
{
    tree->clear();
    const QIcon folder = look.icons ? tree->style()->standardIcon(QStyle::SP_DirIcon) : QIcon();
    const QIcon file = look.icons ? tree->style()->standardIcon(QStyle::SP_FileIcon) : QIcon();
    for (const TreeCategory& c : categories) {
        QTreeWidgetItem* node = tree->addNode(nullptr, look.categoryPrefix + c.name, c.name);
        if (look.icons) node->setIcon(0, folder);
        for (const TreeLeaf& leaf : c.leaves) {
            QTreeWidgetItem* item = tree->addNode(node, QStringLiteral("X") + leaf.key, leaf.text);
            if (look.icons) item->setIcon(0, file);
        }
        if (look.expanded) node->setExpanded(true);
    }
}

void fillTree(TickTree* tree, Db& db, TreeLeaves leaves, const TreeLook& look)
{
    fillTree(tree, treeCategories(db, leaves), look);
}

} // namespace reference::feeitems
