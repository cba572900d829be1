/*
 * Fills a tree with the meters of one office and kind, hangs a contract unit under a linked meter
 * when it is first chosen, and steps a keyword search through the nodes. load() rebuilds the tree
 * and stores key, contract and label in each meter node's data roles, so choiceOf(),
 * currentMeter() and meterNode() work from the nodes; only a linked meter still without a unit
 * node costs another query. The unit node list and the search position belong to the present tree
 * and are reset with it. The scope callback must be set before load(), choiceOf() or findClicked()
 * runs, as it is called unchecked, unlike viewChanged and nodeChosen.
 */
#include "energy/meterlinktree.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/text.h"
#include "energy/meterlinks.h"
#include "energy/screenkit.h"

namespace energy {

namespace {

// Node data: the key, and the tag (a meter node's "in use" flag, a unit node's meter);
// a linked meter node keeps the contract's number and the contract label its text
// shows after the arrow.
constexpr int kLinkKeyRole = Qt::UserRole;
constexpr int kLinkTagRole = Qt::UserRole + 1;
constexpr int kLinkContractRole = Qt::UserRole + 2;
constexpr int kLinkLabelRole = Qt::UserRole + 3;

} // namespace

MeterLinkTree::MeterLinkTree(QWidget* screen, QVBoxLayout* left) : QObject(screen)
{
    setObjectName(S("meterLinkTree"));
    auto* views = new QHBoxLayout;
    m_viewChoice[0] = new QRadioButton(S("显示已关联及未关联表具"), screen);
    m_viewChoice[1] = new QRadioButton(S("显示已终止关联表具"), screen);
    m_viewChoice[0]->setObjectName(S("Option1_0"));
    m_viewChoice[1]->setObjectName(S("Option1_1"));
    // Checked before the toggled signals are connected below, so building the column does not call
    // viewChanged; the first load() is left to the caller.
    m_viewChoice[0]->setChecked(true);
    views->addWidget(m_viewChoice[0]);
    views->addWidget(m_viewChoice[1]);
    left->addLayout(views);
    m_meterTree = new QTreeWidget(screen);
    m_meterTree->setObjectName(S("TreeView1"));
    m_meterTree->setHeaderHidden(true);
    m_meterTree->setMinimumWidth(260);
    // The column grows with its longest text and is not stretched to the view, so long contract
    // labels scroll sideways instead of being cut off.
    m_meterTree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_meterTree->header()->setStretchLastSection(false);
    left->addWidget(m_meterTree, 1);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(S("查找关键字"), screen));
    m_searchKey = namedLineEdit(screen, S("Text5"));
    search->addWidget(m_searchKey, 1);
    m_findButton = namedButton(screen, S("查找"), S("Command7"));
    search->addWidget(m_findButton);
    // This label goes into no layout, since load() centres it over the whole screen; it needs a
    // filled background or the controls beneath would show through.
    m_collectingNote = new QLabel(S("正在收集表具，请稍等..."), screen);
    m_collectingNote->setObjectName(S("Picture3"));
    m_collectingNote->setAlignment(Qt::AlignCenter);
    m_collectingNote->setFrameShape(QFrame::Box);
    m_collectingNote->setAutoFillBackground(true);
    m_collectingNote->setMargin(12);
    m_collectingNote->hide();
    left->addLayout(search);

    for (QRadioButton* o : m_viewChoice)
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            // A switch of view toggles both buttons, one off and one on. Reacting only to the one
            // turned on gives one call per switch.
            if (on && viewChanged) viewChanged();
        });
    connect(m_meterTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it, int) {
        if (nodeChosen) nodeChosen(it);
    });
    connect(m_findButton, &QPushButton::clicked, this, &MeterLinkTree::findClicked);
}

// Keeps the flag and the button text in step. The position m_searchFrom is separate, and callers
// set it themselves.
void MeterLinkTree::setSearchNext(bool on)
{
    m_searchNext = on;
    m_findButton->setText(on ? S("下一个") : S("查找"));
}

bool MeterLinkTree::endedView() const
{
    return m_viewChoice[1]->isChecked();
}

