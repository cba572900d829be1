/*
 * Lets the user pick a unit or building in a tree and add, change or delete units. Choosing a node
 * sets m_building and m_unit, and the commands work from these two and m_adding: in add mode save
 * inserts into m_building, otherwise it updates m_unit, where 0 means that no unit is shown. The
 * facilities, history and details panels share one stacked area and ask for the current unit
 * through a callback. Office and building list must be set before the dialog is first shown, since
 * that is when the tree loads.
 */
#include "property/frm单元信息编辑.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/statusbar.h"
#include "property/unitdetailspanel.h"
#include "property/unitfacilitiespanel.h"
#include "property/unithistorypanel.h"
#include "property/unitrecordpanel.h"
#include "property/unitrules.h"
#include "property/units.h"
#include "property/unittree.h"

using namespace property;

namespace {

void notice(const QString& text)
{
    Messages::tell(text);
}
bool ask(const QString& text)
{
    return Messages::ask(text);
}
// A refusal carries a message meant for the user and is shown as it is; other database errors are
// shown with their code and description.
void saveFailed(const DbError& e)
{
    if (e.isRefusal()) return notice(e.text());
    notice(e.plainLead() + QStringLiteral("错误代号：%1 错误描述：%2").arg(e.nativeCode(), e.description()));
}

} // namespace

frm单元信息编辑::frm单元信息编辑(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm单元信息编辑"));
    setWindowTitle(QStringLiteral("商铺信息编辑"));
    resize(1060, 720);

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(new QLabel(QStringLiteral("商场楼宇列表"), left));
    m_tree = new UnitTree(left);
    leftLayout->addWidget(m_tree);

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    // Created ahead of the buttons because they are its children; it then takes their row through
    // layCommands.
    m_record = new UnitRecordPanel(this);
    auto* buttons = new QHBoxLayout;
    m_add = noDefaultButton(m_record, QStringLiteral("新增商铺"), QStringLiteral("Command1"));
    m_save = noDefaultButton(m_record, QStringLiteral("保存"), QStringLiteral("Command2"));
    m_delete = noDefaultButton(m_record, QStringLiteral("删除"), QStringLiteral("Command3"));
    auto* historyButton = noDefaultButton(m_record, QStringLiteral("单元变更记录"), QStringLiteral("Command7"));
    auto* detailsButton = noDefaultButton(m_record, QStringLiteral("商铺详细"), QStringLiteral("Command11"));
    auto* quit = noDefaultButton(m_record, QStringLiteral("退出"), QStringLiteral("Command6"));
    for (QPushButton* b : {m_add, m_save, m_delete, historyButton, detailsButton}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(quit);
    m_record->layCommands(buttons);
    rightLayout->addWidget(m_record);
    m_frames = new QStackedWidget(right);
    m_facilities = new UnitFacilitiesPanel(this);
    m_history = new UnitHistoryPanel(this);
    m_details = new UnitDetailsPanel(this);
    // The order of these three calls fixes the page numbers used elsewhere: 0 facilities, 1
    // history, 2 details.
    m_frames->addWidget(m_facilities);
    m_frames->addWidget(m_history);
    m_frames->addWidget(m_details);
    rightLayout->addWidget(m_frames, 1);

    auto* body = new QHBoxLayout;
    body->addWidget(left, 0);
    body->addWidget(right, 1);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(body, 1);
    outer->addWidget(makeOperatorStatusBar(this));

    // Captures the dialog, not the number, so a panel gets the unit shown at the moment it asks.
    const auto shown = [this] { return m_unit; };
    m_facilities->unit = shown;
    m_history->unit = shown;
    m_history->onClose = [this] { m_frames->setCurrentIndex(0); };
    m_details->unit = shown;
    m_details->onClose = [this] { m_frames->setCurrentIndex(0); };

    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it) { nodeChosen(it); });
    connect(m_add, &QPushButton::clicked, this, [this] { toggleAddMode(); });
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { remove(); });
    connect(historyButton, &QPushButton::clicked, this, [this] { openHistory(); });
    connect(detailsButton, &QPushButton::clicked, this, [this] { openDetails(); });
    connect(quit, &QPushButton::clicked, this, [this] { reject(); });

    // The screen opens with nothing chosen: no unit can be saved or deleted yet.
    m_add->setEnabled(false);
    m_save->setEnabled(false);
    m_delete->setEnabled(false);
    m_record->clear();
    m_facilities->reset(false);
    m_facilities->setEnabled(false);
}

void frm单元信息编辑::setOffice(const QString& officeCode)
{
    m_tree->setOffice(officeCode);
}

void frm单元信息编辑::setBuildingList(const QString& ids)
{
    m_tree->setBuildingList(ids);
}

