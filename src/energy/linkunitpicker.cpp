/*
 * Reads contract units into a two-level tree, contracts above and their units below, and hands the
 * chosen unit on through callbacks. fill stores in each node the data that pickUnitClicked later
 * reads back, so the two must agree on roles and key format. The view buttons decide which units
 * fill asks for and whether a pick is accepted.
 */
#include "energy/linkunitpicker.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/text.h"
#include "energy/meterkeys.h"
#include "energy/meterlinks.h"
#include "energy/screenkit.h"

namespace energy {

namespace {

// Node data: the key; a contract node keeps its contract's number.
constexpr int kUnitKeyRole = Qt::UserRole;
// Kept apart from the key so that a pick can read the number from the unit's parent without taking
// a key to pieces.
constexpr int kUnitContractRole = Qt::UserRole + 2;

} // namespace

LinkUnitPicker::LinkUnitPicker(QWidget* screen) : OverlayPanel(screen, S("Picture1"), S("请选择合同对应单元"), S("Image2_0"))
{
    auto* pickerViews = new QHBoxLayout;
    m_unitView[0] = new QRadioButton(S("显示履行中"), body());
    m_unitView[1] = new QRadioButton(S("显示已中止合同单元"), body());
    m_unitView[0]->setObjectName(S("Option2_0"));
    m_unitView[1]->setObjectName(S("Option2_1"));
    m_unitView[0]->setChecked(true);
    pickerViews->addWidget(m_unitView[0]);
    pickerViews->addWidget(m_unitView[1]);
    bodyLayout()->addLayout(pickerViews);
    m_unitTree = new QTreeWidget(body());
    m_unitTree->setObjectName(S("TreeView3"));
    m_unitTree->setHeaderHidden(true);
    m_unitTree->setMinimumSize(420, 300);
    m_unitTree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_unitTree->header()->setStretchLastSection(false);
    bodyLayout()->addWidget(m_unitTree, 1);
    auto* pickerButtons = new QHBoxLayout;
    m_pickOk = namedButton(body(), S("确定"), S("Command4"));
    m_pickClose = namedButton(body(), S("关闭"), S("Command5"));
    pickerButtons->addStretch(1);
    pickerButtons->addWidget(m_pickOk);
    pickerButtons->addWidget(m_pickClose);
    bodyLayout()->addLayout(pickerButtons);

    // Connected after the first button was checked, so building the panel does not call
    // viewChanged.
    for (QRadioButton* o : m_unitView)
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            // A switch toggles both buttons, one off and one on; acting only on the one turned on
            // gives a single call.
            if (on && viewChanged) viewChanged();
        });
    connect(m_pickOk, &QPushButton::clicked, this, &LinkUnitPicker::pickUnitClicked);
    connect(m_pickClose, &QPushButton::clicked, this, [this] {
        if (closePressed) closePressed();
    });
}

void LinkUnitPicker::fill(const LinkScope& scope)
{
    // The hourglass while the units are read, back to normal before a failure is told.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    bool waiting = true;
    // Runs from the error handler and again from the scope guard. The flag makes the second run do
    // nothing, as each restoreOverrideCursor takes one cursor off the application's stack and a
    // surplus call could remove someone else's.
    const auto endWait = [&waiting] {
        if (!waiting) return;
        waiting = false;
        QGuiApplication::restoreOverrideCursor();
    };
    const auto waitDone = qScopeGuard(endWait);
    m_unitTree->clear();
    runGuarded(
        [&] {
            QTreeWidgetItem* contractNode = nullptr;
            QString last;
            int serial = 0;
            for (const PickerUnit& u : contractUnits(Db::shared(), scope, m_unitView[1]->isChecked())) {
                // Compares with the previous row only, so the units of a contract have to arrive
                // next to each other; otherwise the contract would get a second node.
                if (!contractNode || u.contract != last) {
                    contractNode = new QTreeWidgetItem(m_unitTree, {contractLabel(u.contract, u.counterparty)});
                    contractNode->setData(0, kUnitKeyRole, contractKey(u.contract));
                    contractNode->setData(0, kUnitContractRole, u.contract);
                    contractNode->setIcon(0, nodeIcon(1, false));
                    last = u.contract;
                }
                const QString mark = meterMark(u.meter);
                auto* unit = new QTreeWidgetItem(contractNode, {u.unitLabel + mark});
                // The running serial keeps keys apart when building, unit and mark are equal:
                // building 3, unit 15, mark <A1>, fourth row gives 3L15L<A1>#4.
                unit->setData(0, kUnitKeyRole, pickerUnitKey(u.buildingId, u.unitId, mark, ++serial));
                unit->setIcon(0, nodeIcon(2, true));
            }
        },
        [&endWait](const DbError& e) {
            endWait();
            reportFailure(e);
        });
    m_unitTree->expandAll();
}

void LinkUnitPicker::pickUnitClicked()
{
    // Units in the terminated view are for looking at only, so the pick stops before the selection
    // is read.
    if (m_unitView[1]->isChecked()) {
        Messages::tell(S("您选择的是已中止的合同单元!"));
        return;
    }
    QTreeWidgetItem* node = m_unitTree->currentItem();
    const UnitKey u = node ? readUnitKey(node->data(0, kUnitKeyRole).toString()) : UnitKey();
    // A contract node has no parent and is turned away here; past this check node->parent() can be
    // used.
    if (!node || !node->parent() || !u.valid) {
        Messages::tell(S("请选择合同对应的单元!"));
        return;
    }
    if (unitPicked)
        unitPicked({u.unitId, node->parent()->data(0, kUnitContractRole).toString(),
                    QChar(kArrow) + node->parent()->text(0) + QLatin1Char('\n') + node->text(0)});
}

} // namespace energy
