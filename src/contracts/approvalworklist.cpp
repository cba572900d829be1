/*
 * Fills a two-level tree with groups on top and their contracts below, then finds, reads and
 * removes contract nodes through a key kept in item data. load() rebuilds everything for the
 * department and post of the current session. nodeOf() and contractOf() rely on that key, not on
 * the caption, which also carries the tenant. removeContract() finds its node through nodeOf() and
 * keeps the group above it in step.
 */
#include "contracts/approvalworklist.h"

#include <QStyle>

#include "common/db.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "contracts/route.h"

using namespace contracts;

namespace {

constexpr int kWorklistKeyRole = Qt::UserRole;      // "H" + the contract's number, a group's key
constexpr int kWorklistVetoRole = Qt::UserRole + 1; // 1: the user's step may veto

} // namespace

ApprovalWorklist::ApprovalWorklist(QWidget* screen) : QTreeWidget(screen)
{
    setObjectName(QStringLiteral("TreeView1"));
    setHeaderHidden(true);
}

void ApprovalWorklist::load(bool answered, const QString& shown)
{
    const Session& s = Session::current();
    QList<WorkGroup> tree;
    // The query fills a local list before the widget is touched, so a failed read leaves the old
    // nodes in place, only hidden.
    const bool read = runGuarded([&] { tree = worklistTree(worklist(Db::shared(), s.CurrentDeptNo, s.CurrentPostCode, answered)); },
                                 [this](const DbError& e) {
                                     hide();
                                     Messages::error(e.text());
                                 });
    if (!read) return;
    setUpdatesEnabled(false);
    clear();
    const QIcon group = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon doc = style()->standardIcon(QStyle::SP_FileIcon);
    QTreeWidgetItem* chosen = nullptr;
    for (const WorkGroup& g : tree) {
        auto* gi = new QTreeWidgetItem(this, {g.text});
        gi->setData(0, kWorklistKeyRole, g.key);
        gi->setIcon(0, group);
        for (const WorkItem& w : g.items) {
            auto* it = new QTreeWidgetItem(gi, {w.number + QLatin1Char(' ') + w.tenant});
            it->setData(0, kWorklistKeyRole, QStringLiteral("H") + w.number);
            it->setData(0, kWorklistVetoRole, w.veto ? 1 : 0);
            it->setIcon(0, doc);
            if (w.number == shown) chosen = it;
        }
    }
    expandAll();
    if (chosen) setCurrentItem(chosen);
    setUpdatesEnabled(true);
    show();
}

QTreeWidgetItem* ApprovalWorklist::nodeOf(const QString& number) const
{
    const QString key = QStringLiteral("H") + number;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* g = topLevelItem(i);
        for (int j = 0; j < g->childCount(); ++j)
            if (g->child(j)->data(0, kWorklistKeyRole).toString() == key) return g->child(j);
    }
    return nullptr;
}

std::optional<QString> ApprovalWorklist::contractOf(const QTreeWidgetItem* node)
{
    const QString key = node ? node->data(0, kWorklistKeyRole).toString() : QString();
    // The prefix tells a contract's key from others: "H12" gives "12". A null node has an empty
    // key and gives none.
    if (!key.startsWith(QLatin1Char('H'))) return std::nullopt;
    return key.mid(1);
}

void ApprovalWorklist::removeContract(const QString& number)
{
    QTreeWidgetItem* node = nodeOf(number);
    if (node) {
        // The parent is read first because the node is gone after the delete; childCount() below
        // then no longer counts it.
        QTreeWidgetItem* group = node->parent();
        delete node;
        if (group) {
            if (group->childCount() == 0)
                delete group;
            else
                group->setText(0, groupTextAfterRemoval(group->text(0), group->childCount()));
        }
    }
    setCurrentItem(nullptr);
}
