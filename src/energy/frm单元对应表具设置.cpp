/*
 * Builds a screen that links meters to units or contracts, and saves, ends or deletes those links.
 * The kind and office choices give the scope from which the meter tree is loaded. A click on a
 * tree node sets the current meter, contract, building and unit and enables the commands that fit
 * it; picking a unit in the picker replaces contract and unit. Saving and ending work on these
 * shared fields, while deleting reads the link from the tree's current node. After a new link, an
 * ending or a deletion, officeChoice resets the fields and reloads the tree.
 */
#include "energy/frm单元对应表具设置.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "energy/meterkinds.h"
#include "energy/meterlinks.h"
#include "energy/screenkit.h"
#include "property/buildingrange.h"

// The order matters: both build steps create the widgets that the panels lock and connectSignals
// wires, and the lists are read only after that. QComboBox::activated fires on a user's choice
// only, so the constructor calls kindChosen and officeChoice itself after setting an index.
frm单元对应表具设置::frm单元对应表具设置(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm单元对应表具设置"));
    setWindowTitle(S("对应表具设置"));
    centreWhenFirstShown(this);
    auto* outer = new QVBoxLayout(this);
    buildFilterStrip(outer);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    m_meters = new energy::MeterLinkTree(this, left);
    body->addLayout(left, 2);
    buildLinkColumn(body);
    outer->addLayout(body, 1);
    // The operator panels; the post's panel names the operator after the post.
    m_operatorStatus = newStatusBar(this);
    const Session& user = Session::current();
    QStringList panels = operatorPanelTexts(user);
    // last() needs a list that is not empty. The index passed below is that of this same panel:
    // with 4 panels it is 3.
    panels.last() += S(" ") + user.CurrentUserName;
    addStatusPanels(m_operatorStatus, panels, int(panels.size()) - 1);
    outer->addWidget(m_operatorStatus);
    resize(960, 600);

    // While a panel is open the tree and the two choices are locked with the entry area:
    // another node or kind chosen then would pick or end a link of another meter than
    // the one the panel stands for.
    m_unitPicker = new energy::LinkUnitPicker(this);
    m_meters->lockWhileOpen(m_unitPicker, {m_kindBox, m_officeBox, m_entry});
    m_endPanel = new energy::LinkEndPanel(this);
    m_meters->lockWhileOpen(m_endPanel, {m_kindBox, m_officeBox, m_entry});
    connectSignals();

    Db& db = Db::shared();
    // Each list is read by itself: a failed one leaves the others filled.
    const auto reportWithNumber = [](const DbError& e) { Messages::tell(energy::errorNumberText(e)); };
    runGuarded([&] { energy::addMeterKinds(m_kindBox, db); }, reportWithNumber);
    // Offices and building range share one guard, so if reading the offices fails the range stays
    // empty too, and contractClicked then refuses to open the picker.
    runGuarded(
        [&] {
            energy::addUserOffices(m_officeBox, db);
            m_buildingRange = property::buildingrange::operatorBuildingList(db);
        },
        energy::reportFailure);
    runGuarded([&] { m_entry->loadFeeItems(db); }, reportWithNumber);
    m_officeBox->setCurrentIndex(-1);
    if (m_kindBox->count() > 0) {
        m_kindBox->setCurrentIndex(0);
        kindChosen();
    }
    清空关联输入();
    // With an empty kind list kindChosen did not run above, so this call is what loads the tree.
    officeChoice();
}

void frm单元对应表具设置::buildFilterStrip(QVBoxLayout* outer)
{
    auto* top = new QHBoxLayout;
    m_kindBox = energy::addNamedChoice(this, top, S("表具类别"), S("Combo1"), 110);
    top->addSpacing(12);
    m_officeBox = energy::addOfficeChoice(this, top, S("管理处(项目)"), S("Combo2"), 180);
    top->addStretch(1);
    m_kindPicture = new QLabel(this);
    m_kindPicture->setObjectName(S("Image1"));
    m_kindPicture->setFixedSize(56, 56);
    top->addWidget(m_kindPicture);
    outer->addLayout(top);
}

void frm单元对应表具设置::buildLinkColumn(QHBoxLayout* body)
{
    auto* right = new QVBoxLayout;
    m_entry = new energy::MeterLinkEntry(this);
    right->addWidget(m_entry);
    auto* hint = new QLabel(S("提示：对应收费项目只显示按抄见数收费的项目"), this);
    hint->setStyleSheet(S("color: #800000;"));
    right->addWidget(hint);
    m_chosenLink = new QPlainTextEdit(this);
    m_chosenLink->setObjectName(S("Text6"));
    m_chosenLink->setReadOnly(true);
    m_chosenLink->setFixedHeight(52);
    right->addWidget(m_chosenLink);
    auto* commands = new QHBoxLayout;
    m_contractButton = namedButton(this, S("合同设置"), S("Command1"));
    m_endButton = namedButton(this, S("终止关联"), S("Command2"));
    m_saveButton = namedButton(this, S("保存关联"), S("Command8"));
    m_deleteButton = namedButton(this, S("删除关联"), S("Command9"));
    m_exitButton = namedButton(this, S("退出"), S("Command3"));
    commands->addStretch(1);
    for (QPushButton* b : {m_contractButton, m_endButton, m_saveButton, m_deleteButton, m_exitButton}) commands->addWidget(b);
    right->addLayout(commands);
    right->addStretch(1);
    body->addLayout(right, 3);
}