void MeterLinkTree::load()
{
    m_meterTree->clear();
    // clear() has deleted the items, so the pointers kept here would dangle.
    m_unitNodes.clear();
    // A rebuilt tree starts the search afresh: a position into the old tree would skip
    // nodes of the new one.
    setSearchNext(false);
    // Position 0 in the search order is the root, which is never a match.
    m_searchFrom = 1;
    const LinkScope s = scope();
    auto* root = new QTreeWidgetItem(m_meterTree, {endedView() ? S("已终止关联") + s.kind : s.kind});
    root->setData(0, kLinkKeyRole, rootKey());
    root->setIcon(0, nodeIcon(4, true));
    // Without a kind or an office the tree keeps just its root and no query is made.
    if (s.kind.isEmpty() || s.office.isEmpty()) return;
    // The wait panel, centred over the screen, and the hourglass while the tree fills.
    QWidget* screen = m_collectingNote->parentWidget();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_collectingNote->adjustSize();
    m_collectingNote->move((screen->width() - m_collectingNote->width()) / 2, (screen->height() - m_collectingNote->height()) / 2);
    m_collectingNote->show();
    m_collectingNote->raise();
    // The query below blocks the event loop, so the note has to be painted at once or it would not
    // appear in time.
    m_collectingNote->repaint();
    bool waiting = true;
    // Runs from the error handler or at the end of the scope, whichever comes first. Override
    // cursors are stacked, so the flag makes sure that the one set here is taken off exactly once.
    const auto endWait = [this, &waiting] {
        if (!waiting) return;
        waiting = false;
        m_collectingNote->hide();
        QGuiApplication::restoreOverrideCursor();
    };
    const auto waitDone = qScopeGuard(endWait);
    runGuarded(
        [&] {
            const QList<LinkTreeEntry> entries = endedView() ? endedLinkTree(Db::shared(), s) : currentLinkTree(Db::shared(), s);
            for (const LinkTreeEntry& e : entries) {
                auto* node = new QTreeWidgetItem(root, {linkMeterText(e.meter, e.label)});
                node->setData(0, kLinkKeyRole, linkMeterKey(e.meter, e.linkId));
                node->setData(0, kLinkContractRole, e.contract);
                node->setData(0, kLinkLabelRole, e.label);
                // Ended-view nodes carry no tag, so choiceOf() reports their meters as not idle.
                if (!endedView()) node->setData(0, kLinkTagRole, e.inUse ? S("1") : S("0"));
                node->setIcon(0, nodeIcon(endedView() || e.inUse ? 1 : 3, false));
            }
        },
        [&endWait](const DbError& e) {
            // The note and the hourglass go before the message box opens; otherwise they would
            // stay while the user reads it.
            endWait();
            Messages::tell(e.plainLead() + S("错误号:") + e.nativeCode() + S(" 错误描述: ") + e.description());
        });
    root->setExpanded(true);
}

// Compares the meter within each key, not the link. In the ended view a meter can have several
// nodes, and the first in tree order is returned.
QTreeWidgetItem* MeterLinkTree::meterNode(const QString& meter) const
{
    QTreeWidgetItem* root = m_meterTree->topLevelItem(0);
    if (!root) return nullptr;
    for (int i = 0; i < root->childCount(); ++i)
        if (readLinkMeterKey(root->child(i)->data(0, kLinkKeyRole).toString()).meter == meter) return root->child(i);
    return nullptr;
}