void frm单元信息编辑::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A show event can come more than once; the test keeps a later one from reloading the tree and
    // losing the chosen node.
    if (!m_tree->loaded()) loadTree();
}

void frm单元信息编辑::loadTree()
{
    m_record->forgetLoadedState();
    m_tree->load();
}

// Does in code what a click does. False means the key was not found, and the screen is then left
// as it was.
bool frm单元信息编辑::chooseNode(const QString& key)
{
    QTreeWidgetItem* it = m_tree->findNode(key);
    if (!it) return false;
    m_tree->setCurrentItem(it);
    // Called directly because setCurrentItem does not emit itemClicked, the signal that normally
    // leads here.
    nodeChosen(it);
    return true;
}

// Clears all that belonged to the earlier node before showing the new one. A building node leads
// straight into add mode, a unit node into showUnit.
void frm单元信息编辑::nodeChosen(QTreeWidgetItem* item)
{
    if (!item) return;
    m_record->forgetLoadedState();
    // From here the panels' callback answers 0, also while finishEditing runs below, until
    // showUnit has read the new unit.
    m_unit = 0;
    m_frames->setCurrentIndex(0);
    m_facilities->finishEditing();
    m_details->finishEditing();
    m_facilities->reset(false);
    m_record->clear();
    m_record->clearStates();
    m_details->setAdding(false);

    if (UnitTree::isBuilding(item)) {
        m_facilities->setEnabled(false);
        m_building = UnitTree::idOf(item);
        m_record->setBuilding(item->text(0));
        // A chosen building is the target for a new unit, so saving is open at once while there is
        // nothing to delete.
        setAddMode(true);
        m_add->setEnabled(true);
        m_save->setEnabled(true);
        m_delete->setEnabled(false);
        m_tree->mark(item);
        return;
    }
    QTreeWidgetItem* parentNode = item->parent();
    // A unit's building is its parent node. Without a parent this is 0, which save refuses in add
    // mode.
    m_building = parentNode ? UnitTree::idOf(parentNode) : 0;
    m_record->setBuilding(parentNode ? parentNode->text(0) : QString());
    m_record->lockNumber();
    showUnit(UnitTree::idOf(item));
    m_tree->mark(item);
}

// Reads the unit from the database and fills the panels. Besides nodeChosen, save calls it after a
// change.
void frm单元信息编辑::showUnit(qint64 unitId)
{
    setAddMode(false);
    m_add->setEnabled(true);
    // Both commands are switched off before the read, so the two early returns below leave them
    // off.
    m_save->setEnabled(false);
    m_delete->setEnabled(false);
    std::optional<UnitView> v;
    if (!runGuarded([&] { v = property::units::loadView(Db::shared(), unitId); })) return;
    if (!v) return; // deleted meanwhile: no unit shown
    // Set after a successful read, so choosing a node whose unit is gone leaves 0 here.
    m_unit = unitId;
    m_record->showUnit(*v);
    // A let unit can be looked at, and its facilities panel stays enabled, but its record can be
    // neither saved nor deleted.
    const bool let = m_record->loadedLet();
    m_save->setEnabled(!let);
    m_delete->setEnabled(!let);
    m_facilities->list(unitId);
    m_facilities->setEnabled(true);
}

// Changes the flag, the button's caption and the record panel's mode together so that they cannot
// drift apart. Which commands are enabled is left to the caller.
void frm单元信息编辑::setAddMode(bool on)
{
    m_adding = on;
    m_add->setText(on ? QStringLiteral("取消新增") : QStringLiteral("新增商铺"));
    m_record->setAdding(on);
}

void frm单元信息编辑::toggleAddMode()
{
    if (!m_adding) {
        setAddMode(true);
        m_record->clear();
        // No unit is shown while a new one is typed, so history and delete do nothing.
        m_unit = 0;
        m_facilities->reset(false);
        m_facilities->setEnabled(false);
        m_delete->setEnabled(false);
        // A new unit needs a building to go into; until a node has given one, saving stays off.
        m_save->setEnabled(m_building != 0);
        m_record->focusNumber();
    } else {
        // Cancelling does not bring back the unit shown before: m_unit became 0 when add mode
        // began, so a node must be chosen again.
        setAddMode(false);
        m_record->clear();
        m_facilities->reset(false);
        m_save->setEnabled(false);
    }
}