// The scope and kind callbacks read the boxes when they are called, so the tree and the entry area
// get the current choice, not the one at start-up. Choosing the same kind again also fires
// activated and resets the entry area.
void frm单元对应表具设置::connectSignals()
{
    connect(m_kindBox, &QComboBox::activated, this, [this](int) { kindChosen(); });
    connect(m_officeBox, &QComboBox::activated, this, [this](int) { officeChoice(); });
    m_meters->scope = [this] { return scope(); };
    m_meters->viewChanged = [this] { officeChoice(); };
    m_meters->nodeChosen = [this](QTreeWidgetItem* node) { meterNodeClicked(node); };
    m_entry->kindName = [this] { return kindName(); };
    // Another view in the picker goes through contractClicked again, so its checks are repeated
    // before the list is refilled for the current scope.
    m_unitPicker->viewChanged = [this] { contractClicked(); };
    m_unitPicker->unitPicked = [this](const energy::LinkUnitPicker::Picked& unit) { unitPicked(unit); };
    m_unitPicker->closePressed = [this] { closePickerClicked(); };
    m_endPanel->confirmed = [this] { confirmEndClicked(); };
    connect(m_contractButton, &QPushButton::clicked, this, &frm单元对应表具设置::contractClicked);
    connect(m_saveButton, &QPushButton::clicked, this, &frm单元对应表具设置::saveLinkClicked);
    connect(m_endButton, &QPushButton::clicked, this, &frm单元对应表具设置::endLinkClicked);
    connect(m_deleteButton, &QPushButton::clicked, this, &frm单元对应表具设置::deleteLinkClicked);
    connect(m_exitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

QString frm单元对应表具设置::officeCode() const
{
    return m_officeBox->code();
}

QString frm单元对应表具设置::kindName() const
{
    return m_kindBox->currentIndex() < 0 ? QString() : m_kindBox->currentText();
}

energy::LinkScope frm单元对应表具设置::scope() const
{
    return {officeCode(), kindName(), Session::current().CurrentUserNo};
}

// Empties the entry widgets and disables the four link commands; exit stays enabled. The meter,
// contract, unit and link text are left alone, so callers reset those themselves.
void frm单元对应表具设置::清空关联输入()
{
    m_entry->clear();
    for (QPushButton* b : {m_contractButton, m_endButton, m_saveButton, m_deleteButton}) b->setEnabled(false);
}

void frm单元对应表具设置::kindChosen()
{
    QByteArray picture;
    if (!runGuarded([&] { picture = energy::kindPicture(Db::shared(), m_kindBox->currentData().toLongLong()); }, energy::reportFailure))
        return;
    energy::showPicture(m_kindPicture, picture);
    m_entry->listAttributesOf(kindName());
    // Another kind: what the entry area held belongs to a meter of the former kind.
    m_meter.clear();
    m_contract.clear();
    m_unitId = 0;
    m_chosenLink->clear();
    m_unitPicker->close();
    清空关联输入();
    // Meter and unit are already cleared here, so officeChoice skips its own reset and only loads
    // the tree.
    officeChoice();
}

// The common refresh after a change of kind, office or view and after a stored change. A caller
// that still needs the meter afterwards must copy it first.
void frm单元对应表具设置::officeChoice()
{
    if (!m_meter.isEmpty() || m_unitId != 0) {
        // Another office or view: the entry area starts afresh.
        m_meter.clear();
        m_contract.clear();
        m_unitId = 0;
        m_chosenLink->clear();
        清空关联输入();
    }
    m_meters->load();
}

// Resets first and fills afterwards, so a node without a choice leaves the link commands disabled.
// Which commands come on depends on the node and on the tree's view.
void frm单元对应表具设置::meterNodeClicked(QTreeWidgetItem* node)
{
    if (!node) return;
    if (m_meters->currentNode() != node) m_meters->setCurrentNode(node);
    m_contract.clear();
    m_buildingId.clear();
    m_unitId = 0;
    清空关联输入();
    m_unitPicker->close();
    m_chosenLink->clear();
    const std::optional<energy::MeterLinkTree::Choice> chosen = m_meters->choiceOf(node);
    if (!chosen) return;
    m_contract = chosen->contract;
    m_buildingId = chosen->buildingId;
    m_unitId = chosen->unitId;
    if (!chosen->link.isEmpty()) m_chosenLink->setPlainText(chosen->link);
    m_meter = chosen->meter;
    m_entry->showMeter(kindName(), m_meter);
    // An idle meter is shown in the entry area, but its commands stay disabled.
    if (chosen->idle) return;
    // In the ended view only deletion is offered. Otherwise a building or a contract marks a
    // linked meter, which can be ended or saved again; with both empty only the contract command
    // is enabled, and saving waits until a unit is picked.
    if (m_meters->endedView()) {
        m_deleteButton->setEnabled(true);
    } else if (!m_buildingId.isEmpty() || !m_contract.isEmpty()) {
        m_endButton->setEnabled(true);
        m_saveButton->setEnabled(true);
    } else {
        m_contractButton->setEnabled(true);
    }
}

void frm单元对应表具设置::contractClicked()
{
    m_entry->hideAttributeList();
    if (kindName().isEmpty() || officeCode().isEmpty()) return;
    if (m_buildingRange.isEmpty()) {
        Messages::info(S("未设置登陆用户对应楼域范围，请设置对应楼域范围！"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    // A meter with a blank attribute is refused before the picker opens. The message takes the
    // name from the current tree node, or the meter's own value when there is none.
    if (m_entry->attributeBlank()) {
        QTreeWidgetItem* current = m_meters->currentNode();
        const QString name = current ? current->text(0) : m_meter;
        Messages::tell(S("表具【") + name + S("】的属性未设置，不能与单元关联！\n请去进行表具设置!"));
        return;
    }
    m_unitPicker->fill(scope());
    m_chosenLink->clear();
    m_unitPicker->openCentred();
}

// Keeps the pick in memory only; nothing is stored until the save command. The meter remains the
// one clicked in the tree.
void frm单元对应表具设置::unitPicked(const energy::LinkUnitPicker::Picked& unit)
{
    m_unitId = unit.unitId;
    m_contract = unit.contract;
    m_chosenLink->setPlainText(unit.link);
    m_unitPicker->close();
    m_saveButton->setEnabled(true);
    m_deleteButton->setEnabled(false);
}

void frm单元对应表具设置::closePickerClicked()
{
    // "0" stands for no meter: saveLinkClicked turns it away like an empty one. As it is not
    // empty, the next officeChoice still does its full reset.
    m_meter = S("0");
    清空关联输入();
    m_chosenLink->clear();
    m_unitPicker->close();
}

void frm单元对应表具设置::saveLinkClicked()
{
    m_entry->hideAttributeList();
    // The typed values are checked before the database is touched; a refusal shows its reason and
    // points at the box concerned.
    const energy::LinkPanelRead read = energy::readLinkPanel(m_entry->typed());
    if (!read.ok()) {
        Messages::tell(read.refusal);
        m_entry->pointAt(read.box);
        return;
    }
    if (m_meter.isEmpty() || m_meter == S("0")) return;
    const energy::LinkTarget target{kindName(), m_meter, m_unitId, m_contract, m_entry->attributeNumber()};
    energy::LinkSaved saved;
    // A failed save stores nothing and leaves the entry area as typed.
    if (!runGuarded([&] { saved = energy::saveLink(Db::shared(), target, read.values); }, energy::reportFailure)) return;
    // When no link was added the tree is not rebuilt, and the entry area stays as it is.
    if (saved.added) {
        // The rebuilt tree shows the new link; its node is shown as a click shows it, so
        // that the entry area and the commands are those of a linked meter.
        const QString meter = m_meter;
        // This clears m_meter, hence the copy taken above to find the node again.
        officeChoice();
        if (QTreeWidgetItem* node = m_meters->meterNode(meter)) {
            m_meters->setCurrentNode(node);
            meterNodeClicked(node);
        }
    }
}

// Only opens the panel; the link is ended in confirmEndClicked once a date is confirmed.
void frm单元对应表具设置::endLinkClicked()
{
    m_entry->hideAttributeList();
    if (m_meters->endedView()) return;
    // The end date keeps what was picked last (today when the screen opened).
    m_endPanel->openFor(m_chosenLink->toPlainText());
}

void frm单元对应表具设置::confirmEndClicked()
{
    const QDate ended = m_endPanel->endDate();
    // Meter and contract are still those of the clicked node, because the tree is locked while the
    // panel is open. On failure the panel stays open with its date, so the user can try again.
    if (!runGuarded([&] { energy::endLinks(Db::shared(), kindName(), m_meter, m_contract, ended); }, energy::reportFailure)) return;
    m_endPanel->close();
    officeChoice();
}

// Works from the tree's current node and asks for confirmation. A link ID of 0 means there is no
// stored link to delete, so the method then ends without touching the database.
void frm单元对应表具设置::deleteLinkClicked()
{
    m_entry->hideAttributeList();
    if (officeCode().isEmpty()) return;
    const std::optional<energy::MeterLinkTree::CurrentMeter> meter = m_meters->currentMeter();
    if (!meter) return;
    if (!Messages::ask(S("您确定删除 ") + meter->shown + S("关联设置?"), MsgIcon::Question)) return;
    // Only the chosen ended link, read from its node.
    if (!meter->key.valid || meter->key.linkId == 0 || m_meter.isEmpty()) return;
    if (!runGuarded([&] { energy::deleteEndedLink(Db::shared(), meter->key.linkId); }, energy::reportFailure)) return;
    officeChoice();
}