// Besides reading the node it may add a unit node under it, so it changes the tree and the search
// order. The node must not be null.
std::optional<MeterLinkTree::Choice> MeterLinkTree::choiceOf(QTreeWidgetItem* node)
{
    const QString key = node->data(0, kLinkKeyRole).toString();
    if (key == rootKey()) return std::nullopt;
    Choice c;
    const LinkMeterKey meterKey = readLinkMeterKey(key);
    // A meter node is known by a readable meter key and by standing directly under the root;
    // whatever fails either test is read as a unit node.
    if (meterKey.valid && node->parent() == m_meterTree->topLevelItem(0)) {
        c.idle = node->data(0, kLinkTagRole).toString() == S("0");
        c.meter = meterKey.meter;
        const QString label = node->data(0, kLinkLabelRole).toString();
        if (!label.isEmpty()) {
            // The unit is fetched while no child exists. If it lies outside the view or the read
            // fails, no child is added, and the next choice of this node asks again.
            if (node->childCount() == 0) {
                std::optional<LinkUnit> unit;
                runGuarded([&] { unit = linkUnit(Db::shared(), scope(), c.meter, meterKey.linkId, endedView()); }, reportFailure);
                if (unit) {
                    auto* child = new QTreeWidgetItem(node, {unit->label});
                    child->setData(0, kLinkKeyRole, linkUnitKey(unit->buildingId, unit->unitId, unit->linkId));
                    child->setData(0, kLinkTagRole, c.meter);
                    child->setIcon(0, nodeIcon(2, true));
                    m_unitNodes << child;
                    node->setExpanded(true);
                }
            }
            c.contract = node->data(0, kLinkContractRole).toString();
            // Covers a child added just now as well as one from an earlier choice. Without a
            // child, the building stays empty, the unit 0, and the link text has its contract line
            // only.
            if (QTreeWidgetItem* child = node->child(0)) {
                const UnitKey u = readUnitKey(child->data(0, kLinkKeyRole).toString());
                c.buildingId = QString::number(u.buildingId);
                c.unitId = u.unitId;
                c.link = QChar(kArrow) + label + QLatin1Char('\n') + child->text(0);
            } else {
                c.link = QChar(kArrow) + label;
            }
        }
    } else {
        // On a unit node the tag holds the meter number, while contract and label come from the
        // meter node above it.
        c.meter = node->data(0, kLinkTagRole).toString();
        const UnitKey u = readUnitKey(key);
        c.buildingId = QString::number(u.buildingId);
        c.unitId = u.unitId;
        QTreeWidgetItem* meterItem = node->parent();
        const QString label = meterItem ? meterItem->data(0, kLinkLabelRole).toString() : QString();
        c.contract = meterItem ? meterItem->data(0, kLinkContractRole).toString() : QString();
        c.link = QChar(kArrow) + label + QLatin1Char('\n') + node->text(0);
    }
    return c;
}

std::optional<MeterLinkTree::CurrentMeter> MeterLinkTree::currentMeter() const
{
    QTreeWidgetItem* node = m_meterTree->currentItem();
    if (!node) return std::nullopt;
    // Only a unit node has a parent other than the root, so it is swapped for its meter node. The
    // root has no parent and is returned as itself.
    QTreeWidgetItem* meterItem = node->parent() && node->parent() != m_meterTree->topLevelItem(0) ? node->parent() : node;
    return CurrentMeter{meterItem->text(0), readLinkMeterKey(meterItem->data(0, kLinkKeyRole).toString())};
}

void MeterLinkTree::findClicked()
{
    // An empty keyword is contained in every text and would match each node in turn.
    if (scope().kind.isEmpty() || m_searchKey->text().isEmpty()) return;
    QList<QTreeWidgetItem*> order;
    QTreeWidgetItem* root = m_meterTree->topLevelItem(0);
    if (root) {
        order << root;
        // The meter nodes, then the unit nodes in the order clicks on meters added them.
        for (int i = 0; i < root->childCount(); ++i) order << root->child(i);
        // Appending the unit nodes keeps earlier positions stable when a find opens a new one:
        // with three meters, these stay at 1 to 3 and unit nodes follow from 4.
        order << m_unitNodes;
    }
    const int from = !m_searchNext ? 1 : m_searchFrom;
    for (int i = from; i < order.size(); ++i) {
        if (!order.at(i)->text(0).contains(m_searchKey->text())) continue;
        m_meterTree->setCurrentItem(order.at(i));
        m_meterTree->scrollToItem(order.at(i));
        // Setting the current item does not emit itemClicked, so the screen is told of the find
        // here.
        if (nodeChosen) nodeChosen(order.at(i));
        // A match at position 2 makes the next click start at 3.
        m_searchFrom = i + 1;
        setSearchNext(true);
        return;
    }
    // Nothing further matched, so the next click starts again at the first meter.
    setSearchNext(false);
    m_searchFrom = 1;
    Messages::tell(S("未找到符合条件的表具"));
}

QTreeWidgetItem* MeterLinkTree::currentNode() const
{
    return m_meterTree->currentItem();
}

void MeterLinkTree::setCurrentNode(QTreeWidgetItem* node)
{
    m_meterTree->setCurrentItem(node);
}

void MeterLinkTree::lockWhileOpen(OverlayPanel* panel, const QList<QWidget*>& others) const
{
    panel->setLocked(QList<QWidget*>{m_meterTree} + others);
}

} // namespace energy