// Confirms, reads the boxes, has checkUnitBoxes turn them into a UnitInput, and then adds or
// updates. A failed check puts the focus on the box at fault and nothing is written.
void frm单元信息编辑::save()
{
    if (!ask(m_adding ? QStringLiteral("您确定要保存新增的商铺信息吗？") : QStringLiteral("您确定要保存修改的商铺信息吗？"))) return;
    UnitBoxes b = m_record->read();
    // Emptied before the check, so whatever stands in that box is neither tested nor stored for a
    // new unit.
    if (m_adding) b.cancelDate.clear();
    const UnitCheck c = checkUnitBoxes(b);
    if (!c.ok()) {
        notice(c.message);
        m_record->focusBox(c.focus);
        return;
    }
    UnitInput in = c.input;
    // The returns inside the first function leave just that function. A DbError from any database
    // call in it ends in saveFailed.
    runGuarded(
        [&] {
            if (m_adding) {
                const QString building = m_record->building();
                if (m_building == 0 || building.isEmpty()) {
                    notice(QStringLiteral("请确定商场楼号！"));
                    m_record->focusNumber();
                    return;
                }
                if (in.number.trimmed().isEmpty()) {
                    notice(QStringLiteral("请输入商铺编号！"));
                    m_record->focusNumber();
                    return;
                }
                if (!ask(QStringLiteral("确认该商铺编号是商场楼号【%1】中的商铺吗？").arg(building))) return;
                // Looked up within the chosen building, so the same number may be used in another
                // one.
                if (property::units::numberTaken(Db::shared(), m_building, in.number)) {
                    notice(QStringLiteral("新增编号为【%1】的商铺\n在商场楼号【%2】中已存在！\n请重新输入商铺编号！")
                               .arg(in.number, building));
                    m_record->focusNumber();
                    return;
                }
                in.buildingId = m_building;
                const qint64 id = property::units::addUnit(Db::shared(), in);
                m_tree->addUnit(m_building, id, in.number.trimmed());
                // Leaving add mode and taking over the new id makes the next save update this row
                // instead of inserting a second one.
                setAddMode(false);
                m_unit = id;
                m_record->setLoadedState(in.state);
                m_delete->setEnabled(true);
                m_facilities->reset(true);
                m_facilities->setEnabled(true);
                notice(QStringLiteral("新增商铺信息保存成功！"));
                return;
            }
            if (m_unit == 0) {
                notice(QStringLiteral("请先在左边选择要修改的商铺！"));
                return;
            }
            in.unitId = m_unit;
            in.buildingId = m_building;
            // An expected refusal comes back as an Outcome with its message, while a database
            // failure arrives as an exception.
            const Outcome r = property::units::saveUnit(Db::shared(), in);
            if (!r.ok) {
                notice(r.message);
                return;
            }
            notice(QStringLiteral("商铺信息修改成功！"));
            // The node may be absent from the tree, in which case there is no text to renew.
            if (QTreeWidgetItem* node = m_tree->unitNode(m_unit)) node->setText(0, in.number.trimmed());
            showUnit(m_unit); // the boxes show what is stored now
        },
        [&](const DbError& e) { saveFailed(e); });
}

void frm单元信息编辑::remove()
{
    if (m_unit == 0) return;
    // Kept in a local because the boxes are cleared before the end, and the checks, the question
    // and the messages all need the same number.
    const QString number = m_record->number();
    QString blocker;
    // Asked before the confirmation, so the user is not made to confirm a deletion that is already
    // ruled out. deleteUnit can still refuse afterwards through its own Outcome.
    if (!runGuarded([&] { blocker = property::units::deleteBlocker(Db::shared(), m_unit, number); }, saveFailed)) return;
    if (!blocker.isEmpty()) {
        notice(blocker);
        return;
    }
    if (!ask(QStringLiteral("您确定要删除商铺【%1】吗？").arg(number))) return;
    Outcome r;
    if (!runGuarded([&] { r = property::units::deleteUnit(Db::shared(), m_unit, number); }, saveFailed)) return;
    if (!r.ok) {
        notice(r.message);
        return;
    }
    notice(QStringLiteral("商铺【%1】删除成功！").arg(number));
    // Deleting a QTreeWidgetItem also takes it out of its tree, and deleting null does nothing.
    // The lookup needs the old id, so m_unit is reset after it.
    delete m_tree->unitNode(m_unit);
    // Nothing is left to save or delete until a node is chosen again.
    m_unit = 0;
    m_record->forgetLoadedState();
    m_record->clear();
    m_record->clearStates();
    m_facilities->reset(false);
    m_facilities->setEnabled(false);
    m_save->setEnabled(false);
    m_delete->setEnabled(false);
    // m_building is kept, so the mark moves to the building and a new unit can be added there
    // straight away.
    m_tree->mark(m_tree->buildingNode(m_building));
}

void frm单元信息编辑::openHistory()
{
    // A history belongs to a stored unit, so with none shown the click has no effect.
    if (m_unit == 0) return;
    m_history->open();
    m_frames->setCurrentIndex(1);
}

// Opens without a shown unit too; the panel's callback then answers 0.
void frm单元信息编辑::openDetails()
{
    m_details->list();
    m_frames->setCurrentIndex(2);
}
